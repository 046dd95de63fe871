// COMPUTE formulas: checked as the dialog does, evaluated over a few cases with empty
// and declared missing values, and read by the script's constant calculator.

#include "fuzz_support.h"
#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "transform/expression/constant_calculator.h"
#include "transform/expression/formula.h"
#include "transform/expression/memory_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::string_view text = InputText(data, size);
    MissingRule nine_is_missing;
    nine_is_missing.value1 = 9;
    testing::MemoryCases cases;
    cases.Add("AGE", {25, SYSMIS, 47, 0, -3})
        .Add("SEX", {1, 2, 9, 1, 2}, FieldType::kSmallint, nine_is_missing)
        .Add("INCOME", {1e308, 0.5, -1e-300, 1000, SYSMIS})
        .Add("BORN", {30000, 45000.25, SYSMIS, 1, -700000}, FieldType::kDate);
    RandomGenerator random(12345);

    Formula formula = Formula::Compile(text, cases);
    if (!formula.Ok()) (void)FormulaErrorText(formula.error());
    (void)FormulaErrorText(formula.Check(cases, random));
    for (int number = 1; number <= 5; ++number) {
        cases.SetCase(number);
        (void)formula.Evaluate(cases, number, random);
    }
    (void)ConstantCalculate(text, random);
    return 0;
}
