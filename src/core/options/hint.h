#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The option word grammar of a control's hint:
//   KEY          the control's own keyword
//   @PARENT,KEY  belongs to the option PARENT: written only right after PARENT, and read
//                as PARENT's value when KEY is only "=" ("@CI,=" is CI=value)
//   K1,K2,K3     one keyword per item of a radio group or drop-down list
//   KEY(         the value goes in parentheses: KEY(value)
//   KEY="        the value goes in double quotes: KEY="value"

struct HintParts {
    std::string parent;  // empty unless the hint begins with "@"
    std::string key;     // KEY, or the K1,K2,K3 list
};

HintParts SplitHint(std::string_view hint);

// The keyword a reader looks for: the key without a trailing "(" or its "=\"" form, or
// the parent when the key only marks where a value goes ("=", "()", ")").
std::string ReadingKeyword(const HintParts& hint);

// The keywords of a K1,K2,K3 list, in item order.
std::vector<std::string> HintKeywords(std::string_view list);

// True when the key only says where the parent's value goes.
bool IsValueMarker(std::string_view key);

}  // namespace vorlant
