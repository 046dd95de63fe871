/*
 * Decides whether a recorded command may be written, based on the switch, the script's encryption
 * and whether a script is running. Allowed commands go into the script document, either at its end
 * or at the editor's insertion point.
 */
#include "script/recorder/script_recorder.h"

#include "analysis/recording/procedure_recording.h"
#include "script/document/script_document.h"

namespace vorlant {

ScriptRecorder::ScriptRecorder(ScriptDocument& document, std::function<bool()> script_running)
    : document_(document), script_running_(std::move(script_running)) {}

bool ScriptRecorder::Toggle() {
    if (document_.Encrypted()) {
        on_ = false;
        return false;
    }
    on_ = !on_;
    return true;
}

void ScriptRecorder::SetOn(bool on) {
    on_ = on && !document_.Encrypted();
}

void ScriptRecorder::DocumentChanged() {
    if (document_.Encrypted()) on_ = false;
}

bool ScriptRecorder::Recording() const {
    // Encryption is checked again on every call, so a switch set earlier lets no lines into a
    // document that is encrypted now. An empty script_running function counts as no script
    // running.
    return on_ && !document_.Encrypted() && !(script_running_ && script_running_());
}

void ScriptRecorder::RecordLine(std::string_view text) {
    if (Recording()) document_.AppendLine(std::string(text));
}

void ScriptRecorder::AddLine(std::string_view text) {
    if (document_.Encrypted()) return;
    document_.InsertLine(document_.InsertionLine(), std::string(text));
}

void ScriptRecorder::RecordProcedure(const ProcedureCommand& command) {
    if (!Recording()) return;
    for (const std::string& line : RecordedProcedureLines(command)) AddLine(line);
}

}  // namespace vorlant
