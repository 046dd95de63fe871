#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// A Session that runs procedures as a script would (the procedure table's rows, the run
// frame, the case reading, the notebook and the chart book) on a data file that each
// test's SetUp makes in `folder_` and opens.
class SessionFixture : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;

    // Creates `name` in the folder from a field definition string and rows of cell texts
    // (an empty text leaves the cell empty), and opens it as the data file.
    void OpenNewDataFile(const std::string& name, const std::string& fields,
                         const std::vector<Lines>& rows) {
        const std::filesystem::path path = folder_ / name;
        ASSERT_TRUE(CreateTable(path, fields).Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        for (const Lines& row : rows) {
            ASSERT_TRUE((*table)->Append().Ok());
            for (std::size_t field = 0; field < row.size(); ++field) {
                ASSERT_TRUE((*table)->SetText(static_cast<int>(field), row[field]).Ok());
            }
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    // Runs `dispatcher` on the Y list `y_names` with the options of a script command.
    bool Run(const char* dispatcher, Lines y_names, const char* options) {
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch(dispatcher, &command);
    }

    const Lines& PageLines(int page) { return session_.notebook().Page(page).content; }

    TemporaryFolder folder_;
    RecordingUserInterface ui_;
    Session session_{ui_};
};

}  // namespace vorlant::testing
