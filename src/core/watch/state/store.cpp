#include "core/watch/state/store.hpp"

#include <chrono>
#include <utility>

#include "core/model/coding/json.hpp"
#include "core/model/files/data_home.hpp"
#include "core/model/files/move_file.hpp"
#include "core/model/files/read_file.hpp"
#include "core/model/files/replace_files.hpp"

namespace quillmere {
namespace {

// How many names an undecodable file may try before it is left where it is.
constexpr int asideAttempts = 100;

std::string refusalSentence(const std::filesystem::path& file, const std::string& what, const std::error_code& code) {
    return "The saved state at " + file.string() + " " + what + " (" + code.message() +
           "), so nothing is saved over it until Quillmere starts again.";
}

// Moves the file to the first free aside name; the error of the last attempt when none could be used.
std::error_code moveAside(const std::filesystem::path& file, Date now) {
    std::error_code error;
    for (int attempt = 1; attempt <= asideAttempts; ++attempt) {
        error = files::moveWithoutReplacing(file, file.parent_path() / asideName(file, now, attempt));
        if (error != std::errc::file_exists) return error;
    }
    return error;
}

}  // namespace

std::string asideName(const std::filesystem::path& file, Date now, int attempt) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::string name = file.stem().string() + ".unreadable-" + std::to_string(seconds);
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".json";
}

std::optional<std::filesystem::path> Store::defaultURL() {
    const auto home = files::userDataHome();
    if (!home) return std::nullopt;
    return *home / folderName / fileName;
}

Saved Store::load(Date now) {
    const auto bytes = files::readFile(url);
    if (!bytes) {
        if (bytes.error() != std::errc::no_such_file_or_directory) {
            refusal = refusalSentence(url, "could not be read", bytes.error());
        }
        return Saved{};
    }
    auto decoded = json::decodeText<Saved>(*bytes);
    if (decoded) return std::move(decoded).value();
    if (const auto error = moveAside(url, now)) {
        refusal = refusalSentence(url, "could not be read and could not be moved aside", error);
    }
    return Saved{};
}

std::optional<StoreError> Store::save(const Saved& saved) const {
    if (refusal) return StoreError{{}, *refusal};
    std::error_code error;
    if (!url.parent_path().empty()) std::filesystem::create_directories(url.parent_path(), error);
    if (error) return StoreError{error, "The folder " + url.parent_path().string() + " could not be made (" +
                                            error.message() + ")."};
    const auto text = json::encodeText(saved);
    if (!text) return StoreError{{}, "The state could not be written as JSON (" + text.error().description() + ")."};
    if ((error = files::replaceFile(url, *text))) {
        return StoreError{error, "The saved state at " + url.string() + " could not be written (" + error.message() +
                                     ")."};
    }
    return std::nullopt;
}

std::optional<StoreError> Store::deleteFile() const {
    std::error_code error;
    std::filesystem::remove(url, error);
    if (error) {
        return StoreError{error, "The saved state at " + url.string() + " could not be removed (" + error.message() +
                                     ")."};
    }
    return std::nullopt;
}

}  // namespace quillmere
