/*
 * Tests where the settings folder is placed and how it is created. `SettingsFolder` uses an
 * absolute XDG_CONFIG_HOME, and otherwise falls back to HOME/.config, with the program's folder
 * name appended. `EnsureSettingsFolder` creates the folder and its parents with owner-only
 * permissions, accepts a folder that already exists, and reports a file in the way as
 * kPathNotFound. An empty path is also refused.
 */
#include "core/settings/settings_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// Sets an environment variable for the life of the object, then puts it back.
class ScopedVariable {
public:
    // Saves the old value before changing anything. A null value unsets the variable instead of
    // setting it empty.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores the saved value, or unsets the variable if it did not exist before.
    ~ScopedVariable() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted so that only one object restores a given variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    // Empty when the variable was unset at construction.
    std::optional<std::string> previous_;
};

TEST(SettingsFolderTest, FollowsTheXdgConfigurationFolder) {
    testing::TemporaryFolder home;
    // HOME points at a temporary folder, so the fallback path can be predicted.
    ScopedVariable home_variable("HOME", home.path().c_str());
    {
        // The trailing slash is not doubled when the folder name is appended.
        ScopedVariable config("XDG_CONFIG_HOME", "/tmp/config-here/");
        EXPECT_EQ(SettingsFolder(), "/tmp/config-here/Kestrova Research");
    }
    // A relative XDG_CONFIG_HOME is ignored, as the convention says.
    for (const char* ignored : {"relative/config", "", static_cast<const char*>(nullptr)}) {
        ScopedVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(SettingsFolder(), (home.path() / ".config" / "Kestrova Research").string());
    }
}

TEST(SettingsFolderTest, IsCreatedOwnerOnlyWithItsParents) {
    testing::TemporaryFolder config;
    std::string folder = (config / "nested" / "Kestrova Research").string();
    ASSERT_EQ(EnsureSettingsFolder(folder), IoResult::kOk);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(EnsureSettingsFolder(folder), IoResult::kOk);
    std::string file = (config / "file").string();
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(EnsureSettingsFolder(file), IoResult::kPathNotFound);
    EXPECT_NE(EnsureSettingsFolder(""), IoResult::kOk);
}

}  // namespace
}  // namespace vorlant
