#pragma once

#include <string>
#include <vector>

#include "analysis/context/listing.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/reliability_scale.h"

namespace vorlant {

// The RELIABILITY listing of a filled scale, up to (not including) the valid-cases line:
// the items without variance alone when there are any; else the item names and the
// sections the options ask for. `names` follow the items; `width` is the listing's.
void AddReliabilityListing(Listing& listing, const ReliabilityScale& scale,
                           const std::vector<std::string>& names, const ReliabilityOptions& options,
                           int width);

}  // namespace vorlant
