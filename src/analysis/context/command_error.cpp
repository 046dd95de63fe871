/*
 * Shows command errors through the user interface and latches the interrupted flag in the shared
 * context.
 */
#include "analysis/context/command_error.h"

#include "analysis/context/analysis_context.h"
#include "core/options/command_text.h"
#include "core/ui/user_interface.h"

namespace vorlant {

void CommandError(UserInterface& ui, AnalysisContext& context, std::string_view text) {
    ui.ShowError(text);
    context.interrupted = true;
}

bool ReportCommandMessages(UserInterface& ui, AnalysisContext& context, const CommandText& text) {
    for (const OptionMessage& message : text.Messages()) {
        if (message.command_error) {
            CommandError(ui, context, message.text);
        } else {
            ui.ShowError(message.text);
        }
    }
    // Messages that are not command errors do not interrupt, but a command the readers stopped
    // does. The flag is never cleared here, so an interruption set earlier also makes the result
    // false.
    if (text.Interrupted()) context.interrupted = true;
    return !context.interrupted;
}

}  // namespace vorlant
