/*
 * Shared fixture for the data-file tests. FakeViewKeeper stands in for the view machinery and
 * records what DataFile asks of it. DataFileTest builds a four-case SURVEY.DBF in a temporary
 * folder and wires a DataFile to a recording user interface, a command-recording callback, a
 * variable selection and the fake keeper. SetUp only creates the table; each test opens `file`
 * itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/datafile/view_keeper.h"
#include "platform/base/missing_values.h"
#include "platform/table/table_operations.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// A keeper that remembers what it was asked, standing in for the filter and sort
// machinery.
class FakeViewKeeper : public ViewKeeper {
public:
    // What ReadStoredIndex hands back; empty means there is no stored index.
    std::optional<StoredIndex> stored;
    std::vector<ViewState> applied;
    // When set, ApplyView fails with "bad expression" and records nothing.
    bool fail = false;
    // Counts the Release calls.
    int released = 0;

    std::optional<StoredIndex> ReadStoredIndex(Table&, const std::filesystem::path&) override {
        return stored;
    }
    // Only views that succeed are appended to applied.
    TableStatus ApplyView(Table&, const ViewState& view, const std::filesystem::path&) override {
        if (fail) return TableStatus::Failure("bad expression");
        applied.push_back(view);
        return {};
    }
    void Release(Table&) override { ++released; }
};

// A data file with four cases of AGE (N 3), SEX (N 1), INCOME (double), NAME (C 20) and
// W (N 6,1), opened through a DataFile whose services are recorded.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "SURVEY.DBF";
        MakeTable(path);
    }

    static void MakeTable(const std::filesystem::path& table_path) {
        // N is numeric with length and decimals, DOUBLE a binary double, and C characters.
        ASSERT_TRUE(
            CreateTable(table_path, "AGE,N,3,0;SEX,N,1,0;INCOME,DOUBLE,8,2;NAME,C,20;W,N,6,1")
                .Ok());
        auto table = Table::Open(table_path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        // The cases get AGE 25 31 47 52, SEX 1 2 1 2, INCOME 1000.5 times the case number, NAME
        // "Case 1" to "Case 4" and W 0, 0.5, 1, 1.5.
        const double ages[] = {25, 31, 47, 52};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE((*table)->Append().Ok());
            ASSERT_TRUE((*table)->SetDouble(0, ages[i]).Ok());
            ASSERT_TRUE((*table)->SetDouble(1, 1 + i % 2).Ok());
            ASSERT_TRUE((*table)->SetDouble(2, 1000.5 * (i + 1)).Ok());
            ASSERT_TRUE((*table)->SetText(3, "Case " + std::to_string(i + 1)).Ok());
            ASSERT_TRUE((*table)->SetDouble(4, 0.5 * i).Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
    }

    DataFileServices Services() {
        // Every command line that DataFile reports is appended to recorded, so tests can compare
        // the command log.
        return {ui, [this](std::string_view line) { recorded.emplace_back(line); }, &selection,
                &keeper};
    }

    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (const FieldInfo& field : file.table().Fields()) names.push_back(field.Name());
        return names;
    }

    TemporaryFolder folder;
    std::filesystem::path path;
    RecordingUserInterface ui;
    FakeViewKeeper keeper;
    VariableSelection selection;
    std::vector<std::string> recorded;
    // Declared last, because members are built in declaration order and Services() hands over ui,
    // recorded, selection and keeper, which must already exist.
    DataFile file{Services()};
};

}  // namespace vorlant::testing
