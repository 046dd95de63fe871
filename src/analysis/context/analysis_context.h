#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/distinct_strings.h"
#include "analysis/context/listing.h"
#include "core/dictionary/missing_rules.h"
#include "core/matrix/case_matrix.h"
#include "core/options/option_words.h"

namespace vorlant {

struct Dictionary;
struct VariableSelection;

// Rejected values of the last reading, by why they were missing, each counted with its
// case's weight.
struct MissingCounts {
    std::int64_t system = 0;  // SYSMIS or the integer mark
    std::int64_t value1 = 0;  // equal to missing value 1
    std::int64_t value2 = 0;  // caught by missing value 2
    std::int64_t value3 = 0;  // caught by missing value 3

    void Add(MissingKind kind, std::int64_t weight);
    std::int64_t Total() const { return system + value1 + value2 + value3; }
    friend bool operator==(const MissingCounts&, const MissingCounts&) = default;
};

// The shared state of the analysis run under way: one per session, reset for each run.
// The procedures, the case reading and the run frame all read and write it; the script
// interpreter and every long pass test its interrupted flag.
struct AnalysisContext {
    // ---- The run's variables, by field position, in list order (no cap on the size).
    std::vector<int> x_positions;
    std::vector<int> y_positions;
    // Index into the X and Y lists of the variables being analysed; -1 for none.
    int current_x = -1;
    int current_y = -1;
    int weight_variable = -1;  // field position, -1 for none

    int XCount() const { return static_cast<int>(x_positions.size()); }
    int YCount() const { return static_cast<int>(y_positions.size()); }
    int VariableCount() const { return XCount() + YCount(); }
    // The combined list: the X positions followed by the Y positions.
    std::vector<int> CombinedPositions() const;

    // ---- Progress of the run: shown as the counter, " of " and the total.
    int analysis_counter = 0;
    int analysis_total = 0;
    // Between an analysis's header and the flush of its page.
    bool analysis_open = false;

    // ---- What the last case reading found.
    std::int64_t valid_cases = 0;    // rows written into the case matrix
    std::int64_t missing_cases = 0;  // cases the reading rejected
    MissingCounts missing_counts;
    std::int64_t cases_with_valid_value = 0;  // multiple responses: cases that gave any
    int decimals = 0;                         // the decimals of the variable read last

    // ---- How the case reading reads. Store record number is cleared by each pair reading.
    bool collect_strings = false;    // string variables read as numbers of distinct texts
    bool read_numeric_text = false;  // otherwise a string's text read as a number
    bool store_record_number = false;
    bool listwise = false;

    // ---- Set by grouping procedures and read by CheckGroups.
    int group_count = 0;
    bool too_many_values = false;

    // Set when the user stops the run and by every command error; tested between cases,
    // between analyses and between script statements; cleared when a run starts.
    bool interrupted = false;
    bool script_running = false;

    Listing listing;
    DistinctStrings distinct_strings;
    // The rows read for the current analysis; empty between analyses.
    std::optional<CaseMatrix> cases;
    // Per-variable results of a procedure: 3 rows by 8 columns, zero at the start of each
    // run and after each analysis.
    CaseMatrix results{3, 8};
    // The options of the command being recorded.
    OptionWords option_words;
    // Charts in the chart book when the run started, to tell whether it added any.
    int charts_at_start = 0;

    // `StartAnalysis`: counter to 0, interrupted cleared, option words cleared, the small
    // result matrix zeroed, and the field positions of the chosen X and Y variables and
    // of the weight stored (names that are no variable of `dictionary` are left out).
    void StartAnalysis(const Dictionary& dictionary, const VariableSelection& selection,
                       int chart_count);

    // The counters of a reading back to zero.
    void ResetCounts();
};

}  // namespace vorlant
