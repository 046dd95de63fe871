// A script statement's options: the variable part, a whole options form filled from the
// text and written back as option words, and every option reader with its checks.

#include "core/options/command_text.h"
#include "core/options/form_options.h"
#include "core/options/option_readers.h"
#include "core/options/variable_lists.h"
#include "core/settings/preferences.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    // command stays const; each stage below starts from its own CommandText initialised from it.
    const CommandText command = CommandText::FromText(InputText(data, size));
    // Known names handed to the variable-list parsing, matching the words in the option_parser
    // seeds.
    const std::vector<std::string> variables = {"AGE", "SEX", "INCOME", "NAME", "Q1", "Q2", "Q3"};

    for (VariableListShape shape : {VariableListShape::kOneList, VariableListShape::kTwoLists}) {
        // Each shape gets a fresh copy, and CheckLeftovers then runs on what that parse left in
        // it.
        CommandText text = command;
        (void)ParseVariableLists(text, &variables, shape);
        (void)CheckLeftovers(text);
    }

    CommandText form_text = command;
    // The preferences form is filled from the text, and its options are then extracted into words.
    OptionForm form = MakePreferencesForm();
    (void)ReadFormOptions(form, form_text);
    OptionWords words;
    ExtractOptions(form, words);
    (void)CheckLeftovers(form_text);

    // The readers share one copy, in this order, so each one reads the text as the earlier ones
    // left it.
    CommandText text = command;
    (void)IntegerOption(text, "LINES", 60);
    (void)RealOption(text, "LEVEL", 0.05);
    (void)SwitchOption(text, "ECHO", 0);
    (void)RangeOption(text, "SCALE");
    (void)ParenOption(text, "TITLE");
    (void)TextOption(text, "LABEL(");
    (void)ContinuedValue(text, "LABEL(");
    (void)TextOption(text, "FILE=\"");
    (void)ChoiceOption(text, "ASCENDING,DESCENDING", 0);
    (void)TextBetween(text, "BEGIN", "END");
    ConflictCheck(text, "TEXT", "CHART");
    if (text.FindOption("WITH")) {
        (void)text.FoundRest();
        (void)text.TakeValue();
    }
    if (text.FindOption("UNTIL")) (void)text.TakeUntil("STOP");
    text.RemoveStatementMarks();
    (void)CheckLeftovers(text);
    // The line checks run on command's own lines, not on the readers' copy.
    for (const std::string& line : command.Lines()) {
        (void)NumberValue(line);
        (void)ValueListCheck(line);
    }
    return 0;
}
