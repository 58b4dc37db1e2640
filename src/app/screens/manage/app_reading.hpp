#pragma once

// The reading of step 1: the repository folder through the stack detector and the domain through the domain
// reader, timed together. Blocking: it runs on the engine executor's threads, never on the main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/manage/found_services.hpp"
#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {

struct ReadingRequest {
    // None: the folder is not read.
    std::optional<std::filesystem::path> folder;
    // The cleaned domain; empty: the domain is not read.
    std::string domain;
    // A copy of the catalogue in use when the reading started.
    std::shared_ptr<const Catalogue> catalogue;
};

// Why the folder's entries cannot be listed (missing, not a folder, no permission), as the system words it; none
// when they can. The walk finds nothing in such a folder, the same as in an empty one.
std::optional<std::string> unreadableFolder(const std::filesystem::path& folder);

// `client` (the application's waits 25 seconds) and `certificates` read the domain.
AppReading readApp(const ReadingRequest& request, const std::shared_ptr<HTTPClient>& client,
                   const std::shared_ptr<CertificateReading>& certificates);

}  // namespace quillmere
