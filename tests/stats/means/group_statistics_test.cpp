#include "stats/means/group_statistics.h"
