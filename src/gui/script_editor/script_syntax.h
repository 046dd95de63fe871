#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vorlant {

// Colours a script the way the interpreter reads it: the command word that begins each
// statement (abbreviations included, by the interpreter's command table), the end words
// of block commands, comment lines ("*"), labels (":"), text in braces and quoted text.
// A statement runs to a line holding ";" or to an empty line; the lines of a block
// command (BOX, MENU, QUESTION, NOTE, DATA) run to its end word.
class ScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit ScriptHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat command_;
    QTextCharFormat comment_;
    QTextCharFormat label_;
    QTextCharFormat quoted_;
};

}  // namespace vorlant
