#pragma once

// Where a process's resident memory lies, read from /proc/self/smaps and from malloc: mapped files (the program,
// the libraries and their data) against anonymous memory (malloc's heaps, thread stacks, libraries' own maps),
// and of the anonymous part what malloc holds in use and free.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::bench {

struct ResidentSplit {
    double files = 0;           // MB resident of mapped files
    double filesShared = 0;     // of those, MB also mapped by another process
    double anonymous = 0;       // MB resident of anonymous memory ([heap], thread arenas, stacks, others)
    double mallocInUse = 0;     // MB malloc has handed out and not got back
    double mallocFree = 0;      // MB malloc holds free (in its heaps, resident or not)
    std::vector<std::pair<std::string, double>> largestFiles;  // file name, MB resident; largest first
};

namespace detail {

inline std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace detail

// Reads the split now. `largest` is how many files to name.
inline ResidentSplit residentSplit(std::size_t largest = 6) {
    ResidentSplit split;
    std::map<std::string, double> byFile;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::string path;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.empty()) continue;
        if (first.back() != ':') {
            // A mapping's header: address range, permissions, offset, device, inode, then the path if any.
            std::string permissions, offset, device, inode;
            fields >> permissions >> offset >> device >> inode;
            path.clear();
            std::getline(fields >> std::ws, path);
            continue;
        }
        double kilobytes = 0;
        fields >> kilobytes;
        const double megabytes = kilobytes / 1024.0;
        const bool file = !path.empty() && path.front() == '/';
        if (first == "Rss:") {
            (file ? split.files : split.anonymous) += megabytes;
            if (file) byFile[detail::fileNameOf(path)] += megabytes;
        } else if (file && (first == "Shared_Clean:" || first == "Shared_Dirty:")) {
            split.filesShared += megabytes;
        }
    }
    const struct mallinfo2 info = mallinfo2();
    split.mallocInUse = static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    split.mallocFree = static_cast<double>(info.fordblks) / (1024.0 * 1024.0);
    split.largestFiles.assign(byFile.begin(), byFile.end());
    std::sort(split.largestFiles.begin(), split.largestFiles.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    if (split.largestFiles.size() > largest) split.largestFiles.resize(largest);
    return split;
}

inline void printResidentSplit(const ResidentSplit& split) {
    std::printf("  mapped files %.1f MB (%.1f MB of it shared with other processes):", split.files, split.filesShared);
    for (const auto& [name, megabytes] : split.largestFiles) std::printf(" %s %.1f,", name.c_str(), megabytes);
    std::printf(" ...\n");
    std::printf("  anonymous %.1f MB: malloc in use %.1f MB, malloc free %.1f MB, the rest stacks and other maps\n",
                split.anonymous, split.mallocInUse, split.mallocFree);
}

}  // namespace quillmere::bench
