/*
 * Runs RECODE and RANK on the open data file and builds the lines recorded for RECODE. Both follow
 * the same order: check rights and names, record the command, let InPlacePass refuse a filtered
 * variable and switch sorting off, read the stored values of the pass's records, and fill one
 * ColumnValues with a slot per record. Recode also creates a missing target with the column
 * already filled, and rewrites the target's value labels from the rules.
 */
#include "transform/recode/recode_run.h"

#include <optional>

#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/definition_rows.h"
#include "core/dictionary/missing_rules.h"
#include "core/dictionary/variable_names.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/trim.h"
#include "transform/compute/compute_request.h"
#include "transform/compute/in_place_pass.h"
#include "transform/recode/column_writer.h"
#include "transform/recode/mean_ranks.h"
#include "transform/recode/pass_values.h"
#include "transform/recode/recode_labels.h"
#include "transform/recode/recode_rules.h"

namespace vorlant {
namespace {

void Record(ComputeServices& services, const std::vector<std::string>& lines) {
    // Recording is optional; without a recorder nothing is sent.
    if (!services.record) return;
    for (const std::string& line : lines) services.record(line);
}

bool CanChangeData(DataFile& file) {
    return file.IsOpen() && file.Require(Right::kModifyData);
}

}  // namespace

std::vector<std::string> RecodeCommandLines(const RecodeRequest& request) {
    std::vector<std::string> lines;
    // The name comparison ignores letter case. A different target first gets a COMPUTE copy of the
    // source, so replaying the RECODE line starts from the source values.
    if (!EqualsIgnoringCase(request.target, request.source)) {
        lines = ComputeCommandLines(ComputeKind::kNumeric,
                                    ComputeRequest::Unconditional(request.target, request.source));
    }
    lines.push_back("RECODE " + request.target + " " + request.rules + ";");
    return lines;
}

ComputeResult Recode(ComputeServices& services, const RecodeRequest& request) {
    DataFile& file = services.data_file;
    UserInterface& ui = services.ui;
    if (!CanChangeData(file)) return {};
    int source = FindNamedVariable(file, request.source);
    if (source < 0 || !RequireNumeric(file, source)) return {};
    std::string target_name = UpperCaseName(TrimView(request.target));
    if (!CheckVariableName(target_name, ui)) return {};
    int target = file.dictionary().Find(target_name);
    // An existing target other than the source must also be numeric; the source was checked above.
    if (target >= 0 && target != source && !RequireNumeric(file, target)) return {};
    if (std::optional<std::string> fault = CheckRulesText(request.rules)) {
        ui.ShowError(*fault);
        return {};
    }
    // Numbers in the rules may use the program locale's decimal separator as well as ".".
    ParsedRules parsed = ParseRecodeRules(request.rules, ProgramLocale().decimal_separator);
    if (!parsed.Ok()) {
        ui.ShowError(RulesSyntaxErrorText(parsed.error_position));
        return {};
    }
    // With no cases, nothing is recorded, written or created. The returned target is -1 when the
    // name is new.
    if (file.table().RecordCount() == 0) return {ComputeStatus::kDone, target};
    const std::string source_name =
        file.dictionary().variables[static_cast<std::size_t>(source)].name;
    // The recorded lines use the dictionary's spelling of the source and the upper-cased target
    // name.
    Record(services, RecodeCommandLines({source_name, target_name, request.rules}));

    InPlacePass pass(file, ui, services.context);
    if (!pass.FilterAllows(target_name)) return {};
    pass.SwitchSortOff(target_name);
    std::vector<std::uint32_t> records = pass.Records();
    std::vector<double> stored = StoredValues(file.table(), source, records);
    ColumnValues column{target, std::vector<std::optional<double>>(records.size())};
    // Recoding in place leaves unmatched cases as nullopt, so they keep their value. Recoding into
    // another variable copies their source value instead.
    bool copies = target != source;
    for (std::size_t position = 0; position < records.size(); ++position) {
        std::optional<double> recoded = parsed.rules.NewValue(stored[position]);
        // With the rule "(1 = 2)", a stored 3 stays nullopt in place but becomes 3 in another
        // target; a stored 1 becomes 2 in both.
        if (recoded || copies) column.values[position] = recoded.value_or(stored[position]);
        // An interruption returns before anything is written, so neither the target nor its labels
        // change.
        if (!pass.Progress(position + 1, records.size())) return {ComputeStatus::kInterrupted};
    }

    // A new target is added in one AddVariables call as an F field of width 10 with the source's
    // decimals, filled from the column.
    if (target < 0) {
        int decimals = file.dictionary().variables[static_cast<std::size_t>(source)].decimals;
        DefinitionRow row{target_name, "F", "10", std::to_string(decimals), ""};
        if (AddVariables(file, {row}, "", NewColumnFiller(file.table(), records, column)) !=
            AddResult::kAdded) {
            return {ComputeStatus::kFailed};
        }
        // AddVariables gives no position, so the new variable is found by name before its decimals
        // are set and the structure saved.
        target = file.dictionary().Find(target_name);
        if (target < 0) return {ComputeStatus::kFailed};
        file.dictionary().variables[static_cast<std::size_t>(target)].decimals = decimals;
        file.SaveStructure();
    } else if (!WriteColumns(file, records, {column})) {
        return {ComputeStatus::kFailed, target};
    }
    VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(target)];
    // Labels are rewritten for both new and existing targets, then saved.
    info.value_labels = FollowRecode(info.value_labels, parsed.rules);
    file.SaveValueLabels();
    return {ComputeStatus::kDone, target};
}

ComputeResult Rank(ComputeServices& services, std::string_view variable_name) {
    DataFile& file = services.data_file;
    if (!CanChangeData(file)) return {};
    int variable = FindNamedVariable(file, variable_name);
    if (variable < 0 || !RequireNumeric(file, variable)) return {};
    if (file.table().RecordCount() == 0) return {ComputeStatus::kDone, variable};
    const VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(variable)];
    Record(services, {"RANK " + info.name + ";"});

    InPlacePass pass(file, services.ui, services.context);
    if (!pass.FilterAllows(info.name)) return {};
    pass.SwitchSortOff(info.name);
    std::vector<std::uint32_t> records = pass.Records();
    std::vector<double> stored = StoredValues(file.table(), variable, records);
    MissingRule rule = MissingRule::From(info);
    // valid and positions run in parallel: positions[k] is the slot of valid[k], so each rank
    // returns to its case.
    std::vector<double> valid;
    std::vector<std::size_t> positions;
    for (std::size_t position = 0; position < records.size(); ++position) {
        // Progress is checked before missing values are skipped, so every case counts. An
        // interruption returns before any rank is written.
        if (!pass.Progress(position + 1, records.size())) return {ComputeStatus::kInterrupted};
        if (rule.IsMissing(stored[position])) continue;
        valid.push_back(stored[position]);
        positions.push_back(position);
    }
    // Only valid values are ranked, so missing values take no rank and their slots stay nullopt.
    std::vector<double> ranks = MeanRanks(valid);
    ColumnValues column{variable, std::vector<std::optional<double>>(records.size())};
    for (std::size_t k = 0; k < positions.size(); ++k) column.values[positions[k]] = ranks[k];
    if (!WriteColumns(file, records, {column})) return {ComputeStatus::kFailed, variable};
    return {ComputeStatus::kDone, variable};
}

}  // namespace vorlant
