#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "platform/table/field_types.h"

namespace vorlant::testing {

inline FieldInfo Field(std::string name, FieldKind kind, int length, int decimals = 0) {
    FieldDefinition definition;
    definition.name = std::move(name);
    definition.kind = kind;
    definition.length = length;
    definition.decimals = decimals;
    return DescribeField(definition);
}

// The fields the hand-written legacy companions in fixtures/dictionary describe, in an
// order other than the one their structure file was written in.
inline std::vector<FieldInfo> LegacyFields() {
    return {Field("INCOME", FieldKind::kDouble, 8, 2), Field("NAME", FieldKind::kCharacter, 20),
            Field("AGE", FieldKind::kNumeric, 3),      Field("SEX", FieldKind::kNumeric, 1),
            Field("VISIT", FieldKind::kDate, 8),       Field("NOTE", FieldKind::kMemo, 10)};
}

inline std::filesystem::path DictionaryFixture(const std::string& name) {
    return std::filesystem::path(VORLANT_TEST_FIXTURES) / "dictionary" / name;
}

}  // namespace vorlant::testing
