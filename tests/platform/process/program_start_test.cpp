/*
 * Checks that StartProgram runs a program with its arguments passed unchanged and reports a
 * program that is missing, and that FindOnPath looks up plain names on the search path and refuses
 * a name containing "/".
 */
#include "platform/process/program_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

// The started program may still be running when StartProgram returns, so the file is polled every
// 10 ms until it appears or the limit passes.
bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The arguments reach the program as they are: nothing in them is read by a shell.
TEST(ProgramStartTest, ArgumentsAreNeverInterpreted) {
    testing::TemporaryFolder folder;
    // The name holds a space, ";", "$(...)" and "*", each of which a shell would act on.
    fs::path odd = folder / "a b;$(touch pwned)*";
    std::optional<fs::path> touch = FindOnPath("touch");
    ASSERT_TRUE(touch.has_value());
    ASSERT_EQ(StartProgram(*touch, {odd.string()}), 0);
    EXPECT_TRUE(AppearsWithin(odd, std::chrono::seconds(5)));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    // The current folder is checked too, since a shell could have run the command there.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(ProgramStartTest, MissingProgramsAreReported) {
    EXPECT_NE(StartProgram("/nonexistent/program", {}), 0);
    EXPECT_EQ(FindOnPath("surely-no-such-program-here"), std::nullopt);
    EXPECT_EQ(FindOnPath("bin/true"), std::nullopt);  // names with "/" are not looked up
    // Assumes a program named true is on the search path.
    EXPECT_NE(FindOnPath("true"), std::nullopt);
}

}  // namespace
}  // namespace vorlant
