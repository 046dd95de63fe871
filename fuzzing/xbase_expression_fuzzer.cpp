// The table engine's xBase expressions (filters, sort keys, conditions): compiled
// against a table of every field type, evaluated on each record, and built into a view.

#include "fuzz_support.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/index_tag.h"

// Fuzzes the xBase expression engine end to end: compiles the input, evaluates it on every record,
// then builds an index view from the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::string_view text = InputText(data, size);
    Table& table = SampleTable();
    // The expression compiles against the shared sample table. A failed compile still formats its
    // error text, so the error path runs before the input ends.
    CompiledExpression compiled = Expression::Compile(text, table);
    if (!compiled.Ok()) {
        (void)compiled.error.Text();
        return 0;
    }
    Expression& expression = *compiled.expression;
    // Records are numbered from 1 up to PhysicalRecordCount, and each is handed to the expression
    // as its raw bytes.
    for (std::uint32_t record = 1; record <= table.PhysicalRecordCount(); ++record) {
        const char* bytes = table.RecordBytes(record);
        // A logical expression is read only as a truth value. Any other type is read both as a
        // number and as bytes.
        if (expression.Type() == ExpressionType::kLogical) {
            (void)expression.LogicalOf(record, bytes);
        } else {
            (void)expression.NumericOf(record, bytes);
            (void)expression.BytesOf(record, bytes);
        }
    }
    if (table.First()) (void)expression.EvaluateString();

    IndexTagDefinition definition;
    // The same text then defines an index tag: a logical expression becomes its condition,
    // anything else its key. A view that builds is walked to its last position.
    if (expression.Type() == ExpressionType::kLogical) {
        definition.condition = std::string(text);
    } else {
        definition.key = std::string(text);
    }
    auto view = IndexTag::Build(table, definition);
    if (view.Ok()) {
        for (std::size_t i = 0; i < (*view)->Count(); ++i) (void)(*view)->RecordAt(i);
    }
    return 0;
}
