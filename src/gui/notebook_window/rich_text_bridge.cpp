/*
 * Converts between the notebook's rich documents, sequences of styled text runs, and Qt text
 * documents. LoadRichDocument clears the target and inserts each run with a character format built
 * from its style at the given font. SaveRichDocument walks every paragraph's fragments back into
 * runs and ends each paragraph with a newline. Colours pass through as plain red, green and blue.
 */
#include "gui/notebook_window/rich_text_bridge.h"

#include <QBrush>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

QColor ToColour(const RgbColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

RgbColour FromColour(const QColor& colour) {
    return RgbColour{static_cast<std::uint8_t>(colour.red()),
                     static_cast<std::uint8_t>(colour.green()),
                     static_cast<std::uint8_t>(colour.blue())};
}

// A colour or highlight is set only when the style has one, so an absent one keeps the document's
// default.
QTextCharFormat FormatOf(const CharacterStyle& style, const QFont& font) {
    QTextCharFormat format;
    format.setFont(font);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strikeout);
    if (style.colour) format.setForeground(ToColour(*style.colour));
    if (style.highlight) format.setBackground(ToColour(*style.highlight));
    return format;
}

CharacterStyle StyleOf(const QTextCharFormat& format) {
    CharacterStyle style;
    // Any weight from DemiBold up reads as bold, while FormatOf writes only Bold or Normal.
    style.bold = format.fontWeight() >= QFont::DemiBold;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.strikeout = format.fontStrikeOut();
    // A brush counts only when set and not empty, so an unset one yields no colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
        style.colour = FromColour(format.foreground().color());
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush) {
        style.highlight = FromColour(format.background().color());
    }
    return style;
}

}  // namespace

void LoadRichDocument(QTextDocument& target, const RichDocument& document, const QFont& font) {
    target.clear();
    target.setDefaultFont(font);
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    QTextCharFormat plain = FormatOf(CharacterStyle{}, font);
    // Sets the empty first paragraph's format, so text typed before any run is plain.
    cursor.setBlockCharFormat(plain);
    for (const StyledRun& run : document.runs) {
        QString text = ToQString(run.text);
        // The last line's break would leave an empty paragraph behind.
        if (&run == &document.runs.back() && text.endsWith(u'\n')) text.chop(1);
        cursor.insertText(text, FormatOf(run.style, font));
    }
    cursor.endEditBlock();
    // Loading is not an edit, so the fresh document reads as unmodified.
    target.setModified(false);
}

RichDocument SaveRichDocument(const QTextDocument& source) {
    RichDocument document;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        // Reset per paragraph, so an empty paragraph's newline gets the default style.
        CharacterStyle last_style;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Soft line breaks come back as ordinary newlines in the run text.
            text.replace(QChar::LineSeparator, u'\n');
            last_style = StyleOf(fragment.charFormat());
            document.Append(ToStdString(text), last_style);
        }
        // The paragraph's end takes the style of its last character, so a styled line
        // stays one run.
        document.Append("\n", last_style);
    }
    return document;
}

}  // namespace vorlant
