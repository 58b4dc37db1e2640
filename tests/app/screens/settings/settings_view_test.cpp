/*
 * Drives the settings window over FakeSettingsModel. A fixture builds a SettingsView, shows it,
 * switches tabs by title and finds controls by accessible name or text. The tests then click and
 * type with QTest and read back what the model's Defaults stored, which actions the fake recorded,
 * and widget geometry. Stored keys are checked by reading the scratch INI file directly after a
 * sync. A few free tests check that settings wording agrees with the engine's catalogue, attention
 * levels and notification rules rather than with the view.
 */
#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/platform/notification_content.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/attention.hpp"
#include "screens/settings/fake_settings_model.hpp"
#include "screens/settings/settings_test_helpers.hpp"
#include "support/event_loop.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::buttonTitled;
using testing::labelSaying;
using testing::settle;

// The keys storedKeys looks for in the INI file; an empty result means none of these was written,
// and keys outside this list go unnoticed.
const QStringList settingKeys = {QStringLiteral("menuBar"),    QStringLiteral("statusEvery"),
                                 QStringLiteral("releasesEvery"), QStringLiteral("quietHours"),
                                 QStringLiteral("quietFrom"),  QStringLiteral("quietTo"),
                                 QStringLiteral("followMacAccent")};

// A test app whose stack lists one used service, the stripe vendor; tests use it wherever an app
// with a Stripe connection is needed.
WatchedApp stripeApp(std::string id, std::string name) {
    WatchedApp app = testing::watchedApp(std::move(id), std::move(name));
    UsedService used;
    used.service = ServiceRef::vendor("stripe");
    app.stack.services.push_back(std::move(used));
    return app;
}

class SettingsWindow : public ::testing::Test {
protected:
    // The view is built only when called, so each test can fill the model first (apps, login
    // switch, defaults); settle then lets the first layout and deferred work finish.
    void open() {
        view = std::make_unique<SettingsView>(model);
        view->show();
        settle();
    }
    // Selects the tab and settles so its page is laid out and sized before a test measures it. An
    // unknown title records a failure but still returns a widget, the whole view, so the test goes
    // on instead of dereferencing null.
    QWidget& tab(const QString& title) {
        QTabWidget* tabs = view->tabs();
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->tabText(index) == title) {
                tabs->setCurrentIndex(index);
                settle();
                return *tabs->widget(index);
            }
        }
        ADD_FAILURE() << "no tab " << title.toStdString();
        return *view;
    }
    // Matching either the accessible name or the text property finds a control whose label is its
    // own text (checkboxes, radio buttons) as well as one with only an accessible name (combo
    // boxes have no text property).
    template <typename Widget>
    Widget* named(QWidget& root, const QString& name) {
        return testing::shownWith<Widget>(root, [&](Widget& widget) {
            return widget.accessibleName() == name || widget.property("text").toString() == name;
        });
    }
    // Syncs Defaults first so pending writes reach disk, then opens a separate QSettings on the
    // same path to see what actually landed in the file.
    QStringList storedKeys() {
        model.defaults().sync();
        QSettings file(model.settingsPath(), QSettings::IniFormat);
        QStringList found;
        for (const QString& key : settingKeys) {
            if (file.contains(key)) found.append(key);
        }
        return found;
    }

    testing::FakeSettingsModel model;
    std::unique_ptr<SettingsView> view;
};

TEST_F(SettingsWindow, HasFiveTabsWithTheirSymbols) {
    open();
    QTabWidget* tabs = view->tabs();
    ASSERT_EQ(tabs->count(), 5);
    const QStringList titles = {QStringLiteral("General"), QStringLiteral("Watching"), QStringLiteral("Notifications"),
                                QStringLiteral("Connections"), QStringLiteral("Appearance")};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(tabs->tabText(index), titles[index]);
        EXPECT_FALSE(tabs->tabIcon(index).isNull()) << titles[index].toStdString();
    }
    // The tab widget's width is fixed at 560 regardless of content.
    EXPECT_EQ(tabs->width(), 560);
}

