/*
 * Turns the categories of one variable into numeric indicator variables. Dummy reads the visible
 * cases once, collecting each valid value's display text, and merges these texts into categories
 * sorted without regard to letter case. It then builds one column per indicator before changing
 * anything. Only after the confirm callback and the recorded command does it add the missing
 * indicators in one restructuring, write all columns, and set descriptions and formats. So a
 * refusal or a failed check leaves the file unchanged.
 */
#include "transform/recode/dummy_run.h"

#include <algorithm>
#include <optional>

#include "core/datafile/cell_text.h"
#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/definition_rows.h"
#include "core/dictionary/missing_rules.h"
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

constexpr int kTextNoDummyVariables = 627;
constexpr std::size_t kScriptPrefixLength = 7;
constexpr int kIndicatorWidth = 2;

// Categories are ordered and merged on lower-cased text, so "Yes" and "yes" are one category.
// Because the sort is stable and unique keeps the first of a run, the spelling kept is the first
// in case order.
bool TextLess(const std::string& a, const std::string& b) {
    return LowerCase(a) < LowerCase(b);
}

bool TextEqual(const std::string& a, const std::string& b) {
    return LowerCase(a) == LowerCase(b);
}

}  // namespace

std::string DummyCommandLine(const DummyRequest& request) {
    std::string line = "DUMMY " + request.variable + " /PREFIX=\"" + request.prefix + "\"";
    if (request.effect) line += " EFFECT";
    if (request.last) line += " LAST";
    return line + ";";
}

std::string ScriptDummyPrefix(std::string_view variable) {
    // Blanks are trimmed first, then at most seven characters are kept. For example, "
    // income_group" becomes "income_" before UpperCaseName.
    return UpperCaseName(TrimView(variable).substr(0, kScriptPrefixLength));
}

std::vector<std::string> DummyCategories(const std::vector<std::string>& texts) {
    std::vector<std::string> categories = texts;
    std::stable_sort(categories.begin(), categories.end(), TextLess);
    categories.erase(std::unique(categories.begin(), categories.end(), TextEqual),
                     categories.end());
    return categories;
}

