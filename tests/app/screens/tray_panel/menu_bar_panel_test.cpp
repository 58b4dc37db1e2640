/*
 * Drives MenuBarPanel through setContent, using PanelContent built by withRows, and checks the
 * widgets it builds by their object names, counted with countNamed and read with labelText. The
 * tests cover the dividers and fixed width, plain text, parts built only when they have text, and
 * wrapping of long texts in the theme's body font. They also cover the itemChosen and
 * openRequested signals, reuse of the shared StripView and Dot pieces, rows kept across a new
 * layout, and a relayout started inside a row's own click. The last test grabs a strip cell's
 * pixels in the panel and in a SidebarView and compares their colours in every appearance.
 */
#include <string>
#include <vector>

#include <QFrame>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "app/screens/sidebar/sidebar_row.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"
#include "app/screens/tray_panel/menu_bar_panel.hpp"

namespace quillmere {
namespace {

// Titles the content by the full count but builds rows only for the first three, so withRows(10)
// gives "10 things need you" over three rows and withRows(0) gives "0 things need you" with none.
// Each id ends in the row's number, which the click tests match, and each title carries <b> tags.
PanelContent withRows(int count) {
    PanelContent content;
    content.title = count == 1 ? "One thing needs you" : std::to_string(count) + " things need you";
    for (int number = 1; number <= count && number <= 3; ++number) {
        AttentionItem item;
        item.id = "change:Shop:" + std::to_string(number);
        item.kind = AttentionItem::Kind::change;
        item.title = "<b>Release " + std::to_string(number) + "</b>";
        content.rows.push_back({item, "This week"});
    }
    return content;
}

// Counts every descendant with that object name, since findChildren searches recursively by
// default. A widget still parented to the panel is counted even if its deletion is already posted,
// which is why later tests run deferred deletions before counting.
int countNamed(const QWidget& panel, const char* name) {
    return static_cast<int>(panel.findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

// Reads the first label with that name, or an empty QString when there is none, so a missing part
// fails the comparison instead of dereferencing null.
QString labelText(const QWidget& panel, const char* name) {
    const auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

TEST(MenuBarPanel, PutsADividerBetweenRowsAndBeforeTheFooter) {
    struct Case {
        int needs;
        int rows;
        int dividers;
    };
    // Each case gives the needs count, the rows expected and the dividers between them. Ten needs
    // are cut to three rows with two dividers, a single row has none, and the footer divider and
    // the width hold even with no rows.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{10, 3, 2}}) {
        MenuBarPanel panel;
        panel.setContent(withRows(c.needs), {});
        EXPECT_EQ(countNamed(panel, "panelRow"), c.rows) << c.needs;
        EXPECT_EQ(countNamed(panel, "rowDivider"), c.dividers) << c.needs;
        EXPECT_EQ(countNamed(panel, "footerDivider"), 1);
        EXPECT_EQ(panel.width(), 340);
    }
}

TEST(MenuBarPanel, ShowsItsTextsPlainAndOnlyThePartsThatHaveSomething) {
    MenuBarPanel panel;
    PanelContent content = withRows(1);
    content.lastPass = "14:52";
    panel.setContent(content, {});
    EXPECT_EQ(labelText(panel, "panelTitle"), QStringLiteral("One thing needs you"));
    EXPECT_EQ(labelText(panel, "panelLastPass"), QStringLiteral("14:52"));
    // With only a title, a row and a last pass, the strip, coming-up and quiet parts are not built
    // at all, rather than built empty.
    EXPECT_EQ(countNamed(panel, "panelStrip"), 0);
    EXPECT_EQ(countNamed(panel, "panelComingUp"), 0);
    EXPECT_EQ(countNamed(panel, "panelQuiet"), 0);
    // Every label, including the row title with its <b> tags, must use Qt::PlainText, so no text
    // from the content is read as rich text.
    for (const QLabel* label : panel.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // Filling each optional part on the same panel makes it appear; the strip needs both stripApp
    // and the days passed beside the content.
    content.stripApp = WatchedApp{};
    content.comingUp = {{"gpt-4o retires · 2 apps", "3 Nov"}};
    content.quietUntil = "Quiet until 08:00";
    panel.setContent(content, {StripDay{}, StripDay{}});
    EXPECT_EQ(countNamed(panel, "panelStrip"), 1);
    EXPECT_EQ(countNamed(panel, "comingUpLine"), 1);
    EXPECT_EQ(labelText(panel, "panelQuiet"), QStringLiteral("Quiet until 08:00"));
    EXPECT_EQ(countNamed(panel, "panelTitle"), 1) << "laying out again replaces the old parts";
    // The unread note is built only when comingUpUnread has text, so here it is still absent.
    EXPECT_EQ(countNamed(panel, "comingUpUnread"), 0);

    content.comingUpUnread = "shop.example couldn't be read.";
    panel.setContent(content, {StripDay{}, StripDay{}});
    EXPECT_EQ(labelText(panel, "comingUpUnread"), QStringLiteral("shop.example couldn't be read."));
    EXPECT_EQ(countNamed(panel, "comingUpUnread"), 1);
}

// In its fixed width every text of the panel is shown whole: long lines wrap, and nothing runs past the edge.
TEST(MenuBarPanel, LongTextsWrapWithinThePanelInsteadOfBeingCut) {
    // In the program's own font, whose lines wrap where the test platform's font would not.
    const QFont before = QApplication::font();
    // Sets the body font for the whole application, so every label the panel builds measures its
    // text in it.
    QApplication::setFont(Theme::font(Theme::Font::body));
    // The guard restores the earlier font when the test returns, even after failed expectations,
    // so later tests in the process keep their own font.
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    MenuBarPanel panel;
    panel.setPalette(Theme::palette(Appearance::light));
    PanelContent content = withRows(2);
    // The long title, unchecked note, row title and coming-up texts give each kind of label
    // something it has to fit.
    content.title = "Quillmere reads no status page for nextjs-subscription-payments's services";
    content.lastPass = "14:52";
    content.unchecked = "3 of 19 services couldn't be checked, so a problem with them might be missed";
    content.rows[0].item.title = "Supabase might have affected nextjs-subscription-payments for a while this morning";
    content.rows[0].when = "This week";
    // A date kept from an earlier reading wraps beside its day.
    content.comingUp = {ComingUpLine{"Node.js 22 end of life · Brambleton · as read on 28 Oct; not read since",
                                     "30 Apr 2027"}};
    content.comingUpUnread = "Not every date source was read since 14:55.";
    panel.setContent(content, {});
    // Showing the panel and processing events lets the layout give each label the real size that
    // the checks below measure.
    panel.show();
    QCoreApplication::processEvents();
    // As the panel's window fits it.
    panel.adjustSize();
    QCoreApplication::processEvents();
    const QRect inside = panel.rect();
    // Hidden and empty labels are skipped, since they take no room that could run past the edge.
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        // The label's rectangle, mapped into panel coordinates, must lie wholly inside the panel's
        // own rect.
        const QRect place(label->mapTo(&panel, QPoint(0, 0)), label->size());
        EXPECT_TRUE(inside.contains(place)) << "runs past the panel";
        // Measures the text word-wrapped at the label's contents width, with a height limit too
        // large to matter, so the result is wider than the label only when a single word cannot
        // fit.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                                               Qt::TextWordWrap, label->text());
        if (label->wordWrap()) {
            // As the label lays its own lines out at its width (it may break a long word where the font's own
            // measure would not).
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "its last lines are cut";
            EXPECT_LE(needed.width(), label->contentsRect().width());
        } else {
            // A label that doesn't wrap must fit its whole text on one line.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << "cut at its end";
        }
    }
}

TEST(MenuBarPanel, SaysWhichRowWasChosenAndWhenTheWindowIsAskedFor) {
    MenuBarPanel panel;
    panel.setContent(withRows(10), {});
    std::vector<std::string> chosen;
    QObject::connect(&panel, &MenuBarPanel::itemChosen, [&chosen](const AttentionItem& item) {
        chosen.push_back(item.id);
    });
    int open = 0;
    QObject::connect(&panel, &MenuBarPanel::openRequested, [&open] { ++open; });

    // Only three of the ten needs become row buttons; the test takes their list order as row
    // order, so rows[1] is change 2.
    const auto rows = panel.findChildren<QPushButton*>(QStringLiteral("panelRow"));
    ASSERT_EQ(rows.size(), 3);
    rows[1]->click();
    EXPECT_EQ(chosen, (std::vector<std::string>{"change:Shop:2"}));

    panel.findChild<QPushButton*>(QStringLiteral("panelOpen"))->click();
    EXPECT_EQ(open, 1);
}

TEST(MenuBarPanel, DrawsItsDaysAndDotsWithTheScreensOwnPieces) {
    MenuBarPanel panel;
    PanelContent content = withRows(2);
    content.stripApp = WatchedApp{};
    content.stripDimmed = true;
    // Eight days, with needs-you on the fourth and might-have on the sixth, so the equality check
    // shows the days reach the strip unchanged and in order.
    std::vector<StripDay> days(8);
    days[3].state = DayState::needsYou;
    days[5].state = DayState::mightHave;
    panel.setContent(content, days);

    // The same StripView the sidebar draws an app's days with, so one day has one colour in both places.
    const auto* strip = dynamic_cast<const StripView*>(panel.findChild<QWidget*>(QStringLiteral("panelStrip")));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->days(), days);
    EXPECT_TRUE(strip->dimmed());
    EXPECT_EQ(strip->geometry(), (StripGeometry{14, std::nullopt, 3, 3}));

    std::vector<const Dot*> dots;
    // Dots are found by type rather than by name, so every Dot anywhere in the panel counts,
    // wherever the panel puts it.
    for (const QWidget* widget : panel.findChildren<QWidget*>()) {
        if (const auto* dot = dynamic_cast<const Dot*>(widget)) dots.push_back(dot);
    }
    ASSERT_EQ(dots.size(), 2u) << "one needs-you dot a row";
    for (const Dot* dot : dots) EXPECT_FALSE(dot->ring());

    int levelWords = 0;
    // Labels are found by their text; withRows gives both rows the level word This week, so
    // exactly two must match.
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->text() != QStringLiteral("This week")) continue;
        ++levelWords;
        // Theme::colour is given the label itself, and its result must equal the label's own
        // WindowText.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), Theme::colour(Theme::Colour::secondary, *label))
            << "a row's level word is in the secondary colour, not the button's";
    }
    EXPECT_EQ(levelWords, 2);
}

TEST(MenuBarPanel, ARowWhoseClickLaysThePanelOutAgainOutlivesItsClick) {
    MenuBarPanel panel;
    panel.setContent(withRows(3), {});
    panel.show();
    // What the application does: the chosen item changes the model, and the model's change lays the panel out
    // again, here at once, inside the row's own click.
    std::vector<std::string> chosenIds;
    // With the panel as context object, the connection ends with the panel. The handler replaces
    // all content while the row's click is still in progress.
    QObject::connect(&panel, &MenuBarPanel::itemChosen, &panel, [&](const AttentionItem& item) {
        chosenIds.push_back(item.id);
        panel.setContent(withRows(1), {});
    });
    QSignalSpy opened(&panel, &MenuBarPanel::openRequested);

    const auto rows = panel.findChildren<QPushButton*>(QStringLiteral("panelRow"));
    ASSERT_EQ(rows.size(), 3);
    // mouseClick sends a real press and release, so setContent runs inside the row button's own
    // event handling. If that button were destroyed there, the click would return into a deleted
    // object.
    QTest::mouseClick(rows[2], Qt::LeftButton);
    EXPECT_EQ(chosenIds, std::vector<std::string>{"change:Shop:3"});
    EXPECT_EQ(countNamed(panel, "panelRow"), 1) << "the old rows left the panel at once";
    // Running posted deferred deletions now frees any row the panel scheduled for deletion; the
    // count must not change and nothing may crash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(countNamed(panel, "panelRow"), 1);
    EXPECT_EQ(panel.width(), 340) << "shown, the panel keeps its width";

    // The open button must still emit openRequested after a relayout made from inside a click.
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("panelOpen")), Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
}

