#include "app/shell/entry/single_instance.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "app/platform/application_id.hpp"

namespace quillmere {

namespace {

QString objectPath() { return QStringLiteral("/app/quillmere/Quillmere"); }
QString interfaceName() { return QStringLiteral("app.quillmere.Quillmere"); }

// How long a later launch waits for the running one to answer.
constexpr int answerMilliseconds = 5000;

}  // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

SingleInstance::~SingleInstance() {
    if (!owner_) return;
    bus_.unregisterService(applicationId());
    bus_.unregisterObject(objectPath());
}

SingleInstance::Claim SingleInstance::claim() {
    if (!bus_.isConnected()) return Claim::alone;
    if (!bus_.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) return Claim::alone;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        applicationId(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        bus_.unregisterObject(objectPath());
        return Claim::alone;
    }
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        owner_ = true;
        return Claim::first;
    }
    // Someone else runs: even when it does not answer in time, a second copy must not watch beside it.
    bus_.unregisterObject(objectPath());
    const QDBusMessage call =
        QDBusMessage::createMethodCall(applicationId(), objectPath(), interfaceName(), QStringLiteral("Show"));
    bus_.call(call, QDBus::BlockWithGui, answerMilliseconds);
    return Claim::second;
}

void SingleInstance::Show() { Q_EMIT showRequested(); }

}  // namespace quillmere
