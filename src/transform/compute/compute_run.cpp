#include "transform/compute/compute_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/definition_rows.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "platform/xbase/expression.h"
#include "transform/compute/case_positions.h"
#include "transform/compute/in_place_pass.h"
#include "transform/compute/table_cases.h"
#include "transform/expression/formula.h"

namespace vorlant {
namespace {

enum Branch { kThen = 0, kElse = 1 };

// The two ways of computing a case's value: the formula evaluator for numbers, the
// table engine's string expressions for texts. A run first works out every case's value
// and checks that the target field takes it, and writes only when all are good, so a
// value that does not fit leaves the table as it was.
class BranchWriter {
public:
    virtual ~BranchWriter() = default;
    // Compiles the THEN (or formula) and ELSE texts against the open table; false after
    // the fault has been shown.
    virtual bool Compile(DataFile& file, UserInterface& ui) = 0;
    virtual bool IsEmpty(Branch branch) const = 0;
    // The pass over `records` begins on the table as it now is.
    virtual bool Start(DataFile& file, const std::vector<std::uint32_t>& records) = 0;
    // Works out case `position` of the pass, whose record is current, from `branch`, and
    // checks it against `field`; a value the field cannot take is an error for numbers.
    virtual TableStatus Prepare(const Table& table, const FieldInfo* field, std::size_t position,
                                Branch branch) = 0;
    // Writes the value prepared for case `position`, if any, into the filled record.
    virtual TableStatus Fill(FilledRecord& record, std::size_t position) const = 0;
    // Cases of the pass that keep their old value because the target could not take the
    // computed one.
    virtual std::size_t KeptCases() const = 0;
};

// Whether `field` of the current record takes the value `encode` writes, tried on a
// copy of the record; a new target (no field yet) takes every value.
template <typename Encoder>
bool Fits(const Table& table, const FieldInfo* field, Encoder encode, TableStatus* refusal) {
    if (field == nullptr) return true;
    std::size_t end =
        static_cast<std::size_t>(std::max(field->offset + field->Length(), field->null_byte + 1));
    std::string scratch(table.CurrentRecordBytes(), end);
    TableStatus status = encode(*field, scratch.data());
    if (refusal != nullptr) *refusal = status;
    return status.Ok();
}

class NumericWriter final : public BranchWriter {
public:
    NumericWriter(const ComputeRequest& request, RandomGenerator& random)
        : texts_{request.formula, request.conditional ? request.else_text : std::string()},
          random_(random) {}

    bool Compile(DataFile& file, UserInterface& ui) override {
        cases_ = std::make_unique<TableCases>(file.table(), file.dictionary(),
                                              std::vector<std::uint32_t>());
        for (int branch : {kThen, kElse}) {
            Formula& formula = formulas_[branch];
            formula = Formula::Compile(texts_[branch], *cases_);
            if (!formula.Ok()) {
                ui.ShowError(FormulaErrorText(formula.error()));
                return false;
            }
        }
        return true;
    }

    bool IsEmpty(Branch branch) const override { return formulas_[branch].IsEmpty(); }

    bool Start(DataFile& file, const std::vector<std::uint32_t>& records) override {
        cases_ = std::make_unique<TableCases>(file.table(), file.dictionary(), records);
        for (int branch : {kThen, kElse}) {
            formulas_[branch] = Formula::Compile(texts_[branch], *cases_);
            if (!formulas_[branch].Ok()) return false;
        }
        values_.assign(records.size(), std::nullopt);
        return true;
    }

    TableStatus Prepare(const Table& table, const FieldInfo* field, std::size_t position,
                        Branch branch) override {
        cases_->SetPosition(position);
        double value = formulas_[branch].Evaluate(*cases_, static_cast<int>(position) + 1, random_);
        // SYSMIS stores the empty mark of the field's kind.
        TableStatus refusal;
        auto encode = [value](const FieldInfo& info, char* record) {
            return EncodeDouble(info, record, value);
        };
        if (!Fits(table, field, encode, &refusal)) return refusal;
        values_[position] = value;
        return {};
    }

