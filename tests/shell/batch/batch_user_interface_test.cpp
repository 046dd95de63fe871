/*
 * Tests the interface used in batch runs. Messages are written to the error stream with the
 * program name in front. An empty information text writes nothing. Questions are answered Yes at
 * once, and the answer is logged. CatchInterrupts turns Ctrl-C into a flag that ProcessEvents
 * reports once.
 */
#include "shell/batch/batch_user_interface.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

namespace vorlant {
namespace {

TEST(BatchUserInterfaceTest, MessagesGoToTheErrorStreamAndNothingWaits) {
    std::ostringstream errors;
    BatchUserInterface ui("vorlant test", errors);
    ui.ShowError("No open file");
    ui.ShowInformation("");
    EXPECT_TRUE(ui.AskConfirmation("Replace?"));
    EXPECT_EQ(ui.AskChoice("Save changes?", ChoiceButtons::kYesNoCancel), Choice::kYes);
    EXPECT_EQ(errors.str(),
              "vorlant test: No open file\n"
              "vorlant test: Replace? - Yes\n"
              "vorlant test: Save changes? - Yes\n");
}

TEST(BatchUserInterfaceTest, CtrlCIsReportedOnceByProcessEvents) {
    std::ostringstream errors;
    BatchUserInterface ui("vorlant test", errors);
    BatchUserInterface::CatchInterrupts();
    EXPECT_FALSE(ui.ProcessEvents());
    // raise runs the installed handler before it returns, so the flag is set by the next line.
    ASSERT_EQ(::raise(SIGINT), 0);  // caught: the test goes on
    EXPECT_TRUE(ui.ProcessEvents());
    // Reading the flag clears it, so a single Ctrl-C is reported only once.
    EXPECT_FALSE(ui.ProcessEvents());
    ::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace vorlant
