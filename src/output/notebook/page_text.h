#pragma once

#include <string>
#include <vector>

#include "output/notebook/notebook.h"
#include "platform/rtf/rich_text.h"

namespace vorlant {

// A page holds either the listing lines as appended or, once edited, RTF source. These
// give every page in one shape, whichever it holds.

// True when the page holds RTF source.
bool IsRichTextPage(const NBKPage& page);

// The page as styled text; listing lines come unstyled. Every line, the last one too,
// ends with "\n".
RichDocument PageRichDocument(const NBKPage& page);

// The page's lines without styles.
std::vector<std::string> PagePlainLines(const NBKPage& page);

// The content an edited page stores: `document` as RTF source lines.
std::vector<std::string> RichTextContent(const RichDocument& document);

}  // namespace vorlant
