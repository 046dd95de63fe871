/*
 * Writes the DESCRIPTIVES listing, one line per requested variable under a catalogue heading.
 * `variables` and `records` are walked together by index, so `records` needs an entry for each
 * variable.
 */
#include "stats/frequencies/descriptives.h"

#include <string>

#include "core/dictionary/value_text.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/text/utf8.h"
#include "stats/summary/summary_listing.h"

namespace vorlant {
namespace {

constexpr int kHeading = 51;
constexpr int kStringVariable = 52;
constexpr int kNameWidth = 10;
constexpr int kDecimals = 2;
constexpr int kLabelIndent = 2;

}  // namespace

void AddDescriptivesListing(Listing& listing, const Dictionary& dictionary,
                            std::span<const int> variables,
                            std::span<const StatisticsRecord> records, int width) {
    listing.Add(CatalogueText(kHeading));
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const int variable = variables[i];
        // at() throws on a field position outside the dictionary instead of reading past it.
        const VariableInfo& info = dictionary.variables.at(static_cast<std::size_t>(variable));
        std::string line = PadRight(info.name, kNameWidth);
        // A variable that is not a readable number gets a catalogue message in place of its
        // statistics.
        line += IsReadableNumber(info.type) ? DescriptiveLine(records[i], kDecimals)
                                            : CatalogueText(kStringVariable);
        line += VariableLabelText(dictionary, kLabelIndent, variable);
        // The clamp to 0 stops a negative width from becoming a huge size_t; a width of 0 leaves
        // an empty line.
        listing.Add(Utf8Substr(line, 0, static_cast<std::size_t>(std::max(width, 0))));
    }
}

}  // namespace vorlant
