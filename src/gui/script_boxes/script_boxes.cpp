/*
 * Builds the script's modal boxes as Qt dialogs. ScriptBox holds what they share: the
 * stop-question callback, which catalogue question Escape and a right click ask, and the answer,
 * which stays kAnswered unless a stop question is answered Yes. Each constructor lays out its
 * widgets from the box request, wires its OK button to accept and turns off its children's context
 * menus so right clicks reach the box. The caller places the dialog once its size is known, runs
 * it, then reads Answer and the dialog's own result.
 */
#include "gui/script_boxes/script_boxes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/catalogue_numbers.h"
#include "gui/script_boxes/box_geometry.h"
#include "gui/support/qt_text.h"
#include "gui/support/screen_placement.h"

namespace vorlant {
namespace {

constexpr int kTextQuit = 854;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Keeps the widget's font family and sets the point size, never below 1.
QFont BoxFont(int size, QWidget* widget) {
    QFont font = widget->font();
    font.setPointSize(std::max(1, size));
    return font;
}

// Sets both window text and button text so labels and radio buttons take the colour alike.
void SetTextColour(QWidget* widget, int colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, StandardColour(colour));
    palette.setColor(QPalette::ButtonText, StandardColour(colour));
    widget->setPalette(palette);
}

QString Lines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) joined << ToQString(line);
    return joined.join(QLatin1Char('\n'));
}

int Widest(const QFontMetrics& metrics, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(line)));
    }
    return widest;
}

