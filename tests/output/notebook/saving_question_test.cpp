/*
 * Tests the question asked before a modified notebook is cleared or closed, and what each answer
 * leads to. Saving is passed in as a callback that returns whether it worked. A recording
 * interface gives the answers and keeps the questions, so each case can count saves and questions.
 */
#include "output/notebook/saving_question.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

// Open sets the file name and clears the mark, and then the appended page marks the book modified.
Notebook ModifiedBook(const std::string& file_name) {
    Notebook book;
    book.Open(file_name);
    book.AddNewPage({"K", {"line"}, "", 1});
    return book;
}

TEST(SavingQuestionTest, QuestionNamesTheFile) {
    EXPECT_EQ(SavingQuestion(ModifiedBook("")), "Save changes in untitled notebook file?");
    EXPECT_EQ(SavingQuestion(ModifiedBook("/data/RESULTS.VNB")),
              "Save changes to '/data/RESULTS.VNB'?");
}

TEST(SavingQuestionTest, AnswersDecideWhatClearingDoes) {
    struct Case {
        Choice answer;
        bool save_works;
        bool cleared;
        int saves;
    };
    // Yes saves, and clears only if the save reports success; No clears without saving; Cancel
    // keeps the book and its file name. Each case asks once.
    const Case cases[] = {
        {Choice::kYes, true, true, 1},
        {Choice::kYes, false, false, 1},  // a failed save keeps the book
        {Choice::kNo, true, true, 0},
        {Choice::kCancel, true, false, 0},
    };
    for (const Case& c : cases) {
        Notebook book = ModifiedBook("B.VNB");
        testing::RecordingUserInterface ui;
        ui.answers = {c.answer};
        int saves = 0;
        bool cleared = ClearNoteBook(book, ui, false, [&] {
            ++saves;
            return c.save_works;
        });
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(book.PageCount(), c.cleared ? 0 : 1);
        EXPECT_EQ(book.FileName(), c.cleared ? "" : "B.VNB");
        EXPECT_EQ(ui.questions, (std::vector<std::string>{"Save changes to 'B.VNB'?"}));
    }
}

TEST(SavingQuestionTest, NoQuestionWithoutChangesOrWhileAScriptRuns) {
    testing::RecordingUserInterface ui;
    Notebook unchanged;
    unchanged.Open("B.VNB");
    EXPECT_TRUE(CloseNoteBook(unchanged, ui, {}));
    Notebook scripted = ModifiedBook("B.VNB");
    // With the script flag set, the modified book is cleared without a question and the empty save
    // callback is never called.
    EXPECT_TRUE(ClearNoteBook(scripted, ui, true, {}));
    EXPECT_EQ(scripted.PageCount(), 0);
    EXPECT_TRUE(ui.questions.empty());
}

TEST(SavingQuestionTest, ClosingAtExitCanBeCancelled) {
    Notebook book = ModifiedBook("");
    testing::RecordingUserInterface ui;
    // Cancel makes the close fail and leaves the book modified, so the second close asks again and
    // No lets it close.
    ui.answers = {Choice::kCancel, Choice::kNo};
    EXPECT_FALSE(CloseNoteBook(book, ui, {}));
    EXPECT_TRUE(CloseNoteBook(book, ui, {}));
    EXPECT_EQ(ui.questions.size(), 2u);
}

}  // namespace
}  // namespace vorlant