TEST(MenuBarPanel, KeepsTheRowOfAnItemStillListedAndRetiresTheRest) {
    MenuBarPanel panel;
    panel.setContent(withRows(3), {});
    const auto before = panel.findChildren<QPushButton*>(QStringLiteral("panelRow"));
    ASSERT_EQ(before.size(), 3);

    PanelContent next = withRows(3);
    // Dropping change 1 leaves changes 2 and 3, so next.rows[1] is change 3, whose level word
    // becomes Now.
    next.rows.erase(next.rows.begin());
    next.rows[1].when = "Now";
    panel.setContent(next, {});
    // Posted deletions run before counting, so a retired row that is only scheduled for deletion
    // isn't mistaken for a kept one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto after = panel.findChildren<QPushButton*>(QStringLiteral("panelRow"));
    ASSERT_EQ(after.size(), 2);
    // Pointer equality shows that rows whose item ids are still listed are the same buttons,
    // updated in place rather than built anew.
    EXPECT_TRUE(after.contains(before[1])) << "the row of change 2 is the same button";
    EXPECT_TRUE(after.contains(before[2]));
    // The two kept rows leave a single divider between them.
    EXPECT_EQ(countNamed(panel, "rowDivider"), 1);
    int nows = 0;
    // Searching the kept button's own child labels confirms that the new level word reached the
    // reused row.
    for (const QLabel* label : before[2]->findChildren<QLabel*>()) nows += label->text() == QStringLiteral("Now");
    EXPECT_EQ(nows, 1) << "a kept row shows its new texts";
}