// Visiting every tab and ending back on General must not emit Defaults::changed, leave any known
// key in the file or ask the desktop about login, so filling controls with their current values
// must not count as a change.
TEST_F(SettingsWindow, OpeningAndVisitingEveryTabWritesNothing) {
    model.appList = {stripeApp("A", "Shop")};
    open();
    QSignalSpy changed(&model.defaults(), &Defaults::changed);
    for (const char* title : {"General", "Watching", "Notifications", "Connections", "Appearance", "General"}) {
        tab(QString::fromLatin1(title));
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(storedKeys(), QStringList());
    EXPECT_TRUE(model.loginAsked.empty());
}

TEST_F(SettingsWindow, PickersStoreTheNumberOfEachChoice) {
    open();
    QWidget& watching = tab(QStringLiteral("Watching"));
    // Each case names a picker, how to read its stored value, and the value expected after each of
    // Down, Down, Up, Up. For Status pages that is 300, 900, back to 300, then 0; two Ups return
    // to the starting item, so the default choice of both pickers stores 0.
    struct Case {
        QString picker;
        std::function<int()> stored;
        std::vector<int> afterDownDownUpUp;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Status pages"), [&] { return model.defaults().statusEvery(); }, {300, 900, 300, 0}},
        {QStringLiteral("Releases and changelogs"), [&] { return model.defaults().releasesEvery(); },
         {21600, 86400, 21600, 0}},
    };
    for (const Case& c : cases) {
        auto* picker = named<QComboBox>(watching, c.picker);
        ASSERT_NE(picker, nullptr) << c.picker.toStdString();
        EXPECT_EQ(picker->currentText(), c.picker == QStringLiteral("Status pages")
                                             ? QStringLiteral("As often as each page allows")
                                             : QStringLiteral("Every hour"));
        // Each arrow press is checked at once, so the picker must store the new value as soon as
        // the item changes, not when the window closes.
        picker->setFocus();
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up};
        for (std::size_t step = 0; step < 4; ++step) {
            QTest::keyClick(picker, keys[step]);
            EXPECT_EQ(c.stored(), c.afterDownDownUpUp[step]) << c.picker.toStdString() << " step " << step;
        }
    }
    EXPECT_TRUE(storedKeys().contains(QStringLiteral("statusEvery")));
    // A plain label reading Once a day must also be shown somewhere on the Watching tab.
    EXPECT_NE(labelSaying(watching, QStringLiteral("Once a day")), nullptr);
}

TEST_F(SettingsWindow, QuietHoursOffHidesTheHoursAndKeepsThem) {
    // The hours are written before the view opens while the quietHours key stays absent, which the
    // box must show as checked.
    model.defaults().setQuietFrom(23);
    model.defaults().setQuietTo(6);
    open();
    QWidget& notifications = tab(QStringLiteral("Notifications"));
    auto* quiet = named<QCheckBox>(notifications, QStringLiteral("Quiet hours"));
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(quiet->isChecked()) << "absent counts as on";
    ASSERT_NE(named<QComboBox>(notifications, QStringLiteral("From")), nullptr);
    EXPECT_EQ(named<QComboBox>(notifications, QStringLiteral("From"))->currentText(), QStringLiteral("23:00"));
    EXPECT_EQ(named<QComboBox>(notifications, QStringLiteral("Until"))->currentText(), QStringLiteral("06:00"));

    // Turning quiet hours off takes the hour pickers out of sight but must leave the stored hours
    // alone, so turning it back on shows 23:00 again rather than a default.
    QTest::mouseClick(quiet, Qt::LeftButton);
    EXPECT_EQ(model.defaults().quietHours(), false);
    EXPECT_EQ(named<QComboBox>(notifications, QStringLiteral("From")), nullptr);
    EXPECT_EQ(named<QComboBox>(notifications, QStringLiteral("Until")), nullptr);
    EXPECT_EQ(model.defaults().quietFrom(), 23);
    EXPECT_EQ(model.defaults().quietTo(), 6);

    QTest::mouseClick(quiet, Qt::LeftButton);
    auto* from = named<QComboBox>(notifications, QStringLiteral("From"));
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->currentText(), QStringLiteral("23:00"));
    // 24 items, one per hour from 00:00, so an item's index equals the stored hour.
    EXPECT_EQ(from->count(), 24);
    EXPECT_EQ(from->itemText(0), QStringLiteral("00:00"));

    from->setFocus();
    // Home then six Downs walk From from 00:00 to 06:00; the value must be stored even though it
    // makes From equal to Until.
    QTest::keyClick(from, Qt::Key_Home);
    for (int hour = 0; hour < 6; ++hour) QTest::keyClick(from, Qt::Key_Down);
    EXPECT_EQ(model.defaults().quietFrom(), 6) << "From may equal Until";
    EXPECT_EQ(model.defaults().quietTo(), 6);
}

