/*
 * Tests the Qt sidebar widget that renders a SidebarContent: five screen rows followed by one row
 * per app, a footer label and an add button. Helpers build content with fixed screen badges and
 * footer, send a synthetic left press, and list the titles of selected rows. The tests cover
 * plain-text labels and footer wrapping. They check that clicks emit screenChosen without moving
 * the highlight, which only setContent moves. They also cover app menus, reuse of app row widgets
 * across updates, keyboard focus movement with a drawn ring, and a shared left edge.
 */
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/sidebar/sidebar_row.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

StripDay day(int index, DayState state = DayState::normal) {
    return StripDay{Date{} + std::chrono::days(index), state, "day " + std::to_string(index)};
}

// screenRows(2, 0) gives "Needs you" a badge of 2 and "Changes" none. Rows 0 to 4 are the screens,
// and app rows start at index 5.
SidebarContent content(std::vector<AppRow> apps, std::optional<Screen> selection) {
    SidebarContent made;
    made.screens = screenRows(2, 0);
    made.apps = std::move(apps);
    made.selection = std::move(selection);
    made.footer = "Watching 3 services · 14:05";
    return made;
}

// Only a press is sent, with no release; the tests below expect rows to emit screenChosen from it.
void click(QWidget& widget) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

// Titles of rows that report themselves selected, in row order.
std::vector<std::string> lit(const SidebarView& view) {
    std::vector<std::string> titles;
    for (const auto* row : view.rows())
        if (row->selected()) titles.push_back(row->title().toStdString());
    return titles;
}

