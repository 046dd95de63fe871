/*
 * Builds and edits the in-memory model of an options dialog. Pages, groups and controls are
 * appended in declaration order, and the last page plus current_group_ decide where each new
 * control lands, so AddPage, AddGroup and EndGroup must come before the controls they hold. Each
 * Add method sets the value through the same setters later edits use, then copies it into
 * design_default for ResetToDefaults. Radio buttons sharing page and group are kept exclusive by
 * SetChecked, and SelectedSuffix and SelectSuffix read and write such a set through its
 * prefix_suffix names.
 */
#include "core/options/option_form.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/text/letter_case.h"

namespace vorlant {

// Stops at the first underscore, so a_b_c has prefix a and suffix b_c.
std::string_view RadioPrefix(std::string_view name) {
    std::size_t underscore = name.find('_');
    return underscore == std::string_view::npos ? std::string_view{} : name.substr(0, underscore);
}

namespace {

// Radio buttons are exclusive within their group box, or on their page outside any.
bool SameRadioGroup(const OptionControl& other, const OptionControl& button) {
    // The address test leaves out the button itself; group -1 matches only other buttons placed
    // directly on the same page.
    return &other != &button && other.kind == ControlKind::kRadioButton &&
           other.page == button.page && other.group == button.group;
}

}  // namespace

OptionForm::OptionForm(std::string caption, std::string section)
    : caption_(std::move(caption)), section_(std::move(section)) {}

int OptionForm::AddPage(std::string caption) {
    pages_.push_back(std::move(caption));
    // A new page starts outside any group, so a group of the previous page never collects later
    // controls.
    current_group_ = -1;
    return static_cast<int>(pages_.size()) - 1;
}

int OptionForm::AddGroup(std::string caption) {
    // The group belongs to the latest page, or -1 before any page was added.
    groups_.push_back({std::move(caption), static_cast<int>(pages_.size()) - 1});
    current_group_ = static_cast<int>(groups_.size()) - 1;
    return current_group_;
}

void OptionForm::EndGroup() {
    current_group_ = -1;
}

OptionControl& OptionForm::Add(ControlKind kind, std::string name, std::string caption,
                               std::string hint) {
    // emplace_back may reallocate controls_, which is why returned references last only until the
    // next control is added.
    OptionControl& control = controls_.emplace_back();
    control.kind = kind;
    control.name = std::move(name);
    control.caption = std::move(caption);
    control.hint = std::move(hint);
    // -1 when no page has been added yet.
    control.page = static_cast<int>(pages_.size()) - 1;
    control.group = current_group_;
    return control;
}

OptionControl& OptionForm::AddCheckBox(std::string name, std::string caption, std::string hint,
                                       bool checked) {
    OptionControl& control =
        Add(ControlKind::kCheckBox, std::move(name), std::move(caption), std::move(hint));
    control.value.checked = checked;
    control.design_default = control.value;
    return control;
}

OptionControl& OptionForm::AddRadioButton(std::string name, std::string caption, std::string hint,
                                          bool checked) {
    OptionControl& control =
        Add(ControlKind::kRadioButton, std::move(name), std::move(caption), std::move(hint));
    // Unchecks the current value of siblings already declared; the loop below makes their design
    // defaults agree.
    SetChecked(control, checked);
    control.design_default = control.value;
    if (checked) {
        // Declaring a checked button unchecks its siblings by design too.
        for (OptionControl& other : controls_) {
            if (SameRadioGroup(other, control)) other.design_default.checked = false;
        }
    }
    return control;
}

OptionControl& OptionForm::AddRadioGroup(std::string name, std::string caption, std::string hint,
                                         std::vector<std::string> items, int index) {
    OptionControl& control =
        Add(ControlKind::kRadioGroup, std::move(name), std::move(caption), std::move(hint));
    control.items = std::move(items);
    // An index outside -1 to items.size()-1 is ignored here, leaving the initial -1.
    SetIndex(control, index);
    control.design_default = control.value;
    return control;
}

OptionControl& OptionForm::AddSpinEdit(std::string name, std::string caption, std::string hint,
                                       int number, int minimum, int maximum) {
    OptionControl& control =
        Add(ControlKind::kSpinEdit, std::move(name), std::move(caption), std::move(hint));
    // Bounds are set before SetNumber so the declared number is clamped too: with bounds 0 and 10,
    // 15 becomes 10.
    control.minimum = minimum;
    control.maximum = maximum;
    SetNumber(control, number);
    control.design_default = control.value;
    return control;
}

OptionControl& OptionForm::AddEdit(std::string name, std::string caption, std::string hint,
                                   std::string text, ControlKind kind) {
    OptionControl& control = Add(kind, std::move(name), std::move(caption), std::move(hint));
    control.value.text = std::move(text);
    control.design_default = control.value;
    return control;
}

OptionControl& OptionForm::AddHistoryCombo(std::string name, std::string caption, std::string hint,
                                           std::string text) {
    return AddEdit(std::move(name), std::move(caption), std::move(hint), std::move(text),
                   ControlKind::kHistoryCombo);
}

OptionControl& OptionForm::AddDropDownList(std::string name, std::string caption, std::string hint,
                                           std::vector<std::string> items, int index) {
    OptionControl& control =
        Add(ControlKind::kDropDownList, std::move(name), std::move(caption), std::move(hint));
    control.items = std::move(items);
    SetIndex(control, index);
    control.design_default = control.value;
    return control;
}

OptionControl& OptionForm::AddShape(std::string name, Colour brush, Colour pen) {
    // Shapes get an empty caption and hint; only their colours are kept as state.
    OptionControl& control = Add(ControlKind::kShape, std::move(name), "", "");
    control.value.brush = brush;
    control.value.pen = pen;
    control.design_default = control.value;
    return control;
}

const OptionControl* OptionForm::Find(std::string_view name) const {
    // Linear search; among names that differ only in letter case, the first declared wins.
    auto found = std::find_if(controls_.begin(), controls_.end(), [&](const OptionControl& c) {
        return EqualsIgnoringCase(c.name, name);
    });
    return found == controls_.end() ? nullptr : &*found;
}

OptionControl* OptionForm::Find(std::string_view name) {
    // Casting away const only undoes the as_const applied to this non-const form.
    return const_cast<OptionControl*>(std::as_const(*this).Find(name));
}

const OptionControl& OptionForm::Control(std::string_view name) const {
    const OptionControl* control = Find(name);
    if (control == nullptr) {
        // The message names the form's settings section and the requested name.
        throw std::out_of_range(fmt::format("option form {} has no control {}", section_, name));
    }
    return *control;
}

OptionControl& OptionForm::Control(std::string_view name) {
    return const_cast<OptionControl&>(std::as_const(*this).Control(name));
}

void OptionForm::SetChecked(OptionControl& control, bool checked) {
    control.value.checked = checked;
    // Unchecking a radio button checks no sibling in its place, so a group can end with none
    // checked.
    if (control.kind != ControlKind::kRadioButton || !checked) return;
    for (OptionControl& other : controls_) {
        if (SameRadioGroup(other, control)) other.value.checked = false;
    }
}

void OptionForm::SetIndex(OptionControl& control, int index) {
    // With 3 items, -1 to 2 are stored; 3 or -2 leave the old index.
    if (index >= -1 && index < static_cast<int>(control.items.size())) control.value.index = index;
}

void OptionForm::SetNumber(OptionControl& control, int number) {
    // Equal bounds, such as the default 0 and 0, mean no limits; a minimum above the maximum also
    // skips clamping, and std::clamp is never called with low above high.
    if (control.minimum < control.maximum) {
        number = std::clamp(number, control.minimum, control.maximum);
    }
    control.value.number = number;
}

std::string OptionForm::SelectedSuffix(std::string_view prefix) const {
    // The first checked button in declaration order wins; the prefix is compared ignoring case.
    for (const OptionControl& control : controls_) {
        if (control.kind == ControlKind::kRadioButton && control.value.checked &&
            EqualsIgnoringCase(RadioPrefix(control.name), prefix)) {
            // Skips the prefix and the underscore: Sort_Desc with prefix sort gives Desc.
            return control.name.substr(prefix.size() + 1);
        }
    }
    return {};
}

bool OptionForm::SelectSuffix(std::string_view prefix, std::string_view suffix) {
    // Letter case of prefix and suffix does not matter, since Find ignores it.
    std::string name = fmt::format("{}_{}", prefix, suffix);
    OptionControl* control = Find(name);
    // A control of that name that is not a radio button is refused as well.
    if (control == nullptr || control->kind != ControlKind::kRadioButton) return false;
    SetChecked(*control, true);
    return true;
}

void OptionForm::ResetToDefaults() {
    // Whole states are copied, so text, history and colours revert; visible and enabled lie
    // outside ControlState and stay as they are.
    for (OptionControl& control : controls_) control.value = control.design_default;
}

}  // namespace vorlant
