/*
 * Loads the built-in catalogue once per process. It reads the installed copy next to the program
 * when that file exists, or else the embedded bytes, and decodes them with the Catalogue checks.
 * Every failure stops the program instead of returning. `bundled` does not call `requireReadable`.
 */
#include "core/model/catalogue/bundled_catalogue.hpp"

#include <string>
#include <system_error>

#include "core/model/files/read_file.hpp"
#include "core/model/stop_program.hpp"
#include "core/resources/embedded.hpp"

namespace quillmere {

std::filesystem::path installedCataloguePath() {
    std::error_code error;
    // "/proc/self/exe" is the Linux link to the running program. Two steps up from
    // "/usr/bin/quillmere" gives "/usr", so the path becomes "/usr/share/quillmere/Vendors.json".
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return program.parent_path().parent_path() / "share" / "quillmere" / builtInCatalogueFile;
}

Catalogue loadBuiltInCatalogue(const std::filesystem::path& installedCopy,
                               std::optional<std::string_view> embeddedCopy) {
    std::error_code error;
    // An error while checking counts as no file, so the embedded copy is used. Once the file is
    // seen to exist, a failed read stops the program rather than falling back to the embedded
    // copy.
    const bool installed = !installedCopy.empty() && std::filesystem::exists(installedCopy, error);
    const auto bytes = installed ? files::readWholeFile(installedCopy) : std::optional<std::string>(embeddedCopy);
    if (!bytes) stopProgram("Vendors.json is missing from the bundle");
    auto decoded = json::decodeText<Catalogue>(*bytes);
    if (!decoded) stopProgram("Vendors.json didn't decode: " + decoded.error().description());
    return std::move(*decoded);
}

const Catalogue& requireReadable(const Catalogue& builtIn, const ReaderNames& readers) {
    // Gives back the same reference it was passed, so a caller can wrap the catalogue in place.
    if (auto problem = unreadableSource(builtIn, readers)) stopProgram("Vendors.json didn't decode: " + problem->description());
    return builtIn;
}

const Catalogue& Catalogue::bundled() {
    // Function-local statics are initialised once, thread-safely; later reads take no lock.
    static const Catalogue catalogue =
        loadBuiltInCatalogue(installedCataloguePath(), resources::embedded(builtInCatalogueFile));
    return catalogue;
}

}  // namespace quillmere