    TableStatus Fill(FilledRecord& record, std::size_t position) const override {
        return values_[position] ? record.SetDouble(0, *values_[position]) : TableStatus();
    }

    // A value a number field cannot take is an error, so no case keeps its value.
    std::size_t KeptCases() const override { return 0; }

private:
    std::string texts_[2];
    RandomGenerator& random_;
    std::unique_ptr<TableCases> cases_;
    Formula formulas_[2];
    std::vector<std::optional<double>> values_;  // per case of the pass; none: unchanged
};

// A table-engine expression of the type a run needs; nullopt after its fault (the
// engine's error text, or "Syntax error" for a valid text of another type) was shown.
std::optional<Expression> CompileTyped(const Table& table, std::string_view text,
                                       ExpressionType type, UserInterface& ui) {
    CompiledExpression compiled = Expression::Compile(text, table);
    if (!compiled.Ok()) {
        ui.ShowError(compiled.error.Text());
        return std::nullopt;
    }
    if (compiled.expression->Type() != type) {
        ui.ShowError(CatalogueText(catalogue::kComputeSyntaxError));
        return std::nullopt;
    }
    return std::move(compiled.expression);
}

class StringWriter final : public BranchWriter {
public:
    explicit StringWriter(const ComputeRequest& request)
        : texts_{request.formula, request.conditional ? request.else_text : std::string()} {}

    bool Compile(DataFile& file, UserInterface& ui) override {
        for (int branch : {kThen, kElse}) {
            if (Trim(texts_[branch]).empty()) continue;
            expressions_[branch] =
                CompileTyped(file.table(), texts_[branch], ExpressionType::kString, ui);
            if (!expressions_[branch]) return false;
        }
        return true;
    }

    bool IsEmpty(Branch branch) const override { return Trim(texts_[branch]).empty(); }

    bool Start(DataFile& file, const std::vector<std::uint32_t>& records) override {
        for (int branch : {kThen, kElse}) {
            if (IsEmpty(static_cast<Branch>(branch))) continue;
            CompiledExpression compiled = Expression::Compile(texts_[branch], file.table());
            if (!compiled.Ok()) return false;
            expressions_[branch] = std::move(compiled.expression);
        }
        values_.assign(records.size(), std::nullopt);
        kept_cases_ = 0;
        return true;
    }

    TableStatus Prepare(const Table& table, const FieldInfo* field, std::size_t position,
                        Branch branch) override {
        std::string text = expressions_[branch]->EvaluateString();
        auto encode = [&text](const FieldInfo& info, char* record) {
            return IsMemoKind(info.Kind()) ? TableStatus() : EncodeText(info, record, text);
        };
        // A result the field cannot take (a text that is no number for a number field)
        // leaves the case as it was; the run says how many did.
        if (Fits(table, field, encode, nullptr)) {
            values_[position] = std::move(text);
        } else {
            ++kept_cases_;
        }
        return {};
    }

    TableStatus Fill(FilledRecord& record, std::size_t position) const override {
        return values_[position] ? record.SetText(0, *values_[position]) : TableStatus();
    }

