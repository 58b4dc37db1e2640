#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include <gtest/gtest.h>

#include "app/screens/cards/item_row.hpp"
#include "app/screens/cards/level_word.hpp"
#include "app/screens/pieces/dot.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

AttentionItem item(std::string id, Kind kind, Level level, std::optional<std::string> app) {
    return AttentionItem{std::move(id), kind,       level, std::move(app), "Stripe is down for Shop",
                         "Checkout fails · started 09:12",  std::nullopt};
}

TEST(ItemRow, TheLevelDecidesTheDotTheWordAndTheSpokenName) {
    struct Case {
        Level level;
        bool ring;
        std::string word;
    };
    const Case cases[] = {
        {Level::actNow, false, "Now"},
        {Level::thisWeek, false, "This week"},
        {Level::fyi, true, "When you can"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const ItemRow row(item("incident:Shop:stripe:1", Kind::incident, c.level, "Shop"), false);
        EXPECT_EQ(levelWord(c.level), c.word);
        EXPECT_EQ(row.level()->text().toStdString(), c.word);
        EXPECT_EQ(row.dot()->ring(), c.ring);
        EXPECT_EQ(row.accessibleName().toStdString(),
                  "Stripe is down for Shop. Checkout fails · started 09:12. " + c.word);
    }
}

TEST(ItemRow, ShowsOutsideTextsPlainAndClosesItsListOnlyWhenLast) {
    AttentionItem odd = item("change:Shop:r1", Kind::change, Level::thisWeek, "Shop");
    odd.title = "<b>stripe</b> 15.0.0 removes <code>charges</code>";
    odd.detail = "&amp; more";
    ItemRow row(odd, false);
    EXPECT_EQ(row.title()->text().toStdString(), odd.title);
    EXPECT_EQ(row.detail()->text().toStdString(), odd.detail);
    for (const QLabel* label : row.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_FALSE(row.last());
    row.setItem(odd, true);
    EXPECT_TRUE(row.last());
}

TEST(ItemRow, PressingOpensTheScreenOfTheItem) {
    struct Case {
        AttentionItem item;
        std::optional<Screen> opened;
    };
    const Case cases[] = {
        // Empty pieces do not count toward the two splits, so the incident's own id keeps its colon.
        {item("incident:App::x", Kind::incident, Level::actNow, "App"), Screen::incidentOf("App", ":x")},
        {item("incident:App:x", Kind::incident, Level::actNow, std::nullopt), std::nullopt},
        {item("change:App:r1", Kind::change, Level::thisWeek, "App"), Screen::of(Screen::Kind::changes)},
        {item("deadline:certificate:App:app.example", Kind::deadline, Level::thisWeek, "App"),
         Screen::of(Screen::Kind::calendar)},
        {item("mail:example.com", Kind::mail, Level::thisWeek, std::nullopt), Screen::of(Screen::Kind::needs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.id);
        ItemRow row(c.item, true);
        std::vector<Screen> chosen;
        QObject::connect(&row, &ItemRow::chosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });
        row.click();
        EXPECT_EQ(chosen, c.opened ? std::vector<Screen>{*c.opened} : std::vector<Screen>{});
    }
}

}  // namespace
}  // namespace quillmere
