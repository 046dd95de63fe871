#pragma once

#include <QDialog>
#include <functional>

#include "core/ui/script_screen.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlant {

// Asks one of the stop questions by catalogue number ("Are you sure you want to stop?",
// 853, or "... quit?", 854); true for Yes.
using StopQuestion = std::function<bool(int catalogue_number)>;

// What the boxes share: the two stop questions, one on Escape and one on a right click,
// each of which ends the box with kStop when answered Yes; and the placement rule.
class ScriptBox : public QDialog {
    Q_OBJECT

public:
    BoxAnswer Answer() const { return answer_; }
    // Puts the box at LEFT and TOP of `screen`, or centred.
    void Place(ScreenPosition position, const QRect& screen);

protected:
    ScriptBox(StopQuestion ask, int on_escape, int on_right_click, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void AskToStop(int question);
    // Shows `button` after `delay` milliseconds (at once for 0).
    void ShowButtonAfter(QPushButton* button, int delay);

private:
    StopQuestion ask_;
    int on_escape_;
    int on_right_click_;
    BoxAnswer answer_ = BoxAnswer::kAnswered;
};

// BOX and QBOX: the lines in the box's font and colour, "OK " unless NOBUTTON (then any
// other key closes it), closing by itself after the demonstration delay.
class ScriptMessageDialog : public ScriptBox {
    Q_OBJECT

public:
    ScriptMessageDialog(const ScriptMessageBox& box, StopQuestion ask, QWidget* parent = nullptr);
    QLabel* Text() const { return text_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// INPUT and GETNUM: the prompt and an answer field sized by the kind of answer or LEN.
class ScriptInputDialog : public ScriptBox {
    Q_OBJECT

public:
    ScriptInputDialog(const ScriptInputBox& box, StopQuestion ask, QWidget* parent = nullptr);
    QString AnswerText() const;
    QLineEdit* Field() const { return field_; }

private:
    QLineEdit* field_ = nullptr;
};

// QUESTION: the question's lines and a group of answers of which at most one is chosen.
// Without an OK button, choosing an answer ends the box.
class ScriptQuestionDialog : public ScriptBox {
    Q_OBJECT

public:
    ScriptQuestionDialog(const ScriptQuestionBox& box, StopQuestion ask, QWidget* parent = nullptr);
    // The chosen answer's number, 0 for none.
    int Chosen() const;
    QButtonGroup* Answers() const { return answers_; }
    QWidget* AnswerGroup() const { return group_; }

private:
    QButtonGroup* answers_ = nullptr;
    QWidget* group_ = nullptr;
};

// MENU: a pop-up menu of the captions at LEFT and TOP of `screen` or centred; the chosen
// item's number, 0 when it closed without a choice.
int ShowScriptMenu(const ScriptMenuBox& menu, const QRect& screen, QWidget* parent);

}  // namespace vorlant
