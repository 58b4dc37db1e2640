#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/platform/notification_content.hpp"

namespace quillmere {
namespace {

AttentionItem item(std::string id, Level level, std::string title, std::optional<std::string> app = "Pay") {
    return {std::move(id), AttentionItem::Kind::incident, level, std::move(app), std::move(title),
            "Card payments fail for some customers.", std::nullopt};
}

TEST(NotificationContent, OneNotificationPerActNowItemInOrder) {
    const std::vector<AttentionItem> items{
        item("incident:Pay:1", Level::fyi, "Only for information"),
        item("incident:Pay:2", Level::actNow, "Stripe is failing payments"),
        item("change:Pay:3", Level::thisWeek, "A release needs a look"),
        item("deadline:runtimeEnd:*:node:2026-04-30:2026-04-30", Level::actNow, "Node 18 ends today", std::nullopt),
    };
    const std::vector<NotificationContent> expected{
        {"incident:Pay:2", "Stripe is failing payments.", "Card payments fail for some customers.", "Pay"},
        {"deadline:runtimeEnd:*:node:2026-04-30:2026-04-30", "Node 18 ends today.",
         "Card payments fail for some customers.", "quillmere"},
    };
    EXPECT_EQ(notificationsFor(items), expected);
}

TEST(NotificationContent, NothingForAListWithoutActNowItems) {
    EXPECT_TRUE(notificationsFor({}).empty());
    EXPECT_TRUE(notificationsFor({item("a", Level::thisWeek, "t"), item("b", Level::fyi, "t")}).empty());
}

TEST(NotificationContent, TitlesEndInOneFullStop) {
    struct Case {
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"Stripe is down", "Stripe is down."},
        {"Stripe is down.", "Stripe is down."},
        {"Is Stripe down?", "Is Stripe down?."},
        {"Stripe is down!", "Stripe is down!."},
        {"Wait...", "Wait..."},
        {"Wait…", "Wait…."},
        {"", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto notifications = notificationsFor({item("i", Level::actNow, c.title)});
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_EQ(notifications[0].title, c.expected);
    }
}

TEST(NotificationContent, MarkupCharactersAreEscapedOnce) {
    struct Case {
        const char* plain;
        const char* escaped;
    };
    const Case cases[] = {
        {"Payments fail", "Payments fail"},
        {"R&D <b>bold</b> > 5", "R&amp;D &lt;b&gt;bold&lt;/b&gt; &gt; 5"},
        {"&amp; stays as written", "&amp;amp; stays as written"},
        {"<a href=\"x\">link</a>", "&lt;a href=\"x\"&gt;link&lt;/a&gt;"},
        {"“Quotes” and ‘apostrophes’ pass", "“Quotes” and ‘apostrophes’ pass"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(escapedForMarkup(QString::fromUtf8(c.plain)), QString::fromUtf8(c.escaped));
    }
}

}  // namespace
}  // namespace quillmere
