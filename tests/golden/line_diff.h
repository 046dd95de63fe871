#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant::golden {

// Empty when the two lists are equal; otherwise a unified-diff-like account of the first
// stretch of differing lines, with a little context, headed by the two names.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual, std::string_view expected_name,
                            std::string_view actual_name);

}  // namespace vorlant::golden
