/*
 * Reads the desktop's animation setting through the settings portal on the session bus and answers
 * whether motion should be reduced.
 */
#include "app/shell/studio/desktop_motion.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(desktopMotion, "quillmere.desktop.motion")

namespace quillmere {

bool desktopReducesMotion() {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations");
    // Blocks the calling thread for up to 500 ms waiting for the portal.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(read, QDBus::Block, 500);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        qCInfo(desktopMotion) << "the desktop publishes no animation setting; motion stays on";
        return false;
    }
    QVariant value = answer.arguments().constFirst();
    // The value comes wrapped in one or two variants.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    // Any answer that is not a boolean reads as no reduced motion.
    if (value.userType() != QMetaType::Bool) return false;
    // The setting says whether animations are on, so an answer of false means less motion.
    return !value.toBool();
}

}  // namespace quillmere
