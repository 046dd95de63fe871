/*
 * Tests adding variables to the open data file from a lookup file, matching cases on one or more
 * shared key fields. SetUp writes LOOKUP.DBF first and then opens PEOPLE.DBF as the data file.
 * Match() sends a request made of the lookup path, the keys and the fields to keep. Each run
 * returns a MatchReport that counts matched cases, unmatched cases and cases with a missing key,
 * and each refusal must leave the data file unchanged byte for byte. The last test covers the
 * helpers that list candidate keys, build the confirmation question, write the recorded command
 * lines and produce the printed listing.
 */
#include "transform/fileops/match_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transform/fileops/fileops_fixture.h"

namespace vorlant::testing {
namespace {

// The data file: a numeric ID (one empty), a text CODE holding quotes, and AGE.
// The lookup file: ID and CODE again, and TOWN, INCOME and BORN to add; ID 3 twice (the
// first record wins), ID 9 nowhere in the data file.
class MatchTest : public FileOpsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTableRows(folder / "LOOKUP.DBF",
                                   "ID,N,4,0;CODE,C,12;TOWN,C,8;INCOME,B,2;BORN,D",
                                   {{"1", "a", "Oslo", "1200.5", "19800102"},
                                    {"3", "O'Brien", "Rome", "-3.25", "19750630"},
                                    {"3", "x\" OR 1", "Bergen", "7", "19900101"},
                                    {"9", "b", "Paris", "1", "20000101"},
                                    {"2", "x\" OR 1", "Lyon", "40", ""}}));
        // Here ID is an INTEGER field, while the lookup's ID is N,4,0, so the keys match by value
        // across field types. The third case has an empty ID, and ID 4 does not occur in the
        // lookup.
        OpenRows("PEOPLE.DBF", "ID,INTEGER,4;CODE,C,10;AGE,N,3,0",
                 {{"3", "O'Brien", "31"},
                  {"1", "a", "25"},
                  {"", "a", "40"},
                  {"2", "x\" OR 1", "52"},
                  {"4", "a", "19"}});
    }

    std::optional<MatchReport> Match(std::vector<std::string> keys,
                                     std::vector<std::string> keep = {}) {
        // An empty keep list means that every lookup field not already in the data file is added;
        // compare the added list asserted in the quoted-keys test.
        return MatchVariables(file, {folder / "LOOKUP.DBF", std::move(keys), std::move(keep)});
    }

    std::vector<std::string> Column(const std::string& name) {
        std::vector<std::string> texts;
        // FieldIndex returns a negative number for an unknown name, and in that case the column is
        // returned empty.
        int field = file.table().FieldIndex(name);
        EXPECT_GE(field, 0) << name;
        if (field < 0) return texts;
        for (const std::vector<std::string>& row : OpenRows()) {
            texts.push_back(row[static_cast<std::size_t>(field)]);
        }
        return texts;
    }
};

TEST_F(MatchTest, NumericKeyAddsTheFirstMatchingRecordsValues) {
    // Of the five cases, IDs 3, 1 and 2 match, ID 4 does not, and the empty ID counts as a missing
    // key. ID 3 takes Rome from the first of its two lookup records, not Bergen.
    std::optional<MatchReport> report = Match({"ID"}, {"TOWN", "INCOME"});
    ASSERT_TRUE(report) << ::testing::PrintToString(Errors());
    EXPECT_EQ(report->added, (std::vector<std::string>{"TOWN", "INCOME"}));
    EXPECT_EQ(report->matched, 3U);
    EXPECT_EQ(report->unmatched, 1U);
    EXPECT_EQ(report->missing_key, 1U);
    EXPECT_EQ(Column("TOWN"), (std::vector<std::string>{"Rome", "Oslo", "", "Lyon", ""}));
    int income = file.table().FieldIndex("INCOME");
    ASSERT_GE(income, 0);
    // The INCOME field in the lookup is of type B, and the added field keeps its double kind.
    EXPECT_EQ(file.Field(income).Kind(), FieldKind::kDouble);
    // Record 1 has ID 3, so it receives -3.25 from the first lookup record with that ID.
    EXPECT_EQ(FieldDouble(file.Field(income), file.table().RecordBytes(1)), -3.25);
    EXPECT_EQ(FieldDouble(file.Field(income), file.table().RecordBytes(2)), 1200.5);
    // The dictionary knows the new variables, and they survive reopening.
    EXPECT_GE(file.dictionary().Find("TOWN"), 0);
    // After reopening, the dictionary holds 5 variables: ID, CODE and AGE, plus the added TOWN and
    // INCOME.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.dictionary().size(), 5);
}

// Text keys holding quotes are compared as values: nothing of them reaches a condition.
TEST_F(MatchTest, TextKeysWithQuotesAreComparedAsValues) {
    // Both keys must agree. Record 4 (x" OR 1, ID 2) matches the lookup's last record, Lyon, and
    // not the third, which has the same CODE but ID 3.
    std::optional<MatchReport> report = Match({"CODE", "ID"});
    ASSERT_TRUE(report) << ::testing::PrintToString(Errors());
    EXPECT_EQ(report->added, (std::vector<std::string>{"TOWN", "INCOME", "BORN"}));
    EXPECT_EQ(report->matched, 3U);
    EXPECT_EQ(report->missing_key, 1U);
    EXPECT_EQ(Column("TOWN"), (std::vector<std::string>{"Rome", "Oslo", "", "Lyon", ""}));
    std::optional<MatchReport> by_code =
        MatchVariables(file, {folder / "LOOKUP.DBF", {"CODE"}, {}});  // nothing left to add
    // The first call added TOWN, INCOME and BORN, so a second match finds nothing new to add and
    // is refused.
    EXPECT_FALSE(by_code);
}

