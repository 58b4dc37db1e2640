#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_verifier.hpp"

namespace quillmere {

// The last accepted catalogue edition, kept as two files in `directory` (the folder of the saved
// state): "catalogue.json" with the document's exact bytes and "catalogue.sig" with the signature
// file's exact bytes.
struct CatalogueStore {
    std::filesystem::path directory;

    static constexpr std::string_view documentFile = "catalogue.json";
    static constexpr std::string_view signatureFile = "catalogue.sig";
    // The largest file of the pair that is read: no fetched answer holds more. A larger one, or one that is no
    // regular file (a pipe, a device), is not read at all.
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t{16} * 1024 * 1024;

    // Creates the folder (with its parents) and replaces both files together: the new pair is written
    // to temporary files first and moved into place, signature first, only when both are written, so
    // a failure keeps the old pair as it was. No error when both were stored.
    [[nodiscard]] std::error_code save(std::string_view json, std::string_view signature) const;

    // The stored edition when both files read as regular files of at most maxFileBytes and it verifies with `verifier`, newer than the
    // built-in catalogue and usable by `appVersion`; nothing otherwise.
    std::optional<Catalogue> load(const CatalogueVerifier& verifier, std::string_view appVersion) const;

    friend bool operator==(const CatalogueStore&, const CatalogueStore&) = default;
};

}  // namespace quillmere
