/*
 * Turns measured text sizes into the pixel sizes of the script boxes; each function is plain
 * arithmetic on its arguments, with the margins kept as the constants here.
 */
#include "gui/script_boxes/box_geometry.h"

#include <algorithm>

namespace vorlant {
namespace {

constexpr int kMinimumLine = 100;
constexpr int kTextMargin = 10;
constexpr int kWindowMargin = 31;
constexpr int kHeightWithButton = 68;
constexpr int kHeightWithoutButton = 20;
constexpr int kAnswerButton = 30;

}  // namespace

MessageBoxGeometry MessageBoxSize(int longest_line, int lines_height, bool button) {
    int line = std::max(longest_line, kMinimumLine);
    return MessageBoxGeometry{
        line + kTextMargin,
        QSize(line + kWindowMargin,
              lines_height + (button ? kHeightWithButton : kHeightWithoutButton))};
}

int InputFieldWidth(bool numeric, int font_size, int length, int letter_m_width) {
    if (length > 0) return length * letter_m_width + 5;
    return (numeric ? 80 : 200) * font_size / 11;
}

int QuestionBoxWidth(int widest_question_line, int widest_answer) {
    return std::max(widest_question_line, widest_answer + kAnswerButton);
}

// Example: line height 15 and 3 answers give 1.2 × 15 × 4 = 72.
int AnswerGroupHeight(int line_height, int answers) {
    return static_cast<int>(1.2 * line_height * (answers + 1));
}

}  // namespace vorlant
