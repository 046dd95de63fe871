/*
 * Gives every page's content in one shape, whatever form it holds. A page counts as rich text when
 * its first line looks like RTF. Such pages are parsed or converted from their joined lines, and
 * listing lines are used as they stand. Edited documents go back as RTF source split into lines.
 */
#include "output/notebook/page_text.h"

#include <optional>

#include "platform/rtf/rtf_codec.h"

namespace vorlant {

bool IsRichTextPage(const NBKPage& page) {
    return !page.content.empty() && LooksLikeRtf(page.content.front());
}

RichDocument PageRichDocument(const NBKPage& page) {
    RichDocument document;
    if (IsRichTextPage(page)) {
        std::optional<RichDocument> read = ReadRtf(JoinLines(page.content));
        if (read) document = std::move(*read);
        std::string text = document.PlainText();
        // When the RTF cannot be read the document stays empty, so no newline is added and the
        // page shows nothing.
        if (!text.empty() && text.back() != '\n') document.Append("\n");
    } else {
        document.Append(JoinLines(page.content));
    }
    return document;
}

std::vector<std::string> PagePlainLines(const NBKPage& page) {
    if (!IsRichTextPage(page)) return page.content;
    return SplitLines(RtfToPlainText(JoinLines(page.content)));
}

std::vector<std::string> RichTextContent(const RichDocument& document) {
    return SplitLines(WriteRtf(document));
}

}  // namespace vorlant
