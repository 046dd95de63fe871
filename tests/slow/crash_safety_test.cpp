// Kills whole-table operations on a file of two million records at random moments (kill
// -9) and checks that the file then always opens with all its records and either the
// old or the new values, never a mix. Slow tier: ctest --test-dir build -L slow.
//
// The operations run in another process: the real `vorlant` program on a script for
// sort, compute, recode and delete, and crash_safety_driver for save (a copy over an existing
// table) and pack, which have no script word. Each operation first runs to its end
// once, which checks the new state and measures how long it takes; the kills then fall
// uniformly in that time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "platform/xbase/index_file.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRecords = 2'000'000;
constexpr std::uint32_t kDeletedEvery = 1000;  // records deleted in the file to pack
constexpr std::uint32_t kMemoEvery = 100;      // records with a memo
constexpr int kKills = 20;

double OriginalX(std::uint32_t id) {
    return id * 0.5;
}
double SavedX(std::uint32_t id) {
    return -static_cast<double>(id);
}
std::string Name(std::uint32_t id) {
    std::string name = "N";
    return name.append(std::to_string(id % 100000));
}
std::string Memo(std::string_view version, std::uint32_t id) {
    return std::string(version) + " " + std::to_string(id);
}

void Require(const TableStatus& status) {
    ASSERT_TRUE(status.Ok()) << status.ErrorText();
}

// ID, X, NAME and a memo on every kMemoEvery-th record; `saved` gives the values of the
// table that is saved over the original.
void MakeTable(const fs::path& path, bool saved, bool with_deleted) {
    Require(CreateTable(path, "ID,INTEGER,4;X,DOUBLE,8,2;NAME,C,8;NOTE,MEMO,10"));
    auto table = Table::Open(path, OpenMode::kExclusive);
    ASSERT_TRUE(table.Ok()) << table.ErrorText();
    Table& t = **table;
    for (std::uint32_t id = 1; id <= kRecords; ++id) {
        Require(t.Append());
        Require(t.SetInteger(0, id));
        Require(t.SetDouble(1, saved ? SavedX(id) : OriginalX(id)));
        Require(t.SetText(2, Name(id)));
        if (id % kMemoEvery == 0) Require(t.SetText(3, Memo(saved ? "saved" : "note", id)));
        Require(t.Post());
    }
    if (with_deleted) {
        for (std::uint32_t id = kDeletedEvery; id <= kRecords; id += kDeletedEvery) {
            Require(t.GoTo(id));
            Require(t.Delete());
        }
    }
    Require(t.Close());
}

// What a table holds, counted over its visible records in file order.
struct TableState {
    bool opened = false;
    std::string error;
    std::vector<std::string> fields;
    std::uint32_t physical = 0;
    std::uint32_t visible = 0;
    bool ids_in_order = true;  // the IDs of the original's live records, in order
    std::uint32_t original_x = 0;
    std::uint32_t saved_x = 0;
    std::uint32_t names = 0;
    std::uint32_t original_memos = 0;
    std::uint32_t saved_memos = 0;
    std::uint32_t x_ones = 0;      // X = 1, as RECODE X (ELSE = 1) leaves it
    std::uint32_t y_computed = 0;  // Y = 2 X
    std::uint32_t y_empty = 0;

    bool HasField(std::string_view name) const {
        return std::find(fields.begin(), fields.end(), name) != fields.end();
    }
};

std::string Describe(const TableState& s) {
    std::string fields;
    for (const std::string& field : s.fields) fields += field + " ";
    return "fields " + fields + "physical " + std::to_string(s.physical) + " visible " +
           std::to_string(s.visible) + (s.ids_in_order ? "" : " IDS OUT OF ORDER") +
           " original X " + std::to_string(s.original_x) + " saved X " + std::to_string(s.saved_x) + " X ones " + std::to_string(s.x_ones) +
           " names " + std::to_string(s.names) + " memos " + std::to_string(s.original_memos) +
           "/" + std::to_string(s.saved_memos) + " Y computed " + std::to_string(s.y_computed) +
           " Y empty " + std::to_string(s.y_empty);
}

