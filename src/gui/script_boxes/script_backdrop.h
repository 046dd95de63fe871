#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <string>

#include "core/ui/script_screen.h"

class QLabel;

namespace vorlant {

// The script backdrop: a borderless window the size of the screen, behind the program's
// other windows, with a title, a note panel and five picture places, each placed by the
// rule of the script boxes. Media would play on it; without a media device nothing does.
class ScriptBackdrop : public QWidget {
    Q_OBJECT

public:
    explicit ScriptBackdrop(QWidget* parent = nullptr);

    // Shows the backdrop over `screen`, below every other window of the program.
    void ShowOver(const QRect& screen);
    // SCREEN with a colour: the backdrop and its note panel take it.
    void SetColour(int colour);
    void SetTitle(const BackdropTitle& title);
    void SetNote(const BackdropNote& note);
    // Loads `image` into the place when it is not null, then hides, shows and places it.
    void SetPicture(const BackdropPicture& picture, const QImage& image);

    QLabel* Title() const { return title_; }
    QLabel* Note() const { return note_; }
    QLabel* Picture(int place) const;

private:
    void PlaceNote();

    QLabel* title_ = nullptr;
    QLabel* note_ = nullptr;
    std::array<QLabel*, 5> pictures_{};
    BackdropTitle title_request_;
    BackdropNote note_request_;
    QColor colour_;
};

}  // namespace vorlant