TEST_F(SettingsWindow, TheAccentRadioStoresItsChoice) {
    open();
    QWidget& appearance = tab(QStringLiteral("Appearance"));
    auto* indigo = named<QRadioButton>(appearance, QStringLiteral("Quillmere indigo"));
    auto* desktop = named<QRadioButton>(appearance, QStringLiteral("Follow the computer"));
    ASSERT_NE(indigo, nullptr);
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(indigo->isChecked());
    // The spy is made after open, so only the click counts; exactly one changed signal must
    // arrive, and it must carry the followMacAccent key.
    QSignalSpy changed(&model.defaults(), &Defaults::changed);
    QTest::mouseClick(desktop, Qt::LeftButton);
    EXPECT_TRUE(model.defaults().followMacAccent());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), DefaultsKey::followMacAccent);
    QTest::mouseClick(indigo, Qt::LeftButton);
    EXPECT_FALSE(model.defaults().followMacAccent());
}

TEST(StatusChoices, NoChoiceSaysPagesAreReadMoreOftenThanTheyAre) {
    // The engine reads a status page at its own pace from the service list or at the chosen floor, whichever is
    // slower. A choice that names a period ("Every 15 minutes") must be the pace of every page.
    long long fastest = std::numeric_limits<long long>::max();
    long long slowest = 0;
    // Finds the fastest and slowest status poll interval, in seconds, over every bundled vendor.
    for (const Vendor& vendor : Catalogue::bundled().vendors) {
        fastest = std::min<long long>(fastest, vendor.status.poll);
        slowest = std::max<long long>(slowest, vendor.status.poll);
    }
    // Every vendor must poll less often than once a minute, or a one-minute choice would not be
    // the real pace of every page.
    ASSERT_GT(fastest, 60);
    // Matches labels such as Every minute or Every 15 minutes; the number group is optional, and a
    // missing number means one minute.
    const QRegularExpression every(QStringLiteral("^Every (?:(\\d+) )?minutes?$"));
    for (const SettingChoice& choice : statusChoices()) {
        SCOPED_TRACE(choice.label.toStdString());
        const QRegularExpressionMatch named = every.match(choice.label);
        // Labels that don't name a period are not checked.
        if (!named.hasMatch()) continue;
        // Minutes in the label, in seconds: Every 15 minutes gives 900.
        const long long said = (named.captured(1).isEmpty() ? 1 : named.captured(1).toLongLong()) * 60;
        // A page's real pace is the slower of its own poll and the chosen floor, so the label must
        // equal that pace for both the fastest and the slowest vendor. Example: polls of 120 to
        // 600 with a floor of 900 give 900 for both.
        EXPECT_EQ(said, std::max<long long>(fastest, choice.value)) << "the fastest page";
        EXPECT_EQ(said, std::max<long long>(slowest, choice.value)) << "the slowest page";
    }
}

TEST(NotificationsFooter, SaysThatAPassedDateIsNotifiedAsTheEngineDoes) {
    // A model retired 300 days ago is as urgent as a date within the week, and act-now items are notified once.
    const Date now = *civilDate(2026, 12, 16, 12);
    // A deadline 300 days in the past; the assertion shows the engine ranks it act-now, which is
    // what the footer is checked to promise.
    Deadline retired;
    retired.kind = DeadlineKind::modelRetirement;
    retired.subject = "claude-3-opus-20240229";
    retired.date = now - std::chrono::hours(300 * 24);
    ASSERT_EQ(Attention::level(retired, now, Calendar::utc()), Level::actNow);
    EXPECT_TRUE(SettingsText::notificationsFooter.contains(QStringLiteral("within 7 days or already past")));
}