TableState Inspect(const fs::path& path, bool with_deleted) {
    TableState state;
    auto opened = Table::Open(path, OpenMode::kReadOnly);
    if (!opened.Ok()) {
        state.error = opened.ErrorText();
        return state;
    }
    Table& table = **opened;
    state.opened = true;
    for (const FieldInfo& field : table.Fields()) state.fields.push_back(field.Name());
    const int id_field = table.FieldIndex("ID");
    const int x_field = table.FieldIndex("X");
    const int name_field = table.FieldIndex("NAME");
    const int note_field = table.FieldIndex("NOTE");
    const int y_field = table.FieldIndex("Y");
    state.physical = table.PhysicalRecordCount();
    state.visible = table.RecordCount();
    std::uint32_t expected = 0;
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        expected += 1;
        if (with_deleted && expected % kDeletedEvery == 0) expected += 1;
        const auto id = static_cast<std::uint32_t>(table.GetInteger(id_field));
        if (id != expected) state.ids_in_order = false;
        const double x = table.GetDouble(x_field);
        if (x == OriginalX(id)) ++state.original_x;
        if (x == SavedX(id)) ++state.saved_x;
        if (x == 1) ++state.x_ones;
        if (name_field >= 0 && table.GetText(name_field) == Name(id)) ++state.names;
        if (id % kMemoEvery == 0) {
            const std::string memo = table.GetText(note_field);
            if (memo == Memo("note", id)) ++state.original_memos;
            if (memo == Memo("saved", id)) ++state.saved_memos;
        }
        if (y_field >= 0) {
            const double y = table.GetDouble(y_field);
            if (y == 2 * x) ++state.y_computed;
            if (y == SYSMIS) ++state.y_empty;
        }
    }
    return state;
}

std::uint32_t MemoCount(std::uint32_t records) {
    return records / kMemoEvery;
}

// The original's records and values, all of them.
void ExpectOriginalRecords(const TableState& s) {
    ASSERT_TRUE(s.opened) << s.error;
    EXPECT_EQ(s.visible, kRecords) << Describe(s);
    EXPECT_TRUE(s.ids_in_order) << Describe(s);
    EXPECT_EQ(s.original_x, kRecords) << Describe(s);
    EXPECT_EQ(s.original_memos, MemoCount(kRecords)) << Describe(s);
}

