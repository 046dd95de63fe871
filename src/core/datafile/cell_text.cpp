/*
 * Turns one cell of a record into the text the data sheet shows. Empty integer cells and
 * system-missing numbers become empty strings. Numbers of types that keep decimals are formatted
 * with the dictionary's decimals and the program's separator, and every other field falls back to
 * the field codec's own text.
 */
#include "core/datafile/cell_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/datafile/data_file.h"
#include "core/dictionary/variable_info.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

// Upper bound of the clamp in DecimalText: a negative decimals count is raised to 0 and one above
// 16 is cut to 16.
constexpr int kMostDecimals = 16;

// A number with the variable's decimals and the program's decimal separator.
std::string DecimalText(double value, int decimals) {
    // fmt's fixed format always writes '.' regardless of locale, so the separator is swapped
    // afterwards; for example, 3.14159 with 2 decimals gives "3.14", and with ',' as separator
    // "3,14".
    std::string text = fmt::format("{:.{}f}", value, std::clamp(decimals, 0, kMostDecimals));
    char separator = ProgramLocale().decimal_separator;
    if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace

std::string CellValueText(const DataFile& file, int variable, const char* bytes) {
    const FieldInfo& field = file.Field(variable);
    if (field.Kind() == FieldKind::kInteger && FieldInteger(field, bytes) == kEmptyInteger) {
        return {};
    }
    if (KeepsDecimals(field.type)) {
        double value = FieldDouble(field, bytes);
        if (value == SYSMIS) return {};
        const Dictionary& dictionary = file.dictionary();
        // Variables beyond the dictionary's size fall back to the decimals stored in the field
        // itself.
        int decimals = variable < dictionary.size()
                           ? dictionary.variables[static_cast<std::size_t>(variable)].decimals
                           : field.Decimals();
        return DecimalText(value, decimals);
    }
    return FieldText(field, bytes);
}

}  // namespace vorlant
