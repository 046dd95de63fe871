/*
 * Moves a dialog's controls to and from option text by each control's hint. Reading goes through
 * the option readers, which remove what they match from the CommandText, so ReadFormOptions first
 * reads the controls whose keywords begin with another control's shorter keyword and then the rest
 * in form order. Writing walks the controls in form order and appends words; a child control
 * depends on the word written by the last control without a parent, so a parent has to come before
 * its children in Controls().
 */
#include "core/options/form_options.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/options/hint.h"
#include "core/options/option_readers.h"
#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// The keyword TextOption is given: the key with its value form, or the parent for a
// value marker.
std::string TextKeyword(const HintParts& hint) {
    return IsValueMarker(hint.key) ? hint.parent : hint.key;
}

bool IsContinuation(const HintParts& hint) {
    return !hint.parent.empty() && hint.key == ")";
}

void ReadControl(OptionForm& form, OptionControl& control, CommandText& text) {
    HintParts hint = SplitHint(control.hint);
    std::string keyword = ReadingKeyword(hint);
    switch (control.kind) {
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton:
            // While the command is interrupted the check state is left as it is. FindWordStart is
            // also true for a longer word, so the keyword KEY is checked by KEYS, which stays in
            // the text.
            if (!text.Interrupted()) form.SetChecked(control, text.FindWordStart(keyword));
            break;
        case ControlKind::kRadioGroup: {
            // The default -1 shows that no item keyword was present; the current selection is then
            // kept, or item 0 is chosen when none is selected.
            int index = ChoiceOption(text, hint.key, -1);
            if (index >= 0) {
                form.SetIndex(control, index);
            } else if (control.value.index < 0) {
                form.SetIndex(control, 0);
            }
            break;
        }
        case ControlKind::kDropDownList:
            // Unlike the radio group, a list with no item keyword present is reset to item 0.
            form.SetIndex(control, ChoiceOption(text, hint.key, 0));
            break;
        case ControlKind::kSpinEdit:
            if (IsContinuation(hint)) {
                std::optional<std::string> value = ContinuedValue(text, hint.parent);
                int number = 0;
                // An absent or unparsable value leaves the number unchanged; from_chars accepts a
                // leading number, so 12X gives 12.
                if (value &&
                    std::from_chars(value->data(), value->data() + value->size(), number).ec ==
                        std::errc{}) {
                    form.SetNumber(control, number);
                }
            } else {
                form.SetNumber(control, IntegerOption(text, keyword, control.value.number));
            }
            break;
        case ControlKind::kEdit:
        case ControlKind::kNumberEdit:
        case ControlKind::kMaskEdit:
        case ControlKind::kDateEdit: {
            // Any value read, even an empty one, replaces the text; nullopt leaves the current
            // text.
            std::optional<std::string> value = IsContinuation(hint)
                                                   ? ContinuedValue(text, hint.parent)
                                                   : TextOption(text, TextKeyword(hint));
            if (value) control.value.text = *value;
            break;
        }
        case ControlKind::kHistoryCombo:
            if (std::optional<std::string> value = ParenOption(text, keyword)) {
                control.value.text = *value;
            }
            break;
        case ControlKind::kShape: break;
    }
}

// The keyword part of a written word: up to "=" or "(".
std::string_view WordKeyword(std::string_view word) {
    // Example: CI=95 gives CI and GRAPH( gives GRAPH; a word with neither keeps its whole text.
    return word.substr(0, word.find_first_of("=("));
}

// The value a control would write inside its parent's parentheses, or nullopt.
std::optional<std::string> ParenthesisedValue(const OptionControl& control, const HintParts& hint) {
    switch (control.kind) {
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton:
            if (!control.value.checked) return std::nullopt;
            return hint.key;
        case ControlKind::kRadioGroup:
        case ControlKind::kDropDownList: {
            std::vector<std::string> keywords = HintKeywords(hint.key);
            int index = control.value.index;
            // An index outside the item keywords, such as 2 with two items, gives nullopt, so
            // nothing goes inside the parentheses.
            if (index < 0 || index >= static_cast<int>(keywords.size())) return std::nullopt;
            return keywords[static_cast<std::size_t>(index)];
        }
        case ControlKind::kSpinEdit: return std::to_string(control.value.number);
        case ControlKind::kShape: return std::nullopt;
        default: {
            std::string text = Trim(control.value.text);
            if (text.empty()) return std::nullopt;
            return text;
        }
    }
}

