#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlant {

class DataFile;
class UserInterface;

// Writes the open data file as a Triple-S 1.2 pair: the description `path` and, beside
// it, the fixed-width data file with the extension ".ASC" (an existing one in another
// letter case is the one replaced). The visible records are written in the current
// order. Each file replaces an older one only when it is complete. Failures are shown
// on `ui`; returns whether both files were written.
bool WriteTripleS(DataFile& file, const std::filesystem::path& path, UserInterface& ui);

// A text made safe for XML content and attribute values: the five special characters as
// entities, line breaks as "<br/>", characters beyond ASCII as numeric references to
// their Unicode code, control characters XML cannot hold left out.
std::string XmlEscaped(std::string_view text);

}  // namespace vorlant
