/*
 * Tests that the survey survives an EXPORT followed by an IMPORT in each supported format, that
 * bad IMPORT and EXPORT targets stop a script with a message, and that IMPORT finds a source whose
 * name differs only in letter case. The fixture class adds two helpers. Names reads the variable
 * names from the open file's dictionary. Rows walks the open table from First until Eof and joins
 * each record's fields with "|". Each exchange case opens the survey, exports it, imports the
 * export back, then compares names and rows with kSurveyRows after removing any leading variables
 * the format adds.
 */
#include <fstream>

#include "core/datafile/data_file.h"
#include "platform/text/letter_case.h"
#include "script_fixture.h"

namespace vorlant::testing {
namespace {

using Lines = std::vector<std::string>;

class ExchangeCommandsTest : public ScriptFixture {
protected:
    DataFile& File() { return session.data_file(); }
    Lines Names() {
        Lines names;
        for (const VariableInfo& variable : File().dictionary().variables) {
            names.push_back(variable.name);
        }
        return names;
    }
    // Every record of the open file, its fields joined by "|".
    Lines Rows() {
        Table& table = File().table();
        Lines rows;
        // The loop stops as soon as First or Next returns false or Eof holds, so an empty table
        // gives no rows.
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            std::string row;
            for (int field = 0; field < table.FieldCount(); ++field) {
                // The separator goes before every field except the first, so there is no trailing
                // bar, and an empty INCOME shows as two bars side by side: "3|47|smith||7".
                if (field > 0) row += '|';
                row += table.GetText(field);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// The survey's values as the fixture writes them.
const Lines kSurveyRows = {"1|25|Smith|1200.5|3", "2|31|Jones|980|12", "3|47|smith||7",
                           "4|52|Brown|2100|1"};

TEST_F(ExchangeCommandsTest, ExportedFilesImportBackAsTheOpenFile) {
    struct Case {
        const char* name;
        Lines names;
        std::size_t first_survey_field;
    };
    const Case cases[] = {
        {"copy.vor", {"ID", "AGE", "NAME", "INCOME", "SCORE"}, 0},
        {"copy.SSS", {"ID", "AGE", "NAME", "INCOME", "SCORE"}, 0},
        {"copy.csv", {"ID", "AGE", "NAME", "INCOME", "SCORE"}, 0},
        {"copy.TAB", {"ID", "AGE", "NAME", "INCOME", "SCORE"}, 0},
        {"Copy.Sys", {"CASENUMX", "DATEX", "WEIGHTX", "ID", "AGE", "NAME", "INCOME", "SCORE"}, 3},
    };
    for (const Case& each : cases) {
        // Every case writes into the same folder, so later cases import onto a target that an
        // earlier case already created.
        std::string name = (folder / each.name).string();
        ui.messages.clear();
        RunResult result =
            Run(OpenSurvey() + "EXPORT \"" + name + "\";\nIMPORT \"" + name + "\";\n");
        EXPECT_TRUE(result.completed) << each.name << ": " << LastMessage();
        ASSERT_TRUE(File().IsOpen()) << each.name;
        // The target of an earlier case in another letter case is the one replaced.
        EXPECT_EQ(AsciiUpper(File().Path().filename().string()), "COPY.DBF") << each.name;
        EXPECT_EQ(Names(), each.names) << each.name;
        Lines rows = Rows();
        for (std::string& row : rows) {
            for (std::size_t skip = 0; skip < each.first_survey_field; ++skip) {
                // Each pass erases up to and including the first "|"; with three passes,
                // "a|b|c|1|25|..." becomes "1|25|...". If no bar is left, npos + 1 wraps to 0 and
                // nothing is erased.
                row.erase(0, row.find('|') + 1);
            }
        }
        EXPECT_EQ(rows, kSurveyRows) << each.name;
    }
}

TEST_F(ExchangeCommandsTest, MistakesStopTheScriptWithAClearMessage) {
    // Both files exist so that IMPORT gets past the locate check, and the message compared comes
    // from the extension.
    std::ofstream(folder / "data.SAV") << "x";
    std::ofstream(folder / "data.txt") << "x";
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"IMPORT \"" + (folder / "missing.csv").string() + "\";",
         "Unable to locate file " + (folder / "missing.csv").string()},
        {"IMPORT \"" + (folder / "data.SAV").string() + "\";", "Not available yet! (data.SAV)"},
        {"IMPORT \"" + (folder / "data.txt").string() + "\";", "Unknow file extension"},
        {OpenSurvey() + "EXPORT \"out.xls\";", "Not available yet! (out.xls)"},
        {OpenSurvey() + "EXPORT \"out.abc\";", "File extension unknown"},
    };
    for (const Case& each : cases) {
        ui.messages.clear();
        // The QBOX would record a box if the script went on past the failing statement; an empty
        // BoxTexts shows that it stopped.
        RunResult result = Run(each.script + "\nQBOX \"after\";\n");
        EXPECT_FALSE(result.completed) << each.script;
        EXPECT_EQ(LastMessage(), each.message) << each.script;
        EXPECT_TRUE(BoxTexts().empty()) << each.script;
    }
}

TEST_F(ExchangeCommandsTest, ASourceInAnotherLetterCaseIsFound) {
    // The file is written as "People.CSV" but named "people.csv" in the script; the imported file
    // keeps the stored letter case with a DBF extension, and the header "age name" yields the two
    // fields of "31|Anna".
    std::ofstream(folder / "People.CSV") << "age name\n31 Anna\n";
    RunResult result = Run("IMPORT \"" + (folder / "people.csv").string() + "\";\n");
    EXPECT_TRUE(result.completed) << LastMessage();
    EXPECT_EQ(File().Path(), folder / "People.DBF");
    EXPECT_EQ(Rows(), Lines{"31|Anna"});
}

}  // namespace
}  // namespace vorlant::testing
