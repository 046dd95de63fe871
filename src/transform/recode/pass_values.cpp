/*
 * Helpers the recode runs call before they write: reading a variable's stored values for a list of
 * records, finding the field position of a typed name, and refusing non-numeric variables. The
 * last two show their own error and return a failure value, so callers only need to stop.
 */
#include "transform/recode/pass_values.h"

#include "core/datafile/data_file.h"
#include "core/dictionary/variable_info.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/text/trim.h"

namespace vorlant {

std::vector<double> StoredValues(const Table& table, int variable,
                                 const std::vector<std::uint32_t>& records) {
    const FieldInfo& field = table.Field(variable);
    std::vector<double> values;
    values.reserve(records.size());
    for (std::uint32_t record : records) {
        const char* bytes = table.RecordBytes(record);
        // A record without bytes counts the same as an empty cell, so the result holds one value
        // per record, in record order.
        values.push_back(
            bytes == nullptr || FieldIsEmpty(field, bytes) ? SYSMIS : FieldDouble(field, bytes));
    }
    return values;
}

int FindNamedVariable(DataFile& file, std::string_view name) {
    int position = file.dictionary().Find(TrimView(name));
    // A name the dictionary knows but the table has no field for is refused like an unknown name.
    if (position < 0 || position >= file.table().FieldCount()) {
        file.services().ui.ShowError(CatalogueText(catalogue::kInvalidScriptName) +
                                     std::string(TrimView(name)));
        return -1;
    }
    return position;
}

bool RequireNumeric(DataFile& file, int variable) {
    if (InFilterClass(file.Field(variable).type, FilterClass::kNumeric)) return true;
    file.services().ui.ShowError("Cannot recode string variable");
    return false;
}

}  // namespace vorlant
