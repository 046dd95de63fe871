#include "stats/correlation/correlation_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Runs through the Session: the registry's rows, the run frame and the notebook.
// The data (R):
//   A <- 1:8; B <- c(2,1,4,3,6,5,8,9); C <- c(5,3,NA,4,2,1,3,2)
//   K is constant, N reverses A and has values in the first two cases only.
class CorrelationProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "SCORES.DBF";
        ASSERT_TRUE(CreateTable(path, "A,N,3,0;B,N,3,0;C,N,3,0;K,N,3,0;N,N,3,0").Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        const std::vector<std::vector<std::string>> rows = {
            {"1", "2", "5", "3", "8"}, {"2", "1", "3", "3", "7"}, {"3", "4", "", "3", ""},
            {"4", "3", "4", "3", ""},  {"5", "6", "2", "3", ""},  {"6", "5", "1", "3", ""},
            {"7", "8", "3", "3", ""},  {"8", "9", "2", "3", ""},
        };
        for (const std::vector<std::string>& row : rows) {
            ASSERT_TRUE((*table)->Append().Ok());
            for (std::size_t field = 0; field < row.size(); ++field) {
                ASSERT_TRUE((*table)->SetText(static_cast<int>(field), row[field]).Ok());
            }
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    bool Run(const char* dispatcher, Lines y_names, Lines x_names, const char* options) {
        session_.selection().x_names = std::move(x_names);
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch(dispatcher, &command);
    }

    const Lines& LastPage() {
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    static bool Holds(const Lines& lines, const Lines& part) {
        return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(CorrelationProceduresTest, SquarePairwiseWithPValuesAndCounts) {
    // cor.test(A, B): r = .9320546, p = .000745; cor.test(A, C) on the 7 pairs:
    // r = -.6904602, p = .0859; cor.test(B, C): r = -.5385368, p = .2123.
    ASSERT_TRUE(Run("Correlation1Click", {"A", "B", "C"}, {}, "SQUARE PVALUE 2TAIL"));
    const Lines expected = {
        "CORRELATION MATRIX: Pearson",
        "",
        "                    A          B          C",
        "",
        "  A            1.0000      .9321     -.6905   ",
        "              (    8)    (    8)    (    7)",
        "                         P= .001    P= .086",
        "",
        "  B             .9321     1.0000     -.5385   ",
        "              (    8)    (    8)    (    7)",
        "              P= .001               P= .212",
        "",
        "  C            -.6905     -.5385     1.0000   ",
        "              (    7)    (    7)    (    7)",
        "              P= .086    P= .212           ",
        "",
        "(Coefficient / (Case) / Probability 2-tails)",
    };
    EXPECT_EQ(LastPage(), expected);
}

}  // namespace
}  // namespace vorlant
