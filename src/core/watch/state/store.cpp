#include "core/watch/state/store.hpp"

#include <chrono>
#include <utility>

#include "core/model/coding/json.hpp"
#include "core/model/files/data_home.hpp"
#include "core/model/files/link_target.hpp"
#include "core/model/files/move_file.hpp"
#include "core/model/files/read_file.hpp"
#include "core/model/files/replace_files.hpp"
#include "core/model/files/stale_temporaries.hpp"
#include "core/model/result.hpp"
#include "core/watch/state/saved_text.hpp"

namespace quillmere {
namespace {

// How many names an undecodable file may try before it is left where it is.
constexpr int asideAttempts = 100;

// A temporary of a save that was not touched for this long is left over from a save that was cut short.
constexpr std::chrono::seconds temporaryQuiet{60};

std::string refusalSentence(const std::filesystem::path& file, const std::string& what, const std::error_code& code) {
    const std::string why = code == files::ReadRefusal::tooLarge
                                ? "larger than " + std::to_string(Store::maxFileBytes / (1024 * 1024)) + " MiB"
                                : code.message();
    return "The saved state at " + file.string() + " " + what + " (" + why +
           "), so nothing is saved over it until Quillmere starts again.";
}

std::string newerSentence(const std::filesystem::path& file, std::int64_t version) {
    return "The saved state at " + file.string() + " was written by a newer version of Quillmere (file version " +
           std::to_string(version) + "), so this version saves nothing over it.";
}

std::string missingPlaceSentence(const files::LinkToNothing& nowhere) {
    return "The saved state's folder " + nowhere.link.string() + " leads to " + nowhere.target.string() +
           ", which isn't there (a drive that isn't connected, say), so Quillmere started without the watched apps "
           "and saves nothing until it starts again with that place there.";
}

// Moves the file to the first free aside name: that path, or the error of the last attempt when none could be
// used.
Result<std::filesystem::path, std::error_code> moveAside(const std::filesystem::path& file, Date now) {
    std::error_code error;
    for (int attempt = 1; attempt <= asideAttempts; ++attempt) {
        const auto aside = file.parent_path() / asideName(file, now, attempt);
        error = files::moveWithoutReplacing(file, aside);
        if (!error) return aside;
        if (error != std::errc::file_exists) break;
    }
    return Failure{error};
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
    // Nothing of this store is being written while it loads; a temporary still being filled is another
    // program's, and a minute's quiet tells the two apart.
    (void)files::removeStaleTemporaries(files::linkTarget(url), temporaryQuiet);
    auto bytes = files::readRegularFile(url, maxFileBytes);
    if (!bytes) {
        if (bytes.error() != std::errc::no_such_file_or_directory) {
            refusal = refusalSentence(url, "could not be read", bytes.error());
        } else if (const auto nowhere = files::linkToNothingOnTheWay(url)) {
            // The file may well be there once the place is back: nothing is written in its stead meanwhile.
            refusal = missingPlaceSentence(*nowhere);
        }
        return Saved{};
    }
    auto record = decodeSavedText(std::move(bytes).value());
    if (record) {
        decoded = true;
        // Saving would drop whatever the newer version keeps that this one does not know.
        if (record->version > Saved{}.version) refusal = newerSentence(url, record->version);
        return std::move(record).value();
    }
    auto moved = moveAside(url, now);
    if (moved) {
        movedAside = std::move(moved).value();
    } else {
        refusal = refusalSentence(url, "could not be read and could not be moved aside", moved.error());
    }
    return Saved{};
}

std::optional<StoreError> Store::save(const Saved& saved) const {
    if (refusal) return StoreError{{}, *refusal};
    std::error_code error;
    if (!url.parent_path().empty()) std::filesystem::create_directories(url.parent_path(), error);
    if (error) return StoreError{error, "The folder " + url.parent_path().string() + " could not be made (" +
                                            error.message() + ")."};
    const auto text = encodeSavedText(saved);
    if (!text) return StoreError{{}, "The state could not be written as JSON (" + text.error().description() + ")."};
    // A link stays a link: the file it leads to (in a synced folder, say) is the one replaced.
    if ((error = files::replaceFile(files::linkTarget(url), *text))) {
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
