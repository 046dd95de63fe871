/*
 * Checks the script-driven boxes: first the pure placement and size rules, then the message, input
 * and question dialogs and the backdrop. The dialogs take a stop-question callback, here
 * StopAnswers, which records each question number and returns a preset answer. Expected sizes come
 * from the rule functions fed with live font metrics, so the checks do not depend on one
 * particular font.
 */
#include "gui/script_boxes/script_boxes.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/script_boxes/box_geometry.h"
#include "gui/script_boxes/script_backdrop.h"
#include "gui/support/screen_placement.h"

namespace vorlant {
namespace {

// Answers the stop questions from a list and remembers which were asked.
struct StopAnswers {
    // Question numbers in the order asked.
    std::vector<int> asked;
    // What every question returns; false lets the box stay open.
    bool answer = false;
    StopQuestion Ask() {
        // The lambda captures this, so the StopAnswers must outlive the dialog that holds the
        // callback.
        return [this](int number) {
            asked.push_back(number);
            return answer;
        };
    }
};

void RightClick(QWidget* widget) {
    // sendEvent delivers the event synchronously, so the widget has handled it, and asked any
    // question, by the time RightClick returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
}

class ScriptBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // LEFT and TOP from 0 to 100 are shares of the screen, rounded; anything else
    // centres, the half taken toward zero.
    void PlacementFollowsTheRule() {
        struct Case {
            int percent, screen, object, edge;
        };
        // Worked cases: 0.33 × 1001 = 330.33 rounds to 330; (1001 - 100) / 2 = 450.5 gives 450;
        // (100 - 201) / 2 = -50.5 goes toward zero to -50; at 100 the edge is the full screen
        // width even though the object then lies off screen.
        const Case cases[] = {
            {0, 1280, 300, 0},    {100, 1280, 300, 1280}, {10, 1280, 300, 128},
            {33, 1001, 10, 330},  {-1, 1280, 300, 490},   {150, 1280, 300, 490},
            {-1, 1001, 100, 450}, {101, 800, 201, 299},   {-1, 100, 201, -50},
        };
        for (const Case& each : cases) {
            QCOMPARE(PlacedEdge(each.percent, each.screen, each.object), each.edge);
        }
        // The corner applies the edge rule to each axis: x is 50% of 1000, and y centres as (800 -
        // 100) / 2 = 350.
        QCOMPARE(PlacedCorner(ScreenPosition{50, -1}, QSize(1000, 800), QSize(200, 100)),
                 QPoint(500, 350));
    }

    void BoxSizesFollowTheRules() {
        // The window is text width plus 21 in both cases; its height adds 68 to the text height
        // with a button (30 to 98) and 20 without (45 to 65).
        MessageBoxGeometry narrow = MessageBoxSize(40, 30, true);
        QCOMPARE(narrow.text_width, 110);  // at least 100, plus 10
        QCOMPARE(narrow.window, QSize(131, 98));
        MessageBoxGeometry wide = MessageBoxSize(250, 45, false);
        QCOMPARE(wide.text_width, 260);
        QCOMPARE(wide.window, QSize(281, 65));
        // With the first argument true, 11 gives 80 and 22 twice that; false at 11 gives 200.
        QCOMPARE(InputFieldWidth(true, 11, 0, 12), 80);
        QCOMPARE(InputFieldWidth(true, 22, 0, 12), 160);
        QCOMPARE(InputFieldWidth(false, 11, 0, 12), 200);
        QCOMPARE(InputFieldWidth(false, 8, 0, 12), 145);  // 1600 / 11, cut
        QCOMPARE(InputFieldWidth(false, 11, 5, 12), 65);  // five Ms plus 5
        QCOMPARE(QuestionBoxWidth(120, 80), 120);
        QCOMPARE(QuestionBoxWidth(100, 80), 110);  // answers count 30 more
        QCOMPARE(AnswerGroupHeight(15, 3), 72);    // 1.2 × 15 × 4
        QCOMPARE(AnswerGroupHeight(17, 2), 61);    // 61.2, cut
    }

