#include "core/model/catalogue/bundled_catalogue.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/resources/embedded.hpp"

namespace quillmere {
namespace {

[[noreturn]] void stopProgram(const std::string& message) {
    std::fputs(("Fatal error: " + message + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

// No value when the file cannot be opened or a read fails (a folder of that name, an I/O error):
// the stream buffer reports a failed read by throwing, which must not escape.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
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

}  // namespace

std::filesystem::path installedCataloguePath() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return program.parent_path().parent_path() / "share" / "quillmere" / builtInCatalogueFile;
}

Catalogue loadBuiltInCatalogue(const std::filesystem::path& installedCopy,
                               std::optional<std::string_view> embeddedCopy) {
    std::error_code error;
    const bool installed = !installedCopy.empty() && std::filesystem::exists(installedCopy, error);
    const auto bytes = installed ? readWholeFile(installedCopy) : std::optional<std::string>(embeddedCopy);
    if (!bytes) stopProgram("Vendors.json is missing from the bundle");
    auto decoded = json::decodeText<Catalogue>(*bytes);
    if (!decoded) stopProgram("Vendors.json didn't decode: " + decoded.error().description());
    return std::move(*decoded);
}

const Catalogue& Catalogue::bundled() {
    // Function-local statics are initialised once, thread-safely; later reads take no lock.
    static const Catalogue catalogue =
        loadBuiltInCatalogue(installedCataloguePath(), resources::embedded(builtInCatalogueFile));
    return catalogue;
}

}  // namespace quillmere
