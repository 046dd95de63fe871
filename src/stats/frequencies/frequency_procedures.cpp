/*
 * Carries out FREQUENCY, MRESPONSE FREQUENCY and DESC for a `ProcedureRun`. The two frequency
 * procedures read cases through `run.reader` and copy column 1 of the case matrix with
 * `DataColumn`. They pack the values and the missing counts into `FrequencyData` and pass it to
 * `RunFrequencyAnalysis` with a `FrequencySubject`. Multiple-response lists are split into sets by
 * `ResponseSets`, and each set's header is extended by `InsertSetMembers` in its read step. DESC
 * makes a single `ForEachCase` pass that accumulates one `StatisticsRecord` per numeric variable.
 */
#include "stats/frequencies/frequency_procedures.h"

#include <span>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/analysis_page.h"
#include "analysis/reading/case_reader.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/text/utf8.h"
#include "stats/frequencies/descriptives.h"
#include "stats/frequencies/frequency_analysis.h"
#include "stats/frequencies/frequency_rows.h"

namespace vorlant {
namespace {

// DESCRIPTIVES shows its case count this often.

// The rows a reading wrote into column 1 of the case matrix.
std::vector<double> DataColumn(const AnalysisContext& context) {
    // Matrix rows are 1-based, so rows 1 to `valid_cases` are copied; a `valid_cases` of 3 reads
    // rows 1, 2 and 3. With no case matrix the result is empty.
    std::vector<double> values;
    if (!context.cases) return values;
    values.reserve(static_cast<std::size_t>(context.valid_cases));
    for (std::int64_t row = 1; row <= context.valid_cases; ++row) {
        values.push_back(context.cases->Get(static_cast<int>(row), 1));
    }
    return values;
}

// One multiple-response set: its own header, reading and analysis.
void AnalyseSet(ProcedureRun& run, const FrequencyOptions& options, std::span<const int> set,
                int list_position) {
    AnalysisContext& context = run.context();
    const Dictionary& dictionary = run.dictionary();
    // Texts collected for an earlier set are dropped here, so the subject built in `analyse` sees
    // only this set's texts.
    context.distinct_strings.Clear();
    const std::string title = CatalogueText(catalogue::kResponseFrequencyTitle);
    auto read = [&] {
        // The set's further members are named under the header before its cases are read.
        InsertSetMembers(context.listing, dictionary, title, set);
        run.reader.ReadListRange(set);
    };
    auto analyse = [&] {
        FrequencyData data;
        data.values = DataColumn(context);
        data.counts.missing = context.missing_counts;
        data.counts.cases = static_cast<double>(context.cases_with_valid_value);
        // The set's own size: a variable analysed alone is 100% of its cases, not 100% per
        // variable of its list.
        data.counts.set_size = static_cast<int>(set.size());
        data.responses = true;
        // The set's first variable supplies the labels and decimals for every member's codes.
        FrequencySubject subject(dictionary, set.front(), context.distinct_strings.Texts());
        RunFrequencyAnalysis(data, subject, options, context.listing, run.services.charts,
                             run.ui());
    };
    RunOwnAnalysis(run.services, EnteteRequest::Listed(title, list_position), read, analyse);
}

// The sets of one list: the whole list, or each variable alone.
void AnalyseList(ProcedureRun& run, const FrequencyOptions& options, const std::vector<int>& list,
                 bool as_set, int first_position) {
    const std::vector<std::span<const int>> sets = ResponseSets(list, as_set);
    // `interrupted` is tested before each set, so after an interrupt the remaining sets are
    // skipped.
    for (std::size_t i = 0; i < sets.size() && !run.context().interrupted; ++i) {
        AnalyseSet(run, options, sets[i], first_position + static_cast<int>(i));
    }
}

}  // namespace

void ComputeFrequency(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    run.reader.ReadOneVariable(run.variable);
    // Produces no output when interrupted or when no case is valid.
    if (context.interrupted || context.valid_cases == 0) return;
    FrequencyData data;
    data.values = DataColumn(context);
    data.counts.missing = context.missing_counts;
    FrequencySubject subject(run.dictionary(), run.variable, context.distinct_strings.Texts());
    RunFrequencyAnalysis(data, subject, FrequencyOptions::FromForm(run.options), context.listing,
                         run.services.charts, run.ui());
}

void ComputeResponseFrequencies(ProcedureRun& run) {
    const FrequencyOptions options = FrequencyOptions::FromForm(run.options);
    const MultipleResponseOptions sets = MultipleResponseOptions::FromForm(run.options);
    const std::vector<int> x = run.context().x_positions;
    const std::vector<int> y = run.context().y_positions;
    AnalyseList(run, options, x, sets.x_as_set, 0);
    // Y headers continue the numbering after the X list's length. For example, with three X
    // variables the first Y set gets position 3, even when the X list was analysed as one set.
    AnalyseList(run, options, y, sets.y_as_set, static_cast<int>(x.size()));
}

void ComputeDescriptives(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    const std::vector<int> variables = context.CombinedPositions();
    // There is one record per listed variable. Non-numeric variables keep an empty record, because
    // `numeric` holds the indices of only the numeric ones.
    std::vector<StatisticsRecord> records(variables.size());
    std::vector<std::size_t> numeric;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const FieldType type =
            run.dictionary().variables.at(static_cast<std::size_t>(variables[i])).type;
        if (IsReadableNumber(type)) numeric.push_back(i);
    }
    run.ui().ShowStatus(CatalogueText(catalogue::kReadingData) + "...");
    // The counters are reset before the pass because the lambda only increments them.
    context.ResetCounts();
    std::int64_t cases = 0;
    reader.ForEachCase([&] {
        const auto weight = static_cast<double>(reader.Weight());
        bool any_valid = false;
        for (std::size_t i : numeric) {
            const int variable = variables[i];
            const double value = reader.Value(variable);
            // An invalid value skips just this variable. A case counts as missing only when no
            // numeric variable has a valid value.
            if (!reader.IsValid(variable, value)) continue;
            any_valid = true;
            Accumulate(records[i], value, weight);
        }
        // A case of weight 0 holds no data, as in the readings of one variable.
        if (!any_valid) {
            ++context.missing_cases;
        } else if (weight > 0) {
            // A case with a valid value but a weight of 0 or less reaches neither branch, so it
            // adds to neither count.
            ++context.valid_cases;
        }
        if (++cases % catalogue::kIoErrorNumber == 0) reader.ShowCount(cases);
    });
    // Shown once more after the loop so the last figure is the full total, not the last multiple.
    reader.ShowCount(cases);
    AddDescriptivesListing(context.listing, run.dictionary(), variables, records,
                           run.services.preferences.Largeur());
}

