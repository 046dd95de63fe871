/*
 * Tests the messages and beeps of the user interface, and the reporting of I/O results, using a
 * recording interface that keeps each message and counts beeps. `ReportIOError` shows the result's
 * text and then the detail as two error messages. The result text comes from `IoResultText`. Errno
 * values map onto the classic results through `IoResultFromErrno`, and `IoResultOfFile` also looks
 * at the file's folder to tell a missing file from a missing folder.
 */
#include "core/ui/user_interface.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/ui/io_error.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;
using Message = RecordingUserInterface::Message;

// Empty text neither shows a message nor beeps, even when the beep condition holds.
TEST(UserInterfaceTest, EmptyTextsShowNothing) {
    RecordingUserInterface ui;
    ui.SetBeepCondition([] { return true; });
    ui.ShowError("");
    ui.ShowInformation("");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.beeps, 0);
}

// Without a condition nothing beeps. The condition is called for each message, so changing
// `wanted` takes effect at once. Errors and information messages both beep.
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

// Known results have their own text. Any other number is shown as "I/O Error #" followed by the
// number, for example 1234.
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
    // A new interface per case keeps each message count at exactly two.
    for (const auto& c : cases) {
        RecordingUserInterface ui;
        ReportIOError(ui, static_cast<IoResult>(c.result), 42);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0], (Message{MessageKind::kError, c.text}));
        // The detail follows as a second error message, here the number 42 as text.
        EXPECT_EQ(ui.messages[1], (Message{MessageKind::kError, "42"}));
        EXPECT_EQ(IoResultText(static_cast<IoResult>(c.result)), c.text);
    }
}

// kOk shows no message at all.
TEST(ReportIOErrorTest, SuccessReportsNothing) {
    RecordingUserInterface ui;
    ReportIOError(ui, IoResult::kOk, 42);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ReportIOErrorTest, MapsErrnoOntoTheClassicResults) {
    EXPECT_EQ(IoResultFromErrno(ENOENT), IoResult::kFileNotFound);
    EXPECT_EQ(IoResultFromErrno(ENOTDIR), IoResult::kPathNotFound);
    EXPECT_EQ(IoResultFromErrno(ENOSPC), IoResult::kDiskFull);
    EXPECT_EQ(IoResultFromErrno(EROFS), IoResult::kWriteProtected);
    // Errno 0 means success.
    EXPECT_EQ(IoResultFromErrno(0), IoResult::kOk);
    // No classic result of its own: keeps its number for "I/O Error #n".
    EXPECT_EQ(static_cast<int>(IoResultFromErrno(ENAMETOOLONG)), ENAMETOOLONG);
}

// A missing file is "Path not found" when its folder is missing too, so the user knows
// which to mend; other errors map as without a path.
TEST(ReportIOErrorTest, NamesAMissingFolderPathNotFound) {
    // ENOENT becomes kPathNotFound when the folder holding the file is missing, at any depth. A
    // bare file name resolves against the current folder, which exists, so it stays kFileNotFound.
    // Any other errno maps without looking at the path.
    testing::TemporaryFolder folder;
    struct Case {
        std::filesystem::path path;
        int error_number;
        IoResult result;
    };
    const Case cases[] = {
        {folder / "absent.vnb", ENOENT, IoResult::kFileNotFound},
        {folder / "no such folder" / "absent.vnb", ENOENT, IoResult::kPathNotFound},
        {folder / "a" / "b" / "absent.vnb", ENOENT, IoResult::kPathNotFound},
        {"absent.vnb", ENOENT, IoResult::kFileNotFound},
        {folder / "no such folder" / "x.vnb", ENOSPC, IoResult::kDiskFull},
        {folder / "x.vnb", 0, IoResult::kOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IoResultOfFile(c.error_number, c.path), c.result) << c.path;
    }
}

}  // namespace
}  // namespace vorlant
