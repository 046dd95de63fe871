#pragma once

#include <string>
#include <vector>

#include "transform/compute/compute_run.h"

namespace vorlant {

// What NUMRECODE is asked: the text variable, the variable that receives the codes (the
// source itself, an existing numeric variable or a new one) and the first code.
struct NumRecodeRequest {
    std::string source;
    std::string target;
    int first_code = 1;
};

// The codes of `texts`: each non-empty text gets the index of its first appearance,
// matched without regard to letter case, counted from `first_code`; empty texts get
// nullopt. `forms` receives each code's text as first met.
std::vector<std::optional<int>> FirstAppearanceCodes(const std::vector<std::string>& texts,
                                                     int first_code,
                                                     std::vector<std::string>& forms);

// NUMRECODE: only a text source ("Recoding string fields only"); a valid target name; an
// existing target other than the source must hold numbers. Each case with a non-empty
// text gets its code, the others the empty value. A new target is an integer field; a
// target named as the source replaces it (the text field is renamed TODELETE, the codes
// written into a new field of the source's name, and TODELETE deleted). The target's
// value labels become one line per code, "code = 'text'", its description the source's.
// Recorded as "NUMRECODE source INTO target;".
ComputeResult NumRecode(ComputeServices& services, const NumRecodeRequest& request);

}  // namespace vorlant
