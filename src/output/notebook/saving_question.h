#pragma once

#include <functional>
#include <string>

#include "core/ui/user_interface.h"
#include "output/notebook/notebook.h"

namespace vorlant {

// Saves the book (Save, or Save As for an untitled book) and says whether it worked.
// The owner supplies it, since only it can ask for a file name.
using SaveNotebookAction = std::function<bool()>;

// "Save changes to 'name'?", or the question for an untitled book.
std::string SavingQuestion(const Notebook& book);

// New notebook: with unsaved changes the saving question comes first (not while a
// script runs: then the changes are dropped). Yes saves, No drops, Cancel keeps the
// book. Returns false when the book was kept.
bool ClearNoteBook(Notebook& book, UserInterface& ui, bool script_running,
                   const SaveNotebookAction& save);

// Program exit: the saving question is always asked when there are unsaved changes.
// Returns false when the exit must stop (Cancel, or a save that failed).
bool CloseNoteBook(const Notebook& book, UserInterface& ui, const SaveNotebookAction& save);

}  // namespace vorlant
