#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QMetaObject>
#include <QObject>

#include "app/platform/logging.hpp"

// Small pieces the model's parts share for the work they hand to the engine executor and to later turns.
namespace quillmere {

// Runs a job of the engine's, turning anything it throws into no result (and a line in the model's log), so
// that whatever waits for it always hears back.
template <class Job>
auto guarded(Job job) {
    return [job = std::move(job)]() mutable -> std::optional<std::invoke_result_t<Job&>> {
        try {
            return job();
        } catch (const std::exception& failure) {
            qCWarning(quillmereModel) << "A job of the engine failed:" << failure.what();
        } catch (...) {
            qCWarning(quillmereModel) << "A job of the engine failed";
        }
        return std::nullopt;
    };
}

inline void call(const std::function<void()>& done) {
    if (done) done();
}

// Runs `job` on the main thread once the current call has returned, while `context` lives (a job whose context
// is gone is dropped).
inline void later(QObject* context, std::function<void()> job) {
    QMetaObject::invokeMethod(context, std::move(job), Qt::QueuedConnection);
}

}  // namespace quillmere
