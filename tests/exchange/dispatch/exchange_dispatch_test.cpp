/*
 * Tests the dispatch that picks a reader or writer by file extension and runs whole imports and
 * exports. The fixture opens OPEN.DBF, and each import writes its source bytes into the same
 * folder. The tests then check where the result lands, that a refused or cancelled import leaves
 * the open file and any old target as they were, and that a success replaces a target named in
 * another letter case together with its companion files.
 */
#include "exchange/dispatch/exchange_dispatch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/datafile/data_file.h"
#include "exchange/target/import_target.h"
#include "testing/file_bytes.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

// Sorts the names so that two listings compare equal whatever order the directory iterator gives.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExchangeDispatchTest, EachExtensionFindsItsRowWhateverItsCase) {
    struct Case {
        const char* extension;
        bool import_row;
        bool import_built;
        bool export_row;
        bool export_built;
    };
    // found tells whether the extension has a row; built tells whether a reader or writer comes
    // back. ".dat" has only an import row, ".SAV" has rows both ways but nothing built, ".XML"
    // builds only its reader, and ".TXT", "" and "." have no row. Mixed letter cases show the
    // lookup ignores case.
    const Case cases[] = {
        {".sss", true, true, true, true},     {".XML", true, true, true, false},
        {".Sys", true, true, true, true},     {".vor", true, true, true, true},
        {".csv", true, true, true, true},     {".TAB", true, true, true, true},
        {".dat", true, true, false, false},   {".SAV", true, false, true, false},
        {".xlsx", true, false, false, false}, {".WK1", true, false, true, false},
        {".mmo", true, false, false, false},  {".mdb", true, false, false, false},
        {".DBF", true, false, true, false},   {".TXT", false, false, false, false},
        {"", false, false, false, false},     {".", false, false, false, false},
    };
    for (const Case& each : cases) {
        bool found = false;
        // found is reused by both lookups, so each lookup must set it whether or not a row exists.
        bool built = ImportReaderFor(each.extension, &found) != nullptr;
        EXPECT_EQ(found, each.import_row) << each.extension;
        EXPECT_EQ(built, each.import_built) << each.extension;
        built = ExportWriterFor(each.extension, &found) != nullptr;
        EXPECT_EQ(found, each.export_row) << each.extension;
        EXPECT_EQ(built, each.export_built) << each.extension;
    }
}

class ImportDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The open data file, which a failed import must leave open and whole.
        ASSERT_TRUE(testing::WriteTableRows(folder / "OPEN.DBF", "N,I", {{"1"}}));
        ASSERT_TRUE(file.Open(folder / "OPEN.DBF"));
    }
    ExchangeOutcome Import(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, before ImportDataFile reads
        // the file.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return ImportDataFile(ImportServices{file, ui, {}}, folder / name);
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

TEST_F(ImportDispatchTest, ADelimitedFileBecomesTheOpenDataFileBesideIt) {
    // The header gives two fields, and the quoted "Smith, J" stays one field with its comma. The
    // result takes the source's stem with DBF, in the same folder, plus a people.STR companion.
    EXPECT_EQ(Import("people.csv", "age,name\n31,Anna\n47,\"Smith, J\"\n"), ExchangeOutcome::kDone);
    EXPECT_EQ(file.Path(), folder / "people.DBF");
    ASSERT_EQ(file.dictionary().size(), 2);
    EXPECT_EQ(file.table().RecordCount(), 2u);
    ASSERT_TRUE(file.table().Last());
    EXPECT_EQ(file.table().GetText(1), "Smith, J");
    EXPECT_TRUE(fs::exists(folder / "people.STR"));
}

TEST_F(ImportDispatchTest, UnknownAndUnbuiltFormatsSaySoAndChangeNothing) {
    // An unknown extension and a known but unbuilt one give different outcomes and messages.
    // Neither closes OPEN.DBF or writes a data.DBF.
    EXPECT_EQ(Import("data.xyz", "x"), ExchangeOutcome::kUnknownExtension);
    EXPECT_EQ(ui.messages.back().text, "Unknow file extension");
    EXPECT_EQ(Import("data.sav", "x"), ExchangeOutcome::kNotBuilt);
    EXPECT_EQ(ui.messages.back().text, "Not available yet! (data.sav)");
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Path(), folder / "OPEN.DBF");
    EXPECT_FALSE(fs::exists(folder / "data.DBF"));
}

