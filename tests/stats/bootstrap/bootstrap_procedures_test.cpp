#include "stats/bootstrap/bootstrap_procedures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/text/listing_text.h"
#include "shell/batch/batch_user_interface.h"
#include "shell/session/session.h"
#include "stats/bootstrap/bootstrap_options.h"
#include "stats/bootstrap/bootstrap_rows.h"
#include "testing/joined_lines.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Runs through the Session: the registry's rows, the run frame, the readings, the
// notebook and the chart book.
class BootstrapProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "SAMPLES.DBF";
        // X = 1..8, Y rising with X but not in step; G two groups; C constant.
        const std::vector<std::vector<std::string>> rows = {
            {"1", "2", "1", "5"}, {"2", "1", "1", "5"}, {"3", "4", "1", "5"}, {"4", "3", "1", "5"},
            {"5", "6", "2", "5"}, {"6", "5", "2", "5"}, {"7", "8", "2", "5"}, {"8", "7", "2", "5"},
        };
        ASSERT_TRUE(testing::WriteTableRows(path, "X,N,4,1;Y,N,4,0;G,N,2,0;C,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    bool Run(const char* dispatcher, Lines x, Lines y, const char* options) {
        session_.selection().x_names = std::move(x);
        session_.selection().y_names = std::move(y);
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch(dispatcher, &command);
    }

    const Lines& LastPage() {
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

// Cancel in the progress window (Ctrl+C in batch) stops after the sample under way: the
// page made so far is kept, with the interruption as its last line and no statistics.
TEST_F(BootstrapProceduresTest, CancelKeepsThePageSoFar) {
    ui_.cancel_at_event = 25;
    ASSERT_TRUE(Run("Bootstrap1Click", {"X", "Y"}, {}, "MEAN SAMPLING=1000 SEED=3 DESC CI"));
    ASSERT_EQ(session_.notebook().PageCount(), 1);  // Y is not analysed after the stop
    const Lines& page = LastPage();
    EXPECT_EQ(page.back(), "*** User interrupted ***");
    EXPECT_EQ(std::count(page.begin(), page.end(),
                         "  Using 1000 subsampling with 8 observations  (Seed = 3)"),
              1);
    EXPECT_EQ(std::count(page.begin(), page.end(), "Bootstrap Confidence intervals"), 0);
    EXPECT_EQ(ui_.events_processed, 25);
    EXPECT_EQ(session_.charts().page_count(), 0);
}

// Ctrl+C in batch: the signal arrives while the 20th sample's progress shows; the run
// stops after the sample under way and keeps its page.
TEST(BootstrapBatchTest, CtrlCStopsAfterTheCurrentSample) {
    class CtrlCAtStatus : public BatchUserInterface {
    public:
        explicit CtrlCAtStatus(std::ostream& errors) : BatchUserInterface("vorlant", errors) {}
        void ShowStatus(std::string_view text) override {
            if (text == "Bootstrap: 20") {
                ASSERT_EQ(std::raise(SIGINT), 0);
            }
        }
    };
    testing::TemporaryFolder folder;
    const std::filesystem::path path = folder / "ONE.DBF";
    ASSERT_TRUE(testing::WriteTableRows(path, "X,N,4,0", {{"1"}, {"4"}, {"2"}, {"8"}}));
    std::ostringstream errors;
    CtrlCAtStatus ui(errors);
    BatchUserInterface::CatchInterrupts();
    Session session(ui);
    ASSERT_TRUE(session.OpenDataFile(path));
    session.selection().x_names = {"X"};
    CommandText command = CommandText::FromText("MEDIAN SAMPLING=5000 SEED=2 DESC");
    EXPECT_TRUE(session.Dispatch("Bootstrap1Click", &command));
    std::signal(SIGINT, SIG_DFL);
    ASSERT_EQ(session.notebook().PageCount(), 1);
    const Lines& page = session.notebook().Page(1).content;
    EXPECT_EQ(page.back(), "*** User interrupted ***");
    EXPECT_EQ(std::count(page.begin(), page.end(), "Estimator's descriptive statistics"), 0);
}

// A constant variable has no variance to resample and a missing group no t: the
// listing says so and nothing else.
TEST_F(BootstrapProceduresTest, InvalidObservedEstimate) {
    ASSERT_TRUE(Run("Bootstrap1Click", {"C"}, {}, "SKEWNESS SAMPLING=10 SEED=1 DESC"));
    EXPECT_EQ(LastPage().back(), "*** non valid estimator ***");
    ASSERT_TRUE(Run("Bootstrap2Click", {"G"}, {"Y"}, "S-TI VALUE(1,5) SAMPLING=10 SEED=1 DESC"));
    EXPECT_EQ(LastPage().back(), "*** non valid estimator ***");
}

// The histogram is drawn only when the estimates vary.
TEST_F(BootstrapProceduresTest, HistogramOnlyWithVariance) {
    ASSERT_TRUE(Run("Bootstrap1Click", {"C"}, {}, "MEAN SAMPLING=10 SEED=1 HISTOGRAM"));
    EXPECT_EQ(session_.charts().page_count(), 0);
    ASSERT_TRUE(Run("Bootstrap1Click", {"X"}, {}, "MEAN SAMPLING=10 SEED=1 HISTOGRAM NORMAL"));
    EXPECT_EQ(session_.charts().page_count(), 1);
}

// The pair estimator's word is read whole: MEDIANX is not MEDIAN, KRBAR is not KR.
TEST(BootstrapOptionsTest, EstimatorWordsReadWhole) {
    struct Case {
        const char* options;
        PairEstimator estimator;
    };
    const Case cases[] = {
        {"MEDIANX VALUE(1,3)", PairEstimator::kExtendedMedianTest},
        {"MEDIAN VALUE(1,3)", PairEstimator::kMedianTest},
        {"KRBAR", PairEstimator::kKrippendorffRBar},
        {"KR", PairEstimator::kKrippendorffR},
        {"R", PairEstimator::kPearson},
        {"RHO", PairEstimator::kRho},
        {"", PairEstimator::kTauA},
    };
    for (const Case& c : cases) {
        OptionForm form = MakeBootstrapTwoForm();
        CommandText command = CommandText::FromText(c.options);
        ReadPairWords(form, command);
        EXPECT_EQ(BootstrapOptions::FromForm(form).pair_estimator, c.estimator) << c.options;
    }
}

// A script keeps the original size unless it says SIZE; a seed text that is not a
// 32-bit integer seeds from the clock.
TEST(BootstrapOptionsTest, SizeAndSeed) {
    OptionForm form = MakeBootstrapOneForm();
    form.SetChecked("SameSize", false);
    CommandText plain = CommandText::FromText("MEAN");
    ReadOneVariableWords(form, plain);
    EXPECT_TRUE(form.Checked("SameSize"));
    CommandText sized = CommandText::FromText("MEAN SIZE=20");
    ReadOneVariableWords(form, sized);
    EXPECT_FALSE(form.Checked("SameSize"));
    EXPECT_EQ(SeedValue("12345"), 12345);
    EXPECT_EQ(SeedValue(" -7 "), -7);
    EXPECT_EQ(SeedValue("4294967295"), 4294967295LL);
    EXPECT_EQ(SeedValue("4294967296"), std::nullopt);
    EXPECT_EQ(SeedValue("12a"), std::nullopt);
    EXPECT_EQ(SeedValue(""), std::nullopt);
}

// A menu run records its line; that line run as a script gives the same page.
TEST_F(BootstrapProceduresTest, RecordedLineReplaysTheSamePage) {
    struct Case {
        const char* dispatcher;
        const char* x;
        const char* y;
        std::function<void(OptionForm&)> answer;
        const char* recorded;
    };
    const Case cases[] = {
        {"Bootstrap1Click", "X", nullptr,
         [](OptionForm& form) {
             form.SetIndex("Estimator1", 1);
             form.SetNumber("NumberOfSamples", 30);
             form.SetText("Seed", "4");
             form.SetChecked("ConfidenceInterval", true);
         },
         "BOOTSTRAP1 X|/MEDIAN SAMPLING=30 SEED=4 CI=90;"},
        {"Bootstrap2Click", "G", "Y",
         [](OptionForm& form) {
             form.SetIndex("Estimator2", 23);
             form.SetText("Value1", "1");
             form.SetText("Value2", "2");
             form.SetNumber("NumberOfSamples", 30);
             form.SetText("Seed", "4");
             form.SetChecked("SameSize", false);
             form.SetNumber("SampleSize", 12);
             form.SetChecked("Descriptive", true);
         },
         "BOOTSTRAP2 Y by G|/MEDIANX VALUE(1,2) SAMPLING=30 SEED=4 SIZE=12 DESC;"},
        {"Random1Click", "X", "Y",
         [](OptionForm& form) {
             form.SetIndex("Estimator2", 8);
             form.SetNumber("NumberOfSamples", 40);
             form.SetText("Seed", "9");
             form.SetChecked("PowerAnal", true);
             form.SetText("AlphaLevel", "0.02");
         },
         "RANDOM Y by X|/R SAMPLING=40 SEED=9 ALPHA=0.02;"},
    };
    session_.recorder().SetOn(true);
    for (const Case& c : cases) {
        session_.script() = ScriptDocument::FromText("");
        ui_.on_form = c.answer;
        session_.selection().x_names = {c.x};
        session_.selection().y_names = c.y != nullptr ? Lines{c.y} : Lines{};
        ASSERT_TRUE(session_.Dispatch(c.dispatcher)) << c.recorded;
        const Lines page = LastPage();
        const std::string script = session_.script().Text();
        EXPECT_EQ(testing::JoinedLines(session_.script().Lines()), c.recorded);

        session_.script() = ScriptDocument::FromText(script);
        const int before = session_.notebook().PageCount();
        ASSERT_TRUE(session_.RunScript().completed) << script;
        ASSERT_EQ(session_.notebook().PageCount(), before + 1) << script;
        EXPECT_EQ(LastPage(), page) << script;
    }
}

// EXTRACT from the menu: the recorded line, run as a script, reads the same pages again
// and gives the same page.
TEST_F(BootstrapProceduresTest, ExtractionRecordsALineThatReplays) {
    ASSERT_TRUE(Run("Bootstrap1Click", {"X", "Y"}, {}, "MEAN SAMPLING=1 SEED=1"));
    session_.recorder().SetOn(true);
    session_.script() = ScriptDocument::FromText("");
    ui_.on_form = [](OptionForm& form) {
        form.SetNumber("NbTimes", 2);
        form.SetNumber("NbMove", 2);
        form.SetText("Description", "Observed mean");
        form.SetChecked("GraphicHistogram", false);
    };
    ASSERT_TRUE(session_.Dispatch("Extract1Click"));
    const Lines page = LastPage();
    // X's mean 4.5 and Y's 4.5 (both 1..8), found two words right of "Mean".
    EXPECT_EQ(page[0], "BOOTSTRAP EXTRACTION: Observed mean");
    EXPECT_EQ(page[2], "Search for \"Mean\" and extract value 2 word(s) to the right");
    const std::string script = session_.script().Text();
    EXPECT_EQ(testing::JoinedLines(session_.script().Lines()),
              "EXTRACT /START=1 REPEAT=2 SEARCH=\"Mean\" MOVE=2 WORDRIGHT EDESC=\"Observed mean\"|"
              "DESC CI=90");
    session_.script() = ScriptDocument::FromText(script);
    ASSERT_TRUE(session_.RunScript().completed) << script;
    EXPECT_EQ(LastPage(), page) << script;
}

}  // namespace
}  // namespace vorlant
