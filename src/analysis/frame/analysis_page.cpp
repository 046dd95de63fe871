/*
 * Frames one analysis page. Entete opens the page with a header, a filter line and the progress
 * display. The procedure then reads cases and fills the listing. FinAnal closes the page by
 * resetting per-analysis state and handing the listing to the sink as a new page. RunOwnAnalysis
 * runs these three steps in order. The analysis counter in AnalysisContext carries from one Entete
 * to the next and wraps to 0 once it reaches the total.
 */
#include "analysis/frame/analysis_page.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/procedure.h"
#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "output/notebook/listing_sink.h"
#include "platform/text/date_time.h"

namespace vorlant {
namespace {

constexpr int kTextFilter = 543;
constexpr int kTextNoValidCases = 552;

// Positions out of range, -1 included, map to a static empty VariableInfo, so headers still format
// with an empty name and description.
const VariableInfo& Variable(const DataFile& file, int position) {
    static const VariableInfo kNone;
    const Dictionary& dictionary = file.dictionary();
    if (position < 0 || position >= dictionary.size()) return kNone;
    return dictionary.variables[static_cast<std::size_t>(position)];
}

// The Y-by-X header; returns the title line.
std::string PairHeader(const DataFile& file, const EnteteRequest& request, Listing& listing) {
    const VariableInfo& y = Variable(file, request.y_variable);
    const VariableInfo& x = Variable(file, request.x_variable);
    // The one-line form is returned as the title even when the longer header is written. For
    // example, title "T", by_word "by ", Y "A" and X "B" give "T A by B".
    std::string line = fmt::format("{} {} {}{}", request.title, y.name, request.by_word, x.name);
    if (y.description.empty() && x.description.empty()) {
        listing.Add(line);
        return line;
    }
    listing.Add(request.title);
    listing.Add("");
    // The two lines align: six blanks, or the by-word padded to six, then the name padded to 12,
    // then the trimmed description.
    listing.Add(RepeatChar(" ", 6) + PadRight(y.name, 12) + Trim(y.description));
    listing.Add(PadLeft(request.by_word, 6) + PadRight(x.name, 12) + Trim(x.description));
    return line;
}

}  // namespace

EnteteRequest EnteteRequest::Pair(std::string title, std::string by_word, int y_variable,
                                  int x_variable) {
    EnteteRequest request;
    request.title = std::move(title);
    request.by_word = std::move(by_word);
    request.y_variable = y_variable;
    request.x_variable = x_variable;
    return request;
}

EnteteRequest EnteteRequest::Listed(std::string title, int list_position) {
    EnteteRequest request;
    request.title = std::move(title);
    request.list_position = list_position;
    return request;
}

EnteteRequest EnteteRequest::Titled(std::string title, int total) {
    EnteteRequest request;
    request.title = std::move(title);
    request.total = total;
    return request;
}

void Entete(ProcedureServices& services, const EnteteRequest& request) {
    AnalysisContext& context = services.context;
    UserInterface& ui = services.ui;
    ui.ShowProgress();
    ui.SetProgressCount(0);
    Listing& listing = context.listing;
    listing.Clear();
    int total = request.total;
    // The kind is chosen in order: a by-word means a pair, otherwise a list position, otherwise
    // the title alone. A pair replaces `total` with X count times Y count, and a listed variable
    // replaces it with the combined count.
    if (!request.by_word.empty()) {
        listing.title = PairHeader(services.data_file, request, listing);
        total = context.XCount() * context.YCount();
    } else if (request.list_position >= 0) {
        std::vector<int> combined = context.CombinedPositions();
        // A list position past the end of the combined list becomes -1, so the header names the
        // empty variable.
        int position = request.list_position < static_cast<int>(combined.size())
                           ? combined[static_cast<std::size_t>(request.list_position)]
                           : -1;
        const VariableInfo& variable = Variable(services.data_file, position);
        listing.title =
            fmt::format("{} {}   {}", request.title, variable.name, variable.description);
        listing.Add(listing.title);
        total = context.VariableCount();
    } else {
        listing.title = request.title;
        listing.Add(listing.title);
    }
    const ViewState& view = services.data_file.View();
    // The filter line appears only when a filter is both active and not empty.
    if (view.filter_active && !view.filter.empty()) {
        listing.Add("");
        listing.Add(CatalogueText(kTextFilter) + view.filter);
    }
    context.analysis_open = true;
    // The total is kept at least 1, so the gauge never divides by zero. The counter text still
    // shows the unclamped total.
    context.analysis_total = std::max(total, 1);
    ++context.analysis_counter;
    ui.SetProgressCounter(
        fmt::format("{}{}{}", context.analysis_counter, CatalogueText(catalogue::kOf), total));
    ui.SetGauge(static_cast<int>(
        std::lround((context.analysis_counter - 1) * 100.0 / context.analysis_total)));
    // Reaching the total wraps the counter to 0, so the next run's first Entete shows 1 again.
    if (context.analysis_counter >= context.analysis_total) context.analysis_counter = 0;
}

void FinAnal(ProcedureServices& services) {
    AnalysisContext& context = services.context;
    // Rewinds the table to its first record when a file is open; the result of First is ignored.
    if (services.data_file.IsOpen()) (void)services.data_file.table().First();
    if (context.valid_cases == 0) {
        context.listing.Add("");
        context.listing.Add(CatalogueText(kTextNoValidCases));
    }
    // Per-analysis state is cleared before the page is built: the case matrix is freed, the valid
    // count is zeroed and the results become a fresh 3-by-8 matrix.
    context.cases.reset();
    context.valid_cases = 0;
    context.results = CaseMatrix(3, 8);
    // The title and lines are moved into the page, together with the data file's path and today's
    // day number. The Clear that follows puts the moved-from listing back into a known empty
    // state.
    FinishedListing page{std::move(context.listing.title), std::move(context.listing.lines),
                         services.data_file.Path().string(), NowAsDayNumber()};
    context.listing.Clear();
    context.analysis_open = false;
    services.sink.AddNewPage(std::move(page));
    services.ui.HideProgress();
}

void RunOwnAnalysis(ProcedureServices& services, const EnteteRequest& header,
                    const std::function<void()>& read, const std::function<void()>& analyse) {
    Entete(services, header);
    read();
    const AnalysisContext& context = services.context;
    // When the run is interrupted or no case is valid, `analyse` is skipped, but FinAnal still
    // runs, so the page is still handed to the sink.
    if (!context.interrupted && context.valid_cases > 0) analyse();
    FinAnal(services);
}

}  // namespace vorlant
