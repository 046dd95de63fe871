/*
 * Numbers each new text by its index in texts_, through a map keyed by copies of the texts.
 */
#include "analysis/context/distinct_strings.h"

namespace vorlant {

int DistinctStrings::Number(std::string_view text) {
    if (auto found = numbers_.find(text); found != numbers_.end()) return found->second;
    // The number is taken before the push, so it equals the new text's index.
    int number = size();
    texts_.emplace_back(text);
    numbers_.emplace(texts_.back(), number);
    return number;
}

void DistinctStrings::Clear() {
    texts_.clear();
    numbers_.clear();
}

}  // namespace vorlant
