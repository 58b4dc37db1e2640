#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/engine/notify_selection.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

const Date now = *civilDate(2026, 3, 2, 12);

AttentionItem item(std::string id, Kind kind, Level level = Level::actNow, std::optional<Date> date = std::nullopt) {
    return AttentionItem{std::move(id), kind, level, "Shop", "title", "detail", date};
}

std::vector<std::string> ids(const std::vector<AttentionItem>& items) {
    std::vector<std::string> out;
    for (const auto& each : items) out.push_back(each.id);
    return out;
}

const std::vector<AttentionItem> overviewItems = {
    item("incident:Shop:stripe:abc", Kind::incident),
    item("change:Shop:stripe-node-v17.0.0", Kind::change),
    item("deadline:cert:shop.example.com:2026-03-05", Kind::deadline, Level::actNow, now + std::chrono::hours(72)),
    item("mail:shop.example.com", Kind::mail),
    item("incident:Shop:github:old", Kind::incident, Level::thisWeek),
    item("incident:Blog:vercel:xyz", Kind::incident),
};

TEST(NotifySelection, HandsOutNewActNowItemsInOrderAndRecordsThem) {
    std::set<std::string> notified = {"incident:Blog:vercel:xyz"};

    const auto first = selectNotify(overviewItems, notified, {}, false, now);
    const auto second = selectNotify(overviewItems, notified, {}, false, now);

    EXPECT_EQ(ids(first), (std::vector<std::string>{"incident:Shop:stripe:abc", "change:Shop:stripe-node-v17.0.0",
                                                    "deadline:cert:shop.example.com:2026-03-05",
                                                    "mail:shop.example.com"}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(notified, (std::set<std::string>{"incident:Blog:vercel:xyz", "incident:Shop:stripe:abc",
                                               "change:Shop:stripe-node-v17.0.0",
                                               "deadline:cert:shop.example.com:2026-03-05", "mail:shop.example.com"}));
}

TEST(NotifySelection, QuietHoursHandOutOnlyIncidentsAndLeaveTheRestForLater) {
    std::set<std::string> notified;

    const auto quiet = selectNotify(overviewItems, notified, {}, true, now);
    EXPECT_EQ(ids(quiet), (std::vector<std::string>{"incident:Shop:stripe:abc", "incident:Blog:vercel:xyz"}));
    EXPECT_EQ(notified, (std::set<std::string>{"incident:Shop:stripe:abc", "incident:Blog:vercel:xyz"}));

    const auto after = selectNotify(overviewItems, notified, {}, false, now);
    EXPECT_EQ(ids(after), (std::vector<std::string>{"change:Shop:stripe-node-v17.0.0",
                                                    "deadline:cert:shop.example.com:2026-03-05",
                                                    "mail:shop.example.com"}));
}

TEST(NotifySelection, IncidentsThatCameAndWentWhileAsleepAreNeitherHandedOutNorRecorded) {
    // The incident's own id has a ":" in it and is still matched whole.
    std::set<std::string> notified;
    const auto notify = selectNotify(overviewItems, notified, {"stripe:abc"}, false, now);

    EXPECT_EQ(ids(notify).front(), "change:Shop:stripe-node-v17.0.0");
    EXPECT_FALSE(notified.contains("incident:Shop:stripe:abc"));
}

TEST(NotifySelection, APastDeadlineOnceRecordedWithoutItsDayIsRecordedAgainButNotHandedOut) {
    const auto past = item("deadline:domain:example.com:2026-02-27", Kind::deadline, Level::actNow,
                           now - std::chrono::hours(72));
    const auto upcoming = item("deadline:cert:shop.example.com:2026-03-05", Kind::deadline, Level::actNow,
                               now + std::chrono::hours(72));
    std::set<std::string> notified = {"deadline:domain:example.com", "deadline:cert:shop.example.com"};

    EXPECT_TRUE(selectNotify({past}, notified, {}, false, now).empty());
    EXPECT_EQ(notified, (std::set<std::string>{"deadline:domain:example.com:2026-02-27",
                                               "deadline:cert:shop.example.com"}));

    // Without the older record, or while not yet past, the deadline is handed out.
    std::set<std::string> fresh = {"deadline:cert:shop.example.com"};
    EXPECT_EQ(ids(selectNotify({past, upcoming}, fresh, {}, false, now)),
              (std::vector<std::string>{past.id, upcoming.id}));
    EXPECT_TRUE(fresh.contains("deadline:cert:shop.example.com"));
}

TEST(NotifySelection, ItemIdsAreCutSafely) {
    struct Case {
        const char* id;
        std::optional<std::string_view> incidentKey;
        std::optional<std::string_view> shorterDeadline;
    };
    const Case cases[] = {
        {"incident:Shop:stripe:abc", "stripe:abc", "incident:Shop"},
        {"incident:Shop::abc", ":abc", "inciden"},
        {"incident::Shop:abc", "abc", "inciden"},
        {"incident:Shop:", "Shop", "inc"},
        {"::", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"deadline:x", "x", std::nullopt},
        {"d:2026-03-01", "2026-03-01", "d"},
        {"deadline:caf\xc3\xa9:2026-03-01", "2026-03-01", "deadline:caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(incidentKeyOfItem(c.id), c.incidentKey);
        EXPECT_EQ(shorterDeadlineID(c.id), c.shorterDeadline);
    }
    // A past deadline with an id too short to hold a day is handed out like any other.
    std::set<std::string> notified = {""};
    const auto shortID = item("deadline:x", Kind::deadline, Level::actNow, now - std::chrono::hours(1));
    EXPECT_EQ(ids(selectNotify({shortID}, notified, {}, false, now)), std::vector<std::string>{"deadline:x"});
    EXPECT_TRUE(notified.contains(""));
}

}  // namespace
}  // namespace quillmere
