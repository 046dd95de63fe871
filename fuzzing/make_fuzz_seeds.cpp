// Writes the seed corpus of every fuzz target, one folder per target under the folder
// given, with the program's own writers, so seeds always match what the program saves.
// Grammars without a writer (expressions, formulas, options, delimited text) get a few
// typical texts.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/dictionary/label_set_files.h"
#include "core/dictionary/structure_file.h"
#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "fuzz_support.h"
#include "output/charts/chart_file.h"
#include "output/notebook/notebook.h"
#include "output/notebook/notebook_file.h"
#include "platform/rtf/rtf_codec.h"
#include "platform/table/table_operations.h"
#include "platform/xbase/index_file.h"
#include "script/document/script_document.h"
#include "script/document/script_file.h"

namespace vorlant::fuzzing {
namespace {

namespace fs = std::filesystem;

// An unopened file yields an empty string, since the stream iterators meet end at once.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creating the parent folders first lets each target's subfolder come into being with its first
// seed; truncation makes a rerun replace a seed of the same name.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Moves a file one of our writers made in the private folder into the corpus.
void Keep(const fs::path& made, const fs::path& seed) {
    // The bytes are copied, so the made file stays in the private folder, where a later writer may
    // overwrite it under the same name, as happens with SEED.IDX.
    WriteBytes(seed, ReadBytes(made));
}

// Seeds are named seed1, seed2 and so on, in the order given.
void WriteTexts(const fs::path& folder, const std::vector<std::string_view>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        WriteBytes(folder / ("seed" + std::to_string(i + 1)), texts[i]);
    }
}

// A failed writer ends the run with exit status 1, unlike the usage error's 2.
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "make_fuzz_seeds: could not write the %s seed\n", what);
        std::exit(1);
    }
}

// The memo_table seed joins the sample table's .DBF and its .FPT with kPartSeparator, the layout
// the table target splits with SplitParts. The plain table has no memo field.
void TableSeeds(const fs::path& out) {
    Table& sample = SampleTable();
    const fs::path dbf = sample.Path();
    fs::path fpt = dbf;
    fpt.replace_extension(".FPT");
    WriteBytes(out / "memo_table", ReadBytes(dbf) + std::string(kPartSeparator) + ReadBytes(fpt));
    const fs::path plain = PrivateFolder() / "PLAIN.DBF";
    Require(CreateTable(plain, "ID,INTEGER,2;X,N,5,1;CODE,C,3").Ok(), "table");
    {
        auto table = Table::Open(plain, OpenMode::kExclusive);
        Require(table.Ok(), "table");
        for (int i = 0; i < 2; ++i) {
            // Record 1 gets ID 1, X 0 and CODE "abc"; record 2 gets ID 2, X 2.5 and an empty CODE.
            // The && chain stops at the first failing call, so Require sees one result per record.
            Require((*table)->Append().Ok() && (*table)->SetInteger(0, i + 1).Ok() &&
                        (*table)->SetDouble(1, 2.5 * i).Ok() &&
                        (*table)->SetText(2, i == 0 ? "abc" : "").Ok() && (*table)->Post().Ok(),
                    "table");
        }
        Require((*table)->Close().Ok(), "table");
    }
    Keep(plain, out / "plain_table");
}

// Starts from the sample table's fields and adds descriptions, missing values, a formula, value
// labels, a label link, access rights and two sets, so each dictionary writer has something to
// save.
Dictionary SampleDictionary() {
    Dictionary dictionary = SampleTableDictionary();
    VariableInfo& age = dictionary.variables[0];
    age.description = "Age in years";
    age.long_description = "Asked at the door\r\nin whole years";
    age.missing1 = "999";
    age.missing2 = "0";
    age.missing2_mode = false;
    age.formula = "YEAR(DATE()) - YEAR(BORN)";
    VariableInfo& sex = dictionary.variables[1];
    sex.value_labels = {"1 = 'male'", "2 = 'female'"};
    dictionary.variables[6].label_link = 1;
    dictionary.variables[3].value_labels = {"\"Anna\" = 'first'"};
    dictionary.security.rights = AccessRights::FromFlags("1011011");
    dictionary.sets.push_back({"PEOPLE", {"AGE", "SEX", "NAME"}});
    dictionary.sets.push_back({"Money and time", {"INCOME", "BORN"}});
    return dictionary;
}

