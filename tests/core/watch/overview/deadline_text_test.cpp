#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {
namespace {

Date at(int day, int hour) { return *civilDate(2027, 2, day, hour); }

Deadline deadline(DeadlineKind kind, std::optional<std::string> app, std::string subject, Date date,
                  std::vector<CodeLocation> evidence = {}) {
    Deadline made;
    made.kind = kind;
    made.app = std::move(app);
    made.subject = std::move(subject);
    made.date = date;
    made.qualifier = "exact";
    made.evidence = std::move(evidence);
    return made;
}

TEST(DeadlineText, ShortLineWordsEachKind) {
    struct Case {
        Deadline deadline;
        std::string line;
    };
    const std::vector<Case> cases{
        {deadline(DeadlineKind::modelRetirement, "Notes", "gpt-4o", at(3, 12)), "gpt-4o retires · Notes"},
        {deadline(DeadlineKind::modelRetirement, std::nullopt, "gpt-4o", at(3, 12)), "gpt-4o retires"},
        {deadline(DeadlineKind::runtimeEnd, "Pay", "Node.js 18", at(3, 12)), "Node.js 18 end of life · Pay"},
        {deadline(DeadlineKind::certificate, "Pay", "pay.example", at(3, 12)), "pay.example certificate"},
        {deadline(DeadlineKind::domain, std::nullopt, "example.com", at(3, 12)), "Domain renewal · example.com"},
        {deadline(DeadlineKind::appleRequirement, "Pay", "Xcode 16 SDK", at(3, 12)), "Apple · Xcode 16 SDK"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeadlineText::shortLine(c.deadline), c.line);
}

TEST(DeadlineText, MergesOneObligationOfSeveralAppsOnOneUtcDay) {
    const std::vector<Deadline> input{
        deadline(DeadlineKind::modelRetirement, "Notes", "gpt-4o", at(3, 1), {{"a.ts", 1}}),
        deadline(DeadlineKind::certificate, "Notes", "notes.example", at(3, 12)),
        deadline(DeadlineKind::modelRetirement, "Pay", "gpt-4o", at(3, 23), {{"b.ts", 2}}),
        deadline(DeadlineKind::modelRetirement, "Shop", "gpt-4o", at(4, 0), {{"c.ts", 3}}),
    };

    const auto counted = DeadlineText::merged(input, false);
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_EQ(counted[0].app, "2 apps");
    EXPECT_EQ(counted[0].date, at(3, 1));
    EXPECT_EQ(counted[0].evidence, (std::vector<CodeLocation>{{"a.ts", 1}, {"b.ts", 2}}));
    EXPECT_EQ(counted[1], input[1]);
    EXPECT_EQ(counted[2], input[3]);
    EXPECT_EQ(DeadlineText::shortLine(counted[0]), "gpt-4o retires · 2 apps");

    const auto named = DeadlineText::merged(input, true);
    EXPECT_EQ(named[0].app, "Notes and Pay");
    EXPECT_TRUE(DeadlineText::merged({}, true).empty());
}

TEST(DeadlineText, KeepsTheFirstDeadlineUnlessTwoOfItsKeyNameApps) {
    const Deadline studioWide = deadline(DeadlineKind::domain, std::nullopt, "example.com", at(5, 12), {{"x", 1}});
    const Deadline ofPay = deadline(DeadlineKind::domain, "Pay", "example.com", at(5, 9), {{"y", 2}});
    const Deadline ofShop = deadline(DeadlineKind::domain, "Shop", "example.com", at(5, 10), {{"z", 3}});

    EXPECT_EQ(DeadlineText::merged({studioWide, ofPay}, true), (std::vector<Deadline>{studioWide}));

    // The same subject on the same day is another obligation when its kind differs.
    const Deadline certificate = deadline(DeadlineKind::certificate, "Shop", "example.com", at(5, 10));
    EXPECT_EQ(DeadlineText::merged({ofPay, certificate}, false), (std::vector<Deadline>{ofPay, certificate}));

    const auto three = DeadlineText::merged({studioWide, ofPay, ofShop}, true);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].app, "Pay and Shop");
    EXPECT_EQ(three[0].date, studioWide.date);
    EXPECT_EQ(three[0].evidence, (std::vector<CodeLocation>{{"x", 1}, {"y", 2}, {"z", 3}}));
}

}  // namespace
}  // namespace quillmere