// The promise holds of incidents as the engine decides them: one affecting an app's customers now is notified; one
// that affects the app now but only through code hosting is not, and its title says it isn't counted.
TEST(NotificationsFooter, PromisesOnlyWhatTheEngineNotifiesOfAnIncident) {
    const Date now = *civilDate(2026, 12, 16, 12);
    // Builds an incident for the app Shop that started an hour ago and is judged affecting; calls
    // differ only in id, vendor and whether it faces customers.
    const auto running = [&now](std::string id, std::string vendor, bool customerFacing) {
        IncidentAssessment made;
        made.app = "Shop";
        made.incident.id = std::move(id);
        made.incident.vendor = std::move(vendor);
        made.incident.title = "Degraded";
        made.incident.started = now - std::chrono::hours(1);
        made.incident.updated = made.incident.started;
        made.verdict = IncidentVerdict::affecting("Quillmere's own check failed 3 times");
        made.customerFacing = customerFacing;
        return made;
    };
    // Only the customer-facing Supabase incident must become a notification; the GitHub one stays
    // an attention item whose title says it isn't counted.
    const auto items = Attention::items({running("sb", "supabase", true), running("gh", "github", false)}, {}, {},
                                        Catalogue::bundled(), now, Calendar::utc());
    std::vector<std::string> notified;
    for (const NotificationContent& one : notificationsFor(items)) notified.push_back(one.title);
    EXPECT_EQ(notified, std::vector<std::string>{"Shop: Supabase is affecting it."});
    // Attention item ids take the form incident:<app>:<incident id>.
    const auto codeOnly = std::find_if(items.begin(), items.end(),
                                       [](const AttentionItem& item) { return item.id == "incident:Shop:gh"; });
    ASSERT_NE(codeOnly, items.end());
    EXPECT_EQ(codeOnly->title, "Shop: GitHub is affecting it (not counted: only code hosting)");
    EXPECT_TRUE(SettingsText::notificationsFooter.contains(QStringLiteral("affecting an app's customers now")));
}

TEST_F(SettingsWindow, OpenAtLoginShowsWhatTheDesktopSaysAfterTheAttempt) {
    bool desktopOn = false;
    bool takes = false;
    // The fake desktop changes its state only while takes is true, and the box must show what
    // enabled reports after the attempt rather than what was clicked.
    model.login = testing::FakeSettingsModel::LoginSwitch{[&](bool on) {
                                                              if (takes) desktopOn = on;
                                                              return takes;
                                                          },
                                                          [&] { return desktopOn; },
                                                          {}};
    open();
    QWidget& watching = tab(QStringLiteral("Watching"));
    auto* login = named<QCheckBox>(watching, QStringLiteral("Open at login"));
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->isChecked());

    // The first click is refused: the attempt is recorded, but the box falls back to unchecked.
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_EQ(model.loginAsked, std::vector<bool>{true});
    EXPECT_FALSE(login->isChecked()) << "the desktop did not take it";

    takes = true;
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_TRUE(login->isChecked());
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_FALSE(login->isChecked());
    // Every click asks exactly once, the refused one included; the later two ask for on and then
    // off.
    EXPECT_EQ(model.loginAsked, (std::vector<bool>{true, true, false}));
}

TEST_F(SettingsWindow, KeepWatchingFollowsTheSettingWrittenElsewhere) {
    open();
    QWidget& watching = tab(QStringLiteral("Watching"));
    auto* menuBar = named<QCheckBox>(watching, QStringLiteral("Keep watching from the tray"));
    ASSERT_NE(menuBar, nullptr);
    EXPECT_FALSE(menuBar->isChecked());
    // The background question answered while the window is open.
    model.defaults().setMenuBar(true);
    // There is no refresh in between, so the box must follow the Defaults change on its own.
    EXPECT_TRUE(menuBar->isChecked());
    model.defaults().setMenuBar(false);
    EXPECT_FALSE(menuBar->isChecked());
}

