#include "core/ui/user_interface.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/ui/io_error.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;
using Message = RecordingUserInterface::Message;

TEST(UserInterfaceTest, EmptyTextsShowNothing) {
    RecordingUserInterface ui;
    ui.SetBeepCondition([] { return true; });
    ui.ShowError("");
    ui.ShowInformation("");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.beeps, 0);
}

TEST(UserInterfaceTest, BeepsOnlyWhenTheConditionHolds) {
    RecordingUserInterface ui;
    ui.ShowError("no condition set");
    EXPECT_EQ(ui.beeps, 0);
    bool wanted = false;
    ui.SetBeepCondition([&] { return wanted; });
    ui.ShowError("quiet");
    EXPECT_EQ(ui.beeps, 0);
    wanted = true;
    ui.ShowError("loud");
    ui.ShowInformation("loud too");
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(ui.messages.back(), (Message{MessageKind::kInformation, "loud too"}));
}

TEST(ReportIOErrorTest, ShowsTheResultTextThenTheDetail) {
    struct Case {
        int result;
        const char* text;
    };
    const Case cases[] = {
        {2, "File not found"},
        {3, "Path not found"},
        {101, "Disk full - Press <ESC>"},
        {150, "Disk is write-protected"},
        {5, "I/O Error #5"},
        {1234, "I/O Error #1234"},
    };
    for (const auto& c : cases) {
        RecordingUserInterface ui;
        ReportIOError(ui, c.result, 42);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0], (Message{MessageKind::kError, c.text}));
        EXPECT_EQ(ui.messages[1], (Message{MessageKind::kError, "42"}));
        EXPECT_EQ(IoResultText(c.result), c.text);
    }
}

TEST(ReportIOErrorTest, SuccessReportsNothing) {
    RecordingUserInterface ui;
    ReportIOError(ui, 0, 42);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ReportIOErrorTest, MapsErrnoOntoTheClassicResults) {
    EXPECT_EQ(IoResultFromErrno(ENOENT), 2);
    EXPECT_EQ(IoResultFromErrno(ENOSPC), 101);
    EXPECT_EQ(IoResultFromErrno(EROFS), 150);
    EXPECT_EQ(IoResultFromErrno(0), 0);
}

}  // namespace
}  // namespace vorlant
