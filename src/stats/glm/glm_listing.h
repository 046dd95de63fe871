#pragma once

#include <string>
#include <vector>

#include "stats/glm/glm_design.h"
#include "stats/glm/glm_model.h"
#include "stats/glm/glm_options.h"
#include "stats/regression/least_squares.h"

namespace vorlant {

struct Listing;

// What the listing of a GLM analysis is made of.
struct GlmAnalysis {
    const GlmDesign& design;
    const GlmFit& fit;
    const CrossProducts& products;
    const GlmOptions& options;
    // Per variable, the display text of each level of a factor.
    std::vector<std::vector<std::string>> level_texts;
    bool empty_cells = false;
};

// " Dependent Variable:" with its name and description, and the adjustment method.
void AddGlmHeader(Listing& listing, const std::string& name, const std::string& description,
                  const std::string& method);

// Whether the step of `order` (1 to 7) is listed.
bool IsListedStep(const GlmAnalysis& analysis, int order);

// One listed step: its heading, multiple R, the analysis of variance, the equation and
// the cell means, as the options ask. `number` counts the listed steps.
void AddGlmStep(Listing& listing, const GlmAnalysis& analysis, int order, int number);

// The history of changes after the last step.
void AddGlmHistory(Listing& listing, const GlmAnalysis& analysis);

}  // namespace vorlant