TEST_F(ImportDispatchTest, AFailedImportKeepsTheOldTargetAndLeavesNoTrace) {
    ASSERT_TRUE(testing::WriteTableRows(folder / "survey.dbf", "OLD,C,5", {{"keep"}}));
    std::ofstream(folder / "survey.str") << "old structure";
    std::string before = testing::FileBytes(folder / "survey.dbf");
    std::vector<std::string> entries_before = Entries(folder.path());
    ui.messages.clear();
    // The importer refuses these bytes. It must then leave exactly one message, the old survey.dbf
    // and survey.str byte for byte, no other new folder entry, and OPEN.DBF still open.
    EXPECT_EQ(Import("survey.SSS",
                     "<sss version=\"1.2\"><survey><record>"
                     "<variable type=\"character\"><name>c</name>"
                     "<position start=\"1\"/></variable></record></survey></sss>"),
              ExchangeOutcome::kFailed);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(testing::FileBytes(folder / "survey.dbf"), before);
    EXPECT_EQ(testing::FileBytes(folder / "survey.str"), "old structure");
    entries_before.push_back("survey.SSS");
    std::sort(entries_before.begin(), entries_before.end());
    EXPECT_EQ(Entries(folder.path()), entries_before);  // no staging folder left behind
    EXPECT_EQ(file.Path(), folder / "OPEN.DBF");
}

TEST_F(ImportDispatchTest, ASuccessfulImportReplacesTheTargetOfAnyCaseAndItsStaleCompanions) {
    ASSERT_TRUE(testing::WriteTableRows(folder / "survey.dbf", "OLD,C,5", {{"keep"}}));
    std::ofstream(folder / "survey.idx") << "old index";
    std::ofstream(folder / "survey.str") << "old structure";
    // The existing survey.dbf is replaced under its own lower-case name, while survey.idx is
    // removed and survey.str gives way to an upper-case survey.STR.
    EXPECT_EQ(Import("survey.csv", "new\n5\n"), ExchangeOutcome::kDone);
    EXPECT_EQ(file.Path(), folder / "survey.dbf");
    EXPECT_EQ(file.dictionary().variables[0].name, "NEW");
    EXPECT_FALSE(fs::exists(folder / "survey.idx"));
    EXPECT_FALSE(fs::exists(folder / "survey.str"));  // replaced by its new form
    EXPECT_TRUE(fs::exists(folder / "survey.STR"));
}

TEST_F(ImportDispatchTest, TheMenuAsksBeforeReplacingAndNoKeepsEverything) {
    ASSERT_TRUE(testing::WriteTableRows(folder / "survey.DBF", "OLD,C,5", {{"keep"}}));
    std::string before = testing::FileBytes(folder / "survey.DBF");
    std::ofstream(folder / "survey.csv") << "new\n5\n";
    // The recorded answer No goes to the one question asked, so the import is cancelled and
    // survey.DBF keeps its bytes.
    ui.answers.push_back(Choice::kNo);
    ImportOptions options;
    options.confirm_overwrite = true;
    EXPECT_EQ(ImportDataFile(ImportServices{file, ui, {}}, folder / "survey.csv", options),
              ExchangeOutcome::kCancelled);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "survey.DBF already exists, Do you want ot overwrite it?");
    EXPECT_EQ(testing::FileBytes(folder / "survey.DBF"), before);
}

TEST_F(ImportDispatchTest, ExportsPickTheirWriterOrSayWhyNot) {
    EXPECT_EQ(ExportDataFile(file, ui, folder / "out.xyz"), ExchangeOutcome::kUnknownExtension);
    EXPECT_EQ(ui.messages.back().text, "File extension unknown");
    EXPECT_EQ(ExportDataFile(file, ui, folder / "out.sav"), ExchangeOutcome::kNotBuilt);
    EXPECT_EQ(ExportDataFile(file, ui, folder / "out.vor"), ExchangeOutcome::kDone);
    EXPECT_TRUE(fs::exists(folder / "out.vor"));
    // A file named in another letter case is the one replaced.
    EXPECT_EQ(ExportDataFile(file, ui, folder / "OUT.VOR"), ExchangeOutcome::kDone);
    EXPECT_FALSE(fs::exists(folder / "OUT.VOR"));
    file.Close();
    // With the file closed, the export fails with a message instead of writing x.sss.
    EXPECT_EQ(ExportDataFile(file, ui, folder / "x.sss"), ExchangeOutcome::kFailed);
    EXPECT_EQ(ui.messages.back().text, "No open file");
    // The path holds a blank and comes back quoted after the command, followed by a closing ';'.
    EXPECT_EQ(ExchangeCommandLine("IMPORT", "/d/a b.csv"), "IMPORT \"/d/a b.csv\";");
}

}  // namespace
}  // namespace vorlant
