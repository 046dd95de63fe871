#pragma once

#include "core/datafile/data_file.h"

namespace vorlant {

class Preferences;

// How the desktop opens data files: shared or exclusive as the preference "Data file
// access:" says, and through the menus (modify variable information follows modify
// data).
OpenOptions DesktopOpenOptions(const Preferences& preferences);

}  // namespace vorlant
