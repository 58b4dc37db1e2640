#include "core/model/files/read_file.hpp"

#include <exception>
#include <fstream>
#include <iterator>

namespace quillmere::files {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    // The stream buffer reports a failed read by throwing, which must not escape.
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace quillmere::files
