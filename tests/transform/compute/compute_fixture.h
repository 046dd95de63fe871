/*
 * Shared fixture for the compute tests. SetUp writes the five cases through the raw table API,
 * closes the table and opens it as a DataFile, so each test starts from the same file in its own
 * temporary folder. The DataFile and the compute services both append recorded command lines to
 * `recorded` and talk to the same RecordingUserInterface, so a test can read back messages,
 * questions and recorded lines. Column and Texts read values straight from record bytes in
 * physical record order.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/settings/preferences.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/table_operations.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"
#include "transform/compute/compute_run.h"

namespace vorlant::testing {

// A data file of five cases, opened with the real filter and sort machinery:
//   X (double)   2, empty, 4, 6, 8      Y (double) 10, 20, 30, empty, 50
//   AGE (N 3)   25, 31, 47, 52, 19      I (integer) 1, 2, 3, 4, 5
//   NAME (C 10) "Ann", "Bob", "", "Dee", "Eve"
class ComputeTest : public ::testing::Test {
protected:
    // Tests may call SetUp again after file.Close() to start over from the same data. recorded is
    // cleared last, so each test sees only the lines its own computes record.
    void SetUp() override {
        path = folder / "SURVEY.DBF";
        ASSERT_TRUE(
            CreateTable(path, "X,DOUBLE,8,2;Y,DOUBLE,8,2;AGE,N,3,0;I,INTEGER,4;NAME,C,10").Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        // SYSMIS written through SetDouble gives the empty X of case 2 and the empty Y of case 4.
        const double xs[] = {2, SYSMIS, 4, 6, 8};
        const double ys[] = {10, 20, 30, SYSMIS, 50};
        const double ages[] = {25, 31, 47, 52, 19};
        const char* names[] = {"Ann", "Bob", "", "Dee", "Eve"};
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE((*table)->Append().Ok());
            ASSERT_TRUE((*table)->SetDouble(0, xs[i]).Ok());
            ASSERT_TRUE((*table)->SetDouble(1, ys[i]).Ok());
            ASSERT_TRUE((*table)->SetDouble(2, ages[i]).Ok());
            ASSERT_TRUE((*table)->SetInteger(3, i + 1).Ok());
            ASSERT_TRUE((*table)->SetText(4, names[i]).Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
        ASSERT_TRUE(file.Open(path));
        recorded.clear();
    }

    DataFileServices FileServices() {
        return {ui, [this](std::string_view line) { recorded.emplace_back(line); }, &selection,
                &keeper};
    }

    ComputeServices Services() {
        return {ui, file, context, [this](std::string_view line) { recorded.emplace_back(line); },
                random};
    }

    // Each call builds fresh services over the same file, context and random generator, so results
    // from one compute are seen by the next.
    ComputeResult Compute(const std::string& target, const std::string& formula) {
        ComputeServices services = Services();
        return ComputeNumeric(services, ComputeRequest::Unconditional(target, formula));
    }

    ComputeResult ComputeIf(const std::string& target, const std::string& condition,
                            const std::string& then_text, const std::string& else_text = {}) {
        ComputeServices services = Services();
        return ComputeNumeric(services,
                              ComputeRequest::Conditional(target, condition, then_text, else_text));
    }

    // The values of a variable in record order.
    std::vector<double> Column(const std::string& name) {
        Table& table = file.table();
        int field = table.FieldIndex(name);
        EXPECT_GE(field, 0) << name;
        std::vector<double> values;
        // Records are numbered from 1 and read one by one in physical order. Cases hidden by a
        // filter or moved by a sort still appear at their own position.
        for (std::uint32_t record = 1; record <= table.PhysicalRecordCount(); ++record) {
            values.push_back(FieldDouble(table.Field(field), table.RecordBytes(record)));
        }
        return values;
    }

    std::vector<std::string> Texts(const std::string& name) {
        Table& table = file.table();
        int field = table.FieldIndex(name);
        std::vector<std::string> texts;
        for (std::uint32_t record = 1; record <= table.PhysicalRecordCount(); ++record) {
            texts.push_back(FieldText(table.Field(field), table.RecordBytes(record)));
        }
        return texts;
    }

    // Find's result is used as an index without a check, so the name must exist.
    const VariableInfo& Info(const std::string& name) {
        return file.dictionary().variables[static_cast<std::size_t>(file.dictionary().Find(name))];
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
    // Members are built in declaration order, and FileServices refers to ui, selection, keeper and
    // recorded. This line must therefore stay after those members.
    DataFile file{FileServices()};
    AnalysisContext context;
    RandomGenerator random;
    Preferences preferences;
};

}  // namespace vorlant::testing
