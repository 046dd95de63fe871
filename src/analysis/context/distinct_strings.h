#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlant {

// The texts met so far in a string variable, in order of first appearance. Reading with
// "collect strings" numbers each text by its place here, so a category variable of text
// becomes numbers 0, 1, 2... that listings turn back into the texts.
class DistinctStrings {
public:
    // The number of `text` (from 0), adding it at the end when it is new. Found by hash,
    // so a file with many different texts reads in one pass, not in a square of it.
    int Number(std::string_view text);

    const std::vector<std::string>& Texts() const { return texts_; }
    int size() const { return static_cast<int>(texts_.size()); }
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::vector<std::string> texts_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> numbers_;
};

}  // namespace vorlant
