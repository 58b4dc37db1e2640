/*
 * Tests the needs screen widget by handing it a callback that returns a NeedsInputs value, then
 * checking the title, headings, rows and the screens it asks for. The callbacks capture the inputs
 * by reference, so a test can edit them in place and call refresh to make the view read them
 * again. The first test derives its expected headings, last-row flags and row ids from
 * needsContent, so the view is checked against the same content function rather than against
 * hand-written lists. Clicks are observed through the screenChosen signal, either on the view
 * alone or relayed by a MainView that owns the page.
 */
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/cards/item_row.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/needs/needs_you_view.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

// A fixed moment passed as the inputs' time, so results never depend on the clock.
const Date now = *civilDate(2026, 11, 3, 12);

// The one mail item as the overview makes it for a domain without a DMARC record.
AttentionItem mail() {
    return AttentionItem{"mail:example.com",
                         Kind::mail,
                         Level::thisWeek,
                         std::nullopt,
                         "Mail isn't protected from spoofing on example.com",
                         "No DMARC record \u00B7 example.com",
                         std::nullopt};
}

// The id is built as "incident:<app>:<id>", e.g. ("Shop", "stripe:1") gives
// "incident:Shop:stripe:1"; the same app and id are what the click test expects in
// Screen::incidentOf. The date is none unless given.
AttentionItem incident(std::string app, std::string id, Level level, std::optional<Date> date = std::nullopt) {
    return AttentionItem{"incident:" + app + ":" + id,
                         Kind::incident,
                         level,
                         app,
                         app + ": Stripe Elevated error rates",
                         "Checkout may fail",
                         date};
}

// Gathers the heading texts in widget order so a whole list can be compared in one EXPECT_EQ.
std::vector<std::string> texts(const std::vector<ListHeading*>& headings) {
    std::vector<std::string> found;
    for (const auto* heading : headings) found.push_back(heading->text().toStdString());
    return found;
}

// Gathers each row's last() flag in widget order, for the same one-step comparison.
std::vector<bool> lastFlags(const std::vector<ItemRow*>& rows) {
    std::vector<bool> found;
    for (const auto* row : rows) found.push_back(row->last());
    return found;
}

// Builds the inputs from the demo snapshot, so the test covers whatever needs and levels the
// sample holds rather than a fixed set.
TEST(NeedsYouView, ShowsTheSampleNeedsUnderTheirLevels) {
    const DemoSnapshot sample = Demo::snapshot();
    const Overview overview = sampleOverview(sample, 8, Calendar::utc());
    const NeedsInputs inputs = sampleNeedsInputs(sample, overview, Calendar::utc());
    ASSERT_GE(inputs.needs.size(), 2u) << "the sample has things that need the user";

    NeedsYouView view([&inputs] { return inputs; });
    view.resize(1000, 800);
    view.show();
    EXPECT_EQ(view.title()->text().toStdString(), needsTitle(inputs.needs.size()));
    std::vector<std::string> headings;
    std::vector<bool> flags;
    std::vector<std::string> shown;
    for (const NeedsSection& section : needsContent(inputs).sections) {
        headings.push_back(section.heading);
        for (std::size_t index = 0; index < section.items.size(); ++index) {
            // A row is last exactly when it ends its section: a section of three items gives
            // false, false, true.
            flags.push_back(index + 1 == section.items.size());
            shown.push_back(section.items[index].id);
        }
    }
    EXPECT_EQ(texts(view.headings()), headings);
    EXPECT_EQ(lastFlags(view.rows()), flags) << "the last row of each section closes it";
    std::vector<std::string> rowIds;
    for (const auto* row : view.rows()) rowIds.push_back(row->item().id);
    EXPECT_EQ(rowIds, shown);
    // Every non-empty label must be plain text, so text taken from items is never read as markup.
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

TEST(NeedsYouView, ALongTitleGoesOnOverMoreLinesInANarrowWindow) {
    // Only nothingChecked is set, and with no needs the view shows that sentence as its title.
    NeedsInputs inputs;
    inputs.nothingChecked = "Not checked yet: Quillmere hasn't reached your services.";
    NeedsYouView view([&inputs] { return inputs; });
    // The detail area of the smallest main window.
    view.resize(750, 560);
    view.show();
    // Lets the layout run so the title's geometry reflects the 750-wide size before it is
    // measured.
    QApplication::processEvents();
    const QLabel* title = view.title();
    ASSERT_EQ(title->text().toStdString(), *inputs.nothingChecked);
    // The title's right edge, mapped into the view, may not pass the view's width.
    EXPECT_LE(title->mapTo(&view, title->rect().bottomRight()).x(), view.width()) << "no word cut at the edge";
    // A height of at least two line spacings shows the sentence wrapped instead of being cut.
    EXPECT_GE(title->height(), 2 * QFontMetrics(title->font()).lineSpacing());
}

TEST(NeedsYouView, RowsAskForTheirScreenAndAMailRowForThisOne) {
    // One act-now incident and the mail item, which sort under the headings "Now" and "This week"
    // respectively.
    const NeedsInputs inputs{{incident("Shop", "stripe:1", Level::actNow), mail()}, {}, now, {}, std::nullopt};
    NeedsYouView view([&inputs] { return inputs; });
    std::vector<Screen> chosen;
    QObject::connect(&view, &ScreenPage::screenChosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });

    ASSERT_EQ(texts(view.headings()), (std::vector<std::string>{"Now", "This week"}));
    ASSERT_EQ(view.rows().size(), 2u);
    EXPECT_EQ(view.rows()[1]->title()->text(), QStringLiteral("Mail isn't protected from spoofing on example.com"));
    // The incident row asks for its own incident screen, while the mail row asks for the needs
    // screen, the one already shown.
    view.rows()[0]->click();
    view.rows()[1]->click();
    EXPECT_EQ(chosen, (std::vector<Screen>{Screen::incidentOf("Shop", "stripe:1"), Screen::of(Screen::Kind::needs)}));
}

