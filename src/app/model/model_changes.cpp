#include "app/model/model_changes.hpp"

#include <utility>

#include <QMetaObject>
#include <QObject>

namespace quillmere {

ChangeBatch::ChangeBatch(QObject* context, std::function<void(ModelChanges)> tell)
    : context_(context), tell_(std::move(tell)) {}

void ChangeBatch::note(ModelChanges changes) {
    if (!changes) return;
    pending_ |= changes;
    if (queued_) return;
    queued_ = true;
    // The context's death drops the queued call, and with it this batch.
    QMetaObject::invokeMethod(context_, [this] { flush(); }, Qt::QueuedConnection);
}

void ChangeBatch::flush() {
    queued_ = false;
    const ModelChanges told = std::exchange(pending_, ModelChanges());
    if (told && tell_) tell_(told);
}

}  // namespace quillmere
