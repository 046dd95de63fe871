/*
 * Runs EXTRACT. It reads the options form into ExtractionOptions, walks the notebook pages from
 * the first page for up to `times` pages, and uses ExtractValueText to pull one word from each
 * page, which must parse as a number. The numbers are collected together with the most decimals
 * any of them was written with, and finds that do not parse are listed with their page. Unless the
 * user stops the run, the sorted numbers go to AddEstimateBlocks and, if asked, to a histogram
 * chart page. MakeExtractionForm names the controls that FromForm reads, so the two must keep the
 * same names.
 */
#include "stats/bootstrap/extraction_procedure.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/analysis_page.h"
#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"
#include "stats/bootstrap/bootstrap_listing.h"
#include "stats/bootstrap/bootstrap_options.h"
#include "stats/bootstrap/page_extraction.h"

namespace vorlant {
namespace {

constexpr int kExtractionTitle = 1011;  // "BOOTSTRAP EXTRACTION: "
constexpr int kSearchFor = 1012;        // "Search for \""
constexpr int kAndExtract = 1013;       // "\" and extract value "
constexpr int kNotNumeric = 1014;       // " is not a numeric value"
constexpr int kTheExpression = 1015;    // "   The expression \""
constexpr int kOnPage = 1016;           // "\" on page "
// The progress count is updated and Cancel is checked once every this many pages read.
constexpr int kProgressEvery = 10;
// Statistics are printed with at least this many decimals, even when every extracted value was
// written with fewer.
constexpr int kFewestDecimals = 3;

// Indexed by MovingUnit both in the dialog's radio group and in the listing line, so the order
// must stay kWordsRight, kLinesUp, kLinesDown.
const std::vector<std::string> kUnitItems = {"word(s) to the right", "line(s) above",
                                             "line(s) below"};

struct ExtractionOptions {
    int first_page = 1;
    int times = 100;
    ExtractionSearch search;
    std::string description;
    EstimateStatistics statistics;

    static ExtractionOptions FromForm(const OptionForm& form) {
        // An index below zero (no radio item chosen) falls back to 0, which is words to the right.
        // The cast relies on the radio items being in MovingUnit's order.
        const int unit = std::max(0, form.Index("MovingUnit"));
        return {.first_page = form.Number("FirstPage"),
                .times = form.Number("NbTimes"),
                .search = {.search = form.Text("SearchExpression"),
                           .move = form.Number("NbMove"),
                           .unit = static_cast<MovingUnit>(unit)},
                .description = form.Text("Description"),
                .statistics = EstimateStatistics::FromForm(form)};
    }
};

// The decimals a value was written with.
int WrittenDecimals(const std::string& text) {
    // Either a point or a comma counts as the decimal mark. The decimals are the digits right
    // after it, up to the first non-digit: "12.3456" gives 4, "1.25e3" gives 2, and "17" gives 0.
    const std::size_t point = text.find_first_of(".,");
    if (point == std::string::npos) return 0;
    return static_cast<int>(text.find_first_not_of("0123456789", point + 1) == std::string::npos
                                ? text.size() - point - 1
                                : text.find_first_not_of("0123456789", point + 1) - point - 1);
}

}  // namespace

OptionForm MakeExtractionForm() {
    OptionForm form("Extraction options", "EXTRACTION");
    form.AddPage("Extraction");
    form.AddSpinEdit("FirstPage", "Start from &page number:", "START", 1, 1, 100000);
    form.AddSpinEdit("NbTimes", "&Repeat:", "REPEAT", 100, 1, 100000);
    form.AddEdit("SearchExpression", "&Search for:", "SEARCH=\"", "Mean");
    form.AddSpinEdit("NbMove", "&Extract value:", "MOVE", 1, 1, 99);
    form.AddRadioGroup("MovingUnit", "", "WORDRIGHT,LINEUP,LINEDN", kUnitItems, 0);
    form.AddEdit("Description", "Estimator &description:", "EDESC=\"", "Mean");
    AddEstimateStatistics(form, true);
    return form;
}

void ComputeExtract(ProcedureRun& run) {
    ProcedureServices& services = run.services;
    AnalysisContext& context = run.context();
    UserInterface& ui = run.ui();
    const ExtractionOptions options = ExtractionOptions::FromForm(run.options);
    // The header title is the catalogue text followed by the user's description.
    Entete(services, EnteteRequest::Titled(CatalogueText(kExtractionTitle) + options.description));
    Listing& listing = context.listing;
    const auto unit = static_cast<std::size_t>(options.search.unit);
    listing.Add(fmt::format("\r\n{}{}{}{} {}", CatalogueText(kSearchFor), options.search.search,
                            CatalogueText(kAndExtract), options.search.move, kUnitItems[unit]));
    const int pages = services.notebook != nullptr ? services.notebook->PageCount() : 0;
    // The last page is the first page plus `times` minus 1, capped at the page count. It is
    // computed in long long so a large start plus repeat cannot overflow int. For example, start 5
    // and repeat 100 with 60 pages reads pages 5 to 60. With no notebook the count is 0, so last
    // falls below the first page (the form keeps it at least 1) and no page is read.
    const auto last = static_cast<int>(
        std::min<long long>(static_cast<long long>(options.first_page) + options.times - 1, pages));
    std::vector<double> values;
    int decimals = kFewestDecimals;
    bool reported = false;
    for (int page = options.first_page; page <= last; ++page) {
        // Counted from the first page read: starting at page 5, the count is shown and Cancel
        // checked at pages 14, 24 and so on.
        if ((page - options.first_page + 1) % kProgressEvery == 0) {
            ui.SetProgressCount(page);
            // A true return means the user asked to stop. The context is flagged as interrupted
            // and no further page is read.
            if (ui.ProcessEvents()) {
                context.interrupted = true;
                AddUserInterrupted(listing);
                break;
            }
        }
        const std::optional<std::string> text =
            ExtractValueText(services.notebook->Page(page).content, options.search);
        // A page where a search part is missing, or where the moved-to line lies off the page, is
        // skipped without a message.
        if (!text) continue;
        const NumberValueResult number = NumberValue(*text);
        // A found but empty word (for instance from a blank target line) and any text that
        // NumberValue rejects are both listed as not numeric.
        if (!text->empty() && number.error.empty()) {
            values.push_back(number.value);
            decimals = std::max(decimals, WrittenDecimals(*text));
            continue;
        }
        // A single blank line separates the first of these messages from the search line; later
        // messages follow directly.
        if (!reported) listing.Add("");
        reported = true;
        listing.Add(fmt::format("{}{}{}{}{}", CatalogueText(kTheExpression), *text,
                                CatalogueText(kOnPage), page, CatalogueText(kNotNumeric)));
    }
    // An interrupted run prints no statistics, even for the values already read.
    if (!values.empty() && !context.interrupted) {
        std::ranges::sort(values);
        AddEstimateBlocks(listing, values, options.statistics, {}, decimals);
        if (options.statistics.histogram) {
            // When the description is empty, the search text names the histogram instead.
            const std::string subject =
                options.description.empty() ? options.search.search : options.description;
            // EstimatesHistogram may return no chart, in which case no chart page is added.
            if (std::optional<ChartPage> chart = EstimatesHistogram(
                    values, options.statistics.bars, options.statistics.normal_curve, subject)) {
                AddChartPage(services.charts, std::move(*chart));
            }
        }
    }
    // Not a case reading: a page without values keeps only its header lines.
    context.valid_cases = 1;
    FinAnal(services);
}

}  // namespace vorlant
