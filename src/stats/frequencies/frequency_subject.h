#pragma once

#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"

namespace vorlant {

// The variable a frequency run describes (the first of a multiple-response set), as its
// table and charts name it and its values.
class FrequencySubject {
public:
    // `texts` numbers a string variable's values: code i is texts[i].
    FrequencySubject(const Dictionary& dictionary, int variable, std::vector<std::string> texts);

    const VariableInfo& Info() const { return dictionary_.variables.at(Slot()); }
    const std::string& Name() const { return Info().name; }
    int Decimals() const { return Info().decimals; }
    bool IsString() const { return Info().type == FieldType::kString; }
    // The description, or the name when there is none.
    std::string DisplayName() const;

    // What the label column shows for a value: its value label; without one, a string's
    // text, "True" or "False" for a logical variable, the date or time of a date or time
    // variable, and nothing for any other variable.
    std::string Label(double value) const;
    // What a chart calls a category: its label, or the value with the variable's decimals.
    std::string CategoryName(double value) const;

    // A string variable's texts, for a sort that renumbers them.
    const std::vector<std::string>& Texts() const { return texts_; }
    void SetTexts(std::vector<std::string> texts) { texts_ = std::move(texts); }

private:
    std::size_t Slot() const { return static_cast<std::size_t>(variable_); }

    const Dictionary& dictionary_;
    int variable_;
    std::vector<std::string> texts_;
};

}  // namespace vorlant
