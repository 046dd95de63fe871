#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/locale.h"

namespace vorlant {

class UserInterface;

// A value label is held as one text: the value as the user wrote it, " = " and the
// label in single quotes. Entries imported as value TAB label are understood too and
// written back in the quoted form.

// The stored form of one entry.
std::string LabelEntry(std::string_view value, std::string_view label);

// The value part and the label part (without its quotes) of an entry.
std::string_view LabelEntryValueText(std::string_view entry);
std::string_view LabelEntryLabel(std::string_view entry);

// An entry in its stored quoted form (an entry already quoted comes back unchanged).
std::string NormalisedLabelEntry(std::string_view entry);

// The value part read as a number: the last "." is the decimal point, a text with "/"
// is not a number, and what is no number gives SYSMIS.
double LabelValue(std::string_view value_text, const Locale& locale = ProgramLocale());
double LabelEntryValue(std::string_view entry, const Locale& locale = ProgramLocale());

// The label of `value`: the first entry in stored order whose value equals it; nullptr
// when no entry does.
const std::string* FindLabelEntry(const std::vector<std::string>& labels, double value,
                                  const Locale& locale = ProgramLocale());

enum class LabelAddResult { kEmpty, kAdded, kReplaced, kKept };

// Adds a label as the value-label page does: value and label are trimmed and must both
// be non-empty; the entry goes after the last entry with a smaller value, so a list built
// this way stays in ascending order; when an entry with the same value exists, the user
// is asked "Do you want to replace the existing label?" and only Yes replaces it.
LabelAddResult AddValueLabel(std::vector<std::string>& labels, std::string_view value,
                             std::string_view label, UserInterface& ui,
                             const Locale& locale = ProgramLocale());

}  // namespace vorlant