    std::size_t KeptCases() const override { return kept_cases_; }

private:
    std::string texts_[2];
    std::optional<Expression> expressions_[2];
    std::vector<std::optional<std::string>> values_;
    std::size_t kept_cases_ = 0;
};

// The condition, MISSING(name) rewritten, as a logical expression of the table engine.
std::optional<Expression> CompileCondition(DataFile& file, std::string_view condition,
                                           UserInterface& ui) {
    MissingRewrite rewrite = file.PrepareExpression(condition);
    for (const std::string& error : rewrite.errors) ui.ShowError(error);
    return CompileTyped(file.table(), rewrite.expression, ExpressionType::kLogical, ui);
}

// Field types a number can be written into: numbers, dates and logicals.
bool HoldsNumbers(FieldType type) {
    return InFilterClass(type, FilterClass::kNumeric) || InFilterClass(type, FilterClass::kDate) ||
           InFilterClass(type, FilterClass::kBoolean);
}

struct Target {
    std::string name;
    int position = -1;  // -1 while it is a new variable
};

std::optional<Target> CheckTarget(DataFile& file, ComputeKind kind, std::string_view text,
                                  UserInterface& ui) {
    Target target{UpperCaseName(Trim(text)), -1};
    if (!CheckVariableName(target.name, ui)) return std::nullopt;
    target.position = file.dictionary().Find(target.name);
    if (kind == ComputeKind::kNumeric && target.position >= 0 &&
        !HoldsNumbers(file.Field(target.position).type)) {
        ui.ShowError(CatalogueText(catalogue::kStringTarget));
        return std::nullopt;
    }
    return target;
}

// The definition-grid row of a new target: a double field ("NAME,DOUBLE,10,0", shown
// with 2 decimals in 8 positions) or a text field of the string size.
DefinitionRow NewTargetRow(ComputeKind kind, const std::string& name, int string_size) {
    if (kind == ComputeKind::kNumeric) return {name, "F", "10", "0", ""};
    return {name, "C", std::to_string(std::clamp(string_size, 1, kMaxStringSize)), "0", ""};
}

std::string KeptCasesText(const Target& target, std::size_t kept) {
    return kept == 1 ? fmt::format(
                           "{}: 1 case kept its old value; the computed text does not fit "
                           "this variable",
                           target.name)
                     : fmt::format(
                           "{}: {} cases kept their old values; the computed texts do not fit "
                           "this variable",
                           target.name, kept);
}

void StoreTransformation(DataFile& file, int target, const ComputeRequest& request) {
    VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(target)];
    info.formula = TransformationText(request);
    info.description = ComputedDescription(info.description, info.formula);
    file.SaveStructure();
}

// The target field of a record's bytes, for a rewrite of the table's copy.
class RecordBytesTarget final : public FilledRecord {
public:
    explicit RecordBytesTarget(const FieldInfo& field) : field_(field) {}
    void SetRecord(char* record) { record_ = record; }
    const FieldInfo& Field(std::size_t) const override { return field_; }
    TableStatus SetDouble(std::size_t, double value) override {
        return EncodeDouble(field_, record_, value);
    }
    TableStatus SetText(std::size_t, std::string_view text) override {
        return EncodeText(field_, record_, text);
    }

private:
    const FieldInfo& field_;
    char* record_ = nullptr;
};

// The target field of the table's current record, in edit.
class EditedRecordTarget final : public FilledRecord {
public:
    EditedRecordTarget(Table& table, int field) : table_(table), field_(field) {}
    const FieldInfo& Field(std::size_t) const override { return table_.Field(field_); }
    TableStatus SetDouble(std::size_t, double value) override {
        return table_.SetDouble(field_, value);
    }
    TableStatus SetText(std::size_t, std::string_view text) override {
        return table_.SetText(field_, text);
    }

private:
    Table& table_;
    int field_;
};

// Writes the new values of an existing target. In exclusive use the table is rewritten
// beside itself and renamed into place, so a kill leaves the old file whole; a memo
// target (its texts live in the memo file) or a table in shared use is written record
// by record, every value having been checked first.
TableStatus WriteExisting(Table& table, int target, const FieldValuesFiller& fill,
                          const std::vector<std::uint32_t>& records) {
    const FieldInfo& field = table.Field(target);
    if (table.Mode() == OpenMode::kExclusive && !IsMemoKind(field.Kind())) {
        RecordBytesTarget bytes_target(field);
        return table.RewriteRecords([&](std::uint32_t record, char* bytes) {
            bytes_target.SetRecord(bytes);
            return fill(record, bytes_target);
        });
    }
    EditedRecordTarget edited(table, target);
    for (const std::uint32_t record : records) {
        TableStatus status = table.GoTo(record);
        if (status) status = table.Edit();
        if (status) status = fill(record, edited);
        if (status) status = table.Post();
        if (!status) {
            table.Cancel();
            return status;
        }
    }
    return {};
}

// Works out and checks the value of every case of `records`, in order; false after a
// value the target cannot take (shown) or an interruption.
bool Prepare(DataFile& file, const ComputeRequest& request, BranchWriter& writer,
             const Target& target, const std::vector<std::uint32_t>& records, InPlacePass& pass) {
    std::optional<Expression> condition;
    if (request.conditional) {
        // Checked before: compiled again without showing its messages a second time.
        condition = std::move(
            Expression::Compile(file.PrepareExpression(request.condition).expression, file.table())
                .expression);
    }
    if ((request.conditional && !condition) || !writer.Start(file, records)) return false;
    Table& table = file.table();
    const FieldInfo* field = target.position >= 0 ? &file.Field(target.position) : nullptr;
    for (std::size_t position = 0; position < records.size(); ++position) {
        std::uint32_t record = records[position];
        Branch branch = kThen;
        if (condition && !condition->LogicalOf(record, table.RecordBytes(record))) branch = kElse;
        if (!writer.IsEmpty(branch)) {
            TableStatus status = table.GoTo(record);
            if (status) status = writer.Prepare(table, field, position, branch);
            if (!status) {
                file.services().ui.ShowError(status.ErrorText());
                return false;
            }
        }
        if (!pass.Progress(position + 1, records.size())) return false;
    }
    return true;
}

// Steps shared by both runs, from the checks to the last case.
ComputeResult Run(ComputeServices& services, ComputeKind kind, const ComputeRequest& request,
                  BranchWriter& writer, int string_size) {
    DataFile& file = services.data_file;
    UserInterface& ui = services.ui;
    if (!file.IsOpen() || !file.Require(Right::kModifyData)) return {};
    std::optional<Target> target = CheckTarget(file, kind, request.target, ui);
    if (!target || !writer.Compile(file, ui)) return {};
    if (request.conditional && !CompileCondition(file, request.condition, ui)) return {};
    if (!request.conditional && file.table().RecordCount() == 0) {
        return {ComputeStatus::kDone, target->position};
    }
    if (services.record) {
        ComputeRequest named = request;
        named.target = target->name;
        for (const std::string& line : ComputeCommandLines(kind, named)) services.record(line);
    }

    InPlacePass pass(file, ui, services.context);
    if (!pass.FilterAllows(target->name)) return {};
    pass.SwitchSortOff(target->name);
    std::vector<std::uint32_t> records = pass.Records();
    if (!Prepare(file, request, writer, *target, records, pass)) {
        return {services.context.interrupted ? ComputeStatus::kInterrupted : ComputeStatus::kFailed,
                target->position};
    }

    // Every value is known and fits: only now does anything change, in one rewrite of the
    // table, so a kill leaves all the old values or all the new ones.
    const CasePositions cases(records, file.table().PhysicalRecordCount());
    FieldValuesFiller fill = [&writer, &cases](std::uint32_t number, FilledRecord& record) {
        const std::optional<std::size_t> position = cases.Of(number);
        return position ? writer.Fill(record, *position) : TableStatus();
    };
    if (target->position < 0) {
        // A new target is named by no text, so adding it changes none of the values.
        DefinitionRow row = NewTargetRow(kind, target->name, string_size);
        if (AddVariables(file, {row}, "", fill) != AddResult::kAdded) {
            return {ComputeStatus::kFailed};
        }
        target->position = file.dictionary().Find(target->name);
        if (target->position < 0) return {ComputeStatus::kFailed};
    } else if (TableStatus status = WriteExisting(file.table(), target->position, fill, records);
               !status) {
        ui.ShowError(status.ErrorText());
        return {ComputeStatus::kFailed, target->position};
    }
    if (kind == ComputeKind::kNumeric) StoreTransformation(file, target->position, request);
    if (std::size_t kept = writer.KeptCases(); kept > 0)
        ui.ShowInformation(KeptCasesText(*target, kept));
    return {ComputeStatus::kDone, target->position};
}

}  // namespace

ComputeResult ComputeNumeric(ComputeServices& services, const ComputeRequest& request) {
    NumericWriter writer(request, services.random);
    return Run(services, ComputeKind::kNumeric, request, writer, kDefaultStringSize);
}

ComputeResult ComputeString(ComputeServices& services, const ComputeRequest& request,
                            int string_size) {
    StringWriter writer(request);
    return Run(services, ComputeKind::kString, request, writer, string_size);
}

}  // namespace vorlant
