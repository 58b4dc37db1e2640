/*
 * Drives the changes screen's widgets with delivered mouse events and reads back their text, state
 * and drawing. The view pulls its inputs through a callback on each refresh, so a test edits
 * ChangesScreen's inputs and then calls refresh; RecordingActions records what the view asks for:
 * summaries, line reads, opened locations and pages. The tests cover counts and empty states, the
 * selection across halves and refreshes, refreshing a detail in place, the sample's breaking
 * release, code cards before their lines arrive, literal ampersands, and how quotes and code lines
 * wrap and copy.
 */
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QKeySequence>
#include <QScrollBar>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "app/model/screen_reads.hpp"
#include "app/screens/changes/change_detail.hpp"
#include "app/screens/changes/change_row.hpp"
#include "app/screens/changes/changes_view.hpp"
#include "app/screens/changes/code_card.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/pieces/selectable_text.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/pieces/verdict_chip.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/sample/demo.hpp"
#include "screens/changes/change_fixtures.hpp"
#include "screens/changes/recording_actions.hpp"

namespace quillmere {
namespace {

// A left click at the widget's centre, as the window system delivers it.
void click(QWidget* widget) {
    // The centre in the widget's own coordinates; mapToGlobal gives the matching screen position
    // the event also carries.
    const QPointF at = QRectF(widget->rect()).center();
    // Press then release, as a real click arrives; buttons react on the release. The held buttons
    // are Left on the press and none on the release.
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the checks right after a click already see its effect.
        QCoreApplication::sendEvent(widget, &event);
    }
}

using testing::changeGroup;
using testing::RecordingActions;
using testing::release;

// A release dated 2 March at noon UTC (3 March on the far-east calendar), moving from 1.0.0 to
// 2.0.0, so the subtitle shows versions and not the reason.
ChangeGroup withId(std::string id, ChangeVerdict verdict, std::vector<std::string> quotes = {}) {
    return changeGroup({release("2.0.0", testing::noonUtc(2026, 3, 2), std::move(verdict), std::move(quotes))}, "1.0.0",
                       "2.0.0", std::move(id));
}

// A doesn't-touch verdict: groups with it are listed only under "Not you".
const ChangeVerdict calm = ChangeVerdict::doesntTouch("Only the CLI changed");

// The screen over groups the test changes between refreshes.
struct ChangesScreen {
    // Read by the view's callback on each refresh; edit it and then call view.refresh().
    ChangesInputs inputs;
    // Shared with the view so the test can read what it recorded afterwards.
    std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
    // Declared after inputs and actions: members are built in declaration order, and the view's
    // constructor reads both, so moving it up would hand it unbuilt members.
    ChangesView view;

    explicit ChangesScreen(std::vector<ChangeGroup> groups)
        : inputs(inputsOf(std::move(groups))), view([this] { return inputs; }, actions) {
        // A real size and show() give the layout real geometry; isVisible checks depend on the
        // view being shown.
        view.resize(1000, 640);
        view.show();
    }

    // The same fixed now, calendar and catalogue as the content tests, so the words match theirs.
    static ChangesInputs inputsOf(std::vector<ChangeGroup> groups) {
        ChangesInputs made;
        made.groups = std::move(groups);
        made.catalogue = &Catalogue::bundled();
        made.now = testing::changesNow;
        made.calendar = testing::farEast;
        made.releases = ReleaseSourcesRead{4, 4};
        return made;
    }

    // Ids in the order the rows are shown.
    std::vector<std::string> rowIds() const {
        std::vector<std::string> ids;
        for (const ChangeRowView* row : view.rows()) ids.push_back(row->row().id);
        return ids;
    }

