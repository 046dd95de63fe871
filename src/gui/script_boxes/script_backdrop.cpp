/*
 * Keeps a full-screen backdrop window with one title label, one note label and five picture
 * labels, all its children and hidden until a request shows them. Every label is placed through
 * the shared screen-placement helpers against the backdrop's own size, so the backdrop should
 * cover the screen before labels are placed. The note's request is stored so PlaceNote can place
 * it again, and the colour is given both to the window and to the note's background.
 */
#include "gui/script_boxes/script_backdrop.h"

#include <QFontMetrics>
#include <QLabel>
#include <cmath>

#include "gui/support/qt_text.h"
#include "gui/support/screen_placement.h"

namespace vorlant {
namespace {

constexpr int kTitleTop = 5;
constexpr int kNotePadding = 5;
constexpr double kNoteShareOfFreeHeight = 0.98;

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Point sizes of zero or below become 1; the label's own font supplies the family.
QFont LabelFont(const QLabel* label, int size, bool bold, bool italic) {
    QFont font = label->font();
    font.setPointSize(std::max(1, size));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

ScriptBackdrop::ScriptBackdrop(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), colour_(Qt::black) {
    // SetColour runs here before the note label exists, which is why it checks note_ for null.
    setAutoFillBackground(true);
    SetColour(kColourIndexBlack);
    title_ = new QLabel(this);
    title_->hide();
    note_ = new QLabel(this);
    note_->setAutoFillBackground(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->hide();
    for (QLabel*& picture : pictures_) {
        picture = new QLabel(this);
        picture->hide();
    }
}

void ScriptBackdrop::ShowOver(const QRect& screen) {
    setGeometry(screen);
    show();
    // lower() puts the backdrop back under the program's other windows after show().
    lower();
}

void ScriptBackdrop::SetColour(int colour) {
    colour_ = StandardColour(colour);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour_);
    setPalette(palette);
    if (note_ != nullptr) {
        QPalette note = note_->palette();
        note.setColor(QPalette::Window, colour_);
        note_->setPalette(note);
    }
}

// Places are numbered 1 to 5; any other number gives nullptr, and SetPicture then does nothing.
QLabel* ScriptBackdrop::Picture(int place) const {
    if (place < 1 || place > static_cast<int>(pictures_.size())) return nullptr;
    return pictures_[static_cast<std::size_t>(place - 1)];
}

void ScriptBackdrop::SetTitle(const BackdropTitle& title) {
    // An empty text hides the title just as HIDE does; a colour of kNoColour keeps the label's
    // previous text colour.
    if (title.hidden || title.text.empty()) {
        title_->hide();
        return;
    }
    title_->setText(ToQString(title.text) + QLatin1Char(' '));
    title_->setFont(LabelFont(title_, title.size, title.bold, title.italic));
    if (title.colour != kNoColour) SetTextColour(title_, StandardColour(title.colour));
    title_->adjustSize();
    QSize screen = size();
    // A TOP outside 0 to 100 puts the title kTitleTop pixels from the top rather than through
    // PlacedEdge.
    int left = PlacedEdge(title.position.left, screen.width(), title_->width());
    int top = title.position.top >= 0 && title.position.top <= 100
                  ? PlacedEdge(title.position.top, screen.height(), title_->height())
                  : kTitleTop;
    title_->move(left, top);
    title_->show();
}

void ScriptBackdrop::SetNote(const BackdropNote& note) {
    if (note.hidden) {
        note_->hide();
        return;
    }
    note_request_ = note;
    QStringList lines;
    for (const std::string& line : note.lines) lines << ToQString(line);
    note_->setText(lines.join(QLatin1Char('\n')));
    note_->setFont(LabelFont(note_, note.size, note.bold, note.italic));
    SetTextColour(note_, StandardColour(note.colour));
    QFontMetrics metrics(note_->font());
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    int height = metrics.lineSpacing() * static_cast<int>(std::max<qsizetype>(1, lines.size()));
    note_->resize(widest + kNotePadding, height + kNotePadding);
    PlaceNote();
    note_->show();
}

// Without a TOP in 0 to 100 the note sits at 98% of the free height: a screen 768 high and a note
// 100 high give lround(0.98 × 668) = 655.
void ScriptBackdrop::PlaceNote() {
    QSize screen = size();
    const ScreenPosition& position = note_request_.position;
    int left = PlacedEdge(position.left, screen.width(), note_->width());
    int top = position.top >= 0 && position.top <= 100
                  ? PlacedEdge(position.top, screen.height(), note_->height())
                  : static_cast<int>(
                        std::lround(kNoteShareOfFreeHeight * (screen.height() - note_->height())));
    note_->move(left, top);
}

void ScriptBackdrop::SetPicture(const BackdropPicture& picture, const QImage& image) {
    QLabel* place = Picture(picture.place);
    if (place == nullptr) return;
    bool loaded = !image.isNull();
    if (loaded) {
        QImage shown = image;
        // Images are only scaled down, keeping their aspect ratio, when either side exceeds the
        // backdrop; smaller ones keep their size.
        if (shown.width() > width() || shown.height() > height()) {
            shown = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        place->setPixmap(QPixmap::fromImage(shown));
        place->resize(shown.size());
    }
    place->move(PlacedCorner(picture.position, size(), place->size()));
    // HIDE wins over SHOW; a newly loaded image shows its place even without SHOW, and with
    // neither the place keeps its visibility.
    if (picture.hide) {
        place->hide();
    } else if (picture.show || loaded) {
        place->show();
    }
}

}  // namespace vorlant
