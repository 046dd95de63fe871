#pragma once

#include "platform/base/random_generator.h"
#include "transform/compute/compute_request.h"

namespace vorlant {

class DataFile;
class Preferences;
class UserInterface;

// The boxes of the compute dialogs: Store in, If, Then (Formula) and Else.
enum class ComputeBox { kTarget, kCondition, kThen, kElse };

// The verdict of a dialog's OK button: accepted, or kept open with `box` selected and
// the caret at `caret` (a 1-based character position; 0 leaves it where it is).
struct DialogCheck {
    bool accepted = false;
    ComputeBox box = ComputeBox::kThen;
    int caret = 0;
};

// OK of the numeric dialog ("Variable transformation"). Trims the Then and Else texts in
// `request`, then checks in this order, showing the first fault: the Then text, and with
// Conditional the Else text when it is not empty, by the evaluator's check mode at the
// data window's case (the evaluator's error text, caret at its position); the condition,
// MISSING(name) rewritten, as a logical expression of the table engine ("Syntax error"
// for a valid text of another type, the engine's own text otherwise); the target name
// ("Invalid variable name: "). Then asks "Create variable NAME?" for a new target when
// ConfirmNewVar is on, or "Are you sure you want to replace NAME?" for an existing one
// when ConfirmTransformation is on; No keeps the dialog open.
DialogCheck CheckNumericDialog(DataFile& file, UserInterface& ui, const Preferences& preferences,
                               ComputeRequest& request, RandomGenerator& random = ProgramRandom());

// OK of the string dialog ("Alphanumeric transformation"): each non-empty Then and Else
// text must be a string expression of the table engine and the condition (as typed,
// without the MISSING rewrite, which the run applies) a logical one; then the target name
// and the questions as for the numeric dialog.
DialogCheck CheckStringDialog(DataFile& file, UserInterface& ui, const Preferences& preferences,
                              ComputeRequest& request);

}  // namespace vorlant
