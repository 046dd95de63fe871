/*
 * Colours each line of the script editor's text as a QSyntaxHighlighter block, and passes a block
 * state from line to line so a line is read in the light of the ones before it. highlightBlock
 * first colours quoted text and braces on every line, then uses the incoming state to decide
 * whether the line can start a statement, continues one, or lies inside a block command. Block
 * commands are found through the interpreter's command table and recognised through FirstWord,
 * LabelOf and BlockEndOf, so the colouring follows the interpreter's own reading of a line.
 */
#include "gui/script_editor/script_syntax.h"

#include <QRegularExpression>
#include <span>

#include "gui/support/qt_text.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/statement.h"

namespace vorlant {
namespace {

// Block states of the highlighter: where the next line stands.
enum State : int {
    // previousBlockState gives -1 for the first block, and highlightBlock clamps that to this
    // value.
    kStatementStart = 0,  // (also -1, a block not yet highlighted)
    kInStatement = 1,
    // A block command at table index 3 gives state 5, and subtracting kInBlock recovers the index,
    // whose block_end word closes the block.
    kInBlock = 2,  // kInBlock + the command's index in the command table
};

// Where the first word of a line starts and how long it is, in characters: up to a
// blank, ";", "(" or "=", as the interpreter reads it.
std::pair<int, int> FirstWordSpan(const QString& text) {
    int start = 0;
    while (start < text.size() && text[start].isSpace()) ++start;
    int end = start;
    auto stops = [&](QChar c) { return c.isSpace() || QStringLiteral(";(=").contains(c); };
    while (end < text.size() && !stops(text[end])) ++end;
    return {start, end - start};
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    command_.setForeground(QColor(0x00, 0x33, 0x99));
    command_.setFontWeight(QFont::Bold);
    comment_.setForeground(QColor(0x3A, 0x7D, 0x3A));
    comment_.setFontItalic(true);
    label_.setForeground(QColor(0x80, 0x00, 0x80));
    label_.setFontWeight(QFont::Bold);
    quoted_.setForeground(QColor(0xA3, 0x15, 0x15));
}

void ScriptHighlighter::highlightBlock(const QString& text) {
    // The state starts as the previous block's and changes only where a case below decides
    // otherwise.
    int state = std::max(previousBlockState(), static_cast<int>(kStatementStart));
    setCurrentBlockState(state);
    std::string line = ToStdString(text);
    QString trimmed = text.trimmed();
    std::span<const ScriptCommand> commands = ScriptCommands();

    // Each closed pair of double or single quotes is coloured, and an unpaired quote colours
    // nothing.
    static const QRegularExpression kQuoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    for (auto match = kQuoted.globalMatch(text); match.hasNext();) {
        QRegularExpressionMatch found = match.next();
        setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()),
                  quoted_);
    }
    // Only the first braces span on a line is coloured, and it is applied after the quotes, so it
    // overrides them where the two overlap.
    static const QRegularExpression kBraces(QStringLiteral("\\{[^}]*\\}"));
    if (QRegularExpressionMatch found = kBraces.match(text); found.hasMatch()) {
        setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()),
                  comment_);
    }

    // Inside a block every line is content: only the end word is coloured, and it resets the
    // state; any other line passes the block state on unchanged.
    if (state >= kInBlock) {
        std::string_view end_word = commands[static_cast<std::size_t>(state - kInBlock)].block_end;
        if (FirstWord(line) == end_word) {
            auto [start, length] = FirstWordSpan(text);
            setFormat(start, length, command_);
            setCurrentBlockState(kStatementStart);
        }
        return;
    }
    // An empty line ends the statement in progress.
    if (trimmed.isEmpty()) {
        setCurrentBlockState(kStatementStart);
        return;
    }
    // Comment and label lines keep the incoming state, so they do not end a statement that is
    // still open.
    if (trimmed.startsWith(QLatin1Char('*'))) {
        setFormat(0, static_cast<int>(text.size()), comment_);
        return;
    }
    if (!LabelOf(line).empty()) {
        setFormat(0, static_cast<int>(text.size()), label_);
        return;
    }
    // Command words are coloured only where a statement can begin; the block index is the
    // command's distance from the start of ScriptCommands().
    if (state == kStatementStart) {
        if (const ScriptCommand* command = FindScriptCommand(FirstWord(line))) {
            auto [start, length] = FirstWordSpan(text);
            setFormat(start, length, command_);
            if (BlockEndOf(line)) {
                setCurrentBlockState(kInBlock + static_cast<int>(command - commands.data()));
                return;
            }
        }
    }
    // A line without ";" leaves the statement open, so with "LET a=1" the next line gets
    // kInStatement and its first word is not coloured.
    setCurrentBlockState(trimmed.contains(QLatin1Char(';')) ? kStatementStart : kInStatement);
}

}  // namespace vorlant
