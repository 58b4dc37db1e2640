#include "app/model/store_slot.hpp"

#include <utility>

namespace quillmere {

Saved StoreSlot::load(Date now) {
    if (!file_) return Saved{};
    Store store{*file_, std::nullopt};
    Saved saved = store.load(now);
    const std::lock_guard hold(lock_);
    store_ = std::move(store);
    return saved;
}

std::optional<StoreError> StoreSlot::save(const Saved& saved) {
    std::optional<Store> store;
    {
        const std::lock_guard hold(lock_);
        store = store_;
    }
    if (!store) return StoreError{{}, "There is no folder to keep the watched apps in."};
    auto failure = store->save(saved);
    const std::lock_guard hold(lock_);
    if (!store->refusal) saveFailure_ = failure ? std::optional(failure->message) : std::nullopt;
    return failure;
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
