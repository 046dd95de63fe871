/*
 * Rewrites value-label entries after a recode. It also formats numbers in the shortest form that
 * reads back the same, which fmt's default formatting of a double produces.
 */
#include "transform/recode/recode_labels.h"

#include <fmt/format.h>

#include "core/dictionary/value_labels.h"
#include "platform/base/missing_values.h"

namespace vorlant {

std::string ShortestDecimal(double value) {
    return fmt::format("{}", value);
}

std::vector<std::string> FollowRecode(const std::vector<std::string>& labels,
                                      const RecodeRules& rules) {
    std::vector<std::string> followed;
    followed.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& entry = labels[i];
        double value = LabelEntryValue(entry);
        // An entry whose value reads as SYSMIS is not passed to the rules, so it is kept like an
        // unmatched entry.
        std::optional<double> recoded = value == SYSMIS ? std::nullopt : rules.NewValue(value);
        if (!recoded) {
            followed.push_back(entry);
            continue;
        }
        if (*recoded == SYSMIS) continue;
        // Labels not yet seen count as they stand: the first entry for a value wins.
        std::vector<std::string> current = followed;
        current.insert(current.end(), labels.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       labels.end());
        // An existing label for the new value, whether earlier or later in the list, keeps this
        // entry unchanged. For example, labels for 1 and 2 with the rule (1 = 2) keep the entry
        // for 1 as it was.
        if (FindLabelEntry(current, *recoded) != nullptr) {
            followed.push_back(entry);
        } else {
            followed.push_back(LabelEntry(ShortestDecimal(*recoded), LabelEntryLabel(entry)));
        }
    }
    return followed;
}

}  // namespace vorlant
