#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "transform/compute/compute_run.h"

namespace vorlant {

// What DUMMY is asked: the variable, the prefix of the indicator names, effect instead
// of dummy coding, and with dummy coding an indicator for the last category as well.
struct DummyRequest {
    std::string variable;
    std::string prefix;
    bool effect = false;
    bool last = false;
    // The dialog's question once the numbers of new and existing indicators are known;
    // empty in scripts. No stops the run before anything changes.
    std::function<bool(int created, int replaced)> confirm = nullptr;
};

// "DUMMY name /PREFIX="prefix"[ EFFECT][ LAST];"
std::string DummyCommandLine(const DummyRequest& request);

// The prefix a script uses without /PREFIX: the first seven characters of the name.
std::string ScriptDummyPrefix(std::string_view variable);

// The categories of the valid values: their display texts (the cells as the data sheet
// shows them), distinct and sorted without regard to letter case.
std::vector<std::string> DummyCategories(const std::vector<std::string>& texts);

// DUMMY: with at least two categories ("Unable to create dummy variables?" otherwise),
// indicators prefix1 ... prefixM (M = categories - 1, one more with dummy coding and
// `last`) are added in one restructuring where they do not exist (numeric, 2 positions),
// each described as "variable = category". A case with a valid value gets 1 in the
// indicator of its category, -1 in every indicator for the last category with effect
// coding, 0 otherwise; a case without one gets the empty value in every indicator.
ComputeResult Dummy(ComputeServices& services, const DummyRequest& request);

}  // namespace vorlant
