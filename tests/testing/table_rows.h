/*
 * Builds a table file for a test in one call and reports the first failure as a gtest assertion
 * result carrying the table's error text. The table is created from the definitions, opened
 * exclusively, and filled one record per row by Append, SetText for each field and Post, then
 * closed. Any step that fails returns at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace vorlant::testing {

// Creates the table `path` with `definitions` ("AGE,N,3,0;NAME,C,10") and appends one
// record per row, each field given as the text a user would type.
inline ::testing::AssertionResult WriteTableRows(
    const std::filesystem::path& path, std::string_view definitions,
    const std::vector<std::vector<std::string>>& rows) {
    if (TableStatus created = CreateTable(path, definitions); !created) {
        return ::testing::AssertionFailure() << created.ErrorText();
    }
    auto table = Table::Open(path, OpenMode::kExclusive);
    if (!table) return ::testing::AssertionFailure() << table.ErrorText();
    for (const std::vector<std::string>& row : rows) {
        TableStatus status = (*table)->Append();
        // Fields are filled by position from the left. A shorter row leaves its last fields unset,
        // and a failed Append skips this loop so the check below reports it.
        for (std::size_t field = 0; status && field < row.size(); ++field) {
            status = (*table)->SetText(static_cast<int>(field), row[field]);
            if (!status)
                return ::testing::AssertionFailure() << row[field] << ": " << status.ErrorText();
        }
        if (status) status = (*table)->Post();
        if (!status) return ::testing::AssertionFailure() << status.ErrorText();
    }
    if (TableStatus closed = (*table)->Close(); !closed) {
        return ::testing::AssertionFailure() << closed.ErrorText();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vorlant::testing
