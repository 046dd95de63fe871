#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/dictionary/view_state.h"

namespace vorlant {

struct AnalysisContext;
class DataFile;
class UserInterface;

// The frame of a transformation that rewrites one variable of the open data file in
// place. Made when the operation starts, it remembers the case the data window shows;
// on leaving, whatever happened, the sort it switched off is restored (re-sorting with
// the new values), the gauge is reset and the data window is back on that case.
class InPlacePass {
public:
    InPlacePass(DataFile& file, UserInterface& ui, AnalysisContext& context);
    ~InPlacePass();
    InPlacePass(const InPlacePass&) = delete;
    InPlacePass& operator=(const InPlacePass&) = delete;

    // False, after "Unable to transform a variable used in an active filter", when a
    // filter is active and `target` occurs anywhere in its text.
    bool FilterAllows(std::string_view target) const;

    // Switches an active sort off for the pass when `target` occurs in its text, so that
    // the cases do not move while they are written. Call after any reopening of the file.
    void SwitchSortOff(std::string_view target);

    // The cases of the pass: the visible records in the current order.
    std::vector<std::uint32_t> Records() const;

    // After case `number` (from 1) of `count`: every 20 cases the gauge moves to
    // round(number * 100 / count) and pending input is let through. False when the user
    // stopped the pass (the interrupted flag is then set).
    bool Progress(std::size_t number, std::size_t count);

private:
    DataFile& file_;
    UserInterface& ui_;
    AnalysisContext& context_;
    std::uint32_t remembered_record_ = 0;
    bool sort_switched_off_ = false;
    ViewState view_before_;
};

}  // namespace vorlant
