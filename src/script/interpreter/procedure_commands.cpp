#include <string>

#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"

namespace vorlant {
namespace {

constexpr int kTextCommandNameExpected = 672;

}  // namespace

void RunMresponse(ScriptRun& run, CommandText& command) {
    static constexpr std::string_view kProcedures[] = {"FREQUENCY", "CROSSTAB", "INTERRATERS"};
    int which = ChoiceOption(command, "FREQUENCY,CROSSTAB,INTERRATERS", -1);
    if (which < 0) {
        run.CommandError(CatalogueText(kTextCommandNameExpected));
        return;
    }
    std::string word = "MRESPONSE " + std::string(kProcedures[which]);
    VariablePart part = which == 0 ? VariablePart::kOneList : VariablePart::kTwoLists;
    if (!run.RequireProcedure(word) || !run.ReadVariables(part, command)) return;
    run.RunProcedure(word, command);
}

}  // namespace vorlant