ComputeResult Dummy(ComputeServices& services, const DummyRequest& request) {
    DataFile& file = services.data_file;
    UserInterface& ui = services.ui;
    if (!file.IsOpen() || !file.Require(Right::kModifyData)) return {};
    int variable = FindNamedVariable(file, request.variable);
    if (variable < 0) return {};
    std::string prefix = UpperCaseName(TrimView(request.prefix));
    // The test name carries two digits, the length of every indicator name up to number 99.
    if (!CheckVariableName(prefix + "01", ui)) return {};
    const VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(variable)];
    const std::string name = info.name;

    InPlacePass pass(file, ui, services.context);
    std::vector<std::uint32_t> records = pass.Records();
    MissingRule rule = MissingRule::From(info);
    std::vector<double> stored = StoredValues(file.table(), variable, records);
    // The display text of each case's valid value; nullopt for a case without one.
    std::vector<std::optional<std::string>> texts(records.size());
    std::vector<std::string> valid_texts;
    for (std::size_t position = 0; position < records.size(); ++position) {
        if (!pass.Progress(position + 1, records.size())) return {ComputeStatus::kInterrupted};
        const FieldInfo& field = file.Field(variable);
        const char* bytes = file.table().RecordBytes(records[position]);
        bool numeric = InFilterClass(field.type, FilterClass::kNumeric);
        // A numeric variable is judged by its missing rule on the stored value. Any other kind is
        // judged only by an empty cell, so a non-blank text is always a category.
        if (numeric ? rule.IsMissing(stored[position]) : FieldIsEmpty(field, bytes)) continue;
        texts[position] = CellValueText(file, variable, bytes);
        valid_texts.push_back(*texts[position]);
    }
    std::vector<std::string> categories = DummyCategories(valid_texts);
    // Zero or one valid category leaves nothing to contrast, so no indicator is made.
    if (categories.size() < 2) {
        ui.ShowError(CatalogueText(kTextNoDummyVariables));
        return {};
    }
    // For example, 4 categories give 3 indicators, or 4 with dummy coding and LAST. LAST has no
    // effect with EFFECT.
    std::size_t count = categories.size() - 1 + (!request.effect && request.last ? 1 : 0);
    std::vector<std::string> names;
    std::vector<DefinitionRow> added;
    for (std::size_t j = 1; j <= count; ++j) {
        names.push_back(prefix + std::to_string(j));
        // An existing variable of the same name is reused; only missing names are defined, as
        // numeric fields of kIndicatorWidth positions and 0 decimals.
        if (file.dictionary().Find(names.back()) < 0) {
            added.push_back({names.back(), "N", std::to_string(kIndicatorWidth), "0", ""});
        }
    }
    for (const std::string& indicator : names) {
        int existing = file.dictionary().Find(indicator);
        // Every check finishes before confirm, recording or any change to the file.
        if (existing >= 0 && !InFilterClass(file.Field(existing).type, FilterClass::kNumeric)) {
            ui.ShowError(CatalogueText(catalogue::kStringTarget));
            return {};
        }
    }
    if (request.confirm) {
        auto created = static_cast<int>(added.size());
        // `created` counts the new indicators; the rest replace existing variables of those names.
        if (!request.confirm(created, static_cast<int>(count) - created)) return {};
    }
    if (services.record) {
        // The recorded line carries the variable's stored name and the normalized prefix, not the
        // text as typed.
        services.record(DummyCommandLine({name, prefix, request.effect, request.last, {}}));
    }

    std::vector<ColumnValues> columns(count);
    for (std::size_t j = 0; j < count; ++j) {
        // Every cell starts as SYSMIS, which is the value cases without a valid value keep.
        columns[j].values.assign(records.size(), SYSMIS);
    }
    for (std::size_t position = 0; position < records.size(); ++position) {
        if (!texts[position]) continue;
        // Each case's text is in categories by construction, so lower_bound under the same
        // TextLess order lands on its own category.
        auto found =
            std::lower_bound(categories.begin(), categories.end(), *texts[position], TextLess);
        auto category = static_cast<std::size_t>(found - categories.begin());
        bool last = category + 1 == categories.size();
        for (std::size_t j = 0; j < count; ++j) {
            // Take categories A, B, C with dummy coding and no LAST, so count is 2: case B gets
            // 0,1 and case C gets 0,0. With EFFECT, case C gets -1,-1. With LAST, count is 3 and
            // case C gets 0,0,1.
            double value = category == j ? 1 : 0;
            if (request.effect && last) value = -1;
            columns[j].values[position] = value;
        }
    }

    if (!added.empty() && AddVariables(file, added, "") != AddResult::kAdded) {
        return {ComputeStatus::kFailed};
    }
    for (std::size_t j = 0; j < count; ++j) {
        // Names are looked up only now, after AddVariables has defined the new ones.
        columns[j].variable = file.dictionary().Find(names[j]);
        if (columns[j].variable < 0) return {ComputeStatus::kFailed};
    }
    if (!WriteColumns(file, records, columns)) return {ComputeStatus::kFailed};
    for (std::size_t j = 0; j < count; ++j) {
        VariableInfo& indicator =
            file.dictionary().variables[static_cast<std::size_t>(columns[j].variable)];
        // Indicator j, named prefix plus j+1, describes category j. With LAST, the extra indicator
        // describes the last category.
        indicator.description = name + " = " + categories[j];
        bool is_new = std::any_of(added.begin(), added.end(),
                                  [&](const DefinitionRow& row) { return row.name == names[j]; });
        if (is_new) {
            // Existing variables keep their own decimals and display width; only the new ones get
            // the indicator format.
            indicator.decimals = 0;
            indicator.display_width = kIndicatorWidth;
        }
    }
    file.SaveStructure();
    // The index of the first indicator goes back with kDone.
    return {ComputeStatus::kDone, columns.front().variable};
}

}  // namespace vorlant
