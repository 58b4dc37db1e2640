#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/banner_rules.hpp"
#include "support/attention_item.hpp"

namespace quillmere {
namespace {

const std::string offlineText = "No connection. Showing what was true at 09:05. Nothing here turns amber because of it.";
const Banner offline{Banner::Kind::offline, offlineText};
const Banner olderOffline{Banner::Kind::offline, offlineBannerText("08:00")};
const Banner wake{Banner::Kind::wake, "Your computer slept for 45 min. Caught up: nothing new needs you."};
const Banner info{Banner::Kind::info, "b"};
const Banner failedExport{Banner::Kind::info,
                        "Quillmere couldn't save a.md (Permission denied). Nothing was changed.", true};

// The banner with a sentence of what is not saved after its own.
Banner saidAfter(Banner banner, const std::string& sentence) {
    banner.text += " " + sentence;
    return banner;
}

PassNews news(bool isOffline, std::optional<std::string> caughtUp, std::vector<std::string> problems,
              std::optional<std::string> refusal = std::nullopt) {
    PassNews made;
    made.offline = isOffline;
    made.caughtUp = std::move(caughtUp);
    made.lastKnown = "09:05";
    made.problems = std::move(problems);
    made.saveRefusal = std::move(refusal);
    return made;
}

// News of a pass after which something needs the user that did not when the sleep was caught up.
PassNews somethingNew(PassNews made) {
    made.newSinceCaughtUp = true;
    return made;
}

PassNews failedSave(PassNews made) {
    made.saveFailure = "The saved state could not be written (No space left on device).";
    return made;
}

TEST(BannerAfterSave, AFailedSaveShowsUntilASaveSucceeds) {
    const std::string full = "The saved state could not be written (No space left on device).";
    const std::string readOnly = "The saved state could not be written (Read-only file system).";
    const Banner fullBanner{Banner::Kind::info, full};
    struct Case {
        const char* name;
        std::optional<Banner> before;
        std::optional<std::string> earlier;
        std::optional<std::string> failure;
        std::optional<Banner> after;
    };
    const Case cases[] = {
        {"a failure shows", std::nullopt, std::nullopt, full, fullBanner},
        {"a failure replaces another info banner", info, std::nullopt, full, fullBanner},
        {"a new failure replaces the earlier one", fullBanner, full, readOnly, Banner{Banner::Kind::info, readOnly}},
        {"a failure is said after the offline sentence", offline, std::nullopt, full, saidAfter(offline, full)},
        {"a failure is said after the wake sentence", wake, std::nullopt, full, saidAfter(wake, full)},
        {"a new failure replaces the earlier one after offline", saidAfter(offline, full), full, readOnly,
         saidAfter(offline, readOnly)},
        {"a success takes the failure down", fullBanner, full, std::nullopt, std::nullopt},
        {"a success leaves other info up", info, full, std::nullopt, info},
        {"a success leaves offline up", offline, full, std::nullopt, offline},
        {"a success takes the failure off offline", saidAfter(offline, full), full, std::nullopt, offline},
        {"a success takes the failure off wake", saidAfter(wake, full), full, std::nullopt, wake},
        {"a success without an earlier failure changes nothing", info, std::nullopt, std::nullopt, info},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bannerAfterSave(c.before, c.earlier, c.failure), c.after);
    }
}

TEST(BannerAfterPass, FollowsThePrecedenceOfWakeOfflineAndInfo) {
    const std::string slept = wake.text;
    struct Case {
        const char* name;
        std::optional<Banner> before;
        PassNews news;
        std::optional<Banner> after;
    };
    const Case cases[] = {
        {"quiet online pass keeps nothing", std::nullopt, news(false, {}, {}), std::nullopt},
        {"offline shows the offline banner", std::nullopt, news(true, {}, {}), offline},
        {"offline again names the new time", olderOffline, news(true, {}, {}), offline},
        {"offline replaces a wake banner", wake, news(true, {}, {}), offline},
        {"back online takes the offline banner down", offline, news(false, {}, {}), std::nullopt},
        {"a wake banner stays through a quiet online pass", wake, news(false, {}, {}), wake},
        {"something new since the catch-up takes the wake banner down", wake, somethingNew(news(false, {}, {})),
         std::nullopt},
        {"problems show once the wake banner went", wake, somethingNew(news(false, {}, {"a"})),
         Banner{Banner::Kind::info, "a"}},
        {"something new keeps an offline banner", offline, somethingNew(news(true, {}, {})), offline},
        {"a new catch-up shows its own wake banner", wake, somethingNew(news(false, slept, {})), wake},
        {"caught up shows the wake banner", std::nullopt, news(false, slept, {}), wake},
        {"caught up wins over offline", offline, news(true, slept, {}), wake},
        {"caught up wins over info", info, news(false, slept, {"a"}), wake},
        {"first problem in sorted order", std::nullopt, news(false, {}, {"b", "a"}),
         Banner{Banner::Kind::info, "a"}},
        {"info follows the problems", info, news(false, {}, {"c"}), Banner{Banner::Kind::info, "c"}},
        {"problems never cover offline", std::nullopt, news(true, {}, {"a"}), offline},
        {"problems never cover wake", wake, news(false, {}, {"a"}), wake},
        {"no problems take info down", info, news(false, {}, {}), std::nullopt},
        {"no problems keep offline", offline, news(true, {}, {}), offline},
        {"a refused save is said before any problem", std::nullopt,
         news(false, {}, {"a"}, "Your saved state could not be read, so nothing is saved."),
         Banner{Banner::Kind::info, "Your saved state could not be read, so nothing is saved."}},
        {"a refused save is said after offline", std::nullopt, news(true, {}, {}, "refused"),
         saidAfter(offline, "refused")},
        {"a failed export stays through a quiet pass", failedExport, news(false, {}, {}), failedExport},
        {"a failed export stays through problems", failedExport, news(false, {}, {"a"}), failedExport},
        {"a failed export stays through offline and waking", failedExport, news(true, slept, {}), failedExport},
        {"a failed save is said before any problem", std::nullopt, failedSave(news(false, {}, {"a"})),
         Banner{Banner::Kind::info, "The saved state could not be written (No space left on device)."}},
        {"a refusal is said before a failed save", std::nullopt, failedSave(news(false, {}, {}, "refused")),
         Banner{Banner::Kind::info, "refused"}},
        {"a failed save is said after offline", std::nullopt, failedSave(news(true, {}, {})),
         saidAfter(offline, "The saved state could not be written (No space left on device).")},
        {"a failed save is said once through offline passes",
         saidAfter(offline, "The saved state could not be written (No space left on device)."),
         failedSave(news(true, {}, {})),
         saidAfter(offline, "The saved state could not be written (No space left on device).")},
        {"a failed save is said after waking", wake, failedSave(news(false, {}, {})),
         saidAfter(wake, "The saved state could not be written (No space left on device).")},
        {"back online the failed save is said alone", saidAfter(offline, "full"), failedSave(news(false, {}, {})),
         Banner{Banner::Kind::info, "The saved state could not be written (No space left on device)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bannerAfterPass(c.before, c.news), c.after);
    }
}

PassNews withoutNotifications(PassNews made) {
    made.notificationsMissing = true;
    return made;
}

const Banner noNotifications{Banner::Kind::info, "Notifications can't be shown: no notification service is running."};

TEST(BannerAfterPass, MissingNotificationsAreSaidOnlyWhenNothingElseIs) {
    struct Case {
        const char* name;
        std::optional<Banner> before;
        PassNews news;
        std::optional<Banner> after;
    };
    const Case cases[] = {
        {"said on a quiet pass", std::nullopt, withoutNotifications(news(false, {}, {})), noNotifications},
        {"replaces another info banner", info, withoutNotifications(news(false, {}, {})), noNotifications},
        {"a problem is said first", std::nullopt, withoutNotifications(news(false, {}, {"a"})),
         Banner{Banner::Kind::info, "a"}},
        {"a refused save is said first", std::nullopt, withoutNotifications(news(false, {}, {}, "refused")),
         Banner{Banner::Kind::info, "refused"}},
        {"a failed save is said first", std::nullopt, failedSave(withoutNotifications(news(false, {}, {}))),
         Banner{Banner::Kind::info, "The saved state could not be written (No space left on device)."}},
        {"never covers offline", std::nullopt, withoutNotifications(news(true, {}, {})), offline},
        {"never covers wake", wake, withoutNotifications(news(false, {}, {})), wake},
        {"never covers a failed export", failedExport, withoutNotifications(news(false, {}, {})), failedExport},
        {"taken down once a server answers", noNotifications, news(false, {}, {}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bannerAfterPass(c.before, c.news), c.after);
    }
}

TEST(BannerAfterNotifier, AServerGoingShowsTheSentenceOnlyWhereNoBannerIsAndComingTakesOnlyItDown) {
    struct Case {
        const char* name;
        std::optional<Banner> before;
        bool missing;
        std::optional<Banner> after;
    };
    const Case cases[] = {
        {"gone, no banner", std::nullopt, true, noNotifications},
        {"gone, a problem stays", info, true, info},
        {"gone, offline stays", offline, true, offline},
        {"gone, wake stays", wake, true, wake},
        {"gone, a failed export stays", failedExport, true, failedExport},
        {"back, the sentence goes", noNotifications, false, std::nullopt},
        {"back, a problem stays", info, false, info},
        {"back, offline stays", offline, false, offline},
        {"back, nothing to take down", std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bannerAfterNotifier(c.before, c.missing), c.after);
    }
}

TEST(BannerAfterPass, TheOfflineBannerNamesWhenThingsWereLastReadOrThatNothingWasReadYet) {
    struct Case {
        std::optional<std::string> lastKnown;
        std::string text;
    };
    const Case cases[] = {
        {"14:52", "No connection. Showing what was true at 14:52. Nothing here turns amber because of it."},
        {std::nullopt, "No connection. Nothing has been read yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PassNews offlineNews = news(true, std::nullopt, {});
        offlineNews.lastKnown = c.lastKnown;
        EXPECT_EQ(bannerAfterPass(std::nullopt, offlineNews), (Banner{Banner::Kind::offline, c.text}));
    }
    const Date now = *civilDate(2026, 10, 28, 15, 0);
    EXPECT_EQ(clockText(now).size(), 5u);
    EXPECT_EQ(clockText(now).substr(2, 3), ":00");
    // A last read on another day is not read as today's.
    EXPECT_EQ(clockText(now - std::chrono::minutes(30), now), clockText(now - std::chrono::minutes(30)));
    EXPECT_EQ(clockText(now - std::chrono::days(20), now), clockText(now) + " on 8 Oct");
    EXPECT_EQ(clockText(now - std::chrono::days(365), now), clockText(now) + " on 28 Oct 2025");
}

TEST(NewAtCatchUp, CountsWhatIsNotifiedAndWhatNeedsTheUserBeyondBeforeTheSleepOnce) {
    using testing::numberedChange;
    const AttentionItem a = numberedChange(1, Level::actNow);
    const AttentionItem b = numberedChange(2);
    const AttentionItem c = numberedChange(3);
    struct Case {
        const char* name;
        std::vector<AttentionItem> notified;
        std::vector<AttentionItem> needs;
        std::optional<std::set<std::string>> before;
        std::size_t count;
    };
    const Case cases[] = {
        {"nothing needs the user", {}, {}, std::set<std::string>{}, 0},
        {"what needed the user before the sleep still does", {}, {b, c}, std::set<std::string>{b.id, c.id}, 0},
        {"one needs the user this week, not notified", {}, {b}, std::set<std::string>{}, 1},
        {"the notified one is counted once, beside another", {a}, {a, b, c}, std::set<std::string>{c.id}, 2},
        {"one notified that needed the user before", {a}, {a}, std::set<std::string>{a.id}, 1},
        {"before the sleep unseen: only what is notified", {a}, {a, b}, std::nullopt, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(newAtCatchUp(c.notified, c.needs, c.before), c.count) << c.name;
}

TEST(LaunchStateBanner, OnlyOfflineAndWakeShowAFixedBanner) {
    EXPECT_EQ(launchStateBanner("offline"),
              (Banner{Banner::Kind::offline,
                      "No connection. Showing what was true at 14:52. Nothing here turns amber because of it."}));
    EXPECT_EQ(launchStateBanner("wake"),
              (Banner{Banner::Kind::wake, "Your computer slept for 7 h 12 min. Caught up: nothing new needs you."}));
    EXPECT_EQ(launchStateBanner("Offline"), std::nullopt);
    EXPECT_EQ(launchStateBanner(""), std::nullopt);
    EXPECT_EQ(launchStateBanner(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace quillmere
