/*
 * Saves and restores a dialog's control values in one section of a settings document. SaveControl
 * and ReadControl switch on each control's kind and map its value to one or more keys through the
 * ini_values helpers; WriteFormState and ReadFormState run them over the form's controls in order.
 * The TIniMem overloads add the file: saving goes through Update, so all controls are written in
 * one replacement of the file, and reading loads the document once. Reading applies radio,
 * radio-group and spin values through the form's setters and writes the other kinds straight into
 * the control's state.
 */
#include "core/settings/form_ini.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/ini_values.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

constexpr std::size_t kHistoryEntries = 10;

std::string HistoryKey(const OptionControl& control, std::size_t number) {
    // For example, the name Title and the number 3 give the key Title3.
    return control.name + std::to_string(number);
}

// The current text first, so that what was typed is remembered, then the earlier
// texts; empty and repeated texts dropped. Only the first ten are stored.
std::vector<std::string> HistoryEntries(const ControlState& value) {
    std::vector<std::string> entries;
    // With the text b and history a, b and an empty entry, the entries are b then a; nothing here
    // caps the count, the caller's loop does.
    auto add = [&](const std::string& text) {
        if (!text.empty() && std::find(entries.begin(), entries.end(), text) == entries.end()) {
            entries.push_back(text);
        }
    };
    add(value.text);
    for (const std::string& text : value.history) add(text);
    return entries;
}

void SaveControl(IniDocument& d, std::string_view section, const OptionControl& control) {
    const ControlState& value = control.value;
    switch (control.kind) {
        case ControlKind::kCheckBox: WriteIniBool(d, section, control.name, value.checked); break;
        case ControlKind::kRadioButton: {
            // For a prefixed name, the part after the prefix and one separator character is the
            // stored value, so PrintMode_Economy writes PrintMode=Economy.
            std::string_view prefix = RadioPrefix(control.name);
            if (prefix.empty()) {
                WriteIniBool(d, section, control.name, value.checked);
            } else if (value.checked) {
                // An unchecked button writes nothing, so the key holds the checked button of the
                // group, and it keeps its earlier value when none is checked.
                WriteIniString(d, section, prefix, control.name.substr(prefix.size() + 1));
            }
            break;
        }
        case ControlKind::kRadioGroup: WriteIniInt(d, section, control.name, value.index); break;
        case ControlKind::kSpinEdit: WriteIniInt(d, section, control.name, value.number); break;
        case ControlKind::kEdit:
        case ControlKind::kNumberEdit:
        case ControlKind::kMaskEdit:
        case ControlKind::kDateEdit: WriteIniString(d, section, control.name, value.text); break;
        case ControlKind::kDropDownList: {
            // An index outside the items, such as -1, stores an empty text.
            bool chosen = value.index >= 0 && value.index < static_cast<int>(control.items.size());
            WriteIniString(d, section, control.name,
                           chosen ? control.items[static_cast<std::size_t>(value.index)] : "");
            break;
        }
        case ControlKind::kHistoryCombo: {
            std::vector<std::string> entries = HistoryEntries(value);
            // All ten keys are visited: for three entries, keys 0 to 2 are written and 3 to 9
            // erased, so entries left over from a longer earlier list are gone.
            for (std::size_t i = 0; i < kHistoryEntries; ++i) {
                if (i < entries.size()) {
                    WriteIniString(d, section, HistoryKey(control, i), entries[i]);
                } else {
                    d.EraseEntry(section, HistoryKey(control, i));
                }
            }
            break;
        }
        case ControlKind::kShape:
            // A shape uses two keys, one for each colour, under suffixed names.
            WriteIniColour(d, section, control.name + ".Brush", value.brush);
            WriteIniColour(d, section, control.name + ".Pen", value.pen);
            break;
    }
}

void ReadControl(const IniDocument& d, std::string_view section, OptionForm& form,
                 OptionControl& control) {
    ControlState& value = control.value;
    switch (control.kind) {
        case ControlKind::kCheckBox:
            // Each read passes the current value as its default, so a missing key leaves the
            // control unchanged.
            value.checked = ReadIniBool(d, section, control.name, value.checked);
            break;
        case ControlKind::kRadioButton: {
            std::string_view prefix = RadioPrefix(control.name);
            if (prefix.empty()) {
                form.SetChecked(control, ReadIniBool(d, section, control.name, value.checked));
            } else if (std::string suffix = ReadIniString(d, section, prefix, "");
                       EqualsIgnoringCase(control.name.substr(prefix.size() + 1), suffix)) {
                form.SetChecked(control, true);
            }
            break;
        }
        case ControlKind::kRadioGroup:
            form.SetIndex(control, ReadIniInt(d, section, control.name, value.index));
            break;
        case ControlKind::kSpinEdit:
            form.SetNumber(control, ReadIniInt(d, section, control.name, value.number));
            break;
        case ControlKind::kEdit:
        case ControlKind::kNumberEdit:
        case ControlKind::kMaskEdit:
        case ControlKind::kDateEdit:
            value.text = ReadIniString(d, section, control.name, value.text);
            break;
        case ControlKind::kDropDownList: {
            // A missing key leaves the selection alone; a stored text that matches no item exactly
            // (case counts here) selects item 0, or -1 when there are no items, so "Legal" against
            // A4 and Letter selects A4.
            std::optional<std::string> text = d.Value(section, control.name);
            if (!text) break;
            auto found = std::find(control.items.begin(), control.items.end(), *text);
            form.SetIndex(control, found == control.items.end()
                                       ? (control.items.empty() ? -1 : 0)
                                       : static_cast<int>(found - control.items.begin()));
            break;
        }
        case ControlKind::kHistoryCombo: {
            std::vector<std::string> entries;
            for (std::size_t i = 0; i < kHistoryEntries; ++i) {
                std::string entry = ReadIniString(d, section, HistoryKey(control, i), "");
                // Empty keys are skipped, so stored entries under name0 and name2 come back as a
                // history of two.
                if (!entry.empty()) entries.push_back(std::move(entry));
            }
            // With nothing stored, the current text and history are kept.
            if (entries.empty()) break;
            // The first stored entry was the current text when saved, so it becomes the text
            // again.
            value.text = entries.front();
            value.history = std::move(entries);
            break;
        }
        case ControlKind::kShape:
            value.brush = ReadIniColour(d, section, control.name + ".Brush", value.brush);
            value.pen = ReadIniColour(d, section, control.name + ".Pen", value.pen);
            break;
    }
}

}  // namespace

void WriteFormState(IniDocument& document, const OptionForm& form, std::string_view section) {
    for (const OptionControl& control : form.Controls()) SaveControl(document, section, control);
}

void ReadFormState(const IniDocument& document, OptionForm& form, std::string_view section) {
    for (OptionControl& control : form.Controls()) ReadControl(document, section, form, control);
}

IoResult SaveFormIni(TIniMem& store, const OptionForm& form, std::string_view section) {
    // The whole form is written inside one Update, giving one load and at most one save.
    return store.Update([&](IniDocument& d) { WriteFormState(d, form, section); });
}

IoResult SaveFormIni(TIniMem& store, const OptionForm& form) {
    return SaveFormIni(store, form, form.Section());
}

void ReadFormIni(const TIniMem& store, OptionForm& form, std::string_view section) {
    // One Load serves every control instead of reading the file once per key.
    ReadFormState(store.Load(), form, section);
}

void ReadFormIni(const TIniMem& store, OptionForm& form) {
    ReadFormIni(store, form, form.Section());
}

}  // namespace vorlant
