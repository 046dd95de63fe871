#pragma once

#include <string>
#include <vector>

namespace vorlant {

// COMPUTE writes numbers through the formula evaluator; XCOMPUTE writes the table
// engine's string results.
enum class ComputeKind { kNumeric, kString };

// The four texts of a compute, from its dialog or from a script command: the target,
// and either the formula or the condition with its THEN and ELSE texts (ELSE empty when
// absent).
struct ComputeRequest {
    std::string target;
    std::string formula;  // the formula, or the THEN text of a conditional compute
    bool conditional = false;
    std::string condition;
    std::string else_text;

    // COMPUTE name = formula;
    static ComputeRequest Unconditional(std::string target, std::string formula);
    // COMPUTE name IF condition THEN then_text [ELSE else_text];
    static ComputeRequest Conditional(std::string target, std::string condition,
                                      std::string then_text, std::string else_text = {});
};

// The command lines the recorder receives:
//   COMPUTE name = formula;
//   COMPUTE name IF condition, then "  THEN then;" without ELSE, "  THEN then ELSE else;"
//   when both texts are together shorter than 80 characters, else "  THEN then" and
//   "  ELSE else;" (XCOMPUTE for strings).
std::vector<std::string> ComputeCommandLines(ComputeKind kind, const ComputeRequest& request);

// The transformation text kept as the target's formula: "IF c THEN t ELSE e" for a
// conditional compute, the formula otherwise.
std::string TransformationText(const ComputeRequest& request);

// The description a computed variable gets: "=" and the transformation text when it was
// empty or began with "=" (an earlier computed description), else it stays.
std::string ComputedDescription(const std::string& description, const std::string& text);

}  // namespace vorlant