// Children hand right clicks to the box, which asks its stop question.
void DeferContextMenus(QWidget* box) {
    // It runs at the end of each constructor, after every child exists; findChildren also reaches
    // the radio buttons inside the answer group.
    for (QWidget* child : box->findChildren<QWidget*>()) {
        child->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

}  // namespace

ScriptBox::ScriptBox(StopQuestion ask, int on_escape, int on_right_click, QWidget* parent)
    : QDialog(parent),
      ask_(std::move(ask)),
      on_escape_(on_escape),
      on_right_click_(on_right_click) {
    setWindowTitle(QApplication::applicationDisplayName());
}

// The box's current size is used, so it must be final before this call.
void ScriptBox::Place(ScreenPosition position, const QRect& screen) {
    move(screen.topLeft() + PlacedCorner(position, screen.size(), size()));
}

// A No, or no callback at all, leaves the box open and its answer unchanged.
void ScriptBox::AskToStop(int question) {
    if (ask_ && ask_(question)) {
        answer_ = BoxAnswer::kStop;
        reject();
    }
}

// Escape never reaches QDialog, which would otherwise reject the box without asking.
void ScriptBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        AskToStop(on_escape_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ScriptBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    AskToStop(on_right_click_);
}

// The timer is tied to the button, so nothing runs if the button is destroyed first; a delay of 0
// or less leaves the button shown.
void ScriptBox::ShowButtonAfter(QPushButton* button, int delay) {
    if (delay <= 0) return;
    button->hide();
    QTimer::singleShot(delay, button, [button] { button->show(); });
}

// Here Escape asks the stop question and a right click the quit question, the reverse of the input
// and question boxes; the window size is fixed from MessageBoxSize and the label is placed by
// hand, not by a layout.
ScriptMessageDialog::ScriptMessageDialog(const ScriptMessageBox& box, StopQuestion ask,
                                         QWidget* parent)
    : ScriptBox(std::move(ask), catalogue::kConfirmStop, kTextQuit, parent) {
    text_ = new QLabel(Lines(box.lines), this);
    text_->setFont(BoxFont(box.font_size, this));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(text_, box.colour);
    QFontMetrics metrics(text_->font());
    // At least one line high, so a box without lines still has room.
    int lines_height =
        metrics.lineSpacing() * static_cast<int>(std::max<std::size_t>(1, box.lines.size()));
    MessageBoxGeometry geometry =
        MessageBoxSize(Widest(metrics, box.lines), lines_height, box.button);
    setFixedSize(geometry.window);
    text_->setGeometry(catalogue::kDriveNotReady, catalogue::kDriveNotReady, geometry.text_width,
                       lines_height);
    if (box.button) {
        ok_ = new QPushButton(QStringLiteral("OK "), this);
        ok_->setGeometry((geometry.window.width() - kButtonWidth) / 2,
                         geometry.window.height() - kButtonHeight - 2 * catalogue::kDriveNotReady,
                         kButtonWidth, kButtonHeight);
        ok_->setDefault(true);
        connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
        ShowButtonAfter(ok_, box.button_delay);
    }
    // The demonstration delay accepts the box on its own, giving kAnswered as if OK had been
    // pressed.
    if (box.demo_delay > 0) QTimer::singleShot(box.demo_delay, this, &QDialog::accept);
    DeferContextMenus(this);
}

// Without an OK button any key but Escape closes the box as answered; Escape still goes to the
// stop question.
void ScriptMessageDialog::keyPressEvent(QKeyEvent* event) {
    if (ok_ == nullptr && event->key() != Qt::Key_Escape) {
        accept();
        return;
    }
    ScriptBox::keyPressEvent(event);
}

// The fixed-size layout constraint lets the caller's adjustSize fit the dialog to its prompt,
// field and button.
ScriptInputDialog::ScriptInputDialog(const ScriptInputBox& box, StopQuestion ask, QWidget* parent)
    : ScriptBox(std::move(ask), kTextQuit, catalogue::kConfirmStop, parent) {
    QFont font = BoxFont(box.font_size, this);
    auto* prompt = new QLabel(ToQString(box.prompt), this);
    prompt->setFont(font);
    SetTextColour(prompt, box.colour);
    field_ = new QLineEdit(ToQString(box.value), this);
    field_->setFont(font);
    // LEN also caps how many characters the field accepts.
    if (box.length > 0) field_->setMaxLength(box.length);
    QFontMetrics metrics(font);
    field_->setFixedWidth(InputFieldWidth(box.numeric, box.font_size, box.length,
                                          metrics.horizontalAdvance(QLatin1Char('M'))));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DeferContextMenus(this);
}

QString ScriptInputDialog::AnswerText() const {
    return field_->text();
}

ScriptQuestionDialog::ScriptQuestionDialog(const ScriptQuestionBox& box, StopQuestion ask,
                                           QWidget* parent)
    : ScriptBox(std::move(ask), kTextQuit, catalogue::kConfirmStop, parent) {
    QFont font = BoxFont(box.font_size, this);
    QFontMetrics metrics(font);
    auto* question = new QLabel(Lines(box.question), this);
    question->setFont(font);
    SetTextColour(question, box.question_colour);
    group_ = new QGroupBox(this);
    group_->setFont(font);
    answers_ = new QButtonGroup(this);
    int count = static_cast<int>(box.answers.size());
    int width = QuestionBoxWidth(Widest(metrics, box.question), Widest(metrics, box.answers));
    group_->setFixedSize(width + 2 * catalogue::kDriveNotReady,
                         AnswerGroupHeight(metrics.height(), count));
    // The answers stand 1.2 line heights apart, the extra step being the group's frame.
    double step = 1.2 * metrics.height();
    // With line height 15 the step is 18, so answers sit at 9, 27 and 45, each 18 high; button ids
    // are the answer numbers from 1, and a `chosen` outside 1 to count checks none.
    for (int i = 0; i < count; ++i) {
        auto* answer =
            new QRadioButton(ToQString(box.answers[static_cast<std::size_t>(i)]), group_);
        answer->setFont(font);
        SetTextColour(answer, box.answer_colour);
        answer->setGeometry(catalogue::kDriveNotReady, static_cast<int>(step / 2 + i * step), width,
                            static_cast<int>(step));
        answers_->addButton(answer, i + 1);
        if (i + 1 == box.chosen) answer->setChecked(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(group_);
    if (box.button) {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        ShowButtonAfter(ok, box.button_delay);
    } else {
        // Without OK, clicking any answer accepts the box at once with that answer checked.
        connect(answers_, &QButtonGroup::idClicked, this, &QDialog::accept);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DeferContextMenus(this);
}

// checkedId is -1 when nothing is checked, which becomes 0.
int ScriptQuestionDialog::Chosen() const {
    return std::max(0, answers_->checkedId());
}

// Each action's data holds its 1-based item number; the menu is placed from its size hint before
// it is shown, and exec returns nullptr when dismissed.
int ShowScriptMenu(const ScriptMenuBox& menu, const QRect& screen, QWidget* parent) {
    QMenu popup(parent);
    for (std::size_t i = 0; i < menu.captions.size(); ++i) {
        popup.addAction(ToQString(menu.captions[i]))->setData(static_cast<int>(i) + 1);
    }
    QSize size = popup.sizeHint();
    QAction* chosen =
        popup.exec(screen.topLeft() + PlacedCorner(menu.position, screen.size(), size));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace vorlant
