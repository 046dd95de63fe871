/*
 * Tests the AGGREGATE, APPENDFROM and MATCH script commands over the fixture's survey. The
 * aggregate test runs one command twice, with its options on one line and then spread over several
 * lines, and reads the visible records of the output back field by field. The refusal test runs
 * statements that must fail, each followed by a BEEP that may sound only if the script went on.
 * The match test checks that a key holding quotes and operators is compared as a plain value, and
 * that the command adds one notebook page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/field_codec.h"
#include "script_fixture.h"
#include "testing/table_rows.h"

namespace vorlant::testing {
namespace {

using FileOpsCommandTest = ScriptFixture;

// The survey's NAME values as AGGREGATE groups them, with the sum of INCOME: "Brown"
// 2100, "Jones" 980, "Smith" 1200.5, "smith" empty (sum 0, count 0), by hand.
TEST_F(FileOpsCommandTest, AggregateReadsItsOptionsOnOneLineOrSeveral) {
    for (const char* options : {"/FILE=\"BYNAME.DBF\" /BREAK=\"NAME\" / SUM COUNT;",
                                "\n  /FILE=\"BYNAME.DBF\"\n  /BREAK=\"NAME\"\n  / SUM COUNT;"}) {
        ui.messages.clear();
        // Deleting the output before each pass means the second pass must write the file itself
        // rather than pass on the first one's result.
        std::filesystem::remove(folder / "BYNAME.DBF");
        RunResult result = Run(OpenSurvey() + "AGGREGATE INCOME " + options);
        ASSERT_TRUE(result.completed) << LastMessage();
        auto table = Table::Open(folder / "BYNAME.DBF", OpenMode::kReadOnly);
        ASSERT_TRUE(table.Ok()) << table.ErrorText();
        std::vector<std::string> rows;
        // VisibleRecords gives record numbers, and FieldText decodes each field from the record's
        // raw bytes; every field is followed by "|", so each row ends with a bar.
        for (std::uint32_t record : (*table)->VisibleRecords()) {
            std::string row;
            for (const FieldInfo& field : (*table)->Fields()) {
                row += FieldText(field, (*table)->RecordBytes(record)) + "|";
            }
            rows.push_back(row);
        }
        // The columns are NAME, the INCOME sum and the count; "Smith" and "smith" stay separate
        // groups.
        EXPECT_EQ(rows, (std::vector<std::string>{"Brown|2100|1|", "Jones|980|1|",
                                                  "Smith|1200.5|1|", "smith|0|0|"}));
    }
}

TEST_F(FileOpsCommandTest, RefusalsStopTheScript) {
    // CODES.DBF only has to exist here, so that MATCH gets as far as looking for AGE, which CODES
    // lacks.
    ASSERT_TRUE(WriteTableRows(folder / "CODES.DBF", "NAME,C,12;CODE,N,2,0",
                               {{"Smith", "1"}, {"x\" .OR. .T.", "2"}}));
    struct Case {
        std::string statement;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"AGGREGATE INCOME /FILE=\"A.DBF\" /BREAK=\"NAME\";", "No statistics selected"},
        {"AGGREGATE NAME /FILE=\"A.DBF\" /BREAK=\"ID\" / SUM;", "NAME is not a numeric variable"},
        {"AGGREGATE INCOME /FILE=\"SURVEY.DBF\" /BREAK=\"ID\" / SUM;", "Identical file name"},
        {"APPENDFROM \"NONE.DBF\";", "Unable to locate file NONE.DBF"},
        {"MATCH FILE=\"CODES.DBF\" KEY=\"AGE\";", "Variable AGE not found"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        // A beep count of 0 shows that the script stopped before the BEEP.
        RunResult result = Run(OpenSurvey() + c.statement + "\nBEEP;");
        EXPECT_FALSE(result.completed) << c.statement;
        EXPECT_EQ(LastMessage(), c.message) << c.statement;
        EXPECT_EQ(screen.beeps, 0) << c.statement;
    }
    // No refused AGGREGATE leaves A.DBF behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "A.DBF"));
}

// A key value holding quotes is a value: it matches its own record and nothing else; the
// listing page counts the cases.
TEST_F(FileOpsCommandTest, MatchComparesKeysAsValuesAndListsTheCounts) {
    ASSERT_TRUE(WriteTableRows(folder / "CODES.DBF", "NAME,C,12;CODE,N,2,0",
                               {{"x\" .OR. .T.", "9"}, {"Smith", "1"}, {"Brown", "4"}}));
    int pages = session.notebook().PageCount();
    RunResult result = Run(OpenSurvey() + "MATCH FILE=\"CODES.DBF\" KEY=\"NAME\" /KEEP CODE;");
    ASSERT_TRUE(result.completed) << LastMessage();
    DataFile& file = session.data_file();
    int code = file.table().FieldIndex("CODE");
    ASSERT_GE(code, 0);
    std::vector<std::string> codes;
    // Records are numbered from 1 through PhysicalRecordCount and read directly, not through the
    // visible records.
    for (std::uint32_t record = 1; record <= file.table().PhysicalRecordCount(); ++record) {
        codes.push_back(FieldText(file.Field(code), file.table().RecordBytes(record)));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "", "", "4"}));
    // The one extra page is the listing of the match counts.
    ASSERT_EQ(session.notebook().PageCount(), pages + 1);
}

}  // namespace
}  // namespace vorlant::testing
