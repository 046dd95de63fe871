#include "stats/means/means_options.h"
