#pragma once

#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_labels.h"

namespace vorlant::testing {

// A variable of a test dictionary.
inline VariableInfo Variable(std::string name, FieldType type, int decimals = 0,
                             std::string description = {}) {
    VariableInfo info;
    info.name = std::move(name);
    info.type = type;
    info.decimals = decimals;
    info.description = std::move(description);
    return info;
}

// SCORE: whole numbers 1 to 4 labelled Low and High at the ends, 9 declared missing.
inline VariableInfo ScoreVariable() {
    VariableInfo score = Variable("SCORE", FieldType::kInteger, 0, "Test score");
    score.value_labels = {LabelEntry("1", "Low"), LabelEntry("4", "High")};
    score.missing1 = "9";
    return score;
}

inline Dictionary MakeDictionary(std::vector<VariableInfo> variables) {
    Dictionary dictionary;
    dictionary.variables = std::move(variables);
    return dictionary;
}

}  // namespace vorlant::testing
