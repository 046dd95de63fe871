#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// Opens a table exclusively, failing the test with its error text when it cannot.
inline std::unique_ptr<Table> OpenTable(const std::filesystem::path& path,
                                        OpenMode mode = OpenMode::kExclusive) {
    auto table = Table::Open(path, mode);
    EXPECT_TRUE(table.Ok()) << table.ErrorText();
    return table ? std::move(table).Value() : nullptr;
}

// Four people, one field of every kind an expression reads:
//   #  NAME     AGE  INCOME  COUNT  BORN        OK  NOTE         SCORE
//   1  Smith    25   1000.5  3      1990-05-17  T   "memo text"  12.50
//   2  jones    -    -       -      -           -   -            -
//   3  Brown    47   -20     0      2001-12-31  F   -            0.00
//   4  (empty)  31   7       -7     1899-12-30  T   -            -3.25
// "-" is an empty cell: SYSMIS in the double field, the integer mark in the integer
// field, blanks elsewhere.
inline std::unique_ptr<Table> PeopleTable(const TemporaryFolder& folder) {
    std::filesystem::path path = folder / "PEOPLE.DBF";
    EXPECT_TRUE(CreateTable(path,
                            "NAME,C,10;AGE,N,3,0;INCOME,DOUBLE,8,2;COUNT,INTEGER,4;BORN,DATE,8;"
                            "OK,LOGICAL,1;NOTE,MEMO,10;SCORE,N,6,2")
                    .Ok());
    auto table = OpenTable(path);
    struct Row {
        const char* name;
        const char* age;
        const char* income;
        const char* count;
        const char* born;
        const char* ok;
        const char* note;
        const char* score;
    };
    const Row rows[] = {
        {"Smith", "25", "1000.5", "3", "19900517", "T", "memo text", "12.5"},
        {"jones", "", "", "", "", "", "", ""},
        {"Brown", "47", "-20", "0", "20011231", "F", "", "0"},
        {"", "31", "7", "-7", "18991230", "T", "", "-3.25"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(table->Append().Ok());
        const char* values[] = {row.name, row.age, row.income, row.count,
                                row.born, row.ok,  row.note,   row.score};
        for (int field = 0; field < 8; ++field) {
            TableStatus status = table->SetText(field, values[field]);
            EXPECT_TRUE(status.Ok()) << status.ErrorText();
        }
        EXPECT_TRUE(table->Post().Ok());
    }
    return table;
}

}  // namespace vorlant::testing
