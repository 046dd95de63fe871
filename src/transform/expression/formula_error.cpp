/*
 * Turns a formula error into the catalogue text a dialog shows.
 */
#include "transform/expression/formula_error.h"

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"

namespace vorlant {
namespace {

constexpr int kTextFirstCode = 521;  // "Unrecognized type error" for code 1
constexpr int kTextTooManyStatistics = 951;

}  // namespace

std::string FormulaErrorText(const FormulaError& error) {
    int code = static_cast<int>(error.code);
    if (error.code == FormulaErrorCode::kTooManyStatistics) {
        return CatalogueText(kTextTooManyStatistics);
    }
    if (code >= 1 && code <= static_cast<int>(FormulaErrorCode::kStringInRow)) {
        // Codes 1 to 12 are consecutive catalogue entries from kTextFirstCode. For example, code 3
        // reads entry 523.
        return CatalogueText(kTextFirstCode + code - 1);
    }
    // kNone, a stop without a code, and anything else out of range all read as the generic
    // syntax-error text.
    return CatalogueText(catalogue::kComputeSyntaxError);
}

}  // namespace vorlant
