#pragma once

#include <string>
#include <vector>

namespace vorlant {

// A finished analysis listing as the run frame hands it over.
struct FinishedListing {
    std::string title;               // the analysis title line; becomes the page kind
    std::vector<std::string> lines;  // the listing; lines may hold CR LF breaks
    std::string data_file_name;      // the open data file's name; becomes the page name
    double created = 0;              // day number of the moment the analysis ended
};

// Where the run frame flushes each finished listing (`FinAnal`). The notebook is the
// program's sink; tests of the run frame may give it one of their own.
class ListingSink {
public:
    virtual ~ListingSink() = default;

    // Takes the listing over as a new page.
    virtual void AddNewPage(FinishedListing listing) = 0;
};

}  // namespace vorlant
