#pragma once

#include <string_view>

#include "transform/recode/numrecode_run.h"
#include "transform/recode/recode_run.h"

namespace vorlant {

class DataFile;
class Preferences;
class UserInterface;

// The checks and questions of the dialogs' OK buttons; scripts never ask. Each returns
// whether the operation may run (false after a fault was shown or a No).

// TRecodeDlg: the target name ("Invalid variable name: "), the rules text ("Invalid
// character at ", "Parenthesis error", "Unbalanced parenthesis"), then "Are you sure you
// want to transform NAME" with ConfirmTransformation for an existing target, or "Are you
// sure you want to create NAME" with ConfirmNewVar for a new one.
bool CheckRecodeDialog(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                       const RecodeRequest& request);

// Rank: "Are you sure you want to transform NAME into ranks?" with ConfirmTransformation.
bool ConfirmRank(UserInterface& ui, const Preferences& preferences, std::string_view name);

// TDummyDlg: the prefix followed by "01" must be a variable name.
bool CheckDummyPrefix(std::string_view prefix, UserInterface& ui);

// DUMMY, once the categories are known, when either confirmation preference is on:
// "Create N and replace M dummy variables?".
bool ConfirmDummyVariables(UserInterface& ui, const Preferences& preferences, int created,
                           int replaced);

// TNumRecodeDlg: the target name, then "Are you sure you want to recode SOURCE into
// TARGET?" with ConfirmTransformation, and for an existing target other than the source
// "Replace existing TARGET variable?".
bool CheckNumRecodeDialog(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                          const NumRecodeRequest& request);

// Quick transforms: "Replace values of NAME?" with ConfirmTransformation.
bool ConfirmQuickTransform(UserInterface& ui, const Preferences& preferences,
                           std::string_view name);

}  // namespace vorlant
