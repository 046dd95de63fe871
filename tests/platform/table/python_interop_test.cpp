// Interoperability with an independent reader and writer: Debian's python3-dbf.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/missing_values.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::OpenOrFail;
using testing::ReadFileBytes;
using testing::TemporaryFolder;
using testing::WriteFileBytes;

// The interpreter path is fixed; where it or the dbf module is missing, the tests skip instead of
// failing.
constexpr const char* kPython = "/usr/bin/python3";

bool PythonDbfAvailable() {
    std::string command = std::string(kPython) + " -c 'import dbf' >/dev/null 2>&1";
    // std::system returns 0 only when the import command exits with status 0; its output is
    // discarded.
    return std::system(command.c_str()) == 0;
}

// Runs a Python script with the table's path as its argument; returns its output.
std::string RunPython(const TemporaryFolder& folder, std::string_view script,
                      const std::filesystem::path& table) {
    // The script and its output live in the test's temporary folder and are overwritten on each
    // call.
    WriteFileBytes(folder / "script.py", script);
    std::filesystem::path output = folder / "output.txt";
    // stderr goes to the same file, so a Python traceback appears in the failure message below.
    std::string command = std::string(kPython) + " " + (folder / "script.py").string() + " " +
                          table.string() + " > " + output.string() + " 2>&1";
    int status = std::system(command.c_str());
    std::string text = ReadFileBytes(output);
    // A nonzero status fails the test but still returns the text, so callers can compare or print
    // it.
    EXPECT_EQ(status, 0) << text;
    return text;
}

// Prints every record, deleted ones marked, one value per line (python3-dbf gives the
// field names in lower case and an empty memo as an empty text).
constexpr std::string_view kDumpScript = R"(
import sys, dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_ONLY)
print(table.codepage.name if hasattr(table.codepage, 'name') else table.codepage)
for record in table:
    print('record', 'deleted' if dbf.is_deleted(record) else 'live')
    for name in table.field_names:
        value = record[name]
        if isinstance(value, str):
            value = value.rstrip()
        print(' ', name, repr(value))
table.close()
)";

TEST(PythonInteropTest, TablesWrittenHereReadTheSameInPythonDbf) {
    if (!PythonDbfAvailable()) GTEST_SKIP() << "python3-dbf is not installed";
    TemporaryFolder folder;
    std::filesystem::path path = folder / "OURS.DBF";
    {
        // One field of each kind, among them a memo and a binary field, so a single file carries
        // every encoding this test compares.
        auto table = testing::CreateAndOpen(
            path,
            "NAME,CHAR,10;PRICE,N,8,2;RATE,DOUBLE,10,3;COUNT,INTEGER,4;SMALL,INTEGER,2;"
            "OK,LOGICAL,1;BORN,DATE,8;AT,T,8;NOTE,MEMO,10;DOC,BINARY,10");
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetText(0, "Zo\u00eb").Ok());
        ASSERT_TRUE(table->SetDouble(1, 12.5).Ok());
        ASSERT_TRUE(table->SetDouble(2, 0.1).Ok());
        ASSERT_TRUE(table->SetInteger(3, -7).Ok());
        ASSERT_TRUE(table->SetInteger(4, 42).Ok());
        ASSERT_TRUE(table->SetBoolean(5, true).Ok());
        ASSERT_TRUE(table->SetText(6, "2001-02-03").Ok());
        ASSERT_TRUE(table->SetText(7, "2001-02-03 04:05:06").Ok());
        // The memo holds a non-ASCII letter and CR LF, which python3-dbf must give back unchanged.
        ASSERT_TRUE(table->SetText(8, "memo \u00fc\r\nline 2").Ok());
        // The value starts with a zero byte, so the string is built with an explicit length of 5;
        // a plain C string would end at that zero.
        ASSERT_TRUE(table->SetBytes(9, std::string("\x00\x01rtf", 5)).Ok());
        ASSERT_TRUE(table->Post().Ok());
        // Record 2 is posted with no value set, to show how each empty field reads in python3-dbf.
        ASSERT_TRUE(table->Append().Ok());  // every field empty
        ASSERT_TRUE(table->Post().Ok());
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetText(0, "gone").Ok());
        ASSERT_TRUE(table->Post().Ok());
        // Delete acts on the record just posted, so record 3 is stored with its deletion flag set.
        ASSERT_TRUE(table->Delete().Ok());
    }
    // Expected: the values stored above as python3-dbf represents them; the empty
    // double is SYSMIS and the empty integer the integer mark.
    EXPECT_EQ(RunPython(folder, kDumpScript, path),
              "cp1252\n"
              "record live\n"
              "  name 'Zo\u00eb'\n  price 12.5\n  rate 0.1\n  count -7\n  small 42\n  ok True\n"
              "  born datetime.date(2001, 2, 3)\n"
              "  at datetime.datetime(2001, 2, 3, 4, 5, 6)\n"
              "  note 'memo \u00fc\\r\\nline 2'\n  doc b'\\x00\\x01rtf'\n"
              "record live\n"
              "  name ''\n  price None\n  rate -1.66e+308\n  count -214748364\n  small None\n"
              "  ok None\n  born None\n  at None\n  note ''\n  doc ''\n"
              "record deleted\n"
              "  name 'gone'\n  price None\n  rate -1.66e+308\n  count -214748364\n  small None\n"
              "  ok None\n  born None\n  at None\n  note ''\n  doc ''\n");
}

