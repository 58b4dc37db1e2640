#pragma once

#include <vector>

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>

namespace quillmere::testing {

// logind's manager for tests: owns org.freedesktop.login1 on the connection it is given, hands out inhibitors
// (one end of a pipe each, so the test can see when the holder lets go) and announces sleep and wake on cue.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogind(QDBusConnection bus);
    ~FakeLogind() override;

    bool registered() const { return registered_; }

    // Each Inhibit asked for: what, who, why, mode.
    const std::vector<QStringList>& inhibitRequests() const { return requests_; }
    // How many inhibitors handed out are still held by someone.
    int heldInhibitors() const;

    void prepareForSleep(bool start);

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);

private:
    QDBusConnection bus_;
    bool registered_ = false;
    std::vector<QStringList> requests_;
    std::vector<int> readEnds_;
};

// Announces sleep from `bus` as if logind did; only logind itself may be heard.
void sendPrepareForSleep(QDBusConnection bus, bool start);

}  // namespace quillmere::testing
