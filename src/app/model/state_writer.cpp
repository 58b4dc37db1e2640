#include "app/model/state_writer.hpp"

#include <QString>

#include "app/platform/logging.hpp"

namespace quillmere {

void StateWriter::write(const Record& record) {
    const std::lock_guard hold(writing_);
    if (closed_) {
        qCInfo(quillmereModel) << "A save that came after the last one at quit wrote nothing.";
        return;
    }
    writeHeld(record, "");
}

bool StateWriter::writeLast(const Record& record, std::chrono::steady_clock::time_point until) {
    std::unique_lock hold(writing_, std::defer_lock);
    if (!hold.try_lock_until(until)) return false;
    closed_ = true;
    return writeHeld(record, " at quit");
}

bool StateWriter::writeHeld(const Record& record, const char* when) {
    const auto failed = store_->save(record());
    if (failed) {
        qCWarning(quillmereModel).noquote()
            << QStringLiteral("The saved state was not written%1: %2").arg(QString::fromUtf8(when),
                                                                        QString::fromStdString(failed->message));
    }
    return !failed;
}

}  // namespace quillmere
