#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_script_screen.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// A session over a small survey, with a script screen that answers from queues. Scripts
// run through the session as the editor runs them.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data = folder / "SURVEY.DBF";
        const std::vector<std::vector<std::string>> rows = {
            {"1", "25", "Smith", "1200.5", "3"},
            {"2", "31", "Jones", "980", "12"},
            {"3", "47", "smith", "", "7"},
            {"4", "52", "Brown", "2100", "1"},
        };
        ASSERT_TRUE(testing::WriteTableRows(
            data, "ID,INTEGER,4;AGE,N,3,0;NAME,C,12;INCOME,DOUBLE,10,2;SCORE,SMALLINT,2", rows));
        session.SetScriptScreen(&screen);
    }

    // Runs `text` as the editor's script; `ui.messages` holds what it said.
    RunResult Run(const std::string& text, const RunRequest& request = {}) {
        session.script() = ScriptDocument::FromText(text);
        ScriptServices services = session.ScriptServicesFor();
        services.working_folder = folder.path();
        return RunScript(services, session.script(), request);
    }

    // "OPEN" of the survey, for scripts to start with.
    std::string OpenSurvey() const { return "OPEN \"" + data.string() + "\";\n"; }

    std::string LastMessage() const {
        return ui.messages.empty() ? std::string() : ui.messages.back().text;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const RecordingUserInterface::Message& message : ui.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }
    // The value of a script variable after a run cannot be seen; scripts show them in a
    // QBOX, whose lines are kept here.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const ScriptMessageBox& box : screen.boxes) {
            for (const std::string& line : box.lines) texts.push_back(line);
        }
        return texts;
    }

    TemporaryFolder folder;
    std::filesystem::path data;
    RecordingUserInterface ui;
    RecordingScriptScreen screen;
    Session session{ui};
};

}  // namespace vorlant::testing