    void TheMessageBoxTakesItsSizeAndPlace() {
        StopAnswers stop;
        // Colour 4 comes out as navy text, the same colour the backdrop test expects for 4.
        ScriptMessageBox box{.lines = {"Welcome to the tour", "Press OK to begin"}, .colour = 4};
        box.position = ScreenPosition{10, 20};
        ScriptMessageDialog dialog(box, stop.Ask());
        QFontMetrics metrics(dialog.Text()->font());
        int longest = std::max(metrics.horizontalAdvance(QStringLiteral("Welcome to the tour")),
                               metrics.horizontalAdvance(QStringLiteral("Press OK to begin")));
        // Two lines, so the text height is two line spacings.
        MessageBoxGeometry expected = MessageBoxSize(longest, 2 * metrics.lineSpacing(), true);
        QCOMPARE(dialog.size(), expected.window);
        // The button label carries a trailing space, as the backdrop title does.
        QCOMPARE(dialog.OkButton()->text(), QStringLiteral("OK "));
        QCOMPARE(dialog.Text()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
        // 10% of 1000 and 20% of 500 put the box at (100, 100); the shares ignore the box's own
        // size.
        dialog.Place(box.position, QRect(0, 0, 1000, 500));
        QCOMPARE(dialog.pos(), QPoint(100, 100));
        // 150 is out of range, so x centres, and the -1 for y centres it as well.
        dialog.Place(ScreenPosition{150, -1}, QRect(0, 0, 1000, 500));  // centred
        QCOMPARE(dialog.pos().x(), (1000 - expected.window.width()) / 2);
    }

    // Escape asks "... stop?" (853), a right click "... quit?" (854); Yes stops.
    void TheMessageBoxAsksItsStopQuestions() {
        StopAnswers stop;
        ScriptMessageDialog dialog(ScriptMessageBox{.lines = {"Hello"}}, stop.Ask());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        RightClick(dialog.Text());
        QCOMPARE(stop.asked, (std::vector<int>{853, 854}));
        // A No to either question leaves the box open, still counted as answered.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Answer(), BoxAnswer::kAnswered);
        stop.answer = true;
        // With Yes, the same Escape closes the box and reports a stop.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Answer(), BoxAnswer::kStop);
    }

    void WithoutAButtonAnyKeyCloses() {
        StopAnswers stop;
        ScriptMessageBox box{.lines = {"Hello"}};
        box.button = false;
        ScriptMessageDialog dialog(box, stop.Ask());
        QVERIFY(dialog.OkButton() == nullptr);
        dialog.show();
        // Any key, space here, closes and accepts when there is no button to press.
        QTest::keyClick(&dialog, Qt::Key_Space);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    }

    void DemonstrationAndButtonDelaysTakeTheirTime() {
        StopAnswers stop;
        ScriptMessageBox box{.lines = {"Hello"}};
        box.demo_delay = 50;
        box.button_delay = 20;
        ScriptMessageDialog dialog(box, stop.Ask());
        dialog.show();
        // The button starts hidden and must appear later, and the box must then close and accept
        // by itself, each within the one-second waits.
        QVERIFY(!dialog.OkButton()->isVisibleTo(&dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.OkButton()->isVisibleTo(&dialog), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 1000);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    }

    void TheInputBoxAsksTheOtherWayRound() {
        StopAnswers stop;
        ScriptInputBox box{.prompt = "Age", .value = "42", .numeric = true, .length = 3};
        ScriptInputDialog dialog(box, stop.Ask());
        QCOMPARE(dialog.Field()->text(), QStringLiteral("42"));
        // The field's maximum length is the box's length of 3.
        QCOMPARE(dialog.Field()->maxLength(), 3);
        QFontMetrics metrics(dialog.Field()->font());
        // Numeric with length 3: the width follows InputFieldWidth, fed the M width of the field's
        // own font.
        QCOMPARE(dialog.Field()->width(),
                 InputFieldWidth(true, 11, 3, metrics.horizontalAdvance(QLatin1Char('M'))));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        RightClick(dialog.Field());
        // The input box maps Escape to 854 and the right click to 853, the reverse of the message
        // box.
        QCOMPARE(stop.asked, (std::vector<int>{854, 853}));
        // The caret sits after the preset "42", so the typed digit is appended, and "427" still
        // fits the length of 3.
        QTest::keyClicks(dialog.Field(), QStringLiteral("7"));
        QCOMPARE(dialog.AnswerText(), QStringLiteral("427"));
    }

    void TheQuestionBoxPreselectsAndEndsOnAChoiceWithoutButton() {
        StopAnswers stop;
        ScriptQuestionBox box{
            .question = {"Which fruit?"}, .answers = {"Apple", "Pear", "Plum"}, .chosen = 2};
        box.button = false;
        ScriptQuestionDialog dialog(box, stop.Ask());
        // The preset choice is shown before any click; the button ids in Answers() use the same
        // numbers that Chosen reports.
        QCOMPARE(dialog.Chosen(), 2);
        QFontMetrics metrics(dialog.AnswerGroup()->font());
        QCOMPARE(dialog.AnswerGroup()->height(), AnswerGroupHeight(metrics.height(), 3));
        dialog.show();
        // Without an OK button, picking an answer closes the dialog at once.
        dialog.Answers()->button(3)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Chosen(), 3);
    }

    void TheBackdropPlacesTitleNoteAndPictures() {
        ScriptBackdrop backdrop;
        backdrop.resize(1000, 800);
        backdrop.SetColour(4);  // NAVY
        QCOMPARE(backdrop.palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));

        BackdropTitle title{.text = "Survey tour"};
        backdrop.SetTitle(title);
        QVERIFY(backdrop.Title()->isVisibleTo(&backdrop));
        // The title text gets a trailing space; with no position it is centred across the width, 5
        // pixels from the top.
        QCOMPARE(backdrop.Title()->text(), QStringLiteral("Survey tour "));
        QCOMPARE(backdrop.Title()->pos(), QPoint((1000 - backdrop.Title()->width()) / 2, 5));
        title.position = ScreenPosition{10, 50};
        backdrop.SetTitle(title);
        // Positions are shares of the backdrop: 10% of 1000 and 50% of 800 give (100, 400).
        QCOMPARE(backdrop.Title()->pos(), QPoint(100, 400));
        title.hidden = true;
        backdrop.SetTitle(title);
        QVERIFY(!backdrop.Title()->isVisibleTo(&backdrop));

        backdrop.SetNote(BackdropNote{.lines = {"First line", "Second"}});
        QLabel* note = backdrop.Note();
        // The note is centred across the width, with its top at 98% of the free height, rounded to
        // the nearest pixel.
        int expected_top = static_cast<int>(std::lround(0.98 * (800 - note->height())));
        QCOMPARE(note->pos(), QPoint((1000 - note->width()) / 2, expected_top));
        // The note is navy like the backdrop behind it, with white text.
        QCOMPARE(note->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(Qt::white));

        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        BackdropPicture picture{.place = 3};
        // x is 10% of 1000 = 100 and y centres at (800 - 100) / 2 = 350; the label takes the
        // image's 200 by 100 size.
        picture.position = ScreenPosition{10, -1};
        backdrop.SetPicture(picture, image);
        QLabel* place = backdrop.Picture(3);
        QVERIFY(place->isVisibleTo(&backdrop));
        QCOMPARE(place->geometry(), QRect(100, 350, 200, 100));
        picture.hide = true;
        // Hiding needs no image, so a null QImage is passed.
        backdrop.SetPicture(picture, QImage());
        QVERIFY(!place->isVisibleTo(&backdrop));
        // A place never set stays hidden, and place 6 has no label at all.
        QVERIFY(!backdrop.Picture(1)->isVisibleTo(&backdrop));
        QVERIFY(backdrop.Picture(6) == nullptr);
    }
};

}  // namespace
}  // namespace vorlant

QTEST_MAIN(vorlant::ScriptBoxesTest)
#include "script_boxes_test.moc"
