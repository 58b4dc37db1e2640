#include "app/platform/notification_content.hpp"

namespace quillmere {

namespace {

std::string withFullStop(std::string title) {
    if (!title.ends_with('.')) title += '.';
    return title;
}

}  // namespace

std::vector<NotificationContent> notificationsFor(const std::vector<AttentionItem>& items) {
    std::vector<NotificationContent> notifications;
    for (const auto& item : items) {
        if (item.level != Level::actNow) continue;
        notifications.push_back({item.id, withFullStop(item.title), item.detail, item.app.value_or("quillmere")});
    }
    return notifications;
}

QString escapedForMarkup(const QString& plain) {
    QString escaped;
    escaped.reserve(plain.size());
    for (const QChar character : plain) {
        if (character == u'&') escaped += QStringLiteral("&amp;");
        else if (character == u'<') escaped += QStringLiteral("&lt;");
        else if (character == u'>') escaped += QStringLiteral("&gt;");
        else escaped += character;
    }
    return escaped;
}

}  // namespace quillmere