TEST_F(SettingsWindow, StopWatchingRowsKeepTheirButtonsAndFocusAcrossRefreshes) {
    model.appList = {stripeApp("A", "Shop"), stripeApp("B", "Till")};
    open();
    QWidget& general = tab(QStringLiteral("General"));
    // The window must be active for focus to land on a button; otherwise the focus checks below
    // would fail.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QPointer<QAbstractButton> till;
    // Finds Till's Stop Watching button through the label in the same row; the QPointer turns null
    // if a refresh deletes that button.
    for (QAbstractButton* button : general.findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("Stop Watching") && button->parentWidget()->findChild<QLabel*>() &&
            button->parentWidget()->findChild<QLabel*>()->text() == QStringLiteral("Till")) {
            till = button;
        }
    }
    ASSERT_NE(till, nullptr);
    till->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(till->hasFocus());

    // A pass ends: the same apps, so the same rows; then a renamed app and a new one.
    view->refresh();
    settle();
    EXPECT_EQ(buttonTitled(general, QStringLiteral("Stop Watching"))->parentWidget()->findChild<QLabel*>()->text(),
              QStringLiteral("Shop"));
    ASSERT_TRUE(till) << "the row was made again";
    EXPECT_TRUE(till->hasFocus()) << "the focused row is the same row";
    // After Till is renamed and Blog is added, the existing row must change its label in place and
    // keep focus, with only a third row added.
    model.appList[1].name = "Till 2";
    model.appList.push_back(stripeApp("C", "Blog"));
    view->refresh();
    settle();
    ASSERT_TRUE(till);
    EXPECT_TRUE(till->hasFocus());
    EXPECT_EQ(till->parentWidget()->findChild<QLabel*>()->text(), QStringLiteral("Till 2"));
    EXPECT_EQ(testing::countTitled(general, QStringLiteral("Stop Watching")), 3);
    EXPECT_NE(labelSaying(general, QStringLiteral("Blog")), nullptr);
}

TEST_F(SettingsWindow, GeneralCountsTheAppsAndStopsWatchingOne) {
    open();
    QWidget& general = tab(QStringLiteral("General"));
    EXPECT_NE(labelSaying(general, QStringLiteral("Built in")), nullptr);
    EXPECT_EQ(buttonTitled(general, QStringLiteral("Stop Watching")), nullptr);
    // With no apps, the app count shows 0.
    auto* count = testing::shownWith<QLabel>(general, [](QLabel& label) { return label.text() == QStringLiteral("0"); });
    EXPECT_NE(count, nullptr);

    model.appList = {stripeApp("A", "Shop"), stripeApp("B", "Till")};
    model.services = 1234;
    // A stored Stripe key for A, loaded into the connections, so removing A has a secret to
    // delete.
    model.secrets->save("stripe:A", "rk_live_1");
    model.connectionsObject().load(model.appList);
    view->refresh();
    settle();
    EXPECT_NE(labelSaying(general, QStringLiteral("2")), nullptr);
    EXPECT_NE(labelSaying(general, QStringLiteral("1234")), nullptr) << "plain digits";
    EXPECT_EQ(testing::countTitled(general, QStringLiteral("Stop Watching")), 2);

    // Clicks the first row's button (Shop, id A); a confirmation box opens under the tab, and only
    // its own Stop Watching button removes the app.
    QTest::mouseClick(buttonTitled(general, QStringLiteral("Stop Watching")), Qt::LeftButton);
    auto* asked = general.findChild<QMessageBox*>();
    ASSERT_NE(asked, nullptr);
    QTest::mouseClick(testing::buttonTitled(*asked, QStringLiteral("Stop Watching")), Qt::LeftButton);
    EXPECT_EQ(model.removed, std::vector<std::string>{"A"});
    // The keyring lets go of the key off the window.
    EXPECT_TRUE(testing::spinUntil([&] { return !model.secrets->has("stripe:A"); }));
    // The app list is read again only on refresh, so the removed row disappears only after it.
    view->refresh();
    settle();
    EXPECT_EQ(testing::countTitled(general, QStringLiteral("Stop Watching")), 1);
    EXPECT_EQ(labelSaying(general, QStringLiteral("Shop")), nullptr);
    EXPECT_NE(labelSaying(general, QStringLiteral("Till")), nullptr);
}

