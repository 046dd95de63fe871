/*
 * Builds compute requests and turns them into the three texts other code keeps: the command lines
 * the recorder gets, the transformation text stored as the target's formula, and the computed
 * variable's description. Conditional builds on Unconditional, so the THEN text always sits in
 * `formula`, and both text builders read it from there whatever the request's kind.
 */
#include "transform/compute/compute_request.h"

#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// THEN and ELSE share one line while they are together shorter than this.
constexpr std::size_t kOneLineBranches = 80;

}  // namespace

ComputeRequest ComputeRequest::Unconditional(std::string target, std::string formula) {
    ComputeRequest request;
    request.target = std::move(target);
    request.formula = std::move(formula);
    return request;
}

ComputeRequest ComputeRequest::Conditional(std::string target, std::string condition,
                                           std::string then_text, std::string else_text) {
    // THEN goes into `formula` here, which is why ComputeCommandLines and TransformationText use
    // `formula` as the THEN text.
    ComputeRequest request = Unconditional(std::move(target), std::move(then_text));
    request.conditional = true;
    request.condition = std::move(condition);
    request.else_text = std::move(else_text);
    return request;
}

std::vector<std::string> ComputeCommandLines(ComputeKind kind, const ComputeRequest& request) {
    std::string command = kind == ComputeKind::kNumeric ? "COMPUTE " : "XCOMPUTE ";
    if (!request.conditional) return {command + request.target + " = " + request.formula + ";"};
    std::vector<std::string> lines = {command + request.target + " IF " + request.condition};
    if (request.else_text.empty()) {
        lines.push_back("  THEN " + request.formula + ";");
    } else if (Utf8Length(request.formula) + Utf8Length(request.else_text) < kOneLineBranches) {
        lines.push_back("  THEN " + request.formula + " ELSE " + request.else_text + ";");
    } else {
        lines.push_back("  THEN " + request.formula);
        lines.push_back("  ELSE " + request.else_text + ";");
    }
    return lines;
}

std::string TransformationText(const ComputeRequest& request) {
    if (!request.conditional) return request.formula;
    return "IF " + request.condition + " THEN " + request.formula + " ELSE " + request.else_text;
}

std::string ComputedDescription(const std::string& description, const std::string& text) {
    // A description left by an earlier compute, such as "=X+1", is replaced by "=" and the new
    // text; a typed one such as "Income" is kept.
    if (description.empty() || description.front() == '=') return "=" + text;
    return description;
}

}  // namespace vorlant
