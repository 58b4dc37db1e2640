/*
 * Performs the blocking step-1 reading. A given folder is checked for listing and walked by the
 * stack detector, a non-empty domain is read, and the steady-clock time covers both.
 */
#include "app/screens/manage/app_reading.hpp"

#include <chrono>
#include <system_error>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/stack/detection/stack_detector.hpp"

namespace quillmere {

// Only opening the iterator matters here. Its error message is returned, and readApp still walks
// such a folder.
std::optional<std::string> unreadableFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    const std::filesystem::directory_iterator entries(folder, failure);
    if (!failure) return std::nullopt;
    return failure.message();
}

AppReading readApp(const ReadingRequest& request, const std::shared_ptr<HTTPClient>& client,
                   const std::shared_ptr<CertificateReading>& certificates) {
    const auto start = std::chrono::steady_clock::now();
    AppReading reading;
    if (request.folder) {
        reading.folderUnreadable = unreadableFolder(*request.folder);
        reading.report = StackDetector(*request.catalogue).detect(*request.folder);
    }
    if (!request.domain.empty())
        reading.domainReport = DomainReader(client, certificates, *request.catalogue).read(request.domain);
    reading.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return reading;
}

}  // namespace quillmere
