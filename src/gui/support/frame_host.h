#pragma once

#include <QImage>
#include <QString>

#include "core/ui/script_screen.h"
#include "core/ui/user_interface.h"

class QWidget;

namespace vorlant {

// What the desktop's UserInterface and script screen need from the main window, without
// knowing it: where dialogs go, the gauge and status line, the document windows and the
// preferences as they are shown.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The parent of modal boxes and dialogs.
    virtual QWidget* DialogParent() = 0;
    // The main window's progress gauge, 0 to 100.
    virtual void SetGauge(int percent) = 0;
    // The status line's note; empty clears it.
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void BringDocumentToFront(DocumentWindow window) = 0;
    // The filter the variable chooser opens on: the data window's set tab, else 0.
    virtual int ChooserFilter() const = 0;
    // The variable choice changed (the status bar's counts follow).
    virtual void SelectionChanged() = 0;

    // WINDOW: a document window's state and place, and the cascade or tile.
    virtual void ArrangeDocument(const WindowCommand& command) = 0;
    virtual void ArrangeDocuments(WindowLayout layout) = 0;
    // The preferences changed behind the dialog's back (SET).
    virtual void ApplyPreferences() = 0;
    // The chart window's current chart as a picture; a null image when there is none.
    virtual QImage CurrentChartImage() = 0;
};

}  // namespace vorlant