TEST(SidebarView, ShowsTheScreensTheAppsAndTheFooter) {
    SidebarView view;
    view.setPalette(Theme::palette(Appearance::light));
    // The app name holds markup so the label check below can prove it is shown as literal text.
    view.setContent(content({{"a1", "<b>Shop</b>", {day(0), day(1, DayState::needsYou)}}, {"a2", "Blog", {}}},
                            Screen::appPage("a2")));
    view.resize(244, 600);
    view.show();

    const auto rows = view.rows();
    // Five screen rows plus the two app rows.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1]->title(), QStringLiteral("Needs you"));
    EXPECT_EQ(rows[1]->badge(), QStringLiteral("2"));
    // Changes has a count of 0, so its badge text is empty.
    EXPECT_EQ(rows[2]->badge(), QString()) << "no badge for nothing";
    EXPECT_EQ(rows[5]->title(), QStringLiteral("<b>Shop</b>"));
    ASSERT_NE(rows[5]->strip(), nullptr);
    EXPECT_EQ(rows[5]->strip()->days().size(), 2u);
    for (const auto* label : view.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    // The appPage("a2") selection lights only the Blog row.
    EXPECT_EQ(lit(view), (std::vector<std::string>{"Blog"}));
    // Any no-break spaces in the label are turned into plain spaces before comparing.
    EXPECT_EQ(view.footer()->text().replace(QChar(0x00A0), QLatin1Char(' ')),
              QStringLiteral("Watching 3 services · 14:05"));
    EXPECT_EQ(view.addButton()->text(), QStringLiteral("Add an app"));
}

TEST(SidebarView, ALongFooterGoesOnOverASecondLineAtTheWindowsWidth) {
    SidebarView view;
    SidebarContent shown = content({{"a1", "Shop", {day(0)}}}, std::nullopt);
    shown.footer = "Watching 15 services · 11 not yet checked · 14:05";
    view.setContent(shown);
    // 220 pixels is narrow enough to force the long footer onto two lines.
    view.resize(220, 600);
    view.show();
    QApplication::processEvents();
    QLabel* footer = view.footer();
    EXPECT_TRUE(footer->wordWrap());
    EXPECT_LE(footer->width(), view.width());
    // The label must be given at least the height it asks for at its width, and room for two text
    // lines inside its margins.
    EXPECT_GE(footer->height(), footer->heightForWidth(footer->width())) << "both lines in sight";
    const QMargins margins = footer->contentsMargins();
    EXPECT_GE(footer->height() - margins.top() - margins.bottom(), 2 * QFontMetrics(footer->font()).lineSpacing());
}

TEST(SidebarView, TheFooterWrapsOnlyBetweenItsParts) {
    SidebarView view;
    view.resize(240, 600);
    view.show();
    for (const std::string footer : {"Watching 6 services · 4 unchecked · —",
                                     "Watching 15 services · 11 unchecked · 07:12 on 24 Nov"}) {
        SCOPED_TRACE(footer);
        SidebarContent shown = content({{"a1", "Shop", {day(0)}}}, std::nullopt);
        shown.footer = footer;
        view.setContent(shown);
        QApplication::processEvents();
        const QLabel* label = view.footer();
        // The label's text laid out at its width, as it wraps it.
        QTextLayout layout(label->text(), label->font());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        std::vector<QString> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each new line takes the label's content width and starts where the previous line
            // ended.
            line.setLineWidth(label->contentsRect().width());
            lines.push_back(label->text().mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        ASSERT_GE(lines.size(), 2U) << "the sidebar is narrow enough to wrap it";
        // Every line except the last must end with the separator dot. Breaks inside a part would
        // fail this, so spaces within a part are expected to be no-break.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].endsWith(QStringLiteral("·")));
        QString joined;
        // Joining the lines with single spaces must give back the footer word for word.
        for (const QString& line : lines) joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        EXPECT_EQ(joined.replace(QChar(0x00A0), QLatin1Char(' ')).toStdString(), footer) << "the same words";
    }
}

TEST(SidebarView, RowsAskForTheirScreenAndTheHighlightMovesOnlyWithTheContent) {
    SidebarView view;
    view.setContent(content({{"a1", "Shop", {}}}, Screen::of(Screen::Kind::overview)));
    view.show();
    std::vector<Screen> chosen;
    QObject::connect(&view, &SidebarView::screenChosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });

    // rows[3] is Calendar and rows[5] is the Shop app row.
    click(*view.rows()[3]);
    click(*view.rows()[5]);
    EXPECT_EQ(chosen, (std::vector<Screen>{Screen::of(Screen::Kind::calendar), Screen::appPage("a1")}));
    // Clicks only report a choice; the highlight stays on Overview until new content arrives.
    EXPECT_EQ(lit(view), (std::vector<std::string>{"Overview"})) << "the model decides what is shown";

    view.setContent(content({{"a1", "Shop", {}}}, Screen::appPage("a1")));
    EXPECT_EQ(lit(view), (std::vector<std::string>{"Shop"}));
    view.setContent(content({{"a1", "Shop", {}}}, std::nullopt));
    EXPECT_TRUE(lit(view).empty());
}

TEST(SidebarView, AnAppsMenuStopsWatchingItAndAddAnAppAsksToAdd) {
    SidebarView view;
    view.setContent(content({{"a1", "Shop", {}}, {"a2", "Blog", {}}}, std::nullopt));
    std::vector<std::string> removed;
    int adds = 0;
    QObject::connect(&view, &SidebarView::removeAsked, [&removed](const std::string& id) { removed.push_back(id); });
    QObject::connect(&view, &SidebarView::addAsked, [&adds] { ++adds; });

    // rows[0] is the Overview screen row; rows[6] is the Blog app row.
    EXPECT_EQ(view.rows()[0]->makeMenu(), nullptr) << "screen rows have no menu";
    QMenu* menu = view.rows()[6]->makeMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Stop Watching Blog"));
    // Triggering the action reports the app's id, not its name.
    menu->actions()[0]->trigger();
    EXPECT_EQ(removed, (std::vector<std::string>{"a2"}));

    view.addButton()->click();
    EXPECT_EQ(adds, 1);
}

TEST(SidebarView, AppRowsAreKeptWhileTheAppsStayAndStripsDimWithTheContent) {
    SidebarView view;
    view.setContent(content({{"a1", "Shop", {day(0)}}, {"a2", "Blog", {day(0)}}}, std::nullopt));
    // Row pointers are kept so the test can check the same widgets survive the update.
    const auto before = view.rows();

    auto next = content({{"a1", "Shop & Co", {day(1)}}, {"a2", "Blog", {day(1)}}}, std::nullopt);
    next.dimmed = true;
    view.setContent(next);
    // The app ids are unchanged, so the same row widgets are updated in place with the new title,
    // days and dimming.
    EXPECT_EQ(view.rows(), before);
    EXPECT_EQ(view.rows()[5]->title(), QStringLiteral("Shop & Co"));
    EXPECT_TRUE(view.rows()[5]->strip()->dimmed());
    EXPECT_TRUE(view.rows()[6]->strip()->dimmed());

    // Dropping a1 removes its row, and Blog moves up to index 5.
    view.setContent(content({{"a2", "Blog", {}}}, std::nullopt));
    ASSERT_EQ(view.rows().size(), 6u);
    EXPECT_EQ(view.rows()[5]->title(), QStringLiteral("Blog"));
    view.setContent(content({}, std::nullopt));
    EXPECT_EQ(view.rows().size(), 5u) << "without apps only \"Add an app\" is under Apps";
}

// Whether the row draws the accent ring: the accent's colour somewhere down its left side.
bool drawsRing(SidebarRow& row) {
    const QImage image = row.grab().toImage();
    // Alpha is masked off so only the RGB values are compared.
    const QRgb accent = row.palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(9, y) & 0xFFFFFF) == accent) return true;
    return false;
}

