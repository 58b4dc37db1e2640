/*
 * Checks the widget tree MenuBarPanel builds in setContent. The tests find its parts by object
 * name: rows, dividers, title, last pass, strip, coming-up lines and quiet text. They also check
 * that labels show plain text and that the panel sends itemChosen and openRequested. withRows
 * gives content whose title counts every need but holds at most three rows. The rows have ids
 * numbered from 1, so a clicked row can be matched to its place.
 */
#include <string>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/shell/tray/menu_bar_panel.hpp"

namespace quillmere {
namespace {

PanelContent withRows(int count) {
    PanelContent content;
    // A count of 1 takes the singular title; any other count, 0 included, takes the plural form.
    content.title = count == 1 ? "One thing needs you" : std::to_string(count) + " things need you";
    for (int number = 1; number <= count && number <= 3; ++number) {
        AttentionItem item;
        item.id = "change:Shop:" + std::to_string(number);
        item.kind = AttentionItem::Kind::change;
        // The markup is there so the plain-text check would show it literally instead of as bold.
        item.title = "<b>Release " + std::to_string(number) + "</b>";
        content.rows.push_back({item, "This week"});
    }
    return content;
}

// Counts widgets of any type with that object name, however deeply nested.
int countNamed(const QWidget& panel, const char* name) {
    return static_cast<int>(panel.findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

// Gives an empty string when no label has that name.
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
    // With 0 needs there are no rows and no dividers, with 1 there is one row and no divider, and
    // with 10 there are three rows and two dividers. The footer divider is always there.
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
    // Only the last pass is set here, so the strip, coming-up and quiet parts must be absent.
    content.lastPass = "14:52";
    panel.setContent(content, {});
    EXPECT_EQ(labelText(panel, "panelTitle"), QStringLiteral("One thing needs you"));
    EXPECT_EQ(labelText(panel, "panelLastPass"), QStringLiteral("14:52"));
    EXPECT_EQ(countNamed(panel, "panelStrip"), 0);
    EXPECT_EQ(countNamed(panel, "panelComingUp"), 0);
    EXPECT_EQ(countNamed(panel, "panelQuiet"), 0);
    // Every QLabel in the panel must use PlainText.
    for (const QLabel* label : panel.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    content.stripApp = WatchedApp{};
    content.comingUp = {{"gpt-4o retires · 2 apps", "3 Nov"}};
    content.quietUntil = "Quiet until 08:00";
    // Lays out the same panel again, now with a watched app, two strip days, one coming-up line
    // and quiet text.
    panel.setContent(content, {StripDay{}, StripDay{}});
    EXPECT_EQ(countNamed(panel, "panelStrip"), 1);
    EXPECT_EQ(countNamed(panel, "comingUpLine"), 1);
    EXPECT_EQ(labelText(panel, "panelQuiet"), QStringLiteral("Quiet until 08:00"));
    EXPECT_EQ(countNamed(panel, "panelTitle"), 1) << "laying out again replaces the old parts";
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

    // Rows are QPushButtons named panelRow in order, so clicking index 1 must report the id ending
    // in 2.
    const auto rows = panel.findChildren<QPushButton*>(QStringLiteral("panelRow"));
    ASSERT_EQ(rows.size(), 3);
    rows[1]->click();
    EXPECT_EQ(chosen, (std::vector<std::string>{"change:Shop:2"}));

    panel.findChild<QPushButton*>(QStringLiteral("panelOpen"))->click();
    EXPECT_EQ(open, 1);
}

}  // namespace
}  // namespace quillmere
