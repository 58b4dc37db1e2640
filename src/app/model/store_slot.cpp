#include "app/model/store_slot.hpp"

#include <utility>

namespace quillmere {

Saved StoreSlot::load(Date now) {
    if (!file_) return Saved{};
    Store store{*file_, std::nullopt};
    Saved saved = store.load(now);
    const std::lock_guard hold(lock_);
    store_ = std::move(store);
    fileMark_ = store_->decoded && !store_->refusal && !store_->movedAside ? saved.mark : std::nullopt;
    return saved;
}

std::optional<StoreError> StoreSlot::save(Saved saved) {
    std::optional<Store> store;
    {
        const std::lock_guard hold(lock_);
        store = store_;
        saved.mark = mark_ ? std::optional(StateMark{mark_->line, mark_->serial + 1}) : std::nullopt;
    }
    if (!store) return StoreError{{}, "There is no folder to keep the watched apps in."};
    auto failure = store->save(saved);
    const std::lock_guard hold(lock_);
    if (!store->refusal) saveFailure_ = failure ? std::optional(failure->message) : std::nullopt;
    // Only a write that reached the disk moves the line on; saves are written one at a time.
    if (!failure && mark_ && saved.mark && mark_->line == saved.mark->line) mark_ = saved.mark;
    return failure;
}

std::optional<StateFound> StoreSlot::found() const {
    const std::lock_guard hold(lock_);
    if (!store_) return std::nullopt;
    if (store_->decoded && !store_->refusal && !store_->movedAside) return StateFound::whole;
    if (!store_->decoded && !store_->refusal && !store_->movedAside) return StateFound::none;
    return StateFound::notTaken;
}

std::optional<StateMark> StoreSlot::fileMark() const {
    const std::lock_guard hold(lock_);
    return fileMark_;
}

void StoreSlot::goOnFrom(StateMark mark) {
    const std::lock_guard hold(lock_);
    mark_ = std::move(mark);
}

std::optional<StateMark> StoreSlot::mark() const {
    const std::lock_guard hold(lock_);
    return mark_;
}

void StoreSlot::refuse(std::string reason) {
    const std::lock_guard hold(lock_);
    store_ = Store{file_.value_or(std::filesystem::path()), std::move(reason)};
}

void StoreSlot::noteFailure(std::string message) {
    const std::lock_guard hold(lock_);
    saveFailure_ = std::move(message);
}

std::optional<std::string> StoreSlot::saveFailure() const {
    const std::lock_guard hold(lock_);
    return saveFailure_;
}

std::optional<std::filesystem::path> StoreSlot::movedAside() const {
    const std::lock_guard hold(lock_);
    if (!store_) return std::nullopt;
    return store_->movedAside;
}

bool StoreSlot::readWhole() const {
    const std::lock_guard hold(lock_);
    return store_ && store_->decoded && !store_->refusal && !store_->movedAside;
}

std::optional<std::string> StoreSlot::refusal() const {
    const std::lock_guard hold(lock_);
    if (!store_) return std::nullopt;
    return store_->refusal;
}

}  // namespace quillmere
