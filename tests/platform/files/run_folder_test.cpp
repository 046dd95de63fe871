/*
 * Checks the lifetime of RunFolder: it makes a folder with mode 0700 when constructed, removes it
 * with everything in it when it goes out of scope, and leaves it in place once Keep(true) has been
 * called.
 */
#include "platform/files/run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/safe_file.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

TEST(RunFolderTest, IsPrivateAndGoesWithEverythingInItUnlessKept) {
    fs::path gone;
    {
        RunFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        struct stat status {};
        ASSERT_EQ(::stat(folder.Path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        // A file is written inside so the removal is shown to take contents too, not only an empty
        // folder.
        ASSERT_EQ(WriteFileSafely(folder.Path() / "SESSION.TMP", "zip"), 0);
        gone = folder.Path();
    }
    EXPECT_FALSE(fs::exists(gone));

    fs::path kept;
    {
        RunFolder folder;
        folder.Keep(true);
        kept = folder.Path();
    }
    EXPECT_TRUE(fs::exists(kept));
    fs::remove_all(kept);
    // A new RunFolder must not come up with the kept path again, even after that folder was
    // deleted.
    RunFolder other;
    EXPECT_NE(other.Path(), kept);
}

}  // namespace
}  // namespace vorlant
