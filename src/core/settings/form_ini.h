#pragma once

#include <string_view>

#include "core/options/option_form.h"
#include "core/settings/ini_mem.h"

namespace vorlant {

// A dialog's whole state under one settings section, one key per control:
//   check box                    its name = True or False
//   radio group                  its name = index of the chosen item
//   edits, spin edit             its name = the text or the number
//   radio buttons prefix_suffix  prefix = suffix of the checked one (PrintMode=Economy)
//   drop-down list               its name = the chosen item's text
//   history combo                name0 ... name9 = the current text, then the earlier
//                                texts, at most ten
//   shape                        name.Brush, name.Pen = colours
// Saving is one replacement of the file; returns 0 or the failure's result.
IoResult SaveFormIni(TIniMem& store, const OptionForm& form, std::string_view section);
IoResult SaveFormIni(TIniMem& store, const OptionForm& form);  // under the form's own section

// Restores what SaveFormIni saved. It never fails: a control whose value is missing or
// cannot be applied keeps its current value; a drop-down list whose stored text is not
// one of its items selects the first item.
void ReadFormIni(const TIniMem& store, OptionForm& form, std::string_view section);
void ReadFormIni(const TIniMem& store, OptionForm& form);

// The same over a loaded document, for callers that save or read more in one go.
void WriteFormState(IniDocument& document, const OptionForm& form, std::string_view section);
void ReadFormState(const IniDocument& document, OptionForm& form, std::string_view section);

}  // namespace vorlant
