// Runs one code search and prints the files in which any of the symbols was found, one a line in byte
// order, for the comparison script (code_search_vs_ripgrep.py).
//
//     code_search_run <folder> <limit> <symbol>...

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/stack/search/code_search.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <limit> <symbol>...\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> symbols(argv + 3, argv + argc);
    const auto found = quillmere::CodeSearch::find(symbols, argv[1], {}, std::stoi(argv[2]));
    if (!found) {
        std::fprintf(stderr, "not searched: %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> files;
    for (const auto& [symbol, locations] : *found) {
        for (const auto& location : locations) files.insert(location.file);
    }
    for (const auto& file : files) std::printf("%s\n", file.c_str());
    return 0;
}
