/*
 * Builds the desktop's open options: sharing follows the preference, read_only is false and
 * through_menu is true.
 */
#include "shell/desktop/data_file_access.h"

#include "core/settings/preferences.h"

namespace vorlant {

OpenOptions DesktopOpenOptions(const Preferences& preferences) {
    return OpenOptions{.shared = preferences.FileAccess() == DataFileAccess::kShared,
                       .read_only = false,
                       .through_menu = true};
}

}  // namespace vorlant
