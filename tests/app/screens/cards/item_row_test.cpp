/*
 * Tests the row for one attention item. The item's level picks the word, whether the dot is a ring
 * and the end of the spoken name. Outside text is shown plain, and a press emits chosen with a
 * screen worked out from the item's kind and id. Backtick code spans are stripped and switch the
 * detail to a monospaced look only when the backticks pair up. Long tokens wrap inside the row's
 * width, and separators use the theme's hairline colour. setItem replaces both the item and the
 * last flag after construction.
 */
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include <gtest/gtest.h>

#include "app/screens/cards/item_row.hpp"
#include "app/screens/cards/level_word.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

// Title and detail are fixed and the final field is left empty, so only the id, kind, level and
// app vary.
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
    // Only the fyi level draws a ring; the other two levels draw a filled dot.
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
        // The spoken name is the title, the detail and the level word, with a full stop after each
        // of the first two.
        EXPECT_EQ(row.accessibleName().toStdString(),
                  "Stripe is down for Shop. Checkout fails · started 09:12. " + c.word);
    }
}

TEST(ItemRow, ShowsOutsideTextsPlainAndClosesItsListOnlyWhenLast) {
    AttentionItem odd = item("change:Shop:r1", Kind::change, Level::thisWeek, "Shop");
    // The title carries tags and the detail an entity, to show that neither is read as markup.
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
    // A row built with false is not last; setItem with true makes it last.
    row.setItem(odd, true);
    EXPECT_TRUE(row.last());
}

TEST(ItemRow, PressingOpensTheScreenOfTheItem) {
    struct Case {
        AttentionItem item;
        std::optional<Screen> opened;
    };
    // An incident needs an app to open its screen, so without one nothing is chosen. Changes,
    // deadlines and mail open fixed screens whatever else their ids hold.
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
        // An empty vector means the press emitted nothing.
        EXPECT_EQ(chosen, c.opened ? std::vector<Screen>{*c.opened} : std::vector<Screen>{});
    }
}

TEST(ItemRow, CodeSpansLoseTheirBackticksAndKeepTheMonospacedFont) {
    AttentionItem coded = item("change:Shop:r2", Kind::change, Level::thisWeek, "Shop");
    // Backticks are stripped from the title and from the detail alike.
    coded.title = "stripe 15.0.0 removes `charges`";
    coded.detail = "`Stripe.constructEventWithoutVerification` in src/pay.ts";
    const ItemRow row(coded, false);
    EXPECT_EQ(row.title()->text(), QStringLiteral("stripe 15.0.0 removes charges"));
    EXPECT_EQ(row.detail()->text(), QStringLiteral("Stripe.constructEventWithoutVerification in src/pay.ts"));
    EXPECT_TRUE(row.detail()->showsCode());
    EXPECT_EQ(row.accessibleName().toStdString(),
              "stripe 15.0.0 removes charges. Stripe.constructEventWithoutVerification in src/pay.ts. This week");

    // A single backtick makes no span, so it stays in the text and the detail keeps its normal
    // font.
    coded.detail = "it`s plain";
    const ItemRow plain(coded, false);
    EXPECT_EQ(plain.detail()->text(), QStringLiteral("it`s plain"));
    EXPECT_FALSE(plain.detail()->showsCode());
}

TEST(ItemRow, ALongTokenWrapsInsideTheRowInsteadOfWideningIt) {
    AttentionItem coded = item("change:Shop:r3", Kind::change, Level::fyi, "Shop");
    coded.detail = "Stripe.constructEventWithoutVerification().withAnEvenLongerChainOfCalls() in src/pay.ts";
    ItemRow row(coded, true);
    row.setPalette(Theme::palette(Appearance::light));
    // A minimum width under 200 shows that the long token does not set the row's width.
    EXPECT_LT(row.minimumSizeHint().width(), 200);
    // The height comes from heightForWidth, so every wrapped line fits at a width of 260.
    row.resize(260, row.heightForWidth(260));
    row.show();
    EXPECT_LE(row.detail()->geometry().right(), row.width());
    // At least three lines show that the long token itself was broken, not just the words after
    // it.
    EXPECT_GE(row.detail()->lineCount(), 3);
}

TEST(ItemRow, SeparatorsAreDrawnInTheHairlineColourInEveryAppearance) {
    for (const auto appearance :
         {Appearance::light, Appearance::dark, Appearance::highContrastLight, Appearance::highContrastDark}) {
        ItemRow row(item("change:Shop:r4", Kind::change, Level::thisWeek, "Shop"), true);
        row.setPalette(Theme::palette(appearance));
        row.resize(500, row.sizeHint().height());
        row.show();
        const QImage image = row.grab().toImage();
        const QRgb hairline = Theme::colour(Theme::Colour::hairline, appearance).rgb() & 0xFFFFFF;
        // At the middle column both the first and the last pixel rows must be the hairline colour,
        // in each of the four appearances, the high-contrast ones included.
        EXPECT_EQ(image.pixel(250, 0) & 0xFFFFFF, hairline) << static_cast<int>(appearance);
        EXPECT_EQ(image.pixel(250, image.height() - 1) & 0xFFFFFF, hairline) << static_cast<int>(appearance);
    }
}

}  // namespace
}  // namespace quillmere
