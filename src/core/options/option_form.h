#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/colour.h"

namespace vorlant {

// The model of an options dialog. Procedures declare their dialog as an OptionForm and
// read their options from it, never from widgets; the desktop draws any form with one
// generic dialog, the option parser fills it from a command and turns it back into
// option words, and the settings store saves and restores it by control name.

enum class ControlKind {
    kCheckBox,
    kRadioButton,  // exclusive with the other radio buttons of its group
    kRadioGroup,   // one of `items`
    kSpinEdit,     // a whole number within [minimum, maximum]
    kEdit,
    kNumberEdit,  // an edit meant for a number; its value is still text
    kMaskEdit,
    kDateEdit,
    kHistoryCombo,  // editable combo box that remembers the texts entered
    kDropDownList,  // one of `items`, no free text
    kShape,         // a coloured figure; only its colours are state
};

// What the user can change in a control: the part commands, option words and settings
// move. Each kind uses its own fields.
struct ControlState {
    bool checked = false;              // check box, radio button
    int index = -1;                    // radio group, drop-down list; -1 for none
    int number = 0;                    // spin edit
    std::string text;                  // edits, history combo
    std::vector<std::string> history;  // history combo: earlier texts, newest first
    Colour brush = kColourWhite;       // shape fill
    Colour pen = kColourBlack;         // shape outline

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

struct OptionControl {
    ControlKind kind = ControlKind::kCheckBox;
    // The settings key. Radio buttons named prefix_suffix are stored together under the
    // prefix, as the suffix of the checked one.
    std::string name;
    std::string caption;
    // The option word grammar: KEY, @PARENT,KEY, K1,K2,K3, KEY( and KEY=" (see hint.h).
    std::string hint;
    std::vector<std::string> items;  // radio group and drop-down list
    int minimum = 0;                 // spin edit; equal bounds mean no bounds
    int maximum = 0;
    int page = -1;   // index into Pages(), -1 when the form has none
    int group = -1;  // index into Groups(), -1 when directly on the page
    bool visible = true;
    bool enabled = true;
    ControlState value;
    ControlState design_default;
};

struct OptionGroup {
    std::string caption;
    int page = -1;
};

class OptionForm {
public:
    // `section` is the settings section the dialog's state is saved under.
    OptionForm(std::string caption, std::string section);

    const std::string& Caption() const { return caption_; }
    const std::string& Section() const { return section_; }

    // Declaring the dialog: pages, then groups on the current page, then controls in the
    // current group. The control's design default is its value as declared; the returned
    // reference stays valid until the next control is added.
    int AddPage(std::string caption);
    int AddGroup(std::string caption);
    void EndGroup();  // later controls go directly on the page
    OptionControl& AddCheckBox(std::string name, std::string caption, std::string hint,
                               bool checked);
    OptionControl& AddRadioButton(std::string name, std::string caption, std::string hint,
                                  bool checked);
    OptionControl& AddRadioGroup(std::string name, std::string caption, std::string hint,
                                 std::vector<std::string> items, int index);
    OptionControl& AddSpinEdit(std::string name, std::string caption, std::string hint, int number,
                               int minimum, int maximum);
    // For kEdit, kNumberEdit, kMaskEdit and kDateEdit.
    OptionControl& AddEdit(std::string name, std::string caption, std::string hint,
                           std::string text, ControlKind kind = ControlKind::kEdit);
    OptionControl& AddHistoryCombo(std::string name, std::string caption, std::string hint,
                                   std::string text);
    OptionControl& AddDropDownList(std::string name, std::string caption, std::string hint,
                                   std::vector<std::string> items, int index);
    OptionControl& AddShape(std::string name, Colour brush, Colour pen);

    const std::vector<std::string>& Pages() const { return pages_; }
    const std::vector<OptionGroup>& Groups() const { return groups_; }
    const std::vector<OptionControl>& Controls() const { return controls_; }
    std::vector<OptionControl>& Controls() { return controls_; }

    // nullptr when no control has that name (letter case ignored).
    const OptionControl* Find(std::string_view name) const;
    OptionControl* Find(std::string_view name);
    // The named control; a name the form does not declare is a programming error and
    // throws std::out_of_range.
    const OptionControl& Control(std::string_view name) const;
    OptionControl& Control(std::string_view name);

    // Typed access by control name.
    bool Checked(std::string_view name) const { return Control(name).value.checked; }
    int Index(std::string_view name) const { return Control(name).value.index; }
    int Number(std::string_view name) const { return Control(name).value.number; }
    const std::string& Text(std::string_view name) const { return Control(name).value.text; }
    void SetChecked(std::string_view name, bool checked) { SetChecked(Control(name), checked); }
    void SetIndex(std::string_view name, int index) { SetIndex(Control(name), index); }
    void SetNumber(std::string_view name, int number) { SetNumber(Control(name), number); }
    void SetText(std::string_view name, std::string text) {
        Control(name).value.text = std::move(text);
    }

    // Changing a control the way its widget would: a checked radio button unchecks the
    // others of its group; an index outside the items is ignored; a number is held to
    // the spin edit's bounds.
    void SetChecked(OptionControl& control, bool checked);
    void SetIndex(OptionControl& control, int index);
    void SetNumber(OptionControl& control, int number);

    // Radio buttons named prefix_suffix: the suffix of the checked one ("" when none),
    // and checking the one with the given suffix (false when there is none).
    std::string SelectedSuffix(std::string_view prefix) const;
    bool SelectSuffix(std::string_view prefix, std::string_view suffix);

    // Every control back to its design default, as a dialog shown by a script starts.
    void ResetToDefaults();

    // Keeps controls that follow others in step (a field hidden while a box is checked,
    // two fields that show one setting): applied with the name of the control a user
    // has just changed, or with "" once all the options are known.
    using Rule = void (*)(OptionForm& form, std::string_view changed);
    void SetRule(Rule rule) { rule_ = rule; }
    void ApplyRule(std::string_view changed = {}) {
        if (rule_ != nullptr) rule_(*this, changed);
    }

private:
    OptionControl& Add(ControlKind kind, std::string name, std::string caption, std::string hint);

    std::string caption_;
    std::string section_;
    std::vector<std::string> pages_;
    std::vector<OptionGroup> groups_;
    std::vector<OptionControl> controls_;
    int current_group_ = -1;
    Rule rule_ = nullptr;
};

// The prefix of a control named prefix_suffix, or "" when the name holds no "_".
std::string_view RadioPrefix(std::string_view name);

}  // namespace vorlant
