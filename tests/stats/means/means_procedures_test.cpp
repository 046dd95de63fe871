#include "stats/means/means_procedures.h"
