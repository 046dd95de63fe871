#pragma once

#include <string>
#include <string_view>

#include "transform/compute/compute_run.h"

namespace vorlant {

// What RECODE is asked: the source variable, the variable that receives the recoded
// values (the source itself, an existing numeric variable or a new one) and the rules.
struct RecodeRequest {
    std::string source;
    std::string target;
    std::string rules;
};

// The lines the recorder receives for a recode: "COMPUTE target = source;" when the
// target differs from the source, then "RECODE target rules;".
std::vector<std::string> RecodeCommandLines(const RecodeRequest& request);

// RECODE: checks everything before anything changes (a numeric source, "Cannot recode
// string variable"; a valid target name, "Invalid variable name: "; the rules text as the
// dialog checks it, then "Syntax error at " and the position for rules that do not
// parse), records the command, refuses a target used in an active filter, then gives
// each case of the current order the new value of its stored source value by the first
// matching rule (an unmatched value stays, or is copied into another target). A new
// target is a double field with the source's decimals. The target's value labels
// follow the rules and are saved. A file without cases is left alone.
ComputeResult Recode(ComputeServices& services, const RecodeRequest& request);

// RANK: replaces every valid value of a numeric variable (of the cases in the filter) by
// its ascending rank, ties by the mean of the ranks they share; the other cases keep
// their values. Recorded as "RANK name;".
ComputeResult Rank(ComputeServices& services, std::string_view variable);

}  // namespace vorlant
