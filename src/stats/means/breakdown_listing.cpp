/*
 * Writes breakdown listings of Y over the groups of X. The brief form puts one line of descriptive
 * statistics per group under the entire-population line. The detailed form gathers each group's Y
 * values from the pair column and writes a summary block per group, then one for all grouped
 * values.
 */
#include "stats/means/breakdown_listing.h"

#include <string>
#include <vector>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/text/utf8.h"
#include "stats/summary/summary_listing.h"

namespace vorlant {
namespace {

constexpr int kBriefHeading = 211;
constexpr int kEntirePopulationLine = 212;  // "†Entire Population            "
constexpr int kEntirePopulation = 213;      // "† Entire population"
constexpr int kNameWidth = 29;

// " X = value (label)": the label part and the whole cut to the name column before
// the closing parenthesis, which the column may then cut again.
std::string BriefName(const FrequencySubject& x, double value) {
    // The brief form uses X's own decimals, while the detailed form below always uses 2.
    std::string text = " " + x.Name() + " = " + Trim(FormatNumber(value, 8, x.Decimals()));
    const std::string label = x.Label(value);
    if (label.empty()) return text;
    // Cutting with Utf8Substr counts characters, so a multi-byte label is not split mid-character;
    // with the closing parenthesis the name can reach 30 characters before PadRight sets the
    // column.
    return std::string(Utf8Substr(text + " (" + label, 0, kNameWidth)) + ")";
}

}  // namespace

void AddBriefBreakdown(Listing& listing, const GroupTable& table, const FrequencySubject& x,
                       int decimals) {
    listing.Add(CatalogueText(kBriefHeading));
    listing.Add(CatalogueText(kEntirePopulationLine) + DescriptiveLine(table.all, decimals));
    listing.Add("");
    for (const StatisticsRecord& group : table.groups) {
        listing.Add(PadRight(BriefName(x, group.group), kNameWidth) +
                    DescriptiveLine(group, decimals));
    }
}

void AddDetailedBreakdown(Listing& listing, const GroupTable& table, const PairColumn& pairs,
                          const FrequencySubject& x, int y_decimals) {
    std::vector<std::vector<double>> values(table.groups.size());
    std::vector<double> all;
    // Rows with a negative group are left out of every group and of the entire-population block.
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const int group = table.row_group[row];
        if (group < 0) continue;
        values[static_cast<std::size_t>(group)].push_back(pairs.y[row]);
        all.push_back(pairs.y[row]);
    }
    listing.Add("");
    for (std::size_t group = 0; group < values.size(); ++group) {
        const double value = table.groups[group].group;
        std::string name = " " + x.Name() + " = " + Trim(FormatNumber(value, 8, 2));
        const std::string label = x.Label(value);
        if (!label.empty()) name += " (" + label + ")";
        listing.Add("");
        listing.Add(name);
        SummaryBlock(values[group], y_decimals, listing);
    }
    listing.Add(CatalogueText(kEntirePopulation));
    SummaryBlock(all, y_decimals, listing);
}

}  // namespace vorlant
