#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"

namespace vorlant {

// Moving an options dialog's state between a command's text and option words, control
// by control, by each control's hint (hint.h).

// Fills every control that has a hint from the command text:
//   check box, radio button   checked when a word beginning with the keyword is
//                             present, unchecked otherwise (CommandText::FindWordStart)
//   radio group               the first item keyword present; item 0 when none is and
//                             no item was selected
//   spin edit                 IntegerOption, default the current value
//   edits                     TextOption, default the current text
//   history combo             ParenOption, default the current text
//   drop-down list            the first item keyword present; item 0 when none is
// Returns whether the command asks for the dialog to be shown (the word PANEL).
bool ReadFormOptions(OptionForm& form, CommandText& text);

// Appends the option words of every visible and enabled control that has a hint:
//   check box, radio button   the keyword when checked
//   radio group, list         the keyword of the selected item
//   edits                     AddString with the trimmed text, when not empty
//   spin edit                 AddInteger
//   history combo             AddString, then ")" when the keyword ends in "("
// A control whose hint is @PARENT,KEY is written only while PARENT was the last option
// written; when PARENT was written as "PARENT(", its value goes into the parentheses.
void ExtractOptions(const OptionForm& form, OptionWords& words);

}  // namespace vorlant