TEST_F(SettingsWindow, StopWatchingAsksFirstNamingWhatGoesAndEscapeOrCancelKeepsEverything) {
    model.appList = {stripeApp("A", "Shop"), stripeApp("B", "Till")};
    // Two secrets for A, so the question must name both keys; waiting for load's callback makes
    // sure the connections have read them before the view opens.
    model.secrets->save("stripe:A", "rk_live_1");
    model.secrets->save("statuspage:A", "page1\nkey1");
    bool loaded = false;
    model.connectionsObject().load(model.appList, [&] { loaded = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return loaded; }));
    open();
    QWidget& general = tab(QStringLiteral("General"));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

    // The box of one click, once shown.
    const auto ask = [&]() -> QPointer<QMessageBox> {
        QTest::mouseClick(buttonTitled(general, QStringLiteral("Stop Watching")), Qt::LeftButton);
        QPointer<QMessageBox> box = general.findChild<QMessageBox*>();
        if (box) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        }
        return box;
    };
    // Nothing removed, and both secrets still read back unchanged.
    const auto untouched = [&] {
        EXPECT_TRUE(model.removed.empty());
        EXPECT_EQ(model.secrets->load("stripe:A"), "rk_live_1");
        EXPECT_EQ(model.secrets->load("statuspage:A"), "page1\nkey1");
    };

    QPointer<QMessageBox> box = ask();
    ASSERT_NE(box, nullptr);
    untouched();
    EXPECT_EQ(box->text(), QStringLiteral("Stop watching Shop?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Quillmere will remove Shop, its history, its stored Stripe key "
                                                     "and its stored status page key. This can't be undone."));
    // Cancel is the default button, so Return closes the box without removing anything, as the
    // next step shows.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel)) << "the destructive button is not the default";
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    // The QPointer goes null because the closed box was deleted, which settle's deferred-delete
    // pass makes visible.
    EXPECT_TRUE(box.isNull());
    untouched();

    box = ask();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(box.isNull());
    untouched();

    box = ask();
    ASSERT_NE(box, nullptr);
    // Cancel by mouse; only the untouched state is checked here, not whether the box is gone.
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    settle();
    untouched();

    box = ask();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(testing::buttonTitled(*box, QStringLiteral("Stop Watching")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(model.removed, std::vector<std::string>{"A"});
    // The keyring lets go of the keys off the window.
    EXPECT_TRUE(testing::spinUntil(
        [&] { return !model.secrets->has("stripe:A") && !model.secrets->has("statuspage:A"); }));
}

TEST_F(SettingsWindow, IsAsTallAsTheSelectedTab) {
    // Three apps make the Connections page taller than General; the window follows the selected
    // tab's height both ways, and the tab width stays at 560.
    model.appList = {stripeApp("A", "Shop"), stripeApp("B", "Till"), stripeApp("C", "Blog")};
    open();
    tab(QStringLiteral("General"));
    const int general = view->height();
    tab(QStringLiteral("Connections"));
    const int connections = view->height();
    tab(QStringLiteral("General"));
    EXPECT_LT(general, connections);
    EXPECT_EQ(view->height(), general) << "it shrinks again";
    EXPECT_EQ(view->tabs()->width(), 560);
}

// Every shown widget of `page` lies inside the tab's pane, none cut off at its bottom.
void expectAllInSight(QWidget& page, QTabWidget& tabs) {
    const QRect pane = tabs.currentWidget()->rect();
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        // Hidden or zero-height widgets can't be cut off, so they are skipped; every other widget
        // is mapped into the current page's rect and its bottom compared with the pane's.
        if (!widget->isVisible() || widget->height() == 0) continue;
        const QRect at(widget->mapTo(tabs.currentWidget(), QPoint()), widget->size());
        EXPECT_LE(at.bottom(), pane.bottom()) << widget->metaObject()->className() << " "
                                              << widget->objectName().toStdString();
    }
}

