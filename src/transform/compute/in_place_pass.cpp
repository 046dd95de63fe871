/*
 * Frames one in-place pass over the visible records of the data file. The constructor remembers
 * the current record and clears the interrupted flag. FilterAllows and SwitchSortOff are used
 * before the records are taken. Progress is called once per case. The destructor puts back a view
 * it changed, clears the gauge and returns to the remembered record.
 */
#include "transform/compute/in_place_pass.h"

#include <cmath>

#include "analysis/context/analysis_context.h"
#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

constexpr int kTextTargetInFilter = 980;
constexpr std::size_t kProgressStep = 20;

// Substring match ignoring case, so target "AGE" also counts as named in "WAGE > 0"; an empty name
// never matches.
bool Mentions(std::string_view expression, std::string_view name) {
    return !name.empty() && FindIgnoringCase(expression, name) != std::string_view::npos;
}

}  // namespace

InPlacePass::InPlacePass(DataFile& file, UserInterface& ui, AnalysisContext& context)
    : file_(file), ui_(ui), context_(context) {
    if (file_.IsOpen()) remembered_record_ = file_.table().RecordNumber();
    // Cleared so a stop from an earlier pass does not end this one at once.
    context_.interrupted = false;
}

InPlacePass::~InPlacePass() {
    if (sort_switched_off_) file_.SetView(view_before_);
    ui_.SetGauge(0);
    if (file_.IsOpen() && remembered_record_ > 0) (void)file_.table().GoTo(remembered_record_);
}

bool InPlacePass::FilterAllows(std::string_view target) const {
    const ViewState& view = file_.View();
    if (view.filter_active && Mentions(view.filter, target)) {
        ui_.ShowError(CatalogueText(kTextTargetInFilter));
        return false;
    }
    return true;
}

void InPlacePass::SwitchSortOff(std::string_view target) {
    const ViewState& view = file_.View();
    if (!view.sort_active || !Mentions(view.sort, target)) return;
    // The old view is saved only when the sort is dropped, and the destructor restores it only
    // then.
    view_before_ = view;
    ViewState unsorted = view;
    unsorted.sort_active = false;
    sort_switched_off_ = true;
    file_.SetView(unsorted);
}

std::vector<std::uint32_t> InPlacePass::Records() const {
    return file_.table().VisibleRecords();
}

bool InPlacePass::Progress(std::size_t number, std::size_t count) {
    // Only every 20th case moves the gauge and reads events: case 40 of 200 shows 20%, while case
    // 41 only reads the flag.
    if (number % kProgressStep != 0) return !context_.interrupted;
    ui_.SetGauge(static_cast<int>(
        std::nearbyint(static_cast<double>(number) * 100 / static_cast<double>(count))));
    // The flag stays set, so every later call returns false too.
    if (ui_.ProcessEvents()) context_.interrupted = true;
    return !context_.interrupted;
}

}  // namespace vorlant
