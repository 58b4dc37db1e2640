#pragma once

#include <string>
#include <vector>

#include <QString>

#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// What one notification says, built from one attention item alone.
struct NotificationContent {
    // The item's id: a click on the notification opens that item.
    std::string id;
    // The item's title with a final full stop: "Payments is down" -> "Payments is down.", "Down?" -> "Down?.",
    // and a title already ending in "." keeps its one.
    std::string title;
    // The item's detail, as plain text.
    std::string body;
    // The app the item concerns, so that notifications group by app; "quillmere" for items of no one app.
    std::string thread;

    friend bool operator==(const NotificationContent&, const NotificationContent&) = default;
};

// The notifications for a pass's items, in their order: one for each act-now item, none for any other level.
std::vector<NotificationContent> notificationsFor(const std::vector<AttentionItem>& items);

// Plain text for a notification body that a server may read as markup: "&", "<" and ">" become entities,
// so "<b>R&D</b>" is shown as written.
QString escapedForMarkup(const QString& plain);

}  // namespace quillmere
