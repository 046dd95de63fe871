#include "core/text/catalogue_numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/text/catalogue.h"

namespace vorlant {
namespace {

// The header read as text: the compiler cannot tell two names of one number apart, so
// the test lists the definitions itself.
std::string HeaderText() {
    std::filesystem::path path = std::filesystem::path(VORLANT_TEST_FIXTURES) / ".." / ".." /
                                 "src" / "core" / "text" / "catalogue_numbers.h";
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every entry has one name, lies in the catalogue, and the words its comment shows are
// the catalogue's own.
TEST(CatalogueNumbersTest, EachNumberHasOneNameAndItsOwnWords) {
    std::string header = HeaderText();
    const std::regex definition(R"(inline constexpr int (k\w+) =\s*(\d+);\s+// "(.*)\"\n)");
    std::map<int, std::string> names;
    std::set<std::string> seen;
    int count = 0;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), definition);
         it != std::sregex_iterator(); ++it) {
        ++count;
        std::string name = (*it)[1];
        int number = std::stoi((*it)[2]);
        EXPECT_TRUE(seen.insert(name).second) << name << " defined twice";
        auto [previous, inserted] = names.emplace(number, name);
        EXPECT_TRUE(inserted) << number << " is both " << previous->second << " and " << name;
        EXPECT_GE(number, 0) << name;
        EXPECT_LT(number, Catalogue::kSize) << name;
        EXPECT_EQ(ProgramCatalogue().StoredText(number), std::string((*it)[3])) << name;
    }
    // Every definition was read, none skipped for its layout.
    std::size_t definitions = 0;
    for (std::size_t at = header.find("inline constexpr int"); at != std::string::npos;
         at = header.find("inline constexpr int", at + 1)) {
        ++definitions;
    }
    EXPECT_GT(count, 0);
    EXPECT_EQ(static_cast<std::size_t>(count), definitions);
    EXPECT_EQ(static_cast<std::size_t>(count), names.size());
    EXPECT_EQ(catalogue::kPathNotFound, 1);  // the header read is the one compiled
}

}  // namespace
}  // namespace vorlant