// Paths and programs shared by every operation; the tables of two million records are
// made once for the whole suite.
class CrashSafetyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        masters_ = new testing::TemporaryFolder();
        MakeTable(*masters_ / "ORIGINAL.DBF", false, false);
        MakeTable(*masters_ / "SAVED.DBF", true, false);
        MakeTable(*masters_ / "DELETED.DBF", false, true);
    }
    static void TearDownTestSuite() {
        delete masters_;
        masters_ = nullptr;
    }

    // A fresh copy of a master (table and memo file) as T.DBF in a fresh trial folder.
    fs::path FreshCopy(const std::string& master) {
        fs::remove_all(trial_);
        fs::create_directories(trial_ / "home");
        for (const char* extension : {".DBF", ".FPT"}) {
            fs::copy_file(*masters_ / (master + extension),
                          trial_ / (std::string("T") + extension));
        }
        return trial_ / "T.DBF";
    }

    // Starts `arguments` with the trial folder as home, settings and temporary folder.
    pid_t Start(const std::vector<std::string>& arguments) {
        const std::string home = (trial_ / "home").string();
        const std::string log = (trial_ / "home" / "output.txt").string();
        pid_t child = fork();
        if (child == 0) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            setenv("XDG_CACHE_HOME", home.c_str(), 1);
            setenv("TMPDIR", home.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(out, 2);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }

    std::string Output() const {
        std::ifstream in(trial_ / "home" / "output.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the operation to its end once and checks the new state, then kKills times
    // from a fresh copy kills it at a random moment within that run's duration and
    // checks that the old or the new state holds.
    template <typename Prepare, typename Check>
    void KillRepeatedly(const std::string& master, const Prepare& arguments, const Check& check) {
        fs::path table = FreshCopy(master);
        const Clock::time_point started = Clock::now();
        int status = 0;
        const pid_t finishing = Start(arguments(table));
        ASSERT_EQ(waitpid(finishing, &status, 0), finishing);
        const auto duration = Clock::now() - started;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Output();
        {
            SCOPED_TRACE("run to its end");
            check(table, true);
        }
        const std::uint32_t seed = std::random_device()();
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::int64_t> moment(
            0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
        for (int kill_number = 1; kill_number <= kKills; ++kill_number) {
            table = FreshCopy(master);
            const auto delay = std::chrono::microseconds(moment(random));
            pid_t child = Start(arguments(table));
            std::this_thread::sleep_for(delay);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            SCOPED_TRACE("kill " + std::to_string(kill_number) + " after " +
                         std::to_string(delay.count()) + " us (seed " + std::to_string(seed) + ")");
            check(table, false);
            if (HasFailure()) return;
        }
    }

    static std::vector<std::string> Script(const fs::path& table, const std::string& command) {
        return {VORLANT_PROGRAM, "run", "-e", "OPEN \"" + table.string() + "\";\n" + command};
    }

    static inline testing::TemporaryFolder* masters_ = nullptr;
    testing::TemporaryFolder trial_folder_;
    fs::path trial_ = trial_folder_ / "trial";
};

TEST_F(CrashSafetyTest, SaveOverAnExistingTableLeavesTheOldOrTheNewTable) {
    const fs::path source = *masters_ / "SAVED.DBF";
    KillRepeatedly(
        "ORIGINAL",
        [&](const fs::path& table) {
            return std::vector<std::string>{CRASH_SAFETY_DRIVER, "save", source.string(),
                                            table.string()};
        },
        [](const fs::path& table, bool finished) {
            TableState s = Inspect(table, false);
            ASSERT_TRUE(s.opened) << s.error;
            EXPECT_EQ(s.visible, kRecords) << Describe(s);
            EXPECT_TRUE(s.ids_in_order) << Describe(s);
            const bool saved = s.saved_x == kRecords && s.saved_memos == MemoCount(kRecords);
            const bool original =
                s.original_x == kRecords && s.original_memos == MemoCount(kRecords);
            EXPECT_TRUE(finished ? saved : saved || original) << Describe(s);
        });
}

TEST_F(CrashSafetyTest, SortLeavesTheRecordsAndTheOldOrTheNewOrder) {
    KillRepeatedly(
        "ORIGINAL", [](const fs::path& table) { return Script(table, "SORT X (D);"); },
        [](const fs::path& table, bool finished) {
            ExpectOriginalRecords(Inspect(table, false));
            fs::path index = table;
            index.replace_extension(".IDX");
            if (!finished && !fs::exists(index)) return;
            auto tag = ReadIndexFile(index);
            ASSERT_TRUE(tag.Ok()) << tag.ErrorText();
            EXPECT_EQ(tag->key, "X");
            EXPECT_TRUE(tag->descending);
        });
}

TEST_F(CrashSafetyTest, ComputeIntoANewVariableGivesNoneOrAllValues) {
    KillRepeatedly(
        "ORIGINAL", [](const fs::path& table) { return Script(table, "COMPUTE Y = X * 2;"); },
        [](const fs::path& table, bool finished) {
            TableState s = Inspect(table, false);
            ExpectOriginalRecords(s);
            if (!finished && !s.HasField("Y")) return;
            EXPECT_TRUE(s.HasField("Y")) << Describe(s);
            EXPECT_EQ(s.y_computed, kRecords) << Describe(s);
        });
}

TEST_F(CrashSafetyTest, RecodeGivesTheOldOrTheNewValues) {
    KillRepeatedly(
        "ORIGINAL", [](const fs::path& table) { return Script(table, "RECODE X (ELSE = 1);"); },
        [](const fs::path& table, bool finished) {
            TableState s = Inspect(table, false);
            ASSERT_TRUE(s.opened) << s.error;
            EXPECT_EQ(s.visible, kRecords) << Describe(s);
            EXPECT_TRUE(s.ids_in_order) << Describe(s);
            EXPECT_EQ(s.original_memos, MemoCount(kRecords)) << Describe(s);
            const bool recoded = s.x_ones == kRecords;
            EXPECT_TRUE(finished ? recoded : recoded || s.original_x == kRecords) << Describe(s);
        });
}

TEST_F(CrashSafetyTest, DeleteVariableKeepsTheOtherValues) {
    KillRepeatedly(
        "ORIGINAL", [](const fs::path& table) { return Script(table, "DELETE NAME;"); },
        [](const fs::path& table, bool finished) {
            TableState s = Inspect(table, false);
            ExpectOriginalRecords(s);
            if (!finished && s.HasField("NAME")) {
                EXPECT_EQ(s.names, kRecords) << Describe(s);
                return;
            }
            EXPECT_FALSE(s.HasField("NAME")) << Describe(s);
        });
}

TEST_F(CrashSafetyTest, PackLeavesTheLiveRecordsWithOrWithoutTheDeletedOnes) {
    KillRepeatedly(
        "DELETED",
        [](const fs::path& table) {
            return std::vector<std::string>{CRASH_SAFETY_DRIVER, "pack", table.string()};
        },
        [](const fs::path& table, bool finished) {
            TableState s = Inspect(table, true);
            ASSERT_TRUE(s.opened) << s.error;
            const std::uint32_t live = kRecords - kRecords / kDeletedEvery;
            EXPECT_EQ(s.visible, live) << Describe(s);
            EXPECT_TRUE(s.ids_in_order) << Describe(s);
            EXPECT_EQ(s.original_x, live) << Describe(s);
            EXPECT_EQ(s.original_memos, MemoCount(kRecords) - kRecords / kDeletedEvery)
                << Describe(s);
            if (finished) {
                EXPECT_EQ(s.physical, live) << Describe(s);
            } else {
                EXPECT_TRUE(s.physical == live || s.physical == kRecords) << Describe(s);
            }
        });
}

}  // namespace
}  // namespace vorlant
