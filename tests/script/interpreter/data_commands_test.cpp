/*
 * Runs data-handling script commands through ScriptFixture against the survey data file and checks
 * their effect on the session's DataFile, its dictionary, its table and the files written beside
 * it. Two fixture helpers read the results: Variable looks up a dictionary entry by name, and
 * Column lists a field's texts in the table's current filtered and sorted order. Many tests close
 * the file and run OpenSurvey() again to prove that a change was written to disk and not only kept
 * in memory. Failing statements are followed by BEEP or later commands, so a missing beep or an
 * unchanged table shows that the run stopped at the failure.
 */
#include <fstream>

#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/dictionary/value_labels.h"
#include "output/notebook/notebook_file.h"
#include "script_fixture.h"

namespace vorlant::testing {
namespace {

using Lines = std::vector<std::string>;

// Adds table and dictionary readers to ScriptFixture; both read whatever data file the session
// holds at the time of the call.
class DataCommandsTest : public ScriptFixture {
protected:
    DataFile& File() { return session.data_file(); }
    // A missing name fails the test through EXPECT_GE but is clamped to index 0, so the lookup
    // never indexes out of range and the test goes on.
    const VariableInfo& Variable(const std::string& name) {
        int position = File().dictionary().Find(name);
        EXPECT_GE(position, 0) << name;
        return File().dictionary().variables[static_cast<std::size_t>(std::max(position, 0))];
    }
    // The values of a field in the table's current order.
    Lines Column(const std::string& name) {
        Table& table = File().table();
        int field = table.FieldIndex(name);
        Lines values;
        // Walks from First() with Next() until Eof(), so the order and count follow the table's
        // current filter and sort, not its storage.
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            values.push_back(table.GetText(field));
        }
        return values;
    }
};

TEST_F(DataCommandsTest, OpenByExtensionAndItsMistakes) {
    EXPECT_TRUE(Run(OpenSurvey()).completed);
    EXPECT_TRUE(File().IsOpen());
    // OPEN chooses what to load by the file's extension; an unknown extension is refused before
    // any lookup on disk.
    EXPECT_FALSE(Run("OPEN \"notes.txt\";").completed);
    EXPECT_EQ(LastMessage(), "Unknown file type: notes.txt");
    EXPECT_FALSE(Run("OPEN \"nowhere.dbf\";").completed);
    EXPECT_EQ(LastMessage(), "Unable to locate file nowhere.dbf");

    Notebook book;
    book.AddNewPage({"NOTE", {"hello"}, "a page", 1});
    ASSERT_EQ(SaveNotebookFile(book, folder / "BOOK.VNB"), IoResult::kOk);
    session.notebook().AddNewPage({"OLD", {"old"}, "old", 1});
    // Opening a .VNB file loads a notebook, and the existing page "OLD" is removed first, leaving
    // only the saved page.
    EXPECT_TRUE(Run("OPEN \"" + (folder / "BOOK.VNB").string() + "\";").completed);
    ASSERT_EQ(session.notebook().PageCount(), 1);  // cleared first
    EXPECT_EQ(session.notebook().Page(1).content, Lines{"hello"});
}

// Regression: OPEN and CALL missed a file named in another letter case, SAVE wrote
// "x.VNB" for FILE="x.vnb", and FILE="" wrote a hidden ".VNB".
TEST_F(DataCommandsTest, FileNamesInAnyLetterCase) {
    std::ofstream(folder / "Sub.Scr") << "QBOX \"called\";\n";
    std::string lower_survey = (folder / "survey.dbf").string();
    // The survey is opened by a lower-case path and SUB.SCR is called while the file on disk is
    // Sub.Scr, so both lookups ignore letter case.
    ASSERT_TRUE(Run("OPEN \"" + lower_survey + "\";\nCALL \"" + (folder / "SUB.SCR").string() +
                    "\";\nSAVE NOTEBOOK FILE=\"" + (folder / "book.vnb").string() +
                    "\";\nSAVE SCRIPT FILE=\"" + (folder / "copy").string() + "\";")
                    .completed)
        << LastMessage();
    // The open file keeps the name as it is on disk, SURVEY.DBF, not the spelling given to OPEN.
    EXPECT_EQ(File().Path().filename(), "SURVEY.DBF");
    EXPECT_EQ(BoxTexts(), Lines{"called"});
    // SAVE keeps an extension as given, lower case included, and adds .SCR to a script name given
    // without one.
    EXPECT_TRUE(std::filesystem::exists(folder / "book.vnb"));
    EXPECT_FALSE(std::filesystem::exists(folder / "book.VNB"));
    EXPECT_TRUE(std::filesystem::exists(folder / "copy.SCR"));

    for (const char* name : {"", "  "}) {
        // Empty or blank names are refused with the option quoted as written, and no file named
        // only ".VNB" is made.
        EXPECT_FALSE(Run("SAVE NOTEBOOK FILE=\"" + std::string(name) + "\";").completed);
        EXPECT_EQ(LastMessage(), "Invalid name: FILE=\"" + std::string(name) + "\"");
    }
    EXPECT_FALSE(std::filesystem::exists(".VNB"));
}

TEST_F(DataCommandsTest, FilterAndSortThroughTheIndex) {
    // FILTER takes a quoted condition, and SORT takes a field with (D) for descending order.
    ASSERT_TRUE(Run(OpenSurvey() + "FILTER \"AGE > 30\";\nSORT NAME (D);").completed)
        << LastMessage();
    EXPECT_EQ(File().table().RecordCount(), 3u);
    // AGE > 30 keeps records 2 to 4: Jones, smith and Brown. Byte order puts lower-case letters
    // after capitals, so descending order is smith, Jones, Brown.
    EXPECT_EQ(Column("NAME"), (Lines{"smith", "Jones", "Brown"}));  // descending bytes

    // The view survives closing and opening the file again.
    File().Close();
    ASSERT_TRUE(Run(OpenSurvey()).completed);
    // The filter and the descending flag were stored with the file, so a fresh open applies them
    // again and the count is still 3.
    EXPECT_EQ(File().View().filter, "AGE > 30");
    EXPECT_TRUE(File().View().descending);
    EXPECT_EQ(File().table().RecordCount(), 3u);

    // FILTER with nothing after it removes the filter, so all four records come back, and SORT AGE
    // sorts them ascending.
    ASSERT_TRUE(Run("FILTER ;\nSORT AGE;").completed);
    EXPECT_EQ(File().table().RecordCount(), 4u);
    EXPECT_EQ(Column("AGE"), (Lines{"25", "31", "47", "52"}));

    // A condition that is not true or false is refused, and so is a sort on an unknown function or
    // field.
    EXPECT_FALSE(Run("FILTER \"AGE + 1\";").completed);
    EXPECT_EQ(LastMessage(), "Invalid filtering condition");
    EXPECT_FALSE(Run("SORT DATE();").completed);
    EXPECT_EQ(LastMessage(), "Invalid sorting expression");
    EXPECT_FALSE(Run("SORT NOSUCH;").completed);
    EXPECT_EQ(LastMessage(), "Invalid sorting expression");
}

TEST_F(DataCommandsTest, RecordNewAndLetIntoFields) {
    // RECORD NEW appends a blank record, and each LET DB.field writes the result of its expression
    // into that record: ID 2 * 2.5 = 5, AGE 40 + 1 = 41. An empty right side leaves the field
    // empty.
    ASSERT_TRUE(Run(OpenSurvey() + "RECORD NEW;\nLET DB.ID = 2 * 2.5;\nLET DB.NAME = Lee;\n"
                                   "LET DB.AGE = 40 + 1;\nLET DB.INCOME = ;")
                    .completed)
        << LastMessage();
    // The survey's four records plus the new one make five, and Column(...).back() reads the new
    // record.
    EXPECT_EQ(File().table().RecordCount(), 5u);
    EXPECT_EQ(Column("ID").back(), "5");
    EXPECT_EQ(Column("NAME").back(), "Lee");
    EXPECT_EQ(Column("AGE").back(), "41");
    EXPECT_TRUE(File().table().IsEmpty(File().table().FieldIndex("INCOME")));
}

TEST_F(DataCommandsTest, WeightNamesAVariableOrSaysWhyNot) {
    // The weight name is taken in any letter case and stored upper case.
    ASSERT_TRUE(Run(OpenSurvey() + "WEIGHT score;").completed);
    EXPECT_EQ(session.selection().weight_name, "SCORE");
    // An unknown weight variable is reported and clears the weight, but the run goes on, as the
    // single beep shows.
    ASSERT_TRUE(Run("WEIGHT HEIGHT;\nBEEP;").completed);  // shown; the script goes on
    EXPECT_EQ(LastMessage(), "Invalid variable name: HEIGHT");
    EXPECT_EQ(session.selection().weight_name, "");
    EXPECT_EQ(screen.beeps, 1);
}

TEST_F(DataCommandsTest, VardefSetsTheDictionaryAndKeepsDecimalsInTheWidth) {
    // One VARDEF can set several variables, and a later VARDEF changes only the options it names,
    // so INCOME keeps the label from the first statement.
    ASSERT_TRUE(Run(OpenSurvey() +
                    "VARDEF AGE INCOME / LABEL \"In years\" MISSING=99 MISSING2=-1 "
                    "MISSING3=200.50 KEY=\"A\" WIDTH=6;\nVARDEF INCOME / DECIMAL=5;\n"
                    "VARDEF ID / WIDTH=1 DECIMAL=3 MISSING=;")
                    .completed)
        << LastMessage();
    const VariableInfo& age = Variable("AGE");
    EXPECT_EQ(age.description, "In years");
    EXPECT_EQ(age.missing1, "99");
    EXPECT_EQ(age.missing2, "-1");
    // Missing values are stored as numbers are written, so 200.50 becomes 200.5.
    EXPECT_EQ(age.missing3, "200.5");
    EXPECT_EQ(age.key_value, "A");
    EXPECT_EQ(age.display_width, 6);
    EXPECT_EQ(Variable("INCOME").description, "In years");
    EXPECT_EQ(Variable("INCOME").decimals, 4);   // width 6 leaves 4
    EXPECT_EQ(Variable("ID").display_width, 7);  // width 1 with 3 decimals becomes 3 + 4
    EXPECT_EQ(Variable("ID").decimals, 3);
    // MISSING= with nothing after it clears the first missing value.
    EXPECT_EQ(Variable("ID").missing1, "");

    // Written to the structure file: a fresh open reads the same.
    File().Close();
    ASSERT_TRUE(Run(OpenSurvey()).completed);
    EXPECT_EQ(Variable("AGE").description, "In years");

    // LABEL needs a quoted string, and a missing value must be numeric.
    EXPECT_FALSE(Run("VARDEF AGE / LABEL In years;").completed);
    EXPECT_EQ(LastMessage(), "LABEL string not found");
    EXPECT_FALSE(Run("VARDEF AGE / MISSING=abc;").completed);
    EXPECT_EQ(LastMessage(), "Illegal value: abc");
}

TEST_F(DataCommandsTest, VlabelsMergeLinkAndCheckTheirLines) {
    // The first VLABELS gives labels to SCORE and links ID to SCORE. A line without an equal sign
    // is passed over without stopping the run. The second VLABELS merges into SCORE's labels: 1 is
    // replaced, 3 with an empty label is removed, and 0 is added.
    ASSERT_TRUE(Run(OpenSurvey() +
                    "VLABELS SCORE ID /\n  3 = 'Three'\n  1 = \"One\"\n  no equal sign\n"
                    "  2 = 'Two';\nVLABELS SCORE /\n  1 = \"Uno\"\n  3 = ''\n  0 = 'Zero';")
                    .completed)
        << LastMessage();
    // Entries are kept in numeric order of value, 0, 1 and 2, whatever order the lines gave.
    EXPECT_EQ(Variable("SCORE").value_labels,
              (Lines{LabelEntry("0", "Zero"), LabelEntry("1", "Uno"), LabelEntry("2", "Two")}));
    EXPECT_EQ(Variable("ID").label_link, File().dictionary().Find("SCORE"));
    EXPECT_TRUE(Variable("ID").value_labels.empty());

    // Values must be numeric and labels quoted, and a refused line leaves SCORE's three labels
    // unchanged.
    EXPECT_FALSE(Run("VLABELS SCORE /\n  x1 = 'No';").completed);
    EXPECT_EQ(LastMessage(), "Numeric value expected");
    EXPECT_FALSE(Run("VLABELS SCORE /\n  4 = Four;").completed);
    EXPECT_EQ(LastMessage(), "String expected");
    EXPECT_EQ(Variable("SCORE").value_labels.size(), 3u);  // nothing changed by a bad line
}

TEST_F(DataCommandsTest, RenameAndDelete) {
    // Old names before the slash pair with new names after it in order; each variable keeps its
    // position, AGE at 1 and NAME at 2.
    ASSERT_TRUE(Run(OpenSurvey() + "RENAME AGE NAME / YEARS SURNAME;").completed) << LastMessage();
    EXPECT_EQ(File().dictionary().Find("YEARS"), 1);
    EXPECT_EQ(File().dictionary().Find("SURNAME"), 2);

    // The message text is checked exactly as the code writes it.
    EXPECT_FALSE(Run("RENAME YEARS / ID;").completed);
    EXPECT_EQ(LastMessage(), " variable?ID already exist");
    // Two old names with one new name are refused before anything is renamed.
    EXPECT_FALSE(Run("RENAME YEARS SURNAME / A;").completed);
    EXPECT_EQ(LastMessage(), "Unequal number of variables ");

    ASSERT_TRUE(Run("DELETE SURNAME INCOME;").completed) << LastMessage();
    // The survey has five variables, and deleting two leaves three.
    EXPECT_EQ(File().dictionary().size(), 3);
    EXPECT_EQ(File().dictionary().Find("INCOME"), -1);
}

// Regression: VLABELS through a variable that borrows labels unlinked it in memory only,
// so the next run found the link in the files and the labels lost.
TEST_F(DataCommandsTest, VlabelsThroughABorrowerGoToTheLenderInMemoryAndFiles) {
    // ID borrows SCORE's labels from the first statement, so labels given through ID go to SCORE,
    // and AGE is linked straight to SCORE rather than to ID.
    ASSERT_TRUE(Run(OpenSurvey() + "VLABELS SCORE ID /\n  1 = 'One';\n"
                                   "VLABELS ID AGE /\n  2 = 'Two';")
                    .completed)
        << LastMessage();
    const Lines expected = {LabelEntry("1", "One"), LabelEntry("2", "Two")};
    int score = File().dictionary().Find("SCORE");
    // The same checks run twice: once on the dictionary in memory, then after closing and
    // reopening, when it is read back from the companion files.
    for (int reading = 0; reading < 2; ++reading) {
        EXPECT_EQ(Variable("SCORE").value_labels, expected) << reading;
        EXPECT_EQ(Variable("ID").label_link, score) << reading;
        EXPECT_EQ(Variable("AGE").label_link, score) << reading;  // no chain through ID
        EXPECT_EQ(File().dictionary().LabelsOf(File().dictionary().Find("ID")), expected);
        File().Close();
        ASSERT_TRUE(Run(OpenSurvey()).completed);
    }
}

// Regression: RENAME renamed pair by pair, so a refused later pair left the earlier ones
// done, and an unchanged name stopped the script without a word.
TEST_F(DataCommandsTest, RenameChecksEveryPairBeforeRenamingAny) {
    struct Case {
        const char* command;
        const char* message;
    };
    // Each refusal comes before any pair is renamed: a new name held by another variable, the same
    // new name twice, and a new name that starts with a digit.
    const Case refused[] = {
        {"RENAME AGE NAME / YEARS ID;", " variable?ID already exist"},
        {"RENAME AGE NAME / SAME SAME;", "Variable name already exists"},
        {"RENAME AGE NAME / YEARS 2ND;", "Invalid variable name: 2ND"},
    };
    ASSERT_TRUE(Run(OpenSurvey()).completed);
    for (const Case& c : refused) {
        ui.messages.clear();
        EXPECT_FALSE(Run(c.command).completed) << c.command;
        EXPECT_EQ(LastMessage(), c.message) << c.command;
        // AGE and NAME still sit at their original positions after each refused command.
        EXPECT_EQ(File().dictionary().Find("AGE"), 1) << c.command;
        EXPECT_EQ(File().dictionary().Find("NAME"), 2) << c.command;
    }
    ui.messages.clear();
    // Renaming AGE to "age" is taken as leaving it unchanged: the run completes, shows no message,
    // and AGE keeps its name.
    EXPECT_TRUE(Run("RENAME AGE NAME / age SURNAME;").completed) << LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
    EXPECT_EQ(File().dictionary().Find("AGE"), 1);
    EXPECT_EQ(File().dictionary().Find("SURNAME"), 2);
}

// Regression: a DELETE that failed was reported and the script went on as if it had
// worked (exit status 0 in batch runs).
TEST_F(DataCommandsTest, AFailedDeleteStopsTheScript) {
    ASSERT_TRUE(Run(OpenSurvey()).completed);
    ui.messages.clear();
    // DELETE ALL fails and stops the run: the message is shown, the BEEP never runs, and all five
    // variables remain.
    EXPECT_FALSE(Run("DELETE ALL;\nBEEP;").completed);
    EXPECT_FALSE(ui.messages.empty());
    EXPECT_EQ(screen.beeps, 0);
    EXPECT_EQ(File().dictionary().size(), 5);
}

// Regression: a filter or sort on a deleted or renamed variable stayed in the index
// file, and every later OPEN failed with "Cannot create index file".
TEST_F(DataCommandsTest, DeleteAndRenameKeepTheStoredFilterAndSortUsable) {
    struct Case {
        const char* change;
        const char* filter;  // what the next opening finds
        const char* sort;
    };
    // Each case starts from FILTER "INCOME > 1000" and SORT AGE. Deleting a variable empties the
    // filter or sort that uses it, and renaming rewrites the names inside them.
    const Case cases[] = {
        {"DELETE AGE INCOME;", "", ""},
        {"DELETE AGE;", "INCOME > 1000", ""},
        {"DELETE INCOME;", "", "AGE"},
        {"RENAME AGE INCOME / YEARS MONEY;", "MONEY > 1000", "YEARS"},
    };
    for (const Case& c : cases) {
        File().Close();
        // The data file and its companions are deleted and SetUp runs again, so each case starts
        // from a fresh survey with no stored view.
        DeleteDataFileWithCompanions(data);
        SetUp();
        ASSERT_TRUE(
            Run(OpenSurvey() + "FILTER \"INCOME > 1000\";\nSORT AGE;\n" + c.change).completed)
            << LastMessage();
        File().Close();
        ui.messages.clear();
        ASSERT_TRUE(Run(OpenSurvey()).completed) << c.change;
        // A reopen that shows no message proves the stored filter and sort can still be used.
        EXPECT_TRUE(ui.messages.empty()) << c.change << ": " << LastMessage();
        EXPECT_EQ(File().View().filter, c.filter) << c.change;
        EXPECT_EQ(File().View().sort, c.sort) << c.change;
    }
}

// Regression: an empty Integer cell was substituted as the integer mark -214748364.
TEST_F(DataCommandsTest, AnEmptyIntegerCellSubstitutesAsEmpty) {
    // The new record's ID and SCORE are empty, and both substitution and LET STRING turn an empty
    // cell into an empty text.
    ASSERT_TRUE(Run(OpenSurvey() + "RECORD NEW;\nLET STRING $S = DB.ID;\n"
                                   "QBOX \"[DB.ID] [$S] [DB.SCORE]\";")
                    .completed)
        << LastMessage();
    EXPECT_EQ(BoxTexts(), Lines{"[] [] []"});
}

TEST_F(DataCommandsTest, ComputeAndXcompute) {
    // COMPUTE and XCOMPUTE create the target field. The IF form takes THEN and ELSE values on a
    // following line. SET SLENGTH=3 sets the length of the new text field.
    ASSERT_TRUE(Run(OpenSurvey() + "COMP DOUBLE = AGE * 2;\n"
                                   "COMPUTE OLD IF AGE > 40\n  THEN 1 ELSE 0;\n"
                                   "SET SLENGTH=3;\nXCOMPUTE INIT = LEFT(NAME, 3);")
                    .completed)
        << LastMessage();
    // AGE 25, 31, 47, 52 gives DOUBLE 50, 62, 94, 104, and OLD is 1 only where AGE is over 40.
    EXPECT_EQ(Column("DOUBLE"), (Lines{"50", "62", "94", "104"}));
    EXPECT_EQ(Column("OLD"), (Lines{"0", "0", "1", "1"}));
    EXPECT_EQ(Column("INIT"), (Lines{"Smi", "Jon", "smi", "Bro"}));
    // The string field is created with the SLENGTH length, 3, and LEFT(NAME, 3) fits it.
    EXPECT_EQ(File().table().Field(File().table().FieldIndex("INIT")).Length(), 3);

    // The equal sign is required; a text target is refused; with no file open, COMPUTE stops
    // before parsing its target.
    EXPECT_FALSE(Run("COMPUTE TOTAL AGE + 1;").completed);
    EXPECT_EQ(LastMessage(), "Equal sign expected");
    EXPECT_FALSE(Run("COMPUTE NAME = 1;").completed);
    EXPECT_EQ(LastMessage(), "Cannot compute into a string variable");
    File().Close();
    EXPECT_FALSE(Run("COMPUTE X = 1;").completed);
    EXPECT_EQ(LastMessage(), "No open file");
}

// Survey: AGE 25 31 47 52, NAME Smith Jones smith Brown, INCOME 1200.5 980 (empty) 2100.
// Expected columns worked out by hand.
TEST_F(DataCommandsTest, RecodeRankDummyAndNumrecode) {
    ASSERT_TRUE(Run(OpenSurvey() + "RECODE AGE (25..35 = 1)\n  (ELSE = 2);\n"
                                   "RANK INCOME;\nNUMRECODE NAME INTO NAMECODE;\n"
                                   "DUMMY NAMECODE;\nDUMMY AGE /PREFIX=\"AG\" EFFECT;")
                    .completed)
        << LastMessage();
    // AGE 25 and 31 fall in 25..35 and become 1; 47 and 52 fall to ELSE and become 2.
    EXPECT_EQ(Column("AGE"), (Lines{"1", "1", "2", "2"}));
    // RANK orders INCOME: 980 ranks 1, 1200.5 ranks 2 and 2100 ranks 3, while the empty cell stays
    // empty.
    EXPECT_EQ(Column("INCOME"), (Lines{"2", "1", "", "3"}));
    // NUMRECODE numbers names in order of first appearance and ignores letter case, so Smith and
    // smith share 1, Jones gets 2 and Brown 3.
    EXPECT_EQ(Column("NAMECODE"), (Lines{"1", "2", "1", "3"}));
    // Without /PREFIX the first seven characters of the name.
    EXPECT_EQ(Column("NAMECOD1"), (Lines{"1", "0", "1", "0"}));
    // DUMMY makes a 0/1 column for each code except the last, so code 3 gets no NAMECOD3.
    EXPECT_EQ(Column("NAMECOD2"), (Lines{"0", "1", "0", "0"}));
    // EFFECT puts -1 in the dummy column for the last code, so AGE codes 1, 1, 2, 2 give 1, 1, -1,
    // -1 in AG1.
    EXPECT_EQ(Column("AG1"), (Lines{"1", "1", "-1", "-1"}));
    EXPECT_EQ(File().dictionary().Find("NAMECOD3"), -1);
}

TEST_F(DataCommandsTest, RecodeCommandsStopWithTheirMessages) {
    struct Case {
        const char* statement;
        const char* message;
    };
    // Each statement stops before changing anything: AGE keeps its original values and the
    // dictionary keeps five variables. The positions in the first two messages are part of the
    // expected text.
    const Case cases[] = {
        {"RECODE AGE (1 THRU 30=1);", "Invalid character at 4"},
        {"RECODE AGE (1 = );", "Syntax error at 6"},
        {"RECODE NAME (1 = 2);", "Cannot recode string variable"},
        {"RANK NAME;", "Cannot recode string variable"},
        {"NUMRECODE NAME NAMECODE;", "Keyword INTO not found"},
        {"NUMRECODE AGE INTO CODE;", "Recoding string fields only"},
        {"DUMMY ID /PREFIX=\"9\";", "Invalid variable name: 901"},
    };
    for (const Case& each : cases) {
        ui.messages.clear();
        EXPECT_FALSE(Run(OpenSurvey() + each.statement + "\nBEEP;").completed) << each.statement;
        EXPECT_EQ(LastMessage(), each.message);
        EXPECT_EQ(Column("AGE"), (Lines{"25", "31", "47", "52"}));
        EXPECT_EQ(File().dictionary().size(), 5);
    }
}

// Regression: every data line reaches the import, however long the block.
TEST_F(DataCommandsTest, DataMakesANewDataFileFromItsBlock) {
    // The block has a comment line, a header line of field names, and 60 data lines, so every line
    // up to ENDDATA must be read.
    std::string script = "DATA\n* a comment line\nid, score, label\n";
    for (int i = 1; i <= 60; ++i) {
        script += std::to_string(i) + ", " + std::to_string(i % 7) + ".5, \"case " +
                  std::to_string(i) + "\"\n";
    }
    script += "ENDDATA\nDESC ID SCORE;";
    // DATA replaces the open file with TEMP.DBF in the folder, and the DESC that follows runs on
    // it, adding one notebook page.
    ASSERT_TRUE(Run(script).completed) << LastMessage();
    EXPECT_EQ(File().Path(), folder / "TEMP.DBF");
    EXPECT_EQ(File().table().RecordCount(), 60u);
    // Field types come from the values: whole numbers give Integer, values like 3.5 give Float
    // with one decimal, and quoted text gives String.
    EXPECT_EQ(Variable("ID").type, FieldType::kInteger);
    EXPECT_EQ(Variable("SCORE").type, FieldType::kFloat);
    EXPECT_EQ(Variable("SCORE").decimals, 1);
    EXPECT_EQ(Variable("LABEL").type, FieldType::kString);
    EXPECT_EQ(Column("LABEL")[59], "case 60");
    EXPECT_EQ(session.notebook().PageCount(), 1);
}

// Regression: squares beyond the double range stopped DESC with an overflow, and the
// script with it. 1e154 2e154 3e154 have mean 2e154 and standard deviation 1e154.
TEST_F(DataCommandsTest, HugeValuesLeaveTheScriptRunning) {
    // X squared exceeds the range of double, while Y is ordinary. Y's values 1, 2, 4 give mean 7 /
    // 3 = 2.33, and squared deviations 1.78 + 0.11 + 2.78 = 4.67 over n - 1 = 2 give sd sqrt(2.33)
    // = 1.53.
    const std::string script =
        "DATA\nx, y\n1.0e154, 1\n2.0e154, 2\n3.0e154, 4\nENDDATA\nDESC X Y;\nDESC Y;";
    ASSERT_TRUE(Run(script).completed) << LastMessage();
    ASSERT_EQ(session.notebook().PageCount(), 2);
    const Lines& lines = session.notebook().Page(1).content;
    ASSERT_GE(lines.size(), 6U);
    // Page 1 is the first DESC, and its rows for X and Y are compared by their first 32
    // characters.
    EXPECT_EQ(lines[4].substr(0, 32), "X               2E154      1E154");
    EXPECT_EQ(lines[5].substr(0, 32), "Y                2.33       1.53");
}

// Regression: WEIGHT took a text variable; it now says why it refuses.
TEST_F(DataCommandsTest, WeightsNeedANumericVariable) {
    // Both WEIGHT statements run and the run completes; the refusal of a text variable names it
    // upper case and clears the weight.
    EXPECT_TRUE(Run(OpenSurvey() + "WEIGHT SCORE;\nWEIGHT name;").completed);
    EXPECT_EQ(LastMessage(), "NAME is not numeric - Remove all invalid variable types");
    EXPECT_EQ(session.selection().weight_name, "");
}

// Regression: a string value outside Windows-1252 became "?" in the data file in silence;
// the value is refused with the character named, and the record keeps its old value.
TEST_F(DataCommandsTest, StringValuesOutsideTheCodePageAreRefused) {
    // Omega has no Windows-1252 code, so the statement stops and the current record, the first,
    // keeps "Smith".
    EXPECT_FALSE(Run(OpenSurvey() + "LET DB.NAME = \u03a9mega;").completed);
    EXPECT_EQ(LastMessage(),
              "Field NAME: \"\u03a9\" has no Windows-1252 code, the code page of "
              "data files; the value was not stored");
    EXPECT_EQ(Column("NAME")[0], "Smith");
    // A character that does have a Windows-1252 code is stored and reads back unchanged.
    EXPECT_TRUE(Run("RECORD FIRST;\nLET DB.NAME = Caf\u00e9;").completed) << LastMessage();
    EXPECT_EQ(Column("NAME")[0], "Caf\u00e9");
}

// Regression: DATA without ENDDATA imported every line to the end of the script, the
// commands after it included.
TEST_F(DataCommandsTest, DataWithoutEnddataIsRefused) {
    // With no ENDDATA the DATA command stops before anything is imported: the survey stays open
    // and no TEMP.DBF is made.
    EXPECT_FALSE(Run(OpenSurvey() + "DATA\nid, score\n1, 2\nDESC ID;").completed);
    EXPECT_EQ(LastMessage(), "ENDDATA not found");
    EXPECT_EQ(File().Path(), data);
    EXPECT_FALSE(std::filesystem::exists(folder / "TEMP.DBF"));
}

}  // namespace
}  // namespace vorlant::testing
