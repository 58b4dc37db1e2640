/*
 * Tests WelcomeView against FakeWelcome, a model that records each write of showWelcome and
 * showAddApp in order, counts startDemo calls and returns a notice the test sets. Clicks on the
 * two buttons are checked against those records; the rest checks what is drawn: the icon, the
 * promise texts, the note and the start notice, all as plain text, and the layout's spacing. The
 * spacing tests show the view at a fixed size and process events before reading geometry,
 * measuring 44 pixels above the add button, 24 between the promises and a notice, and a promise
 * row at most 820 wide, centred.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/manage/welcome_model.hpp"
#include "app/screens/manage/welcome_view.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {
namespace {

using Writes = std::vector<std::pair<std::string, bool>>;

// Notes every write.
class FakeWelcome final : public WelcomeModel {
public:
    bool showWelcome() const override { return welcome; }
    // Records even a write that repeats the current value, so the tests see redundant writes as
    // well as changed ones.
    void setShowWelcome(bool show) override {
        welcome = show;
        writes.emplace_back("showWelcome", show);
    }
    bool showAddApp() const override { return addApp; }
    void setShowAddApp(bool show) override {
        addApp = show;
        writes.emplace_back("showAddApp", show);
    }
    void startDemo() override { ++demos; }
    std::optional<std::string> startNotice() const override { return notice; }

    // Empty by default, so a view built without setting it shows no start notice.
    std::optional<std::string> notice;
    bool welcome = true;
    bool addApp = false;
    int demos = 0;
    // Each write as the property's name with the value written, in the order they happened.
    Writes writes;
};

// Add hides the welcome and asks for the sheet only if it is not already asked for; the sample
// button writes nothing and starts one demo.
TEST(WelcomeView, TheButtonsHideTheWelcomeAndAskForTheSheetOrTheSample) {
    struct Case {
        bool addFirst;
        bool showAddAppBefore;
        Writes writes;
        bool showAddAppAfter;
        int demos;
    };
    // The second case starts with showAddApp already true and expects only the welcome write, so
    // the view skips a write that would change nothing.
    const std::vector<Case> cases{
        {true, false, {{"showWelcome", false}, {"showAddApp", true}}, true, 0},
        {true, true, {{"showWelcome", false}}, true, 0},
        {false, false, {}, false, 1},
    };
    for (const Case& c : cases) {
        FakeWelcome model;
        model.addApp = c.showAddAppBefore;
        WelcomeView view(model);
        view.show();
        QTest::mouseClick(c.addFirst ? view.addButton() : view.sampleButton(), Qt::LeftButton);
        EXPECT_EQ(model.writes, c.writes);
        EXPECT_EQ(model.addApp, c.showAddAppAfter);
        EXPECT_EQ(model.demos, c.demos);
    }
}

TEST(WelcomeView, ShowsTheIconThePromisesAndTheNoteAsPlainText) {
    FakeWelcome model;
    WelcomeView view(model);
    // The dark palette makes the background check at the end compare against the dark window
    // colour.
    view.setPalette(Theme::palette(Appearance::dark));
    view.resize(1280, 800);
    view.show();
    // Processing events lets the layout settle before sizes and positions are read.
    QApplication::processEvents();

    EXPECT_EQ(view.icon()->accessibleName(), QStringLiteral("Quillmere icon"));
    EXPECT_EQ(view.icon()->size(), QSize(112, 112));
    ASSERT_FALSE(view.icon()->pixmap().isNull());
    EXPECT_EQ(view.promise(0)[0]->text(), QStringLiteral("Reads your stack for you"));
    EXPECT_EQ(view.promise(0)[1]->text(),
              QStringLiteral("From your repo and your domain, on this computer. Your code never leaves it."));
    EXPECT_EQ(view.promise(2)[0]->text(), QStringLiteral("Drafts, never sends on its own"));
    EXPECT_EQ(view.note()->text(), QStringLiteral("Your code and tokens stay on this computer. Nothing is collected. "
                                                  "Quillmere only reads."));
    EXPECT_EQ(view.note()->textFormat(), Qt::PlainText);
    // The note sits 28 pixels above the bottom, on the window colour.
    EXPECT_EQ(view.height() - view.note()->geometry().bottom() - 1, 28);
    EXPECT_EQ(view.palette().color(view.backgroundRole()), Theme::colour(Theme::Colour::window, Appearance::dark));
}

TEST(WelcomeView, SaysWhyTheSavedStateWasNotTakenUpAsPlainText) {
    // The second notice contains markup tags; plain-text format shows them literally, so the
    // label's text equals the string exactly.
    for (const std::optional<std::string>& notice :
         {std::optional<std::string>(), std::optional<std::string>("The saved state at /home/<b>ann</b>/q.json could "
                                                                    "not be read (not a regular file).")}) {
        FakeWelcome model;
        model.notice = notice;
        WelcomeView view(model);
        view.resize(1280, 800);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.startNotice()->isVisible(), notice.has_value());
        EXPECT_EQ(view.startNotice()->text().toStdString(), notice.value_or(""));
        EXPECT_EQ(view.startNotice()->textFormat(), Qt::PlainText);
    }
}

TEST(WelcomeView, TheAddButtonIs44BelowThePromisesOr44BelowAStartNotice) {
    // The reason is long enough to need several lines at 820 wide, which the wrap checks below
    // rely on.
    const std::string reason = "The saved state at /home/ann/.local/share/quillmere/state.json could not be read (not a "
                               "regular file), so Quillmere started afresh and kept the old file as state.json.bad; "
                               "nothing in it was changed, and it can be looked at or removed.";
    for (const std::optional<std::string>& notice : {std::optional<std::string>(), std::optional<std::string>(reason)}) {
        SCOPED_TRACE(notice ? "with a notice" : "without");
        FakeWelcome model;
        model.notice = notice;
        WelcomeView view(model);
        view.resize(1280, 800);
        view.show();
        QApplication::processEvents();
        // mapTo from the button's origin gives its top in the view's coordinates; the notice and
        // the promise row are measured the same way.
        const int buttonTop = view.addButton()->mapTo(&view, QPoint()).y();
        if (!notice) {
            const int promisesBottom = view.promiseRow()->mapTo(&view, QPoint()).y() + view.promiseRow()->height();
            EXPECT_EQ(buttonTop - promisesBottom, 44);
            continue;
        }
        QLabel* shown = view.startNotice();
        const int noticeTop = shown->mapTo(&view, QPoint()).y();
        const int promisesBottom = view.promiseRow()->mapTo(&view, QPoint()).y() + view.promiseRow()->height();
        EXPECT_EQ(noticeTop - promisesBottom, 24);
        EXPECT_EQ(buttonTop - (shown->mapTo(&view, QPoint()).y() + shown->height()), 44);
        // The whole reason is read: it wraps over the lines it needs, none cut off.
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
        EXPECT_GE(shown->height(), 2 * QFontMetrics(shown->font()).lineSpacing());
        EXPECT_LE(shown->width(), 820);
    }
}

// At 1280 the row is held at 820 and centred within a pixel; at 600 it shrinks below the window's
// width and its texts wrap.
TEST(WelcomeView, ThePromiseRowIsAtMost820WideCentredAndItsTextsWrap) {
    FakeWelcome model;
    WelcomeView view(model);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();
    const QRect wide = view.promiseRow()->geometry();
    EXPECT_EQ(wide.width(), 820);
    EXPECT_NEAR(wide.center().x(), view.width() / 2, 1);

    view.resize(600, 700);
    QApplication::processEvents();
    EXPECT_LT(view.promiseRow()->width(), 600);
    for (std::size_t i = 0; i < 3; ++i) {
        // Entry 1 of each promise is its body text, entry 0 its title.
        QLabel* text = view.promise(i)[1];
        EXPECT_TRUE(text->wordWrap());
        // Its whole text fits: wrapped over lines, never cut.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GT(text->height(), text->fontMetrics().height());
    }
}

}  // namespace
}  // namespace quillmere
