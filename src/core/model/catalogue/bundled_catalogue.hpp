#pragma once

// The built-in catalogue. The application's installed copy of "Vendors.json" (read-only, installed
// with the program, never in a user-writable folder) wins over the copy embedded in the core library,
// so a packaged application can ship a newer file without rebuilding the library.

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_checks.hpp"

namespace quillmere {

inline constexpr std::string_view builtInCatalogueFile = "Vendors.json";

// The application's installed copy: <prefix>/share/quillmere/Vendors.json for a program running
// from <prefix>/bin/. Empty when the running program cannot be located.
std::filesystem::path installedCataloguePath();

// Reads the catalogue from `installedCopy` when that file exists, else from `embeddedCopy`.
// Stops the program with "Vendors.json is missing from the bundle" when neither is there or the file
// cannot be read, and with "Vendors.json didn't decode: " and the reason when the bytes are not a
// valid catalogue.
Catalogue loadBuiltInCatalogue(const std::filesystem::path& installedCopy,
                               std::optional<std::string_view> embeddedCopy);

// The built-in catalogue when every source it names has one of `readers`. Stops the program with
// "Vendors.json didn't decode: " and the reason otherwise: the file was shipped for readers this program
// lacks.
const Catalogue& requireReadable(const Catalogue& builtIn, const ReaderNames& readers);

}  // namespace quillmere
