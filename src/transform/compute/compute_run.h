#pragma once

#include <functional>
#include <string_view>

#include "platform/base/random_generator.h"
#include "transform/compute/compute_request.h"

namespace vorlant {

struct AnalysisContext;
class DataFile;
class UserInterface;

// What a compute run works with and reports to, handed in by the session.
struct ComputeServices {
    UserInterface& ui;
    DataFile& data_file;
    // Its interrupted flag stops the pass (Cancel, Escape).
    AnalysisContext& context;
    // Takes each recorded command line; empty while recording is off and for runs from a
    // script, which are never recorded.
    std::function<void(std::string_view line)> record;
    RandomGenerator& random = ProgramRandom();
};

enum class ComputeStatus {
    kDone,         // every case was computed (or an unconditional compute met no case)
    kRefused,      // a text or the target was refused before anything changed
    kFailed,       // a value did not fit the target (nothing changed), the target could
                   // not be added, or the table refused a write
    kInterrupted,  // the user stopped the pass before anything was written
};

struct ComputeResult {
    ComputeStatus status = ComputeStatus::kRefused;
    int target = -1;  // field position of the target, for the data window to select
};

// The size of the text field XCOMPUTE creates: 1 to 254, 10 until SET SLENGTH or the
// dialog changes it.
inline constexpr int kDefaultStringSize = 10;
inline constexpr int kMaxStringSize = 254;

// `Transform1Click` after its dialog, and script COMPUTE: checks every text first (a
// formula that does not parse, an unknown name included, is refused with the dialog's
// error text; the condition must be a logical expression of the table engine), records
// the command, refuses a target used in an active filter, switches off a sort that names
// it, and works out every case's value; only when the target takes all of them does it
// add a new target as a double field, write each case's value (missing as the empty mark
// of the field's kind) and store the transformation text as the formula, so a value that
// does not fit changes nothing. An empty formula leaves the case as it is. An
// unconditional compute of a file without cases does nothing.
ComputeResult ComputeNumeric(ComputeServices& services, const ComputeRequest& request);

// `STransform1Click` after its dialog, and script XCOMPUTE: the same frame, with the THEN
// and ELSE texts string expressions of the table engine, a new target a text field of
// `string_size` positions, and no formula stored. A case whose result the field cannot
// take is left unchanged.
ComputeResult ComputeString(ComputeServices& services, const ComputeRequest& request,
                            int string_size);

}  // namespace vorlant
