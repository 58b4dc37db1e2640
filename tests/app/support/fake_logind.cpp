#include "support/fake_logind.hpp"

#include <poll.h>
#include <unistd.h>

#include <QDBusMessage>

namespace quillmere::testing {

namespace {

QString serviceName() { return QStringLiteral("org.freedesktop.login1"); }
QString objectPath() { return QStringLiteral("/org/freedesktop/login1"); }
QString interfaceName() { return QStringLiteral("org.freedesktop.login1.Manager"); }

}  // namespace

FakeLogind::FakeLogind(QDBusConnection bus) : bus_(std::move(bus)) {
    registered_ = bus_.registerObject(objectPath(), this, QDBusConnection::ExportAllSlots) &&
                  bus_.registerService(serviceName());
}

FakeLogind::~FakeLogind() {
    bus_.unregisterService(serviceName());
    bus_.unregisterObject(objectPath());
    for (const int end : readEnds_) ::close(end);
}

int FakeLogind::heldInhibitors() const {
    int held = 0;
    for (const int end : readEnds_) {
        pollfd poll{end, POLLIN, 0};
        // The write end's last holder closing it shows as a hang-up (or end of file) on the read end.
        if (::poll(&poll, 1, 0) == 0) ++held;
    }
    return held;
}

void FakeLogind::prepareForSleep(bool start) { sendPrepareForSleep(bus_, start); }

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString& what, const QString& who, const QString& why,
                                            const QString& mode) {
    requests_.push_back({what, who, why, mode});
    int ends[2];
    if (::pipe(ends) != 0) return {};
    readEnds_.push_back(ends[0]);
    // The descriptor object keeps a copy of the write end; ours is closed so only the holder's copy remains.
    QDBusUnixFileDescriptor handed(ends[1]);
    ::close(ends[1]);
    return handed;
}

void sendPrepareForSleep(QDBusConnection bus, bool start) {
    bus.send(QDBusMessage::createSignal(objectPath(), interfaceName(), QStringLiteral("PrepareForSleep")) << start);
}

}  // namespace quillmere::testing