// SEED.IDX is written twice, once with a name and two expressions and once from an empty
// initialiser; each version is copied before the next one overwrites it.
void DictionarySeeds(const fs::path& out) {
    const Dictionary dictionary = SampleDictionary();
    const fs::path folder = PrivateFolder();
    Require(SaveStructure2(folder / "SEED.STR", dictionary).Ok(), "structure");
    Keep(folder / "SEED.STR", out / "structure_file" / "sample");
    Require(SaveValueLabels(folder / "SEED.VLB", dictionary).Ok(), "value label");
    Keep(folder / "SEED.VLB", out / "value_labels" / "sample");
    Require(SaveVariableSets(folder / "SEED.SET", dictionary.sets).Ok(), "set");
    Keep(folder / "SEED.SET", out / "variable_sets" / "sample");
    Require(WriteIndexFile(folder / "SEED.IDX", {"MAIN", "UPPER(NAME)", "AGE > 30", true}).Ok(),
            "index");
    Keep(folder / "SEED.IDX", out / "index_file" / "filter_and_sort");
    Require(WriteIndexFile(folder / "SEED.IDX", {}).Ok(), "index");
    Keep(folder / "SEED.IDX", out / "index_file" / "record_order");
}

// The second page's text holds Ω and a tab, covering text outside Windows-1252; a return of 0 from
// SaveNotebookFile means success.
void NotebookSeeds(const fs::path& out) {
    Notebook book;
    book.AddNewPage(
        {"FREQUENCY", {"  Value  Count", "      1      3", "      2      5"}, "SURVEY", 45000.5});
    book.AddNewPage({"LIST", {"Ωmega is not Windows-1252\tso this page is RTF"}, "SURVEY", 45001});
    const fs::path path = PrivateFolder() / "SEED.VNB";
    Require(SaveNotebookFile(book, path) == 0, "notebook");
    Keep(path, out / "notebook_file" / "two_pages");
}

// The first row sets the width, so rows must not be empty; cells are set with 1-based row and
// column numbers. Example: {{3},{5}} gives a 2 by 1 matrix with (1,1)=3 and (2,1)=5.
CaseMatrix Rows(const std::vector<std::vector<double>>& rows) {
    CaseMatrix matrix(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            matrix.Set(static_cast<int>(r + 1), static_cast<int>(c + 1), rows[r][c]);
        }
    }
    return matrix;
}

// Three pages of different chart types: bars with one count per category, a scatter with both axes
// set and two columns, and a box plot with a second matrix of two values.
void ChartSeeds(const fs::path& out) {
    std::vector<ChartPage> pages(3);
    pages[0].record.set_type(ChartType::kBars);
    pages[0].titles = {"Frequency", "SEX", "Count", "male", "female"};
    pages[0].data1 = Rows({{3}, {5}});
    pages[1].record.set_type(ChartType::kScatter);
    pages[1].record.SetHorizontalAxis(0, 100, 10);
    pages[1].record.SetVerticalAxis(0, 5000, 500);
    pages[1].titles = {"Scatter", "AGE", "INCOME"};
    pages[1].data1 = Rows({{25, 1000}, {31, 2000.5}, {47, 4000}});
    pages[2].record.set_type(ChartType::kBoxPlot);
    pages[2].titles = {"Box plot", "AGE"};
    pages[2].data1 = Rows({{20, 25, 31, 40, 52}});
    pages[2].data2 = Rows({{60}, {70}});
    const fs::path path = PrivateFolder() / "SEED.CHX";
    Require(WriteChartFile(path, pages).status == ChartFileStatus::kOk, "chart");
    Keep(path, out / "chart_file" / "three_pages");
}

// Both saves use the same password. The plain script holds a label and a GOTO; the second document
// is marked encrypted before it is saved as .SCZ, which gives the archive seed.
void ScriptSeeds(const fs::path& out) {
    const std::string password(kDefaultScriptPassword);
    ScriptDocument plain = ScriptDocument::FromText(
        "OPEN \"SURVEY.DBF\";\nFREQUENCY AGE SEX / BARCHART;\nIF $X > 3 THEN GOTO END\n"
        "COMPUTE Y = AGE * 2;\n:END\n");
    Require(SaveScriptFile(plain, PrivateFolder() / "SEED.SCR", password).Ok(), "script");
    Keep(PrivateFolder() / "SEED.SCR", out / "script_file" / "plain");
    ScriptDocument archived = ScriptDocument::FromText("BOX \"Hello\";\nDESC ALL;\n");
    archived.SetEncrypted(true);
    Require(SaveScriptFile(archived, PrivateFolder() / "SEED.SCZ", password).Ok(), "archive");
    Keep(PrivateFolder() / "SEED.SCZ", out / "script_file" / "archive");
}

