#include <string>
#include <vector>

#include "script_fixture.h"

namespace vorlant::testing {
namespace {

using Lines = std::vector<std::string>;

using OutputCommandsTest = ScriptFixture;

// Each document saved to a folder that does not exist names the folder as the culprit
// ("Path not found", the catalogue's text for that result), then the place of the
// failure, and stops the script; a folder that exists takes the file.
TEST_F(OutputCommandsTest, SaveToAMissingFolderSaysPathNotFound) {
    struct Case {
        std::string document;
        std::string detail;  // the chart book reports its own write detail
    };
    const Case cases[] = {{"NOTEBOOK", "0"}, {"CHART", "2"}, {"SCRIPT", "0"}};
    for (const Case& c : cases) {
        ui.messages.clear();
        std::string missing = (folder / "no such folder" / "saved").string();
        RunResult run = Run("SAVE " + c.document + " FILE=\"" + missing + "\";\nBEEP;");
        EXPECT_FALSE(run.completed) << c.document;
        EXPECT_EQ(MessageTexts(), (Lines{"Path not found", c.detail})) << c.document;

        ui.messages.clear();
        std::string present = (folder / ("saved-" + c.document)).string();
        EXPECT_TRUE(Run("SAVE " + c.document + " FILE=\"" + present + "\";").completed)
            << c.document;
        EXPECT_EQ(MessageTexts(), Lines{}) << c.document;
    }
}

}  // namespace
}  // namespace vorlant::testing
