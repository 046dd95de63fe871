#pragma once

#include <string>
#include <vector>

#include "analysis/frame/procedure.h"

namespace vorlant {

// The script lines an interactive procedure run is recorded as, in exactly the syntax
// the interpreter reads back:
//   the command word (with "FULL " in front when the first option word holds SAMPLING),
//   then the variables (one-list: the combined list; Y by X: the Y names, "by", the X
//   names), each after one blank; a line that would reach 80 characters is ended and
//   the next begins with one blank;
//   without option words the last line ends with ";"; with option words they follow on
//   lines of their own after "  /" (words that begin with "&" are markers and never
//   written), wrapped the same way, the last ending with ";". A procedure without
//   variables writes its options after " /" on the command line and no ";".
std::vector<std::string> RecordedProcedureLines(const ProcedureCommand& command);

}  // namespace vorlant
