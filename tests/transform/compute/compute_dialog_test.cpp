/*
 * Tests the checks the compute dialogs run before a compute, on the five-case ComputeTest fixture.
 * A faulty request is expected to name the box at fault, the caret position inside it and the
 * single message shown. A sound request is expected to be accepted. The recorded user interface
 * supplies the answers to the create and replace questions, and the preferences decide whether
 * those questions are asked at all.
 */
#include "transform/compute/compute_dialog.h"

#include <gtest/gtest.h>

#include "compute_fixture.h"

namespace vorlant::testing {
namespace {

TEST_F(ComputeTest, NumericDialogChecksEachBoxInTurn) {
    struct Case {
        const char* what;
        ComputeRequest request;
        ComputeBox box;
        int caret;
        const char* message;
    };
    const Case cases[] = {
        {"a missing left operand stops the check",
         ComputeRequest::Unconditional("Z", "  SYSMIS * 2 "), ComputeBox::kThen, 8, "Syntax error"},
        {"an empty formula", ComputeRequest::Unconditional("Z", ""), ComputeBox::kThen, 1,
         "Syntax error"},
        {"a list with a comma", ComputeRequest::Unconditional("Z", "MEAN(X, Y)"), ComputeBox::kThen,
         6, "Variable name expected"},
        {"the Else text", ComputeRequest::Conditional("Z", "AGE > 30", "1", "2 +"),
         ComputeBox::kElse, 4, "Syntax error"},
        {"a condition of another type", ComputeRequest::Conditional("Z", "AGE + 1", "1", ""),
         ComputeBox::kCondition, 0, "Syntax error"},
        {"a bad target name", ComputeRequest::Unconditional("1Z", "1"), ComputeBox::kTarget, 0,
         "Invalid variable name: 1Z"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that Errors() holds only that case's message.
        ui.messages.clear();
        // A mutable copy is passed, since the cases array is const.
        ComputeRequest request = c.request;
        DialogCheck check = CheckNumericDialog(file, ui, preferences, request, random);
        EXPECT_FALSE(check.accepted) << c.what;
        EXPECT_EQ(check.box, c.box) << c.what;
        EXPECT_EQ(check.caret, c.caret) << c.what;
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.message})) << c.what;
    }
    // None of these faulty requests leads to a question about the target.
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ComputeTest, NumericDialogReadsMissingValuesOfTheShownCaseAsOne) {
    // The check runs with the data window on case 2, so the condition and the Then formula meet a
    // missing X. Acceptance with no message is expected.
    ASSERT_TRUE(file.table().GoTo(2).Ok());  // X is empty here
    ComputeRequest request = ComputeRequest::Conditional("Z", "MISSING(X)", "X * 2", "");
    EXPECT_TRUE(CheckNumericDialog(file, ui, preferences, request, random).accepted);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ComputeTest, DialogQuestionsForNewAndReplacedTargets) {
    ComputeRequest request = ComputeRequest::Unconditional("z", "1");
    // A No to the create question refuses the request. The question names the lower-case target in
    // upper case.
    ui.answers = {Choice::kNo};
    EXPECT_FALSE(CheckNumericDialog(file, ui, preferences, request, random).accepted);
    ui.answers = {Choice::kYes};
    EXPECT_TRUE(CheckNumericDialog(file, ui, preferences, request, random).accepted);
    // X already exists, so the replace question is asked instead of the create question.
    ComputeRequest existing = ComputeRequest::Unconditional("X", "1");
    EXPECT_TRUE(CheckNumericDialog(file, ui, preferences, existing, random).accepted);
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Create variable Z?", "Create variable Z?",
                                                      "Are you sure you want to replace X?"}));

    // Without the preferences nothing is asked.
    preferences.Form().SetChecked("ConfirmNewVar", false);
    // One preference is switched off for each question, and the same two requests then pass
    // without asking.
    preferences.Form().SetChecked("ConfirmTransformation", false);
    ui.questions.clear();
    EXPECT_TRUE(CheckNumericDialog(file, ui, preferences, request, random).accepted);
    EXPECT_TRUE(CheckNumericDialog(file, ui, preferences, existing, random).accepted);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ComputeTest, StringDialogWantsStringsAndALogicalCondition) {
    struct Case {
        ComputeRequest request;
        ComputeBox box;
        bool accepted;
    };
    // An empty Then is accepted. A numeric Then or Else is blamed on its own box, and a string
    // condition on the condition box. Accepted requests report the target box.
    const Case cases[] = {
        {ComputeRequest::Conditional("S", "AGE > 30", "NAME + 'x'", "''"), ComputeBox::kTarget,
         true},
        {ComputeRequest::Conditional("S", "AGE > 30", "", "NAME"), ComputeBox::kTarget, true},
        {ComputeRequest::Unconditional("S", "AGE * 2"), ComputeBox::kThen, false},
        {ComputeRequest::Conditional("S", "AGE > 30", "NAME", "AGE"), ComputeBox::kElse, false},
        {ComputeRequest::Conditional("S", "NAME", "NAME", ""), ComputeBox::kCondition, false},
        {ComputeRequest::Unconditional("S", "NAME +"), ComputeBox::kThen, false},
    };
    for (const Case& c : cases) {
        ComputeRequest request = c.request;
        DialogCheck check = CheckStringDialog(file, ui, preferences, request);
        EXPECT_EQ(check.accepted, c.accepted) << c.request.formula;
        EXPECT_EQ(check.box, c.box) << c.request.formula;
    }
}

}  // namespace
}  // namespace vorlant::testing
