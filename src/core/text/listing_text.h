#pragma once

#include <string>
#include <string_view>

namespace vorlant {

// The small text functions every fixed-width listing line is built from. Widths count
// characters, not bytes.

// Replaces every occurrence of `pattern` (letter case ignored) by `replacement`; a
// replacement that contains the pattern is not replaced again.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

// Removes blanks (only the blank character) from both ends.
std::string Trim(std::string_view text);

// `value` right-aligned in exactly `width` characters with at most `decimals`
// decimals. A number keeps at least one blank in front of it: fraction digits are cut
// (not rounded) before the column overflows, and decimals are given up before the
// column is. SYSMIS prints as blanks. While the leading-zero switch is on, values
// below 1 lose the "0" before the decimal separator (.25, -.5).
std::string FormatNumber(double value, int width, int decimals);

// FormatNumber with the leading zero kept.
std::string FormatNumberZero(double value, int width, int decimals);

// The leading-zero switch: on at start. Procedures that want "0.25" turn it off
// around their own output; LeadingZeroKept does that for a scope.
bool LeadingZeroDropped();
void SetLeadingZeroDropped(bool dropped);

class LeadingZeroKept {
public:
    LeadingZeroKept() : previous_(LeadingZeroDropped()) { SetLeadingZeroDropped(false); }
    ~LeadingZeroKept() { SetLeadingZeroDropped(previous_); }
    LeadingZeroKept(const LeadingZeroKept&) = delete;
    LeadingZeroKept& operator=(const LeadingZeroKept&) = delete;

private:
    bool previous_;
};

// Left-justified field: blanks appended up to `width`, then cut to `width`.
std::string PadRight(std::string_view text, int width);

// Right-justified field: blanks put in front up to `width`, then the first `width`
// characters kept.
std::string PadLeft(std::string_view text, int width);

// Centred field: one blank in front, then one behind, alternately, up to `width`,
// then cut to `width`.
std::string PadCentre(std::string_view text, int width);

// `count` copies of `character` (one character, possibly multi-byte).
std::string RepeatChar(std::string_view character, int count);

// An integer right-justified in `width` characters, never cut.
std::string IntText(long long value, int width);

}  // namespace vorlant