TEST_F(SettingsWindow, ConnectionsKeepTheirHeightAfterATokenIsSaved) {
    model.appList = {stripeApp("A", "Shop")};
    open();
    QWidget& page = tab(QStringLiteral("Connections"));
    // Height before the save; a page that shrinks to less than half of it afterwards counts as
    // collapsed.
    const int before = page.height();
    auto* token = named<QLineEdit>(page, QStringLiteral("GitHub token"));
    ASSERT_NE(token, nullptr);
    token->setFocus();
    QTest::keyClicks(token, QStringLiteral("github_pat_abc"));
    QTest::mouseClick(buttonTitled(page, QStringLiteral("Save")), Qt::LeftButton);
    // Waits until every connection change the view asked for has called back, using the counters
    // FakeSettingsModel wraps around each callback.
    ASSERT_TRUE(testing::spinUntil([&] { return model.changesAnswered() == model.changesAsked(); }));
    // The model tells of the new connection once the keyring took it, and the window reads it again before
    // anything else happens.
    view->refresh();
    settle();
    EXPECT_NE(buttonTitled(page, QStringLiteral("Remove")), nullptr);
    EXPECT_GT(page.height(), before / 2) << "the page collapsed";
    // As tall as its content, up to the height from which it scrolls.
    auto* scroll = qobject_cast<QScrollArea*>(&page);
    ASSERT_NE(scroll, nullptr);
    // Content height at the viewport's width; the page must be at least that tall, or tallestPage
    // if that is smaller, with 4 pixels of slack for the frame.
    const int content = scroll->widget()->heightForWidth(scroll->viewport()->width());
    EXPECT_GE(page.height(), std::min(content, SettingsView::tallestPage) - 4);
}

TEST_F(SettingsWindow, WatchingGrowsToShowWhyOpenAtLoginDidNotTake) {
    // A desktop that always refuses and explains why; the label named loginProblem must appear,
    // and the tab must grow so nothing ends up below the pane.
    model.login = testing::FakeSettingsModel::LoginSwitch{[](bool) { return false; }, [] { return false; },
                                                          [](bool) { return std::string("The autostart folder "
                                                                                        "can't be written."); }};
    open();
    QWidget& watching = tab(QStringLiteral("Watching"));
    const int before = watching.height();
    QTest::mouseClick(named<QCheckBox>(watching, QStringLiteral("Open at login")), Qt::LeftButton);
    settle();
    auto* reason = watching.findChild<QLabel*>(QStringLiteral("loginProblem"));
    ASSERT_NE(reason, nullptr);
    ASSERT_TRUE(reason->isVisible());
    EXPECT_GT(watching.height(), before);
    expectAllInSight(watching, *view->tabs());
}

TEST_F(SettingsWindow, ManyAppsConnectionsScrollInsteadOfGrowingPastTheScreen) {
    // Twelve Stripe apps give more key fields than fit in tallestPage, so the page must stop
    // growing and scroll.
    for (int index = 0; index < 12; ++index) {
        const std::string id = std::to_string(index);
        model.appList.push_back(stripeApp(id, "App " + id));
    }
    open();
    QWidget& page = tab(QStringLiteral("Connections"));
    EXPECT_LE(page.height(), SettingsView::tallestPage + 4) << "give or take the pane's frame";
    EXPECT_LT(view->height(), SettingsView::tallestPage + 200) << "the window stays within a small screen";
    auto* scroll = qobject_cast<QScrollArea*>(&page);
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the last apps are reached by scrolling";

    // Scrolling down by keyboard focus brings the last app's key field into view.
    QList<QLineEdit*> fields = scroll->widget()->findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.isEmpty());
    QLineEdit* last = fields.back();
    scroll->ensureWidgetVisible(last);
    settle();
    const QPoint inViewport = last->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(inViewport.y(), 0);
    EXPECT_LE(inViewport.y() + last->height(), scroll->viewport()->height());
}

}  // namespace
}  // namespace quillmere
