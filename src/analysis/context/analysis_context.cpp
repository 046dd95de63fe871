/*
 * Resets the session's shared analysis state at the start of a run and between readings.
 * StartAnalysis turns the selection's X, Y and weight names into field positions. ResetCounts
 * clears only the reading counters and leaves the lists and switches alone. MissingCounts tallies
 * rejected values by kind, each weighted by its case.
 */
#include "analysis/context/analysis_context.h"

#include "core/dictionary/dictionary.h"
#include "core/dictionary/variable_selection.h"

namespace vorlant {
namespace {

std::vector<int> Positions(const Dictionary& dictionary, const std::vector<std::string>& names) {
    std::vector<int> positions;
    positions.reserve(names.size());
    for (const std::string& name : names) {
        // Names that Find misses are dropped, so a position vector can be shorter than its name
        // list, and its indices need not match the names' indices.
        if (int position = dictionary.Find(name); position >= 0) positions.push_back(position);
    }
    return positions;
}

}  // namespace

void MissingCounts::Add(MissingKind kind, std::int64_t weight) {
    switch (kind) {
        // Valid values add to no counter, so Total counts only rejected ones.
        case MissingKind::kValid: break;
        case MissingKind::kSystem: system += weight; break;
        case MissingKind::kValue1: value1 += weight; break;
        case MissingKind::kValue2: value2 += weight; break;
        case MissingKind::kValue3: value3 += weight; break;
    }
}

std::vector<int> AnalysisContext::CombinedPositions() const {
    std::vector<int> combined(x_positions);
    combined.insert(combined.end(), y_positions.begin(), y_positions.end());
    return combined;
}

void AnalysisContext::StartAnalysis(const Dictionary& dictionary,
                                    const VariableSelection& selection, int chart_count) {
    analysis_counter = 0;
    interrupted = false;
    charts_at_start = chart_count;
    option_words.clear();
    // Reading switches belong to one procedure; the next one sets its own.
    collect_strings = false;
    read_numeric_text = false;
    store_record_number = false;
    listwise = false;
    // A fresh 3-by-8 matrix, the same shape the declaration gives `results`.
    results = CaseMatrix(3, 8);
    x_positions = Positions(dictionary, selection.x_names);
    y_positions = Positions(dictionary, selection.y_names);
    // An empty name means no weight. A name that Find misses stores Find's negative result.
    weight_variable = selection.weight_name.empty() ? -1 : dictionary.Find(selection.weight_name);
    current_x = current_y = -1;
}

void AnalysisContext::ResetCounts() {
    valid_cases = 0;
    missing_cases = 0;
    missing_counts = {};
    cases_with_valid_value = 0;
}

}  // namespace vorlant