TEST(NeedsYouView, AMailRowOnTheNeedsScreenLeavesTheMainWindowWhereItIs) {
    MainViewParts parts;
    NeedsInputs inputs{{mail()}, {}, now, {}, std::nullopt};
    // The factory makes a page only for the needs detail; any other detail gets no page.
    parts.screen = [&inputs](const Detail& detail) -> ScreenPage* {
        if (detail.kind != DetailKind::needs) return nullptr;
        return new NeedsYouView([&inputs] { return inputs; });
    };
    MainView window(std::move(parts));
    MainState state;
    state.detail = Detail{DetailKind::needs, {}};
    window.setState(state);
    auto* page = dynamic_cast<NeedsYouView*>(window.page());
    ASSERT_NE(page, nullptr);
    std::vector<Screen> chosen;
    QObject::connect(&window, &MainView::screenChosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });

    page->rows().front()->click();
    EXPECT_EQ(chosen, (std::vector<Screen>{Screen::of(Screen::Kind::needs)}));
    // Applying the same state again, as following the mail row's choice would, must keep the
    // existing page instead of asking the factory for a new one.
    window.setState(state);
    EXPECT_EQ(window.page(), page) << "the same screen keeps its view";
}

TEST(NeedsYouView, ARefreshRedrawsOnlyWhatChanged) {
    NeedsInputs inputs{{mail()}, {}, now, {}, std::nullopt};
    NeedsYouView view([&inputs] { return inputs; });
    // The first row's pointer is kept to show that a refresh with unchanged inputs reuses the row
    // widget.
    const ItemRow* before = view.rows().front();

    view.refresh();
    EXPECT_EQ(view.rows().front(), before) << "nothing changed, the rows stay";

    // An fyi item two hours old plus a second this-week need: the title counts the two needs, the
    // fyi item lands under "Seen, not yours" as the third row, drawn with a ring dot and the level
    // "When you can".
    inputs.items = {incident("Blog", "vercel:7", Level::fyi, now - std::chrono::hours(2))};
    inputs.needs.push_back(incident("Shop", "stripe:1", Level::thisWeek));
    view.refresh();
    EXPECT_EQ(view.title()->text(), QStringLiteral("2 things need you."));
    EXPECT_EQ(texts(view.headings()), (std::vector<std::string>{"This week", "Seen, not yours"}));
    ASSERT_EQ(view.rows().size(), 3u);
    EXPECT_TRUE(view.rows()[2]->dot()->ring());
    EXPECT_EQ(view.rows()[2]->level()->text(), QStringLiteral("When you can"));

    // With everything empty, the title says nothing is needed and every row and heading is
    // removed.
    inputs = NeedsInputs{{}, {}, now, {}, std::nullopt};
    view.refresh();
    EXPECT_EQ(view.title()->text(), QStringLiteral("Nothing needs you."));
    EXPECT_TRUE(view.rows().empty());
    EXPECT_TRUE(view.headings().empty());
}

}  // namespace
}  // namespace quillmere
