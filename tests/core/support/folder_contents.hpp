#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "core/model/files/read_file.hpp"

namespace quillmere::test_support {

// Every entry of the folder by name, with its bytes; "<folder>" for an entry that cannot be read as a file.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename().string()] = files::readWholeFile(entry.path()).value_or("<folder>");
    }
    return contents;
}

}  // namespace quillmere::test_support
