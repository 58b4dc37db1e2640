#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <QtGlobal>

namespace quillmere::testing {

// Catches the log lines written while it lives, from any thread, as "category: message".
class LogCapture {
public:
    LogCapture() {
        std::lock_guard guard(lock());
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::keep);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> caught() const {
        std::lock_guard guard(lock());
        return lines();
    }

private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
        std::lock_guard guard(lock());
        lines().push_back(std::string(context.category ? context.category : "") + ": " + message.toStdString());
    }
    static std::mutex& lock() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> kept;
        return kept;
    }

    QtMessageHandler previous_ = nullptr;
};

}  // namespace quillmere::testing
