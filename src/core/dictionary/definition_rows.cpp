/*
 * Filters keys and fills defaults for the variable-definition grid, checks the rows on OK, and
 * turns them into definition strings and dictionary entries. DefinitionKey, ApplyTypeLetter,
 * DecimalsEditable and DefinitionHint act cell by cell while the grid is edited.
 * CheckDefinitionRows then rewrites the rows in place: trimmed upper-cased names, a one-letter
 * type and a filled Dec. For a new file, NewFileDefinition and ApplyNewFileRow read those rows.
 * For variables added to an open file, CheckAddedRows tests them against the dictionary and
 * AddedShapeOf gives both the field definition and the entry's shape.
 */
#include "core/dictionary/definition_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"

namespace vorlant {
namespace {

constexpr int kTextTooManyVariables = 625;
constexpr int kTextNoVariable = 824;
constexpr int kTextTooManyRows = 825;
constexpr int kTextDuplicateName = 826;
constexpr int kTextTypeExpected = 827;
constexpr int kTextNumberExpected = 828;
constexpr int kTextHintName = 829;
constexpr int kTextHintType = 830;
constexpr int kTextHintCharacterSize = 831;
constexpr int kTextHintNumericSize = 832;
constexpr int kTextHintAutomaticSize = 833;
constexpr int kTextHintSize = 834;
constexpr int kTextHintDecimals = 835;
constexpr int kTextHintDescription = 836;
constexpr int kTextVariable = 960;
constexpr int kTextAlreadyExists = 633;

constexpr std::string_view kKeyboardTypes = "BCDILMNRT";
constexpr std::string_view kValidTypes = "CDFIKLMNRT";

// ASCII only: bytes outside a to z, including UTF-8 bytes, come back unchanged.
char Upper(char key) {
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}
bool IsDigit(char key) {
    return key >= '0' && key <= '9';
}

// An empty type gives '\0', which every switch on the letter sends to its default branch.
char Letter(std::string_view type) {
    return type.empty() ? '\0' : Upper(type.front());
}

// from_chars leaves value at 0 when no digits lead, so "" and "x" give 0, and "12a" gives 12.
int Number(std::string_view text) {
    std::string trimmed = Trim(text);
    int value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

// A row counts as empty only when all five cells are blank after trimming.
bool RowEmpty(const DefinitionRow& row) {
    return Trim(row.name).empty() && Trim(row.type).empty() && Trim(row.size).empty() &&
           Trim(row.decimals).empty() && Trim(row.description).empty();
}

// Always returns false so callers can report and leave in one statement. `detail` is appended with
// no separator.
bool Fail(UserInterface& ui, int catalogue_number, std::string_view detail = {}) {
    ui.ShowError(CatalogueText(catalogue_number) + std::string(detail));
    return false;
}

// The added-variable table: field type word and the entry's type, decimals and width.
struct AddedShape {
    // The field definition handed to the table engine, such as "AGE,DOUBLE,10,1".
    std::string definition;
    FieldType type;
    int decimals;
    int width;
};

// Example: name "age", type N, Size 3, Dec. 1 gives "AGE,DOUBLE,10,1", kFloat, decimals 2 and
// width 3. C, K and any unlisted letter fall to CHAR with Size as both length and width.
AddedShape AddedShapeOf(const DefinitionRow& row) {
    std::string name = UpperCaseName(Trim(row.name));
    int size = Number(row.size);
    switch (Letter(row.type)) {
        case 'D': return {name + ",DATE,1", FieldType::kDate, 0, 8};
        case 'I': return {name + ",INTEGER,4", FieldType::kInteger, 0, 4};
        case 'F':
        case 'R': return {name + ",DOUBLE,10,0", FieldType::kFloat, 2, 8};
        case 'L':
            return {name + ",LOGICAL,1", FieldType::kBoolean, 0, static_cast<int>(name.size())};
        case 'M': return {name + ",MEMO,10", FieldType::kMemo, 0, 10};
        case 'N':
            return {fmt::format("{},DOUBLE,10,{}", name, Number(row.decimals)), FieldType::kFloat,
                    2, size};
        case 'T': return {name + ",BINARY,4", FieldType::kBlob, 0, 10};
        default: return {fmt::format("{},CHAR,{}", name, size), FieldType::kString, 0, size};
    }
}

}  // namespace

std::optional<char> DefinitionKey(DefinitionColumn column, std::string_view text, char key) {
    char upper = Upper(key);
    switch (column) {
        case DefinitionColumn::kName: {
            // Once the cell holds kMaxVariableNameLength characters, every further key is refused.
            if (text.size() >= static_cast<std::size_t>(kMaxVariableNameLength))
                return std::nullopt;
            bool letter = upper >= 'A' && upper <= 'Z';
            // The first character must be a letter. Later ones may also be digits or "_".
            if (text.empty() ? letter : (letter || IsDigit(upper) || upper == '_')) return upper;
            return std::nullopt;
        }
        case DefinitionColumn::kType:
            if (kKeyboardTypes.find(upper) != std::string_view::npos) return upper;
            return std::nullopt;
        case DefinitionColumn::kSize:
        case DefinitionColumn::kDecimals:
            // Digits are returned as typed, since upper-casing does not apply to them.
            if (IsDigit(key)) return key;
            return std::nullopt;
        case DefinitionColumn::kDescription: return key;
    }
    return std::nullopt;
}

void ApplyTypeLetter(DefinitionRow& row) {
    // Strings are built whole and moved in: assigning literals trips a false warning
    // of GCC 12 (-Wrestrict).
    char letter = Letter(row.type);
    // Keeps only the upper-cased first letter, so "n" or "nx" becomes "N".
    row.type = std::string(letter == '\0' ? 0 : 1, letter);
    switch (letter) {
        case 'C':
        case 'K': row.decimals = std::string(1, '0'); break;
        case 'D':
        case 'F':
        case 'R': row.size = std::to_string(8); break;
        case 'I': row.size = std::to_string(4); break;
        case 'L': row.size = std::to_string(1); break;
        case 'M':
        case 'T': row.size = std::to_string(10); break;
        case 'N': break;
        default: row.type.clear(); break;
    }
}

bool DecimalsEditable(std::string_view type) {
    char letter = Letter(type);
    return letter == 'N' || letter == 'F' || letter == 'K';
}

int DefinitionHint(DefinitionColumn column, std::string_view type) {
    switch (column) {
        case DefinitionColumn::kName: return kTextHintName;
        case DefinitionColumn::kType: return kTextHintType;
        case DefinitionColumn::kSize:
            switch (Letter(type)) {
                case 'C':
                case 'K': return kTextHintCharacterSize;
                case 'N': return kTextHintNumericSize;
                case 'D':
                case 'F':
                case 'R':
                case 'I':
                case 'L':
                case 'M':
                case 'T': return kTextHintAutomaticSize;
                default: return kTextHintSize;
            }
        case DefinitionColumn::kDecimals: return kTextHintDecimals;
        case DefinitionColumn::kDescription: return kTextHintDescription;
    }
    return kTextHintName;
}

bool CheckDefinitionRows(std::vector<DefinitionRow>& rows, int limit, UserInterface& ui) {
    // Only one trailing empty row is dropped. Empty rows before it stay and fail the name check.
    if (!rows.empty() && RowEmpty(rows.back())) rows.pop_back();
    if (rows.empty()) return Fail(ui, kTextNoVariable);
    if (static_cast<int>(rows.size()) > limit) return Fail(ui, kTextTooManyRows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DefinitionRow& row = rows[i];
        // Rows are rewritten as the loop goes, so a failure leaves the earlier rows already
        // normalised.
        row.name = UpperCaseName(Trim(row.name));
        for (std::size_t j = 0; j < i; ++j) {
            // Earlier names are already normalised, so "age" after "AGE" counts as a duplicate.
            if (rows[j].name == row.name) return Fail(ui, kTextDuplicateName);
        }
        if (!IsValidVariableName(row.name))
            return Fail(ui, catalogue::kInvalidVariableName, row.name);
        char letter = Letter(Trim(row.type));
        if (letter == '\0' || kValidTypes.find(letter) == std::string_view::npos) {
            return Fail(ui, kTextTypeExpected);
        }
        row.type = std::string(1, letter);
        std::string size = Trim(row.size);
        // Size must be digits only after trimming. Dec. is not checked here beyond filling an
        // empty one.
        if (size.empty() || !std::all_of(size.begin(), size.end(), IsDigit)) {
            return Fail(ui, kTextNumberExpected);
        }
        if (Trim(row.decimals).empty()) row.decimals = std::to_string(0);
    }
    return true;
}

bool CheckAddedRows(const std::vector<DefinitionRow>& rows, const Dictionary& dictionary,
                    UserInterface& ui) {
    bool accepted = true;
    // Every check runs and each fault shows its own message, so the user sees all clashing names
    // at once.
    if (dictionary.size() + static_cast<int>(rows.size()) > kMaxVariables) {
        accepted = Fail(ui, kTextTooManyVariables);
    }
    for (const DefinitionRow& row : rows) {
        // Find ignores letter case, so "age" clashes with an existing "AGE".
        if (dictionary.Find(Trim(row.name)) >= 0) {
            ui.ShowError(CatalogueText(kTextVariable) + UpperCaseName(Trim(row.name)) +
                         CatalogueText(kTextAlreadyExists));
            accepted = false;
        }
    }
    return accepted;
}

std::string NewFileDefinition(const std::vector<DefinitionRow>& rows) {
    std::string definition;
    for (const DefinitionRow& row : rows) {
        std::string type;
        switch (Letter(row.type)) {
            // Example: name AGE, type N, Size 5, Dec. 1 gives "AGE,N,5,1;". Type K with Size 20
            // and Dec. 0 gives "X,C,20,0;". A Size or Dec. that is not a number becomes 0.
            case 'K': type = "C"; break;
            case 'F':
            case 'R': type = "DOUBLE"; break;
            case 'T': type = "BINARY"; break;
            default: type = std::string(1, Letter(row.type)); break;
        }
        definition += fmt::format("{},{},{},{};", UpperCaseName(Trim(row.name)), type,
                                  Number(row.size), Number(row.decimals));
    }
    return definition;
}

void ApplyNewFileRow(const DefinitionRow& row, VariableInfo& variable) {
    variable.alignment = Alignment::kLeft;
    // variable.type must already be set, because the decimals test below reads it. Both numbers
    // are clamped to 0 to 255.
    variable.display_width = std::clamp(Number(row.size), 0, 255);
    variable.decimals = KeepsDecimals(variable.type) ? std::clamp(Number(row.decimals), 0, 255) : 0;
    variable.description = row.description;
}

std::string AddedFieldDefinition(const DefinitionRow& row) {
    return AddedShapeOf(row).definition;
}

VariableInfo AddedVariableInfo(const DefinitionRow& row) {
    AddedShape shape = AddedShapeOf(row);
    VariableInfo info =
        InitNewVar(UpperCaseName(Trim(row.name)), shape.type, shape.decimals, shape.width);
    info.description = row.description;
    return info;
}

}  // namespace vorlant
