/*
 * Recodes a text variable into integer codes numbered in order of first appearance, and labels
 * each code with the first spelling that produced it. NumRecode reads the trimmed texts of the
 * pass and codes them through FirstAppearanceCodes. It then either writes the codes into an
 * existing numeric target, or adds the target already filled with them. When the target name is
 * the source itself, the source is renamed aside, the target is added, and the renamed source is
 * deleted. Recording is paused during these steps.
 */
#include "transform/recode/numrecode_run.h"

#include <optional>
#include <unordered_map>

#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/definition_rows.h"
#include "core/dictionary/value_labels.h"
#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "transform/compute/in_place_pass.h"
#include "transform/recode/column_writer.h"
#include "transform/recode/pass_values.h"

namespace vorlant {
namespace {

constexpr int kTextStringFieldsOnly = 614;
constexpr std::string_view kReplacedName = "TODELETE";

// The renaming and deleting around a target that replaces its source are steps of the
// recode, not commands of their own: nothing is recorded while they run.
class RecordingPaused {
public:
    // The callback is moved out and its slot set to null, so record calls through the services are
    // skipped. The destructor moves it back, also on every early return.
    explicit RecordingPaused(DataFile& file)
        : services_(file.services()), record_(std::move(services_.record)) {
        services_.record = nullptr;
    }
    ~RecordingPaused() { services_.record = std::move(record_); }
    RecordingPaused(const RecordingPaused&) = delete;
    RecordingPaused& operator=(const RecordingPaused&) = delete;

private:
    DataFileServices& services_;
    std::function<void(std::string_view)> record_;
};

bool HoldsNumbers(FieldType type) {
    return InFilterClass(type, FilterClass::kNumeric);
}

}  // namespace

std::vector<std::optional<int>> FirstAppearanceCodes(const std::vector<std::string>& texts,
                                                     int first_code,
                                                     std::vector<std::string>& forms) {
    std::unordered_map<std::string, int> codes;
    std::vector<std::optional<int>> result;
    result.reserve(texts.size());
    for (const std::string& text : texts) {
        // An empty text gets no code and leaves no gap in the numbering.
        if (text.empty()) {
            result.emplace_back();
            continue;
        }
        // With first_code 1, the texts "b", "A", "B", "a" give 1, 2, 1, 2 and forms "b", "A".
        // Matching ignores letter case, and the first spelling is the one kept.
        auto [found, added] =
            codes.try_emplace(LowerCase(text), first_code + static_cast<int>(forms.size()));
        if (added) forms.push_back(text);
        result.emplace_back(found->second);
    }
    return result;
}

ComputeResult NumRecode(ComputeServices& services, const NumRecodeRequest& request) {
    DataFile& file = services.data_file;
    UserInterface& ui = services.ui;
    if (!file.IsOpen() || !file.Require(Right::kModifyData)) return {};
    int source = FindNamedVariable(file, request.source);
    if (source < 0) return {};
    if (file.Field(source).type != FieldType::kString) {
        ui.ShowError(CatalogueText(kTextStringFieldsOnly));
        return {};
    }
    std::string target_name = UpperCaseName(TrimView(request.target));
    if (!CheckVariableName(target_name, ui)) return {};
    int target = file.dictionary().Find(target_name);
    bool replaces_source = target == source;
    // An existing numeric target is overwritten; any non-numeric target other than the source is
    // refused.
    if (target >= 0 && !replaces_source && !HoldsNumbers(file.Field(target).type)) {
        ui.ShowError(CatalogueText(catalogue::kStringTarget));
        return {};
    }
    const std::string source_name =
        file.dictionary().variables[static_cast<std::size_t>(source)].name;
    // The command is recorded before the pass opens, so it stays recorded even when the filter
    // check or a later step stops the run.
    if (services.record) services.record("NUMRECODE " + source_name + " INTO " + target_name + ";");

    InPlacePass pass(file, ui, services.context);
    if (!pass.FilterAllows(target_name)) return {};
    pass.SwitchSortOff(target_name);
    std::vector<std::uint32_t> records = pass.Records();
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (std::size_t position = 0; position < records.size(); ++position) {
        const char* bytes = file.table().RecordBytes(records[position]);
        // Only blanks are trimmed. A record without bytes counts as an empty text and so gets no
        // code.
        texts.emplace_back(bytes == nullptr ? std::string_view()
                                            : TrimView(FieldText(file.Field(source), bytes), " "));
        if (!pass.Progress(position + 1, records.size())) return {ComputeStatus::kInterrupted};
    }
    std::vector<std::string> forms;
    std::vector<std::optional<int>> codes = FirstAppearanceCodes(texts, request.first_code, forms);
    // Cases without a code hold SYSMIS, which NewColumnFiller and WriteColumns write as the
    // field's empty value.
    ColumnValues column{-1, std::vector<std::optional<double>>(records.size(), SYSMIS)};
    for (std::size_t position = 0; position < records.size(); ++position) {
        if (codes[position]) column.values[position] = *codes[position];
    }

    // The description is copied before the renaming, so the target inherits the source's
    // description.
    std::string description =
        file.dictionary().variables[static_cast<std::size_t>(source)].description;
    RecordingPaused paused(file);
    if (replaces_source && !RenameVariable(file, source, kReplacedName)) {
        return {ComputeStatus::kFailed};
    }
    const bool adds_target = target < 0 || replaces_source;
    if (adds_target) {
        // The new target is an "I" field of 4 positions with 0 decimals. Its values arrive in the
        // same restructuring through the filler.
        DefinitionRow row{target_name, "I", "4", "0", ""};
        if (AddVariables(file, {row}, "", NewColumnFiller(file.table(), records, column)) !=
            AddResult::kAdded) {
            return {ComputeStatus::kFailed};
        }
    }
    column.variable = file.dictionary().Find(target_name);
    // A target added above already holds its codes, so only an existing numeric target is written
    // through WriteColumns.
    if (column.variable < 0 || (!adds_target && !WriteColumns(file, records, {column}))) {
        return {ComputeStatus::kFailed};
    }
    VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(column.variable)];
    info.description = description;
    // Any old labels of an existing target are dropped. The labels are rebuilt as
    // code-to-first-spelling pairs, counting up from first_code.
    info.value_labels.clear();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        info.value_labels.push_back(
            LabelEntry(std::to_string(request.first_code + static_cast<int>(i)), forms[i]));
    }
    file.SaveStructure();
    file.SaveValueLabels();
    // The old source, now named TODELETE, is deleted only after the target's dictionary and labels
    // are saved.
    if (replaces_source && !DeleteVariables(file, {std::string(kReplacedName)})) {
        return {ComputeStatus::kFailed};
    }
    // The target is looked up again after the deletion, rather than using column.variable, which
    // was taken before it.
    return {ComputeStatus::kDone, file.dictionary().Find(target_name)};
}

}  // namespace vorlant