OptionForm MakeResponseFrequencyOptionsForm() {
    OptionForm form = MakeFrequencyOptionsForm();
    AddMultipleResponsePage(form);
    return form;
}

void InsertSetMembers(Listing& listing, const Dictionary& dictionary, std::string_view title,
                      std::span<const int> set) {
    std::vector<std::string>& lines = listing.lines;
    // The indent is one space more than the title's UTF-8 length. A 10-character title gives 11
    // spaces.
    const std::string indent(Utf8Length(title) + 1, ' ');
    // Walks from the last member down to the second and inserts each at index 1, so they end up in
    // set order. For the set {a, b, c}, c is inserted and then b before it. The first member is
    // not inserted. `lines` must hold at least one line.
    for (std::size_t i = set.size(); i-- > 1;) {
        const VariableInfo& info = dictionary.variables.at(static_cast<std::size_t>(set[i]));
        lines.insert(lines.begin() + 1, indent + info.name + "   " + info.description);
    }
}

std::vector<std::span<const int>> ResponseSets(std::span<const int> list, bool as_set) {
    std::vector<std::span<const int>> sets;
    // An empty list gives no sets in either mode. Each span views into `list`, so `list` must
    // outlive the result.
    if (as_set && !list.empty()) {
        sets.push_back(list);
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) sets.push_back(list.subspan(i, 1));
    }
    return sets;
}

void CollectStrings(ProcedureRun& run) {
    // Only sets the flag; the readings that follow use it to collect string texts.
    run.context().collect_strings = true;
}

}  // namespace vorlant
