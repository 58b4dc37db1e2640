#include "core/model/catalogue/catalogue_store.hpp"

#include <string>

#include "core/model/files/read_file.hpp"
#include "core/model/files/replace_files.hpp"

namespace quillmere {

std::error_code CatalogueStore::save(std::string_view json, std::string_view signature) const {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return error;
    return files::replaceTogether(directory,
                                  {{std::string(signatureFile), signature}, {std::string(documentFile), json}});
}

std::optional<Catalogue> CatalogueStore::load(const CatalogueVerifier& verifier, std::string_view appVersion) const {
    // Read as the saved state is: never waiting on a pipe, never more than a fetched answer could have been.
    const auto json = files::readRegularFile(directory / documentFile, maxFileBytes);
    if (!json) return std::nullopt;
    const auto signature = files::readRegularFile(directory / signatureFile, maxFileBytes);
    if (!signature) return std::nullopt;
    auto verified = verifier.verify(*json, *signature, Catalogue::bundled().edition(), appVersion);
    if (!verified) return std::nullopt;
    return std::move(verified).value();
}

}  // namespace quillmere
