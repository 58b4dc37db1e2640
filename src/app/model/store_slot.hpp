#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "app/model/state_line.hpp"
#include "core/model/date.hpp"
#include "core/watch/state/saved.hpp"
#include "core/watch/state/store.hpp"

namespace quillmere {

// The saved-state file as the model uses it: read and written on the engine executor's threads. Each
// load makes a new store on the same file, so a refusal to save lasts until a later load reads the file
// properly. Without a file (the process has no home folder) every load is a fresh start and every save fails.
class StoreSlot {
public:
    explicit StoreSlot(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}
    virtual ~StoreSlot() = default;
    StoreSlot(const StoreSlot&) = delete;
    StoreSlot& operator=(const StoreSlot&) = delete;

    // The saved record, or a fresh one (see Store::load). Tests put a slow or failing disk in its place.
    virtual Saved load(Date now);
    // Writes the record with the store of the last load, marked as the next write of the line of saves this run
    // goes on with (see `goOnFrom`; unmarked before). None on success.
    virtual std::optional<StoreError> save(Saved saved);
    // Saving is refused for the run with `reason`: used when the file could not be read at all.
    void refuse(std::string reason);
    // A save that threw instead of returning: counted as failed, like a failed write.
    void noteFailure(std::string message);
    // Why the last save failed, while no save after it succeeded; a refused save (see `refusal`) leaves it as it
    // was.
    std::optional<std::string> saveFailure() const;
    // Why saving is refused this run, when it is.
    std::optional<std::string> refusal() const;
    // Whether the last load read the file and took all of it: it decoded, nothing was moved aside and saving is
    // not refused. A missing file is not read whole.
    bool readWhole() const;
    // Where the last load moved an unreadable file aside, when it did.
    std::optional<std::filesystem::path> movedAside() const;
    // What the last load found of the file; none before a load.
    std::optional<StateFound> found() const;
    // The mark of the file the last load read whole; none when it carried none or was not read whole.
    std::optional<StateMark> fileMark() const;
    // The saves from now on go on with `mark`'s line, each that reaches the disk the next write after it.
    void goOnFrom(StateMark mark);
    // The last write of this run's line that reached the disk, or where the run went on from; none before
    // `goOnFrom`.
    std::optional<StateMark> mark() const;
    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    const std::optional<std::filesystem::path> file_;
    mutable std::mutex lock_;
    std::optional<Store> store_;
    std::optional<StateMark> fileMark_;
    std::optional<StateMark> mark_;
    std::optional<std::string> saveFailure_;
};

}  // namespace quillmere
