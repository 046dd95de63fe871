#pragma once

#include <QSize>

namespace vorlant {

// The sizes of the script boxes, in pixels, from the measured text.

// The message box: its text area is the longest line (at least 100 pixels) plus 10
// wide; the window is that line width plus 31 wide and the lines' height plus 68 high
// with an OK button, plus 20 without.
struct MessageBoxGeometry {
    int text_width = 0;
    QSize window;
};
MessageBoxGeometry MessageBoxSize(int longest_line, int lines_height, bool button);

// The input box's answer field: 80 × font size / 11 for a number, 200 × font size / 11
// for a text, or the width of LEN capital letters M plus 5 when LEN is given.
int InputFieldWidth(bool numeric, int font_size, int length, int letter_m_width);

// The multiple-choice box is as wide as its widest line, answers counting 30 pixels more
// for their buttons; its answer group is 1.2 times the line height times the number of
// answers plus one high, the fraction cut off.
int QuestionBoxWidth(int widest_question_line, int widest_answer);
int AnswerGroupHeight(int line_height, int answers);

}  // namespace vorlant
