/*
 * Checks two file-name helpers against tables of cases: WithForcedExtension, which keeps a name
 * that already ends in the extension in any letter case and otherwise gives it that extension, and
 * FindFileIgnoringCase, which looks in a real temporary folder for a file whose name matches
 * regardless of case. Each row is checked on its own, with its name streamed into the failure
 * message so the failing row can be told apart.
 */
#include "platform/files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// Regression: SAVE ... FILE="x.vnb" wrote x.VNB beside it.
TEST(FileNamesTest, TheForcedExtensionIsAddedOnlyWhenMissingInAnyCase) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // "x.txt" shows that another extension is replaced rather than kept, and "dir.v/x" that a dot
    // in a folder name is not taken for the file's extension.
    const Case cases[] = {
        {"x.vnb", "x.vnb"},           {"x.VNB", "x.VNB"},
        {"x.Vnb", "x.Vnb"},           {"x", "x.VNB"},
        {"x.txt", "x.VNB"},           {"dir.v/x", "dir.v/x.VNB"},
        {"Report 2", "Report 2.VNB"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(WithForcedExtension(each.name, ".VNB"), fs::path(each.expected)) << each.name;
    }
}

TEST(FileNamesTest, AFileInAnotherCaseIsFoundWhenItIsTheOnlyMatch) {
    TemporaryFolder folder;
    // Two names differing only in case are created so that one lookup meets two candidates; this
    // needs a file system that keeps such names apart.
    for (const char* name : {"Survey.DBF", "notes.scr", "NOTES.SCR", "Data.txt"}) {
        std::ofstream(folder / name) << "x";
    }
    struct Case {
        const char* asked;
        const char* found;  // "" for none
    };
    const Case cases[] = {
        {"Survey.DBF", "Survey.DBF"},  // as typed
        {"survey.dbf", "Survey.DBF"},
        {"SURVEY.DBF", "Survey.DBF"},
        {"notes.scr", "notes.scr"},  // exact wins over the other case
        {"Notes.Scr", ""},           // two candidates: neither is taken
        {"data.TXT", "Data.txt"},
        {"missing.dbf", ""},
    };
    for (const Case& each : cases) {
        std::optional<fs::path> found = FindFileIgnoringCase(folder / each.asked);
        // An empty expected name stands for no match at all.
        if (std::string(each.found).empty()) {
            EXPECT_FALSE(found) << each.asked;
        } else {
            ASSERT_TRUE(found) << each.asked;
            EXPECT_EQ(found->filename(), each.found) << each.asked;
            // Only the file name part is corrected; the found path stays in the asked-for folder.
            EXPECT_EQ(found->parent_path(), folder.path());
        }
    }
}

}  // namespace
}  // namespace vorlant
