#pragma once

namespace vorlant {

// Turns the bounds of a chart axis, in place, into round limits for `steps` intervals
// (1 to 255): the coarsest unit of 5, 2 or 1 times a power of ten (down to 1e-9) whose
// whole multiple as step gives exactly `steps` intervals from a lower limit at or below
// `lo`, with `hi` strictly inside the last interval. 3..47 in 10 steps gives 0..50;
// 12..87 in 5 steps gives 0..100. Equal bounds are first moved apart by 1 each way.
// When no unit fits (bounds too far from 0 for their distance, or reversed), the bounds
// stay as they are, except that an upper bound not above the lower one becomes lo + 1.
void AxisRound(double& lo, double& hi, int steps);

}  // namespace vorlant
