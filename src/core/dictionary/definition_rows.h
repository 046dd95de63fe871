#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.h"

namespace vorlant {

class UserInterface;

// One row of the variable-definition grid that lays out a new data file or the variables
// to add to one. Type is one letter: C characters, K characters, D date, F and R double,
// I integer, L logical, M memo, N numeric, T binary text.
struct DefinitionRow {
    std::string name;
    std::string type;
    std::string size;
    std::string decimals;
    std::string description;
};

enum class DefinitionColumn { kName, kType, kSize, kDecimals, kDescription };

// The key as the column takes it (upper-cased), or nullopt when the column refuses it:
// Name takes letters, digits and "_" (a letter first, at most 10); Type the letters
// B C D I L M N R T; Size and Dec. digits. `text` is the cell's text before the key.
std::optional<char> DefinitionKey(DefinitionColumn column, std::string_view text, char key);

// What choosing a type does to the row: C and K leave Size free and set Dec. to 0; D, F
// and R give Size 8, I 4, L 1, M and T 10; N leaves both free; any other letter clears
// the type.
void ApplyTypeLetter(DefinitionRow& row);

// Dec. is editable for N, F and K only.
bool DecimalsEditable(std::string_view type);

// The catalogue number of the hint shown while a column is edited.
int DefinitionHint(DefinitionColumn column, std::string_view type);

// OK of the grid: drops an empty last row, then stops at the first fault with its
// message: no rows "No variable", more rows than `limit` "Too many variables", a name
// used twice "Duplicate variable name", an invalid name "Invalid variable name: ", a type
// outside C D F I K L M N R T "Variable type expected", an empty Size "Numeric value
// expected". An empty Dec. becomes 0.
bool CheckDefinitionRows(std::vector<DefinitionRow>& rows, int limit, UserInterface& ui);

// Adding rows to an open file: the total must stay within the variable limit ("Too many
// variables - maximum 1022"), and every row whose name is a variable already is named
// ("Variable NAME already exists"). False means the grid is shown again.
bool CheckAddedRows(const std::vector<DefinitionRow>& rows, const Dictionary& dictionary,
                    UserInterface& ui);

// The definition string of a new file: "name,type,size,decimals;" per row, with K as C,
// F and R as DOUBLE and T as BINARY.
std::string NewFileDefinition(const std::vector<DefinitionRow>& rows);

// What a new file takes from its row into the entry of the field: left alignment,
// display width = Size, decimals = Dec. (where the type keeps decimals), description.
void ApplyNewFileRow(const DefinitionRow& row, VariableInfo& variable);

// The field definition of a row added to an open file ("AGE,DOUBLE,10,1") and its
// dictionary entry (`InitNewVar` with the type, decimals and width of the letter).
std::string AddedFieldDefinition(const DefinitionRow& row);
VariableInfo AddedVariableInfo(const DefinitionRow& row);

}  // namespace vorlant
