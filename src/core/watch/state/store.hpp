#pragma once

// The saved-state file: where it lives and how it is read, written and removed.
//
//     Store store{*Store::defaultURL()};        // ~/.local/share/Quillmere/quillmere.json
//     Saved saved = store.load(now);            // never fails: a fresh record when there is nothing usable
//     if (auto failure = store.save(saved)) show(failure->message);
//
// The file is one compact JSON object with its keys sorted at every level and dates in whole seconds. It is
// replaced atomically and durably, so a reader never sees half of it and a crash leaves the old or the new one.
//
// Loading never loses the user's data. A missing file is a fresh start, unless a folder on its way is a link to
// a place that is not there (a drive not mounted): then the start is fresh, but saving is refused (see below),
// naming that place. A file that does not decode is moved
// aside in its folder ("quillmere.unreadable-<seconds since 1970>.json", with "-2", "-3"... when that name is
// taken; nothing is ever replaced; `movedAside` says where) and the start is fresh. A file that is there but cannot be read, or an
// undecodable one that cannot be moved aside, also gives a fresh start, but the store then refuses to save for
// as long as it lives, so the only copy is never written over; `refusal` says why. So does a file that is not a
// regular file (a pipe, a device: opened without waiting and never read) or is larger than `maxFileBytes`, and a
// file written by a newer version, which loads but is not saved over, since this version would drop what it does
// not know. Temporaries of saves that were cut short are removed from the file's folder when it loads.
//
// When the file is a symbolic link, saving replaces the file the link leads to and the link stays.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <system_error>

#include "core/model/date.hpp"
#include "core/watch/state/saved.hpp"

namespace quillmere {

// Why a save or a removal did not happen.
struct StoreError {
    // The file system's error; none when saving was refused or the record could not be encoded.
    std::error_code code;
    // A plain sentence the application can show.
    std::string message;

    friend bool operator==(const StoreError&, const StoreError&) = default;
};

struct Store {
    explicit Store(std::filesystem::path url, std::optional<std::string> refusal = std::nullopt)
        : url(std::move(url)), refusal(std::move(refusal)) {}

    // The file's location.
    std::filesystem::path url;
    // Set by a load that found a file it must not save over (see above): why saving is refused.
    std::optional<std::string> refusal;
    // Set by a load that moved an undecodable file aside: where it went.
    std::optional<std::filesystem::path> movedAside;
    // Set by a load that read the file and decoded it whole.
    bool decoded = false;

    // The file's folder and name inside the user's data folder (see files::dataHome).
    static constexpr const char* folderName = "Quillmere";
    static constexpr const char* fileName = "quillmere.json";
    // The largest file that is read; a larger one is refused unread.
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t{256} * 1024 * 1024;

    // <data home>/Quillmere/quillmere.json; no value when this process has no home folder to put it in.
    static std::optional<std::filesystem::path> defaultURL();

    // The saved record, or a fresh one when there is none or it cannot be used (see above). `now` names a file
    // that is moved aside.
    Saved load(Date now);
    // Writes the record, creating the folder when it is missing. None on success.
    [[nodiscard]] std::optional<StoreError> save(const Saved& saved) const;
    // Removes the file when it is there. None on success, also when there was nothing to remove.
    [[nodiscard]] std::optional<StoreError> deleteFile() const;
};

// The name an undecodable file is moved to: the file's name without its extension, ".unreadable-", the whole
// seconds since 1970 of `now` and ".json"; from the second attempt on, "-" and the attempt before ".json".
//   asideName("quillmere.json", 2025-03-01T09:30:00Z, 1) -> "quillmere.unreadable-1740821400.json"
//   asideName("quillmere.json", 2025-03-01T09:30:00Z, 2) -> "quillmere.unreadable-1740821400-2.json"
std::string asideName(const std::filesystem::path& file, Date now, int attempt);

}  // namespace quillmere
