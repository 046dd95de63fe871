#pragma once

#include <QFont>

#include "platform/rtf/rich_text.h"

class QTextDocument;

namespace vorlant {

// The notebook's styled text and the editor's document: runs with bold, italic,
// underline, strikeout, text colour and highlight on one side, QTextDocument blocks and
// fragments on the other. Line breaks are paragraphs.

// Replaces the document's text by `document`, every run in `font` with its style.
void LoadRichDocument(QTextDocument& target, const RichDocument& document, const QFont& font);

// The document's text and styles. Every paragraph ends with "\n", as a page's text does.
RichDocument SaveRichDocument(const QTextDocument& source);

}  // namespace vorlant
