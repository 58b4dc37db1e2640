#pragma once

#include <map>
#include <optional>
#include <string>

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include "app/platform/notification_content.hpp"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace quillmere {

// The desktop's notification server (org.freedesktop.Notifications) on one bus. Every call is asynchronous:
// nothing here waits for the server.
//
// The server counts as there once it answered GetCapabilities; it is asked when this object is made, when the
// name gets a new owner, when the owner goes away (a server started on demand comes back) and on `probe()`.
// Until it answered, `show` sends nothing and says so, rather than counting a notification as shown that no
// server will show.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifications(QDBusConnection bus, QObject* parent = nullptr);

    // Asks the server for its capabilities again; the answer updates `serverAnswered`.
    void probe();

    // Whether a notification server answered the last time it was asked.
    bool serverAnswered() const { return serverAnswered_; }

    // Hands one notification to the server. false, with nothing sent, while no server answered. The body is
    // escaped for servers that read markup in it, and sent as it is to those that do not.
    bool show(const NotificationContent& content);

Q_SIGNALS:
    // The user clicked the notification of this item.
    void activated(const std::string& itemId);

private Q_SLOTS:
    void onActionInvoked(uint notificationId, const QString& actionKey);
    void onNotificationClosed(uint notificationId, uint reason);

private:
    void onCapabilities(QDBusPendingCallWatcher* call);

    QDBusConnection bus_;
    QDBusServiceWatcher* owners_;
    bool serverAnswered_ = false;
    QStringList capabilities_;
    // The server's id of each shown notification -> the item it shows; dropped when the server closes it.
    std::map<uint, std::string> shown_;
};

}  // namespace quillmere
