/*
 * Tests the type rules used by the variable dialog and the grid column derived by GridColumnFor.
 * It also tests how SaveNvarStructure writes an edited copy back into the dictionary: name and
 * type are kept, display width and the missing and key texts are cut to size, and decimals are
 * taken from the field. Labels edited on a linked variable move to the variable the link names.
 */
#include "core/dictionary/variable_definition.h"

#include <gtest/gtest.h>

#include "dictionary_fixtures.h"

namespace vorlant {
namespace {

using testing::Field;

TEST(GridColumnTest, WidthAlignmentAndPattern) {
    VariableInfo price = InitNewVar("PRICE", FieldType::kFloat, 3, 4);
    price.read_only = true;
    // A read-only float with 3 decimals gives the pattern "0.000" and a read-only column.
    GridColumnSettings column = GridColumnFor(price, 6);
    EXPECT_EQ(column.width, 6);  // never below the minimum cell width
    EXPECT_EQ(column.alignment, Alignment::kRight);
    EXPECT_TRUE(column.read_only);
    EXPECT_EQ(column.display_pattern, "0.000");
    price.decimals = 0;
    EXPECT_EQ(GridColumnFor(price, 2).display_pattern, "0");
    // With minimum 2 the variable's own width 4 is kept; with 0 decimals the pattern is "0", and
    // an integer gets no pattern at all.
    EXPECT_EQ(GridColumnFor(price, 2).width, 4);
    EXPECT_EQ(GridColumnFor(InitNewVar("N", FieldType::kInteger, 0, 4), 2).display_pattern, "");
}

TEST(VariableDialogTest, RulesByType) {
    // A float with display width 0 is shown as 10 in the dialog.
    EXPECT_EQ(DialogDisplayWidth(InitNewVar("A", FieldType::kFloat, 2, 0)), 10);
    // A numeric field allows at most its own decimals, and 1 when it has none; a double allows 16.
    EXPECT_EQ(DecimalsMaximum(Field("A", FieldKind::kNumeric, 8, 0)), 1);
    EXPECT_EQ(DecimalsMaximum(Field("A", FieldKind::kNumeric, 8, 3)), 3);
    EXPECT_EQ(DecimalsMaximum(Field("A", FieldKind::kDouble, 8, 0)), 16);
    EXPECT_TRUE(DecimalsShown(FieldType::kFloat));
    EXPECT_FALSE(DecimalsShown(FieldType::kCurrency));
    EXPECT_FALSE(MissingValuesEditable(FieldType::kString));
    EXPECT_FALSE(MissingValuesEditable(FieldType::kMemo));
    EXPECT_TRUE(MissingValuesEditable(FieldType::kDate));
    EXPECT_TRUE(KeyValueShown(FieldType::kString));
    EXPECT_FALSE(KeyValueShown(FieldType::kBoolean));
    // A blank is refused for strings and a letter for integers. A float takes the locale's decimal
    // separator and refuses the other one.
    EXPECT_FALSE(KeyValueAccepts(FieldType::kString, ' ', '.'));
    EXPECT_TRUE(KeyValueAccepts(FieldType::kString, 'x', '.'));
    EXPECT_TRUE(KeyValueAccepts(FieldType::kInteger, '-', '.'));
    EXPECT_FALSE(KeyValueAccepts(FieldType::kInteger, 'x', '.'));
    EXPECT_TRUE(KeyValueAccepts(FieldType::kFloat, ',', ','));
    EXPECT_FALSE(KeyValueAccepts(FieldType::kFloat, '.', ','));
}

TEST(SaveNvarStructureTest, CutsAndKeepsWhatTheDialogCannotChange) {
    Dictionary dictionary;
    dictionary.variables = {InitNewVar("A", FieldType::kFloat, 2, 8),
                            InitNewVar("B", FieldType::kFloat, 2, 8)};
    dictionary.variables[1].value_labels = {"1 = 'One'"};
    FieldInfo field = Field("A", FieldKind::kNumeric, 8, 3);

    VariableInfo edited = dictionary.variables[0];
    edited.name = "IGNORED";
    edited.type = FieldType::kString;
    edited.display_width = 0;
    edited.decimals = 9;
    edited.missing1 = std::string(25, '9');
    edited.key_value = "123456789012345678901";
    edited.description = "Edited";
    edited.label_link = 1;
    edited.value_labels = {"1 = 'One'", "2 = 'Two'"};
    // Name and type are kept and width 0 becomes 10. Decimals come from the field (3), and the
    // first missing value and the key value are cut to 20 characters.
    SaveNvarStructure(dictionary, 0, edited, field);

    const VariableInfo& a = dictionary.variables[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.type, FieldType::kFloat);
    EXPECT_EQ(a.display_width, 10);
    EXPECT_EQ(a.decimals, 3);
    EXPECT_EQ(a.missing1, std::string(20, '9'));
    EXPECT_EQ(a.key_value, "12345678901234567890");
    EXPECT_EQ(a.description, "Edited");
    EXPECT_EQ(a.label_link, 1);
    EXPECT_TRUE(a.value_labels.empty());
    // Labels edited through a link go to the linked variable.
    EXPECT_EQ(dictionary.variables[1].value_labels, edited.value_labels);
}

}  // namespace
}  // namespace vorlant
