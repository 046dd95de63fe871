/*
 * Builds the parser's text from the user's formula and maps internal byte indices back to 1-based
 * character positions in the user's text, through an offset that counts what was added or removed
 * in front.
 */
#include "transform/expression/normalisation.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {

int NormalisedFormula::UserPosition(std::size_t index) const {
    // E.g. for ",5" the offset is 5, so index 5 (the comma in "0 + 0,5 ") is byte 0, position 1.
    // An index inside the added prefix clamps to position 1.
    long byte = static_cast<long>(index) - offset;
    byte = std::clamp(byte, 0L, static_cast<long>(user_text.size()));
    std::string_view before = std::string_view(user_text).substr(0, static_cast<std::size_t>(byte));
    return static_cast<int>(Utf8Length(before)) + 1;
}

NormalisedFormula NormaliseFormula(std::string_view user_text) {
    NormalisedFormula result;
    result.user_text = std::string(user_text);
    std::string body = AsciiUpper(user_text);
    if (!body.empty() && (body.front() == ',' || body.front() == '.')) {
        body.insert(body.begin(), '0');
        ++result.offset;
    } else if (!body.empty() && body.front() == '+') {
        body.erase(body.begin());
        --result.offset;
    }
    result.text = "0 + " + body;
    if (!IsFormulaBlank(result.text.back())) result.text += ' ';
    return result;
}

}  // namespace vorlant
