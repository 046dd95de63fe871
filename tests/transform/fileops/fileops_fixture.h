#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/dictionary/variable_selection.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// A folder of small data files and the open data file with the real filter and sort
// machinery.
class FileOpsTest : public ::testing::Test {
protected:
    // Writes `name` and opens it as the data file.
    void OpenRows(const std::string& name, std::string_view definitions,
                  const std::vector<std::vector<std::string>>& rows) {
        path = folder / name;
        ASSERT_TRUE(WriteTableRows(path, definitions, rows));
        ASSERT_TRUE(file.Open(path));
    }

    // The text of every field of every live record of the table at `table_path`, in
    // file order, as one row of texts per record.
    static std::vector<std::vector<std::string>> Rows(const std::filesystem::path& table_path) {
        auto table = Table::Open(table_path, OpenMode::kReadOnly);
        EXPECT_TRUE(table.Ok()) << table.ErrorText();
        std::vector<std::vector<std::string>> rows;
        if (!table) return rows;
        for (std::uint32_t record : (*table)->VisibleRecords()) {
            std::vector<std::string> row;
            for (const FieldInfo& field : (*table)->Fields()) {
                row.push_back(FieldText(field, (*table)->RecordBytes(record)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::vector<std::string>> OpenRows() const {
        std::vector<std::vector<std::string>> rows;
        const Table& table = file.table();
        for (std::uint32_t record : table.VisibleRecords()) {
            std::vector<std::string> row;
            for (const FieldInfo& field : table.Fields()) {
                row.push_back(FieldText(field, table.RecordBytes(record)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::string Bytes(const std::filesystem::path& file_path) {
        std::ifstream in(file_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& message : ui.messages) texts.push_back(message.text);
        return texts;
    }

    TemporaryFolder folder;
    std::filesystem::path path;
    RecordingUserInterface ui;
    IndexViewKeeper keeper;
    VariableSelection selection;
    std::vector<std::string> recorded;
    DataFile file{DataFileServices{
        ui, [this](std::string_view line) { recorded.emplace_back(line); }, &selection, &keeper}};
};

}  // namespace vorlant::testing