// A date key matches on the day; a case without a match keeps empty values.
TEST_F(MatchTest, DateKeysMatchOnTheDay) {
    // Opening a new data file replaces PEOPLE.DBF. Here 19800103 has no lookup record with that
    // date, and the empty date counts as a missing key.
    OpenRows("BIRTHS.DBF", "BORN,D;AGE,N,3,0",
             {{"19750630", "51"}, {"19800102", "46"}, {"19800103", "46"}, {"", "1"}});
    std::optional<MatchReport> report = Match({"BORN"}, {"TOWN"});
    ASSERT_TRUE(report) << ::testing::PrintToString(Errors());
    EXPECT_EQ(report->matched, 2U);
    EXPECT_EQ(report->unmatched, 1U);
    EXPECT_EQ(report->missing_key, 1U);
    EXPECT_EQ(Column("TOWN"), (std::vector<std::string>{"Rome", "Oslo", "", ""}));
}

TEST_F(MatchTest, RefusalsChangeNothing) {
    // OTHER.DBF shares no field name with the data file, which gives the "no identical names"
    // refusal below.
    ASSERT_TRUE(WriteTableRows(folder / "OTHER.DBF", "NAME,C,5", {{"a"}}));
    struct Case {
        MatchRequest request;
        std::string message;
    };
    // The cases cover a missing file, the data file itself, no shared field, an empty key list, a
    // key absent from the lookup, and an unknown field in the keep list.
    const std::vector<Case> cases = {
        {{folder / "NONE.DBF", {"ID"}, {}},
         "Unable to locate file " + (folder / "NONE.DBF").string()},
        {{path, {"ID"}, {}}, "Identical file name"},
        {{folder / "OTHER.DBF", {"ID"}, {}}, "No variable with identical names"},
        {{folder / "LOOKUP.DBF", {}, {}}, "No variable with identical names"},
        {{folder / "LOOKUP.DBF", {"AGE"}, {}}, "Variable AGE not found"},
        {{folder / "LOOKUP.DBF", {"ID"}, {"NOSUCH"}}, "Variable(s) definition missing"},
    };
    std::string before = Bytes(path);
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(MatchVariables(file, c.request)) << c.message;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
    }
    // Every refusal leaves the data file byte for byte as it was, with its three fields.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(file.table().FieldCount(), 3);
}

// At most 2000 variables after the addition, like every other reader and writer.
TEST_F(MatchTest, AtMostTwoThousandVariables) {
    std::string definitions = "ID,N,4,0";
    // The data file has ID plus V1 to V1998, which makes 1999 fields. Adding two would give 2001,
    // so that is refused; adding one gives exactly 2000, which is accepted.
    for (int i = 1; i < 1999; ++i) definitions += ";V" + std::to_string(i) + ",C,1";
    OpenRows("WIDE.DBF", definitions, {{"1"}});
    EXPECT_FALSE(Match({"ID"}, {"TOWN", "INCOME"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Too many variables"});
    EXPECT_EQ(file.table().FieldCount(), 1999);
    ui.messages.clear();
    EXPECT_TRUE(Match({"ID"}, {"TOWN"})) << ::testing::PrintToString(Errors());
    EXPECT_EQ(file.table().FieldCount(), 2000);
}

TEST_F(MatchTest, CandidatesQuestionRecordedLinesAndListing) {
    std::optional<MatchCandidates> candidates = FindMatchCandidates(file, folder / "lookup.dbf");
    ASSERT_TRUE(candidates);
    // Keys are the fields that both files share, in lookup order, so AGE is not among them.
    // Addable fields are the lookup fields the data file lacks.
    EXPECT_EQ(candidates->keys, (std::vector<std::string>{"ID", "CODE"}));
    EXPECT_EQ(candidates->addable, (std::vector<std::string>{"TOWN", "INCOME", "BORN"}));
    EXPECT_EQ(MatchQuestion(3), "Are you sure you want to create 3 new variables?");

    // With no keep list, the whole command is one line ending in a semicolon.
    MatchRequest all{"LOOKUP.DBF", {"ID", "CODE"}, {}};
    EXPECT_EQ(MatchCommandLines(all),
              std::vector<std::string>{"MATCH FILE=\"LOOKUP.DBF\" KEY=\"ID CODE\";"});
    // Eight kept names wrap: seven go on the /KEEP line, and the eighth continues on its own line
    // with a leading space and the closing semicolon.
    MatchRequest some{"LOOKUP.DBF", {"ID"}, std::vector<std::string>(8, "VARIABLE_X")};
    EXPECT_EQ(MatchCommandLines(some),
              (std::vector<std::string>{"MATCH FILE=\"LOOKUP.DBF\" KEY=\"ID\"",
                                        "/KEEP VARIABLE_X VARIABLE_X VARIABLE_X VARIABLE_X "
                                        "VARIABLE_X VARIABLE_X VARIABLE_X",
                                        " VARIABLE_X;"}));
    MatchReport report{{"TOWN"}, 3, 1, 1};
    // The Variables line comes from the report's added names (TOWN), not from the request, whose
    // keep list is empty.
    EXPECT_EQ(
        MatchListing(all, report),
        (std::vector<std::string>{
            "Appending variables", "", " File:      LOOKUP.DBF", " Key:       ID CODE",
            " Variables: TOWN", "", " Cases matched                       3",
            " Cases without a match               1", " Cases with a missing key            1"}));
}

}  // namespace
}  // namespace vorlant::testing
