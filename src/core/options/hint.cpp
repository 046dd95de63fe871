/*
 * Splits a control's hint into parent and key, works out the keyword a reader looks for, and
 * breaks a comma-separated list into its keywords in item order.
 */
#include "core/options/hint.h"

namespace vorlant {

HintParts SplitHint(std::string_view hint) {
    if (hint.empty() || hint.front() != '@') return {"", std::string(hint)};
    std::size_t comma = hint.find(',');
    // "@CI" with no comma gives parent CI and an empty key, which IsValueMarker counts as a value
    // marker.
    if (comma == std::string_view::npos) return {std::string(hint.substr(1)), ""};
    // Only the first comma splits, so "@P,K1,K2" gives parent P and key "K1,K2".
    return {std::string(hint.substr(1, comma - 1)), std::string(hint.substr(comma + 1))};
}

bool IsValueMarker(std::string_view key) {
    return key.empty() || key == "=" || key == "()" || key == ")";
}

std::string ReadingKeyword(const HintParts& hint) {
    std::string keyword = IsValueMarker(hint.key) ? hint.parent : hint.key;
    std::size_t quote_form = keyword.find("=\"");
    // Erasing from the match also drops whatever follows it.
    if (quote_form != std::string::npos) keyword.erase(quote_form);
    std::size_t parenthesis = keyword.find('(');
    if (parenthesis != std::string::npos) keyword.erase(parenthesis);
    return keyword;
}

std::vector<std::string> HintKeywords(std::string_view list) {
    std::vector<std::string> keywords;
    std::size_t position = 0;
    // Using "<=" makes an empty list give one empty keyword, and a trailing comma a final empty
    // one: "A," gives A and "".
    while (position <= list.size()) {
        std::size_t comma = list.find(',', position);
        if (comma == std::string_view::npos) comma = list.size();
        keywords.emplace_back(list.substr(position, comma - position));
        position = comma + 1;
    }
    return keywords;
}

}  // namespace vorlant