TEST(SidebarView, TheKeyboardMovesBetweenRowsDrawsItsPlaceAndOpensTheRow) {
    SidebarView view;
    view.setPalette(Theme::palette(Appearance::light));
    view.setContent(content({{"a1", "Shop", {}}}, Screen::of(Screen::Kind::overview)));
    view.resize(244, 600);
    view.show();
    view.activateWindow();
    QCoreApplication::processEvents();
    std::vector<Screen> chosen;
    QObject::connect(&view, &SidebarView::screenChosen, [&chosen](const Screen& screen) { chosen.push_back(screen); });
    const auto rows = view.rows();

    // Focus given by mouse should not draw a ring; only keyboard movement should.
    rows[0]->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(rows[0]->hasFocus());
    EXPECT_FALSE(drawsRing(*rows[0])) << "a click draws no ring";
    QTest::keyClick(rows[0], Qt::Key_Down);
    EXPECT_TRUE(rows[1]->hasFocus());
    EXPECT_TRUE(drawsRing(*rows[1]));
    EXPECT_FALSE(drawsRing(*rows[0]));
    // Return on "Needs you" emits the needs screen.
    QTest::keyClick(rows[1], Qt::Key_Return);
    QTest::keyClick(rows[1], Qt::Key_Up);
    EXPECT_TRUE(rows[0]->hasFocus());
    EXPECT_TRUE(drawsRing(*rows[0]));
    QTest::keyClick(rows[0], Qt::Key_Up);
    EXPECT_TRUE(rows[0]->hasFocus()) << "the first row stays";

    // Down runs on from the screens into the apps and stops at the last.
    for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // With one app, rows[5] is the last row, so eight presses from row 0 overshoot and stay there.
    EXPECT_TRUE(rows[5]->hasFocus());
    // Space on the app row opens its page, after the needs screen chosen by Return.
    QTest::keyClick(rows[5], Qt::Key_Space);
    EXPECT_EQ(chosen, (std::vector<Screen>{Screen::of(Screen::Kind::needs), Screen::appPage("a1")}));
}

TEST(SidebarView, RowsHeadingAndAddAnAppStartOnOneEdge) {
    SidebarView view;
    view.setPalette(Theme::palette(Appearance::light));
    view.setContent(content({{"a1", "Shop", {}}}, std::nullopt));
    view.resize(244, 600);
    view.show();
    QCoreApplication::processEvents();
    // Where a screen row's symbol, an app row's name and the button's plus are drawn from.
    const auto leftOf = [&view](const QWidget* widget) { return widget->mapTo(&view, QPoint(0, 0)).x(); };
    const auto rows = view.rows();
    // The first QLabel of a screen row is its symbol; the first QLabel of an app row is its name.
    const QLabel* symbol = rows[0]->findChild<QLabel*>();
    const QLabel* name = rows[5]->findChildren<QLabel*>().front();
    // Positions are mapped into the view's coordinates so that widgets with different parents can
    // be compared.
    EXPECT_EQ(leftOf(symbol), leftOf(view.addButton()));
    EXPECT_EQ(leftOf(name), leftOf(view.addButton()));
}

}  // namespace
}  // namespace quillmere