// The centre of a strip's first day cell, as drawn.
QColor firstCellColour(const QWidget& strip) {
    // Takes the strip's direct child widgets of any name and treats the first as the first day's
    // cell.
    const auto cells = strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // With no cells, an invalid QColor comes back, which the caller's isValid check reports.
    if (cells.isEmpty()) return {};
    QWidget& cell = *cells.front();
    // grab renders the cell with its current palette; sampling the centre keeps edge pixels from
    // deciding the colour.
    return cell.grab().toImage().pixelColor(cell.width() / 2, cell.height() / 2);
}

TEST(MenuBarPanel, DrawsADayInTheSameColourAsTheSidebarInEveryAppearance) {
    // One day in the needs-you state is shown in both places, so only the way each draws it can
    // differ.
    const StripDay needsYou{Date{}, DayState::needsYou, "needs you"};
    for (Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                  Appearance::highContrastDark}) {
        SCOPED_TRACE(static_cast<int>(appearance));
        SidebarView sidebar;
        sidebar.setPalette(Theme::palette(appearance));
        SidebarContent side;
        side.screens = screenRows(0, 0);
        side.apps = {{"shop", "Shop", {needsYou}}};
        sidebar.setContent(side);
        // The sidebar is sized and shown so its row strip is laid out before its cell is grabbed.
        sidebar.resize(244, 600);
        sidebar.show();

        MenuBarPanel panel;
        panel.setPalette(Theme::palette(appearance));
        PanelContent content = withRows(0);
        content.stripApp = WatchedApp{};
        panel.setContent(content, {needsYou});
        panel.show();
        // Waits until the panel's window is exposed, so its strip has real geometry when sampled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

        const QWidget* panelStrip = panel.findChild<QWidget*>(QStringLiteral("panelStrip"));
        ASSERT_NE(panelStrip, nullptr);
        // The last sidebar row is taken as the app's row, and its strip must exist before it is
        // sampled.
        ASSERT_NE(sidebar.rows().back()->strip(), nullptr);
        const QColor inPanel = firstCellColour(*panelStrip);
        const QColor inSidebar = firstCellColour(*sidebar.rows().back()->strip());
        EXPECT_TRUE(inPanel.isValid());
        // name() gives the colour as #rrggbb, so red, green and blue must match while alpha is
        // ignored.
        EXPECT_EQ(inPanel.name(), inSidebar.name());
        // Both colours must also equal the fill cellLook defines for needs-you in this appearance,
        // so they cannot agree on a wrong colour.
        EXPECT_EQ(inPanel.name(), cellLook(DayState::needsYou, appearance).fill.name());
    }
}

}  // namespace
}  // namespace quillmere