// Every write goes to SEED.INI through one store and must return 0, so the one copied seed holds
// preferences, a form place, a file history, a font and a colour.
void SettingsSeeds(const fs::path& out) {
    TIniMem store(PrivateFolder().string(), "SEED.INI");
    Preferences preferences;
    Require(preferences.Save(store) == 0, "settings");
    Require(store.WriteFormPlace("TDataForm", {}) == 0, "settings");
    Require(store.WriteFileHistory("DATA FILES", {"/home/a/SURVEY.DBF", "/home/a/Ωmega.DBF"}) == 0,
            "settings");
    Require(store.WriteFont("PREFERENCES", "Font", Font{}) == 0, "settings");
    Require(store.WriteColour("PREFERENCES", "Color", kColourDefault) == 0, "settings");
    Keep(PrivateFolder() / "SEED.INI", out / "ini_file" / "preferences");
}

// The runs cover bold with colour, italic, underline, strikeout and highlight, plus tab, newline
// and form feed characters; the RTF text goes straight to the corpus, with no file in the private
// folder.
void RtfSeeds(const fs::path& out) {
    RichDocument document;
    document.Append("Plain text, ");
    CharacterStyle bold;
    bold.bold = true;
    bold.colour = RgbColour{200, 0, 0};
    document.Append("bold red", bold);
    CharacterStyle marked;
    marked.italic = marked.underline = marked.strikeout = true;
    marked.highlight = kHighlightYellow;
    document.Append("\tmarked — Ω\nsecond line\fnext page", marked);
    WriteBytes(out / "rtf" / "styled", WriteRtf(document));
}

}  // namespace
}  // namespace vorlant::fuzzing

int main(int argc, char** argv) {
    using namespace vorlant::fuzzing;
    // Exactly one argument, the corpus folder, is required; anything else prints the usage line
    // and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Only the table seeds get a shared table/ folder; the other writers name their own subfolders
    // under out.
    TableSeeds(out / "table");
    DictionarySeeds(out);
    NotebookSeeds(out);
    ChartSeeds(out);
    ScriptSeeds(out);
    SettingsSeeds(out);
    RtfSeeds(out);
    // Fixed texts for grammars that have no writer; each list becomes seed1, seed2 and so on in
    // its folder.
    WriteTexts(out / "delimited_text",
               {"ID NAME AGE BORN\n1 \"Anna B\" 25 1999-04-01\n2 Bert 31.5 \n* note\n",
                "A\tB\tC\r\n1\t\t3\r\n,x,\"y, z\"\r\n"});
    // The expressions name fields of the sample table, such as AGE, NAME, BORN, NOTE and SEEN.
    WriteTexts(out / "xbase_expression",
               {"AGE > 30 .AND. SEX = 1", "UPPER(NAME) + STR(AGE, 3)", "DTOS(BORN)",
                "IIF(OK, INCOME * 2, -1)", "SUBSTR(NAME, 2, 3) $ \"nna\" .OR. EMPTY(NOTE)",
                "YEAR(SEEN) - YEAR(BORN) >= 18 .AND. .NOT. DELETED()", "DESCEND(COUNT) + RECNO()"});
    // The formulas use the columns the formula target declares: AGE, SEX, INCOME and BORN.
    WriteTexts(out / "formula",
               {"AGE * 2 + LN(INCOME)", "VMEAN(AGE) - ZSCORE(INCOME)", "(SEX = 1) * 10 ^ 2",
                "SQRT(ABS(AGE - LAG(AGE))) / 0", "IIF(BORN > 30000, 1, 2)", "RND(AGE) MOD 7"});
    // These texts carry the words the option parser target looks for, such as LINES, LEVEL, SCALE,
    // TITLE, LABEL, ECHO and BEGIN ... END.
    WriteTexts(
        out / "option_parser",
        {"AGE SEX BY INCOME / TEXT LINES=60 LEVEL(0.01)", "Q1..Q3 WITH AGE / SCALE(0,100)",
         "ALL / TITLE(\"A (b)\") LABEL(\"x\",\"y\") ECHO ON;",
         "AGE TO Q2 / BEGIN\nfree text\nEND DESCENDING", "/ 1 = 2, 3 - 5 = 9, ELSE = SYSMIS"});
    return 0;
}
