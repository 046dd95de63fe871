/*
 * Tests the text-to-integer recode (NumRecode), which gives each distinct text a code in order of
 * first appearance and labels each code with the first spelling seen. NumRecodeTest runs each
 * recode with fresh services from the compute fixture, and SetNames rewrites the name texts before
 * a run. The checks cover the codes and labels, the recorded command, labels surviving a reopen, a
 * target that replaces its source, and refusals that leave the dictionary and the recorded log
 * untouched.
 */
#include "transform/recode/numrecode_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/variable_changes.h"
#include "transform/compute/compute_fixture.h"

namespace vorlant::testing {
namespace {

class NumRecodeTest : public ComputeTest {
protected:
    // first is the code given to the first distinct text; later texts count up from it.
    ComputeResult Run(const std::string& source, const std::string& target, int first = 1) {
        ComputeServices services = Services();
        return NumRecode(services, {source, target, first});
    }
    // Writes names[i] into field 4 of record i + 1. Each record must be positioned, put into edit,
    // set and posted in that order, and any failing step ends the test. Records past names.size()
    // keep the fixture's text.
    void SetNames(const std::vector<std::string>& names) {
        Table& table = file.table();
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(table.GoTo(static_cast<std::uint32_t>(i + 1)).Ok());
            ASSERT_TRUE(table.Edit().Ok());
            ASSERT_TRUE(table.SetText(4, names[i]).Ok());
            ASSERT_TRUE(table.Post().Ok());
        }
    }
};

// E is what an integer field reads back as for a case whose text was empty and so got no code.
constexpr double E = kEmptyInteger;

TEST(FirstAppearanceCodes, CountInOrderOfFirstAppearanceIgnoringCase) {
    std::vector<std::string> forms;
    // Case is ignored: "B" takes b's code. An empty text gets nullopt and uses up no code, so "c"
    // is 3, not 4.
    EXPECT_EQ(FirstAppearanceCodes({"b", "a", "", "B", "A", "c"}, 1, forms),
              (std::vector<std::optional<int>>{1, 2, std::nullopt, 1, 2, 3}));
    // forms keeps the first spelling of each text, in the order the codes were given.
    EXPECT_EQ(forms, (std::vector<std::string>{"b", "a", "c"}));
    forms.clear();
    EXPECT_EQ(FirstAppearanceCodes({"x", "X"}, 0, forms), (std::vector<std::optional<int>>{0, 0}));
}

TEST_F(NumRecodeTest, CodesTextsIntoANewIntegerVariableWithLabels) {
    // Gives b, a, empty, B, a, so only two labels can result.
    SetNames({"b", "a", "", "B", "a"});
    file.dictionary().variables[4].description = "First name";
    ComputeResult result = Run("name", "code");
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    EXPECT_EQ(file.Field(result.target).type, FieldType::kInteger);
    EXPECT_EQ(Column("CODE"), (std::vector<double>{1, 2, E, 1, 2}));
    EXPECT_EQ(Info("CODE").value_labels, (std::vector<std::string>{"1 = 'b'", "2 = 'a'"}));
    EXPECT_EQ(Info("CODE").description, "First name");
    // The command is recorded with upper-case names although lower-case names were passed in.
    EXPECT_EQ(recorded, std::vector<std::string>{"NUMRECODE NAME INTO CODE;"});
    EXPECT_EQ(Texts("NAME"), (std::vector<std::string>{"b", "a", "", "B", "a"}));

    // Saved: a reopened file has the labels.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Info("CODE").value_labels, (std::vector<std::string>{"1 = 'b'", "2 = 'a'"}));

    // From zero, into the existing numeric variable: every case is written.
    ASSERT_EQ(Run("NAME", "CODE", 0).status, ComputeStatus::kDone);
    EXPECT_EQ(Column("CODE"), (std::vector<double>{0, 1, E, 0, 1}));
    EXPECT_EQ(Info("CODE").value_labels, (std::vector<std::string>{"0 = 'b'", "1 = 'a'"}));
}

TEST_F(NumRecodeTest, ATargetNamedAsTheSourceReplacesIt) {
    // The fixture's NAME column codes as 1, 2, E, 3, 4, so its third text is empty.
    ComputeResult result = Run("NAME", "NAME");
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    // No TODELETE is left in the dictionary or the table, and the count stays 5, so the integer
    // variable takes the source's place rather than being added beside it.
    EXPECT_EQ(file.dictionary().Find("TODELETE"), -1);
    EXPECT_EQ(file.table().FieldIndex("TODELETE"), -1);
    ASSERT_GE(file.dictionary().Find("NAME"), 0);
    EXPECT_EQ(file.Field(file.dictionary().Find("NAME")).type, FieldType::kInteger);
    EXPECT_EQ(Column("NAME"), (std::vector<double>{1, 2, E, 3, 4}));
    EXPECT_EQ(Info("NAME").value_labels,
              (std::vector<std::string>{"1 = 'Ann'", "2 = 'Bob'", "3 = 'Dee'", "4 = 'Eve'"}));
    EXPECT_EQ(recorded, std::vector<std::string>{"NUMRECODE NAME INTO NAME;"});
    EXPECT_EQ(file.dictionary().size(), 5);
}

TEST_F(NumRecodeTest, RefusalsChangeNothing) {
    struct Case {
        const char* source;
        const char* target;
        const char* message;
    };
    // A numeric source, a bad target name and an existing string target. A null message stands for
    // the shared string-target text.
    const Case cases[] = {
        {"X", "CODE", "Recoding string fields only"},
        {"NAME", "2CODE", "Invalid variable name: 2CODE"},
        {"NAME", "NAME2", nullptr},
    };
    // Adds the string variable NAME2, so the dictionary holds 6 entries before any refused run.
    ASSERT_EQ(AddVariables(file, {{"NAME2", "C", "5", "0", ""}}, ""), AddResult::kAdded);
    for (const Case& c : cases) {
        ui.messages.clear();
        recorded.clear();
        EXPECT_EQ(Run(c.source, c.target).status, ComputeStatus::kRefused);
        std::string message = c.message ? c.message : "Cannot compute into a string variable";
        EXPECT_EQ(Errors(), std::vector<std::string>{message});
        EXPECT_EQ(file.dictionary().size(), 6);
        EXPECT_TRUE(recorded.empty());
    }
}

}  // namespace
}  // namespace vorlant::testing
