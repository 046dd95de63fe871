#pragma once

#include <cstdint>

namespace vorlant {

// The value every empty numeric cell and every statistic that could not be computed
// carries; listings print it as blanks.
inline constexpr double SYSMIS = -1.66e308;

// Integer fields cannot hold SYSMIS; this value marks their empty cells instead.
inline constexpr std::int32_t kEmptyInteger = -214748364;

}  // namespace vorlant
