#pragma once

#include <string>
#include <vector>

#include "core/options/command_text.h"

namespace vorlant {

// How many lists a command's variable part fills.
enum class VariableListShape {
    kOneList,   // needs at least one variable in either list
    kTwoLists,  // Y BY X: needs at least one variable in each
};

// The X and Y lists of the variable choice, upper-case names in the order read.
struct VariableLists {
    std::vector<std::string> x;
    std::vector<std::string> y;
    friend bool operator==(const VariableLists&, const VariableLists&) = default;
};

// Reads the variable part of a command (after the command word, up to the first word
// that holds "/"; a word ending in ";" ends it too) into the X and Y lists. `variables`
// are the names of the open file in field order, nullptr when no file is open. Words:
//   BY, WITH   later names go to the X list, earlier ones stay in the Y list
//   ALL        every variable of the file
//   A..B       A to B in field order (B to A when B comes first)
//   A TO B     from the previous name A to B in field order
//   name       that variable
// Every word used is removed from the command text. Errors stop the command and end the
// reading ("No open file", "VARIABLE x not found", "Invalid variable range: ...",
// "Variable(s) definition missing"); the lists then hold what was read before.
VariableLists ParseVariableLists(CommandText& text, const std::vector<std::string>* variables,
                                 VariableListShape shape);

}  // namespace vorlant
