#include <cstring>
#include <iostream>

#include "cli/version.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: vorlant [--version] [--help]\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "vorlant " << vorlant::kVersion << '\n';
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(std::cout);
        return 0;
    }
    PrintUsage(std::cerr);
    return 2;
}
