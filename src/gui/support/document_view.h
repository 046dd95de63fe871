#pragma once

#include <QString>

class QPrinter;

namespace vorlant {

// The Edit menu's commands, which act on the active document window.
enum class EditCommand { kCut, kCopy, kPaste, kDelete, kSelectAll, kFind, kFindAgain, kReplace };

// The tool bar's hints while a window is active.
struct DocumentHints {
    QString new_document;
    QString open_document;
    QString save_document;
    QString print_document;
    QString print_menu;  // the caption of File > Print
};

// A document window of the main window's work area (data window, notebook, chart window,
// script editor). The main window's File and Edit commands and tool bar act on the
// active one through this, and exit asks each to close; a window joins the main window
// by implementing it.
class DocumentView {
public:
    virtual ~DocumentView() = default;

    virtual DocumentHints Hints() const = 0;
    virtual void NewDocument() = 0;
    virtual void OpenDocument() = 0;
    virtual void SaveDocument() = 0;
    // Whether Save and Print are allowed now (not for a hidden script, say).
    virtual bool CanSaveOrPrint() const = 0;
    virtual void PrintDocument(QPrinter& printer) = 0;

    // Whether an Edit command applies to this window, and carrying it out.
    virtual bool CanEdit(EditCommand command) const = 0;
    virtual void Edit(EditCommand command) = 0;

    // Program exit: the window's saving question; false when the answer was Cancel.
    virtual bool CloseDocument() = 0;
};

}  // namespace vorlant
