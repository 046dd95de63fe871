#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frame/procedure.h"

namespace vorlant {

class ScriptDocument;

// The recording switch and the two ways recorded commands reach the script in the
// editor. Every interactive action with a script equivalent hands its command here;
// nothing is written while the switch is off, while a script runs, or into an encrypted
// script, so recording never fails visibly.
class ScriptRecorder {
public:
    // `script_running` says whether a script runs now.
    ScriptRecorder(ScriptDocument& document, std::function<bool()> script_running);

    bool On() const { return on_; }
    // `RecordScriptClick`: toggles the switch. An encrypted script keeps it off; false
    // then, so the caller sounds the beep.
    bool Toggle();
    // Switches recording on or off (never on for an encrypted script).
    void SetOn(bool on);
    // After the editor's script was replaced or saved: an encrypted one forces the
    // switch off.
    void DocumentChanged();

    // `RecordLine`: appends the text as a new last line of the script.
    void RecordLine(std::string_view text);
    // `AddLine`: inserts the text at the editor's insertion point and moves below it,
    // whatever the switch says (callers check it; an encrypted script still takes
    // nothing).
    void AddLine(std::string_view text);
    // A procedure's command when its interactive run ends, wrapped as the interpreter
    // reads it back (RecordedProcedureLines), each line by AddLine.
    void RecordProcedure(const ProcedureCommand& command);

    // Whether a recorded line would be written now.
    bool Recording() const;

private:
    ScriptDocument& document_;
    std::function<bool()> script_running_;
    bool on_ = false;
};

}  // namespace vorlant