    // nullptr when no shown row has the id, e.g. a group of the other half.
    ChangeRowView* row(const std::string& id) const {
        for (ChangeRowView* row : view.rows())
            if (row->row().id == id) return row;
        return nullptr;
    }
};

TEST(ChangesView, CountsBothHalvesAndShowsEachHalfsEmptyState) {
    ChangesScreen screen({withId("a", calm), withId("b", calm)});
    EXPECT_EQ(screen.view.forYouSegment()->text(), QStringLiteral("For you \u00B7 0"));
    EXPECT_EQ(screen.view.notYouSegment()->text(), QStringLiteral("Not you \u00B7 2"));
    // Both segments sit in one shared picker, the view's filter.
    EXPECT_EQ(screen.view.forYouSegment()->parentWidget(), screen.view.filter()) << "the shared segmented picker";
    EXPECT_TRUE(screen.view.rows().empty());
    EXPECT_EQ(screen.view.detail(), nullptr);
    // With every group on the "not you" half, the "for you" half starts empty and shows its empty
    // state.
    EXPECT_TRUE(screen.view.emptyState()->isVisible());
    EXPECT_EQ(screen.view.emptyTitle()->text(), QStringLiteral("Nothing to read"));
    EXPECT_EQ(screen.view.emptyDescription()->text(), QStringLiteral("No release of anything you use needs a look."));

    // Switching halves details the first shown group, "a", and hides the empty state.
    click(screen.view.notYouSegment());
    EXPECT_FALSE(screen.view.forYou());
    EXPECT_EQ(screen.rowIds(), (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(screen.view.detail(), nullptr);
    EXPECT_EQ(screen.view.detail()->groupId(), "a");
    EXPECT_FALSE(screen.view.emptyState()->isVisible());
    EXPECT_EQ(screen.view.notYouSegment()->text(), QStringLiteral("Not you \u00B7 2")) << "counts over all groups";

    // Still on the "not you" half, so clearing the groups gives that half's empty words.
    screen.inputs.groups.clear();
    screen.view.refresh();
    EXPECT_EQ(screen.view.emptyTitle()->text(), QStringLiteral("Nothing here"));
    EXPECT_EQ(screen.view.emptyDescription()->text(), QStringLiteral("Releases that don't touch you appear here."));
    EXPECT_EQ(screen.view.notYouSegment()->text(), QStringLiteral("Not you \u00B7 0"));
}

// Starts on the "for you" half with rows breaks and look; calm is "not you".
TEST(ChangesView, KeepsThePickedGroupAcrossSegmentsAndRefreshesUntilItIsGone) {
    ChangesScreen screen({withId("breaks", testing::breaks()), withId("look", ChangeVerdict::needsLook("x")),
                   withId("calm", calm)});
    ASSERT_NE(screen.view.detail(), nullptr);
    EXPECT_EQ(screen.view.detail()->groupId(), "breaks") << "the first shown group";

    // Clicking a row selects it and details its group.
    click(screen.row("look"));
    EXPECT_EQ(screen.view.selected(), "look");
    EXPECT_EQ(screen.view.detail()->groupId(), "look");
    EXPECT_TRUE(screen.row("look")->selected());

    // The selection stays when the half changes, even though "look" is not a row of that half.
    click(screen.view.notYouSegment());
    EXPECT_EQ(screen.rowIds(), (std::vector<std::string>{"calm"}));
    EXPECT_EQ(screen.view.detail()->groupId(), "look") << "still picked, though not listed";

    // An unrelated new group leaves the selection as it was.
    screen.inputs.groups.push_back(withId("calm 2", calm));
    screen.view.refresh();
    EXPECT_EQ(screen.view.detail()->groupId(), "look");
    EXPECT_EQ(screen.view.selected(), "look");

    // Erases index 1, "look"; with the selected group gone, the detail falls back to the first
    // shown group, "calm".
    screen.inputs.groups.erase(screen.inputs.groups.begin() + 1);
    screen.view.refresh();
    EXPECT_EQ(screen.view.detail()->groupId(), "calm") << "gone: the first shown group";

    // Back on "for you", the first shown group there, "breaks", is detailed.
    click(screen.view.forYouSegment());
    EXPECT_EQ(screen.view.detail()->groupId(), "breaks");
}

TEST(ChangesView, RefreshesTheSameGroupsDetailInPlace) {
    auto group = withId("breaks", testing::breaks({{"src/a.ts", 10}}), {"Removed Stripe.charge()"});
    ChangesScreen screen({group});
    // A short view makes the detail's page taller than its viewport, so it scrolls.
    screen.view.resize(1000, 240);
    ChangeDetail* detail = screen.view.detail();
    ASSERT_NE(detail, nullptr);
    // Building the detail asks once for the group's summary and once for the lines of its one
    // location.
    EXPECT_EQ(screen.actions->summarised, std::vector<std::string>{"breaks"});
    EXPECT_EQ(screen.actions->readsAsked.size(), 1u);
    // Lets the pending layout run so the scroll bar has its range.
    QApplication::processEvents();
    QScrollBar* bar = detail->scroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();

    // Summaries are keyed by group id; two refreshes show the detail is updated in place rather
    // than rebuilt, with nothing asked again.
    screen.inputs.summaries["breaks"] = "The charge call is gone.";
    screen.view.refresh();
    screen.view.refresh();
    EXPECT_EQ(screen.view.detail(), detail) << "not rebuilt";
    EXPECT_EQ(screen.actions->summarised, std::vector<std::string>{"breaks"}) << "asked once for the group";
    EXPECT_EQ(screen.actions->readsAsked.size(), 1u) << "lines asked once per location";
    EXPECT_EQ(detail->summary()->text(), QStringLiteral("The charge call is gone."));
    EXPECT_FALSE(detail->summaryMissing()->isVisibleTo(detail));
    // The scroll position holds because the same detail widget stays.
    EXPECT_EQ(bar->value(), scrolled);
}

// The changes screen's inputs over the sample, as the program shows it with sample data.
ChangesInputs sampleChanges() {
    // The sample's overview read on the UTC calendar; the calendar is left unset in the inputs.
    const DemoSnapshot sample = Demo::snapshot();
    const Overview overview = sampleOverview(sample, 8, Calendar::utc());
    ChangesInputs inputs;
    inputs.groups = ScreenReads::groups(overview, sample.apps);
    inputs.catalogue = &Catalogue::bundled();
    inputs.now = sample.now;
    // Marks the inputs as sample data; the sample's lines come with the sample, so no reads are
    // asked.
    inputs.isDemo = true;
    return inputs;
}

TEST(ChangesView, ShowsTheSamplesBreakingPaymentRelease) {
    const ChangesInputs inputs = sampleChanges();
    auto recorded = std::make_shared<RecordingActions>();
    // Keeps a plain reference to read recordings through, while the view holds the shared pointer.
    const RecordingActions& actions = *recorded;
    // The callback captures inputs by reference; inputs is declared before the view, so it
    // outlives it.
    ChangesView view([&inputs] { return inputs; }, recorded);
    view.resize(1000, 640);
    view.show();

    ASSERT_FALSE(view.rows().empty());
    // "23.x": the sample's current version is of a lower major than its latest.
    EXPECT_EQ(view.rows().front()->title()->text(), QStringLiteral("Stripe SDK 23.x"));
    ChangeDetail* detail = view.detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->chip()->text(), QStringLiteral("Breaks you"));
    EXPECT_TRUE(detail->chip()->amber());
    EXPECT_TRUE(detail->quote()->isVisibleTo(detail));
    EXPECT_TRUE(detail->quote()->text().contains(QStringLiteral("Stripe.constructEventWithoutVerification")));
    // The quote starts 14 pixels into its parent, leaving room for the bar beside it.
    EXPECT_EQ(detail->quote()->mapTo(detail->quote()->parentWidget(), QPoint()).x(), 14) << "room for the bar";
    EXPECT_TRUE(detail->quote()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(detail->heading()->textInteractionFlags() & Qt::TextSelectableByMouse);

    ASSERT_EQ(detail->cards().size(), 1u);
    const CodeCard* card = detail->cards().front();
    EXPECT_EQ(card->path(), QStringLiteral("src/routes/webhooks.ts"));
    // The card shows the located line, 10, with one line either side.
    EXPECT_EQ(card->numbers(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(card->highlighted(), 10);
    EXPECT_EQ(card->texts()[0], QStringLiteral("const event = env.LOCAL"));
    EXPECT_EQ(card->texts()[1], QStringLiteral("  ? Stripe.constructEventWithoutVerification(payload)"))
        << "a continued line stays indented under the one it continues";
    EXPECT_TRUE(actions.readsAsked.empty()) << "sample lines come from the sample's code";

    EXPECT_EQ(detail->openButton()->text(), QStringLiteral("Open webhooks.ts at line 10"));
    EXPECT_EQ(detail->summaryMissing()->text(),
              QStringLiteral("Summaries need an on-device model. The quoted lines and your code are shown either way."));
    EXPECT_TRUE(detail->summaryMissing()->isVisibleTo(detail));

    // A narrower window; processing events lets the layout settle before measuring.
    view.resize(700, 640);
    QApplication::processEvents();
    EXPECT_LE(detail->scroll()->widget()->minimumSizeHint().width(), detail->scroll()->viewport()->width())
        << "long names wrap or give way instead of widening the page past a narrow window";

    // Clicking the button opens the location it names; the notes link asks for one page.
    click(detail->openButton());
    EXPECT_EQ(actions.opened, (std::vector<CodeLocation>{{"src/routes/webhooks.ts", 10}}));
    ASSERT_TRUE(detail->notesLink()->isVisibleTo(detail));
    click(detail->notesLink());
    EXPECT_EQ(actions.pages.size(), 1u);
}

// A detail built on its own, with four locations but only three cards; lines are asked only for
// those three, in order.
TEST(ChangeDetail, ShowsEachCardsFallbackLineUntilItsLinesArrive) {
    const auto group = withId("breaks", testing::breaks({{"a.ts", 1}, {"b.ts", 2}, {"c.ts", 3}, {"d.ts", 4}}));
    RecordingActions actions;
    ChangeDetail detail(ChangeDetailInputs{group, testing::changesNow, testing::farEast, false, std::nullopt, false},
                        actions);
    ASSERT_EQ(detail.cards().size(), 3u);
    EXPECT_EQ(actions.readsAsked, (std::vector<CodeLocation>{{"a.ts", 1}, {"b.ts", 2}, {"c.ts", 3}}));
    // Until its lines arrive a card shows a fallback of the line number and the code name, with no
    // numbered lines.
    EXPECT_EQ(detail.cards()[1]->fallback(), QStringLiteral("Line 2 \u00B7 `Stripe.charge`"));
    EXPECT_TRUE(detail.cards()[1]->numbers().empty());
    EXPECT_FALSE(detail.linesSettled());
}

// A single "&" in a button title would bind Alt plus the next letter, so the detail doubles each
// ampersand; the shown text keeps one and binds no key.
TEST(ChangeDetail, AnAmpersandInAFileOrVersionShowsAsWrittenAndBindsNoKey) {
    const auto group = changeGroup({release("2.0&1", testing::noonUtc(2026, 3, 2), testing::breaks({{"src/R&D.ts", 3}}),
                                            {}, "https://example.com/notes"),
                                    release("1.5.0", testing::noonUtc(2026, 2, 2), calm)},
                                   "1.0.0", "2.0&1", "amp");
    // The notes link comes from the first release's url and names its version.
    RecordingActions actions;
    ChangeDetail detail(ChangeDetailInputs{group, testing::changesNow, testing::farEast, false, std::nullopt, false},
                        actions);
    for (const QPushButton* button : {detail.openButton(), detail.notesLink()}) {
        // The key a button binds from its title: none, so Alt+D presses nothing.
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << button->text().toStdString();
    }
    // "&&" is how a button title shows one literal ampersand.
    EXPECT_EQ(detail.openButton()->text(), QStringLiteral("Open R&&D.ts at line 3")) << "shown as Open R&D.ts";
    EXPECT_EQ(detail.notesLink()->text(), QStringLiteral("Read the 2.0&&1 notes"));
}

// Whether a line of the view starts inside a name: a letter, digit or underscore on both sides of the break.
bool wrapsInsideAName(const SelectableText& text) {
    // Asking for the document's size lays it out, so each block's layout has its lines before they
    // are read.
    static_cast<void>(text.document()->size());
    // Letters, digits, "_" and "$" count as part of a name, so a break inside constructEvent
    // counts and one after "(" does not.
    const auto wordy = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        const QString shown = block.text();
        const QTextLayout* layout = block.layout();
        // Starts at the second line, since only a line after the first begins at a break.
        for (int line = 1; layout != nullptr && line < layout->lineCount(); ++line) {
            // before is the last character of the line above, after the first of this one;
            // non-printing characters are skipped on both sides so they don't hide the characters
            // at the seam.
            qsizetype before = layout->lineAt(line).textStart() - 1;
            qsizetype after = before + 1;
            while (before >= 0 && !shown[before].isPrint()) --before;
            while (after < shown.size() && !shown[after].isPrint()) ++after;
            if (before >= 0 && after < shown.size() && wordy(shown[before]) && wordy(shown[after])) return true;
        }
    }
    return false;
}

// Two widths, each a window width less the 220-pixel sidebar, as at the smallest window below.
TEST(ChangesView, CodeLinesWrapBetweenThePartsOfACallAndCopyAsWritten) {
    const ChangesInputs inputs = sampleChanges();
    ChangesView view([&inputs] { return inputs; }, std::make_shared<RecordingActions>());
    for (const int width : {1000 - 220, 1280 - 220}) {
        SCOPED_TRACE(width);
        view.resize(width, 640);
        view.show();
        QApplication::processEvents();
        ChangeDetail* detail = view.detail();
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(detail->cards().size(), 1u);
        for (SelectableText* line : detail->cards().front()->lineViews()) {
            SCOPED_TRACE(line->text().toStdString());
            EXPECT_FALSE(wrapsInsideAName(*line));
            // One pixel of slack covers rounding between the ideal and the laid-out width.
            EXPECT_LE(line->document()->idealWidth(), line->width() + 1) << "no line runs past its edge";
        }
        // The third code line; selecting all and copying must give its text exactly, with nothing
        // the wrapping added.
        SelectableText* call = detail->cards().front()->lineViews()[2];
        call->selectAll();
        call->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), call->text()) << "copied as written, nothing added";
        EXPECT_EQ(call->accessibleName(), call->text());
        // A continued line of the conditional keeps its two-space indent before ":".
        EXPECT_TRUE(call->text().startsWith(QStringLiteral("  : stripe.webhooks.constructEvent(payload, ")));
    }
}

// At the narrowest width each code line and the quote must stay inside the detail and show every
// wrapped line in full.
TEST(ChangesView, AQuoteOrCodeLineWithoutBreaksWrapsInsideItsTokenAtTheSmallestWindow) {
    const ChangesInputs inputs = sampleChanges();
    ChangesView view([&inputs] { return inputs; }, std::make_shared<RecordingActions>());
    view.resize(1000 - 220, 640);  // the detail beside the sidebar of the smallest window
    view.show();
    QApplication::processEvents();
    ChangeDetail* detail = view.detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->cards().size(), 1u);
    std::vector<SelectableText*> texts = detail->cards().front()->lineViews();
    texts.push_back(detail->quote());
    for (SelectableText* text : texts) {
        SCOPED_TRACE(text->text().toStdString());
        // The text's rectangle in the detail's coordinates, to compare with the detail's width.
        const QRect shown(text->mapTo(detail, QPoint()), text->size());
        EXPECT_LE(shown.right(), detail->width()) << "inside the detail";
        EXPECT_LE(text->document()->idealWidth(), text->width() + 1) << "no line runs past its edge";
        // At least the height its width asks for, so no wrapped line is cut off.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "every line in sight";
    }
    // The second code line, the long call after "?", is too long for this width and must wrap.
    EXPECT_GE(detail->cards().front()->lineViews()[1]->lineCount(), 2) << "the long call wraps";
}

// Grabs the drawn view and compares pixels: beside the picker, under the rows near the foot, and
// at the left edge halfway down.
TEST(ChangesView, TheListColumnsToneReachesItsFoot) {
    ChangesScreen screen({withId("a", calm)});
    QApplication::processEvents();
    const QImage drawn = screen.view.grab().toImage();
    const QColor top = drawn.pixelColor(4, 4);  // beside the picker
    EXPECT_EQ(drawn.pixelColor(170, drawn.height() - 4), top) << "under the rows too";
    EXPECT_EQ(drawn.pixelColor(4, drawn.height() / 2), top);
}

// Backticks mark code in a verdict's reason; the row must drop them and show that part in the
// monospaced face.
TEST(ChangesView, RowsShowCodeMarkedWithBackticksInTheMonospacedFaceWithoutTheMarks) {
    // Both versions alike: the subtitle gives the reason.
    const ChangeVerdict reason = ChangeVerdict::doesntTouch("`charge()` is not called in your code");
    ChangesScreen screen(
        {changeGroup({release("2.0.0", testing::noonUtc(2026, 3, 2), reason)}, "2.0.0", "2.0.0", "a")});
    // Equal versions with a doesn't-touch verdict put the only row on the "not you" half, so none
    // shows yet.
    ASSERT_EQ(screen.view.rows().size(), 0u);  // the row is "not you"
    // Here the segment's own click() is used instead of delivered mouse events.
    screen.view.notYouSegment()->click();
    ASSERT_EQ(screen.view.rows().size(), 1u);
    const ChangeRowView* row = screen.view.rows().front();
    EXPECT_FALSE(row->subtitle()->text().contains(QLatin1Char('`')));
    EXPECT_TRUE(row->subtitle()->text().contains(QStringLiteral("charge() is not called")));
    EXPECT_TRUE(row->subtitle()->showsCode());
}

}  // namespace
}  // namespace quillmere
