/*
 * Decides what happens to unsaved notebook changes before the book is cleared or the program
 * exits. It asks the catalogue's saving question and calls the owner's save action on Yes.
 */
#include "output/notebook/saving_question.h"

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

constexpr int kSaveChangesText = 570;
constexpr int kSaveUntitledText = 569;

}  // namespace

std::string SavingQuestion(const Notebook& book) {
    if (book.FileName().empty()) return CatalogueText(kSaveUntitledText);
    return ReplaceAll(CatalogueText(kSaveChangesText), "%s", book.FileName());
}

bool CloseNoteBook(const Notebook& book, UserInterface& ui, const SaveNotebookAction& save) {
    if (!book.Modified()) return true;
    switch (ui.AskChoice(SavingQuestion(book), ChoiceButtons::kYesNoCancel)) {
        // Without a save action Yes counts as a failed save, so the exit or clear stops.
        case Choice::kYes: return save && save();
        case Choice::kNo: return true;
        default: return false;
    }
}

bool ClearNoteBook(Notebook& book, UserInterface& ui, bool script_running,
                   const SaveNotebookAction& save) {
    // While a script runs no question is asked and the changes are dropped.
    if (!script_running && !CloseNoteBook(book, ui, save)) return false;
    book.Clear();
    return true;
}

}  // namespace vorlant
