#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QObject>

#include "app/platform/desktop/desktop_notifications.hpp"
#include "core/watch/items/attention_item.hpp"

class QDateTime;

namespace quillmere {

class Defaults;

// What became of the items handed to `Notifier::post`.
struct Delivery {
    // Act-now items handed to the notification server, in order.
    std::vector<std::string> posted;
    // Act-now items that no server took: nobody saw them, so they must not count as notified.
    std::vector<std::string> notPosted;

    friend bool operator==(const Delivery&, const Delivery&) = default;
};

// The application's one link to the desktop's notifications: it asks once per run whether notifications can
// be shown, says whether a moment falls within the quiet hours, posts one notification per act-now item, and
// turns a click on one into `open` with the item's id. It lives on the main thread and never waits for the
// notification server.
class Notifier : public QObject {
    Q_OBJECT

public:
    // On the user's session bus; tests pass a private bus. A server that leaves a call unanswered for
    // `replyWithin` counts as failing it.
    explicit Notifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                      std::chrono::milliseconds replyWithin = std::chrono::seconds(10), QObject* parent = nullptr);

    // Asks whether notifications can be shown, once per run (the first added app asks, not the launch);
    // the answer is not awaited and failures are ignored.
    void askOnce();
    bool asked() const { return asked_; }

    // Whether a notification server answered: without one, nothing posted is seen.
    bool available() const { return desktop_.serverAnswered(); }
    // Whether a notification server was asked and none answered (not while the first answer is awaited).
    bool missing() const { return desktop_.server() == DesktopNotifications::Server::missing; }

    // Whether a moment falls within the user's quiet hours, with the settings read afresh.
    static bool inQuietHours(const QDateTime& moment, const Defaults& defaults);

    // Posts one notification for each act-now item, at once and in order; other levels are skipped. The
    // engine has already chosen what to notify (quiet hours included), so this looks at nothing else. An item
    // handed to the server that the server then fails is told by `notShown`.
    Delivery post(const std::vector<AttentionItem>& items);

Q_SIGNALS:
    // The user clicked the notification of this item. The model opens the item, or only shows its window when
    // the item is gone.
    void open(const std::string& itemId);
    // The server failed to show the notification of this item after `post` counted it as posted: nobody saw
    // it.
    void notShown(const std::string& itemId);
    // `available` or `missing` changed.
    void availabilityChanged();

private:
    bool asked_ = false;
    DesktopNotifications desktop_;
};

}  // namespace quillmere
