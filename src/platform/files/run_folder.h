#pragma once

#include <filesystem>
#include <string>

namespace vorlant {

// A private folder for one run's temporary and exchange files: created owner-only
// (0700) with an unguessable name under the system's temporary folder ($TMPDIR when it
// is an absolute path, else /tmp), and removed with everything in it when the object
// goes, unless it is kept (the /XTEMP switch keeps exchange files for inspection).
class RunFolder {
public:
    // Creates the folder; Path() stays empty when that fails (no space, no permission),
    // and callers then have nowhere to put temporary files.
    explicit RunFolder(const std::string& prefix = "vorlant-");
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Kept() const { return keep_; }
    void Keep(bool keep) { keep_ = keep; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace vorlant