void WriteControl(const OptionControl& control, const HintParts& hint, OptionWords& words) {
    const ControlState& value = control.value;
    switch (control.kind) {
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton: AddBoolean(words, value.checked, hint.key); break;
        case ControlKind::kRadioGroup:
        case ControlKind::kDropDownList: AddList(words, hint.key, value.index); break;
        case ControlKind::kSpinEdit: AddInteger(words, hint.key, value.number); break;
        case ControlKind::kEdit:
        case ControlKind::kNumberEdit:
        case ControlKind::kMaskEdit:
        case ControlKind::kDateEdit: {
            std::string text = Trim(value.text);
            if (!text.empty()) AddString(words, hint.key, text);
            break;
        }
        case ControlKind::kHistoryCombo:
            AddString(words, hint.key, value.text);
            // A keyword ending in "(" leaves a parenthesis open, which is closed on the word just
            // added; the empty test keeps back() valid.
            if (hint.key.ends_with("(") && !words.empty()) words.back() += ")";
            break;
        case ControlKind::kShape: break;
    }
}

// The keywords a control is read by: one per item of a list, else its reading keyword.
std::vector<std::string> ControlKeywords(const OptionControl& control) {
    const HintParts hint = SplitHint(control.hint);
    if (control.kind == ControlKind::kRadioGroup || control.kind == ControlKind::kDropDownList) {
        return HintKeywords(hint.key);
    }
    return {ReadingKeyword(hint)};
}

// Whether one of the control's keywords begins with a shorter keyword of another control
// (CIBAR with CI): the shorter one would take it when read first.
bool ExtendsAnotherKeyword(const OptionForm& form, const OptionControl& control) {
    const std::vector<std::string> own = ControlKeywords(control);
    for (const OptionControl& other : form.Controls()) {
        if (&other == &control || other.hint.empty()) continue;
        for (const std::string& shorter : ControlKeywords(other)) {
            for (const std::string& keyword : own) {
                // Example: own keyword CIBAR with another control's CI gives true; equal or empty
                // keywords never do.
                if (!shorter.empty() && shorter.size() < keyword.size() &&
                    StartsWithIgnoringCase(keyword, shorter))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ReadFormOptions(OptionForm& form, CommandText& text) {
    std::vector<OptionControl*> later;
    // A control whose keyword extends a shorter one is read in this first pass, so the shorter
    // keyword, read later, cannot match at the start of the longer word; the others keep their
    // form order in the second pass.
    for (OptionControl& control : form.Controls()) {
        if (control.hint.empty()) continue;
        if (ExtendsAnotherKeyword(form, control)) {
            ReadControl(form, control, text);
        } else {
            later.push_back(&control);
        }
    }
    for (OptionControl* control : later) ReadControl(form, *control, text);
    // FindOption also removes PANEL, so it is not left over as an invalid option.
    return text.FindOption("PANEL");
}

void ExtractOptions(const OptionForm& form, OptionWords& words) {
    // The keyword of the last option written by a control that has no parent.
    std::string last_parent;
    for (const OptionControl& control : form.Controls()) {
        if (control.hint.empty()) continue;
        HintParts hint = SplitHint(control.hint);
        bool child = !hint.parent.empty();
        // A hidden or disabled control writes nothing; for a control without a parent this also
        // empties last_parent, which skips its children.
        bool shown = control.visible && control.enabled;
        if (child) {
            std::string parent = ReadingKeyword({"", hint.parent});
            if (!shown || !EqualsIgnoringCase(last_parent, parent)) continue;
            // A child's value goes inside only while the last word is exactly PARENT(: once a
            // value closes it as PARENT(X), a later child of the same parent is written as a word
            // of its own, and a child giving nullopt leaves the parenthesis open for the next
            // child.
            if (!words.empty() && EqualsIgnoringCase(words.back(), parent + "(")) {
                if (std::optional<std::string> inside = ParenthesisedValue(control, hint)) {
                    words.back() += *inside + ")";
                }
                continue;
            }
            WriteControl(control, hint, words);
            continue;
        }
        std::size_t count = words.size();
        if (shown) WriteControl(control, hint, words);
        // Only controls without a parent move last_parent: a word they add gives its keyword,
        // GRAPH from GRAPH(, and adding none empties it.
        last_parent = words.size() > count ? std::string(WordKeyword(words.back())) : "";
    }
}

}  // namespace vorlant