TEST(PythonInteropTest, TablesWrittenByPythonDbfReadTheSameHere) {
    if (!PythonDbfAvailable()) GTEST_SKIP() << "python3-dbf is not installed";
    TemporaryFolder folder;
    std::filesystem::path path = folder / "theirs.dbf";
    // The script creates a table with the same kinds of fields, appends three records and marks
    // the third deleted.
    RunPython(folder, R"(
import sys, datetime, dbf
table = dbf.Table(sys.argv[1], 'NAME C(10); PRICE N(8,2); RATE B; COUNT I; OK L; BORN D; '
                  'AT T; NOTE M; DOC M binary', dbf_type='vfp', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append(('Zo\u00eb', 12.5, 0.1, -7, True, datetime.date(2001, 2, 3),
              datetime.datetime(2001, 2, 3, 4, 5, 6), 'memo \u00fc\r\nline 2', b'\x00\x01rtf'))
table.append(('blank', None, 2.0, 0, False, None, None, '', b''))
table.append(('gone', 1, 3.0, 1, None, None, None, 'x', b'y'))
dbf.delete(table[2])
table.close()
)",
              path);
    auto table = OpenOrFail(path, OpenMode::kReadOnly);
    ASSERT_NE(table, nullptr);
    // RecordCount leaves out the deleted third record, while PhysicalRecordCount includes it.
    EXPECT_EQ(table->RecordCount(), 2U);
    EXPECT_EQ(table->PhysicalRecordCount(), 3U);
    ASSERT_TRUE(table->First());
    EXPECT_EQ(table->GetText(0), "Zo\u00eb");
    EXPECT_EQ(table->GetDouble(1), 12.5);
    EXPECT_EQ(table->GetDouble(2), 0.1);
    // The B field written by python3-dbf arrives as a double field.
    EXPECT_TRUE(table->Field(2).is_double);
    EXPECT_EQ(table->GetInteger(3), -7);
    EXPECT_TRUE(table->GetBoolean(4));
    EXPECT_EQ(table->GetText(5), "2001-02-03");
    EXPECT_EQ(table->GetText(6), "2001-02-03 04:05:06");
    EXPECT_EQ(table->GetText(7), "memo \u00fc\r\nline 2");
    // The binary memo is typed as binary, and GetMemo returns its raw bytes, the zero byte
    // included.
    EXPECT_EQ(table->Field(8).Kind(), FieldKind::kBinary);
    EXPECT_EQ(*table->GetMemo(8), std::string("\x00\x01rtf", 5));
    ASSERT_TRUE(table->Next());
    EXPECT_EQ(table->GetText(0), "blank");
    EXPECT_TRUE(table->IsEmpty(1));
    EXPECT_FALSE(table->GetBoolean(4));
    // Field 5 is the empty date; read as a number it gives SYSMIS.
    EXPECT_EQ(table->GetDouble(5), SYSMIS);
    EXPECT_TRUE(table->IsEmpty(6));
    EXPECT_TRUE(table->IsEmpty(7));
    // Next skips the deleted third record, so the cursor runs out after record 2.
    EXPECT_FALSE(table->Next());

    // A table restructured here still opens in python3-dbf with its data.
    table.reset();
    // The table was closed first because RestructureTable refuses a table in use; the plan adds
    // EXTRA and drops RATE.
    ASSERT_TRUE(RestructureTable(path, *ParseRestructure("EXTRA,INTEGER,2", "RATE", "")).Ok());
    std::string dump = RunPython(folder, kDumpScript, path);
    // Memo and binary values survive the rewrite, and the added EXTRA field follows them as empty.
    EXPECT_NE(dump.find("  note 'memo \u00fc\\r\\nline 2'\n  doc b'\\x00\\x01rtf'\n  extra None\n"),
              std::string::npos)
        << dump;
    // The deleted record stays deleted after the rewrite.
    EXPECT_NE(dump.find("record deleted\n  name 'gone'"), std::string::npos) << dump;
}

}  // namespace
}  // namespace vorlant
