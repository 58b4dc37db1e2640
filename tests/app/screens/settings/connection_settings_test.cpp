/*
 * Exercises the connection settings tab and the functions that plan its sections, using GoogleTest
 * with real Qt key, mouse and clipboard events. connectionSections and repoLine are checked
 * against tables of apps and stored state. The ConnectionTab fixture puts apps in a fake settings
 * model, builds a ConnectionSettings widget over it, and finds each section through part by
 * "connection:" plus its account. Each click waits until the model has answered as many changes as
 * it asked. The held-keyring fixture keeps keyring calls pending, so a test can inspect a busy
 * section before it lets the answer through.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/settings/connection_settings.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "screens/settings/fake_settings_model.hpp"
#include "screens/settings/settings_test_helpers.hpp"
#include "support/event_loop.hpp"
#include "support/held_keyring.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::buttonTitled;
using testing::fieldNamed;
using testing::labelSaying;
using testing::part;
using testing::settle;

// Builds a watched app whose stack holds one UsedService per given ref, in the given order. The
// refs are taken by value so each one can be moved into its UsedService.
WatchedApp appUsing(std::string id, std::string name, std::vector<ServiceRef> services) {
    WatchedApp app = testing::watchedApp(std::move(id), std::move(name));
    for (ServiceRef& service : services) {
        UsedService used;
        used.service = std::move(service);
        app.stack.services.push_back(std::move(used));
    }
    return app;
}

// Two refs to the same vendor, one to the vendor itself and one to one of its products, plus a
// third vendor that never yields a Stripe section.
const ServiceRef stripe = ServiceRef::vendor("stripe");
const ServiceRef checkout = ServiceRef::product("stripe", "checkout");
const ServiceRef vercel = ServiceRef::vendor("vercel");

// Sections come in a fixed order: GitHub first, then one Stripe section for each app that uses the
// vendor or any of its products, in app order, then one status page section for every app, then
// the note last.
TEST(ConnectionSections, FollowTheAppsAndWhatIsStored) {
    using Kind = ConnectionSection::Kind;
    // GitHub and the note carry no app id. The last two values fill the bool connected flag and
    // the optional problem that the later checks read, so a freshly built section is unconnected
    // and has no problem.
    const ConnectionSection github{Kind::github, {}, "GitHub", false, std::nullopt};
    const ConnectionSection note{Kind::note, {}, {}, false, std::nullopt};
    const auto page = [](std::string id, std::string name) {
        return ConnectionSection{Kind::statuspage, id, "Your status page · " + name, false, std::nullopt};
    };
    const auto pay = [](std::string id, std::string name) {
        return ConnectionSection{Kind::stripe, id, "Stripe · " + name, false, std::nullopt};
    };
    struct Case {
        const char* name;
        std::vector<WatchedApp> apps;
        std::vector<ConnectionSection> sections;
    };
    // In the third case Shop uses both checkout and stripe yet gets one Stripe section. In the
    // fourth case A and C are the Stripe apps, so their two Stripe sections precede all three
    // status pages and B gets only a status page.
    const std::vector<Case> cases = {
        {"no apps", {}, {github, note}},
        {"an app without Stripe", {appUsing("A", "Blog", {vercel})}, {github, page("A", "Blog"), note}},
        {"the vendor and a product give one section",
         {appUsing("A", "Shop", {checkout, vercel, stripe})},
         {github, pay("A", "Shop"), page("A", "Shop"), note}},
        {"three apps",
         {appUsing("A", "Shop", {stripe}), appUsing("B", "Blog", {vercel}), appUsing("C", "Till", {checkout})},
         {github, pay("A", "Shop"), pay("C", "Till"), page("A", "Shop"), page("B", "Blog"), page("C", "Till"), note}},
    };
    // An empty ConnectionsState is passed, so the expected sections are all unconnected and have
    // no problem.
    for (const Case& c : cases) EXPECT_EQ(connectionSections(c.apps, ConnectionsState{}), c.sections) << c.name;

    // Problems are keyed by the same account strings the tab uses, "github" and "stripe:A". With
    // Shop as app A the four sections are GitHub, Stripe, status page and note. The status page is
    // connected but has no problem, and the note is not checked.
    ConnectionsState stored;
    stored.hasGitHub = true;
    stored.stripeApps = {"A"};
    stored.statuspageApps = {"A"};
    stored.problems = {{"github", "GitHub refused the token."}, {"stripe:A", "Stripe refused Shop's key."}};
    const auto sections = connectionSections({appUsing("A", "Shop", {stripe})}, stored);
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_TRUE(sections[0].connected);
    EXPECT_EQ(sections[0].problem, "GitHub refused the token.");
    EXPECT_TRUE(sections[1].connected);
    EXPECT_EQ(sections[1].problem, "Stripe refused Shop's key.");
    EXPECT_TRUE(sections[2].connected);
    EXPECT_EQ(sections[2].problem, std::nullopt);
}

// The singular "repo" is used only for exactly one. Zero and larger counts both take "repos".
TEST(ConnectionSections, CountRepositoriesInWords) {
    EXPECT_EQ(repoLine(0), QStringLiteral("Read-only · in your keyring · 0 repos"));
    EXPECT_EQ(repoLine(1), QStringLiteral("Read-only · in your keyring · 1 repo"));
    EXPECT_EQ(repoLine(3), QStringLiteral("Read-only · in your keyring · 3 repos"));
}

// The plain tests pass no keyring; the held subclass passes one it controls. keyring is declared
// before model, so it is initialised first and is already set when it is handed to the model;
// swapping the two members would give the model an empty pointer.
class ConnectionTab : public ::testing::Test {
protected:
    explicit ConnectionTab(std::shared_ptr<testing::HeldKeyring> held = nullptr)
        : keyring(std::move(held)), model(keyring) {}

    // The apps are stored before the tab is built over the model. settle runs before the caller's
    // first lookup.
    void open(std::vector<WatchedApp> apps) {
        model.appList = std::move(apps);
        tab = std::make_unique<ConnectionSettings>(model);
        tab->show();
        settle();
    }
    // A missing section records a failure but returns the whole tab, so the caller's next lookup
    // runs on real widgets instead of a null reference.
    QWidget& section(const QString& account) {
        QWidget* found = part(*tab, QStringLiteral("connection:") + account);
        EXPECT_NE(found, nullptr) << account.toStdString();
        return found ? *found : *tab;
    }
    // Focus is set first and the text arrives as separate key clicks, so whatever reacts to edits
    // sees every keystroke. The ASSERT ends only this helper, not the calling test.
    void type(QLineEdit* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // Clicks as a user does and waits for the keyring's answer, if one was asked.
    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // A click that asks the keyring nothing leaves both counts equal, so the wait ends at
        // once.
        ASSERT_TRUE(testing::spinUntil([&] { return model.changesAnswered() == model.changesAsked(); }));
        settle();
    }

    std::shared_ptr<testing::HeldKeyring> keyring;
    testing::FakeSettingsModel model;
    std::unique_ptr<ConnectionSettings> tab;
};

// Save stays disabled until every field of its section holds text. The status page section needs
// both its page ID and its key.
TEST_F(ConnectionTab, SaveWaitsForEveryFieldOfItsSection) {
    open({appUsing("A", "Shop", {stripe})});
    struct Case {
        QString account;
        std::vector<QString> fields;
    };
    for (const Case& c : {Case{QStringLiteral("github"), {QStringLiteral("GitHub token")}},
                          Case{QStringLiteral("stripe:A"), {QStringLiteral("Restricted key")}},
                          Case{QStringLiteral("statuspage:A"), {QStringLiteral("Page ID"), QStringLiteral("API key")}}}) {
        QAbstractButton* save = buttonTitled(section(c.account), QStringLiteral("Save"));
        ASSERT_NE(save, nullptr) << c.account.toStdString();
        for (const QString& name : c.fields) {
            // Checked before each field is typed, so for the status page Save must still be
            // disabled after the page ID alone.
            EXPECT_FALSE(save->isEnabled()) << c.account.toStdString() << " before " << name.toStdString();
            type(fieldNamed(section(c.account), name), QStringLiteral("x1"));
        }
        EXPECT_TRUE(save->isEnabled()) << c.account.toStdString();
    }
    // The token is masked while typed, but the page ID is shown as plain text.
    EXPECT_EQ(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token"))->echoMode(),
              QLineEdit::Password);
    EXPECT_EQ(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID"))->echoMode(),
              QLineEdit::Normal);
}

// Each title label must share its parent widget with its field, which puts both on the field's own
// row.
TEST_F(ConnectionTab, EveryFieldShowsItsTitleBesideIt) {
    open({appUsing("A", "Shop", {stripe})});
    struct Case {
        QString account;
        QString title;
    };
    for (const Case& c : {Case{QStringLiteral("github"), QStringLiteral("GitHub token")},
                          Case{QStringLiteral("stripe:A"), QStringLiteral("Restricted key")},
                          Case{QStringLiteral("statuspage:A"), QStringLiteral("Page ID")},
                          Case{QStringLiteral("statuspage:A"), QStringLiteral("API key")}}) {
        SCOPED_TRACE(c.title.toStdString());
        QLabel* title = labelSaying(section(c.account), c.title);
        QLineEdit* field = fieldNamed(section(c.account), c.title);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(title->parentWidget(), field->parentWidget()) << "on the field's own row";
    }
}

// Saves all three sections, checks that each one then shows Remove and no fields, then removes all
// three. The token and key fields come back empty, while the status page fields come back holding
// what was typed.
TEST_F(ConnectionTab, SaveGivesRemoveAndRemoveGivesTheFieldAgain) {
    open({appUsing("A", "Shop", {stripe})});
    type(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral("github_pat_1"));
    click(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Save")));
    type(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key")), QStringLiteral("rk_live_1"));
    click(buttonTitled(section(QStringLiteral("stripe:A")), QStringLiteral("Save")));
    type(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID")), QStringLiteral("page1"));
    type(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("API key")), QStringLiteral("key1"));
    click(buttonTitled(section(QStringLiteral("statuspage:A")), QStringLiteral("Save")));

    EXPECT_EQ(model.secrets->load("github"), "github_pat_1");
    EXPECT_EQ(model.secrets->load("stripe:A"), "rk_live_1");
    // Only presence is checked here. The held-keyring test below shows the stored value is the
    // page ID and the key joined by a newline.
    EXPECT_TRUE(model.secrets->load("statuspage:A"));
    for (const char* account : {"github", "stripe:A", "statuspage:A"}) {
        QWidget& shown = section(QString::fromLatin1(account));
        EXPECT_NE(buttonTitled(shown, QStringLiteral("Remove")), nullptr) << account;
        EXPECT_EQ(shown.findChild<QLineEdit*>(), nullptr) << account << ": a stored secret is never shown";
    }
    // A connected GitHub section reports zero repositories while none has been found.
    EXPECT_NE(labelSaying(section(QStringLiteral("github")), QStringLiteral("Read-only · in your keyring · 0 repos")),
              nullptr);

    for (const char* account : {"github", "stripe:A", "statuspage:A"}) {
        click(buttonTitled(section(QString::fromLatin1(account)), QStringLiteral("Remove")));
    }
    // After the three removes the keyring holds nothing at all.
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_EQ(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token"))->text(), QString())
        << "emptied after its save";
    EXPECT_EQ(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key"))->text(), QString());
    EXPECT_EQ(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID"))->text(),
              QStringLiteral("page1"))
        << "a status page's entries stay typed";
    EXPECT_EQ(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("API key"))->text(),
              QStringLiteral("key1"));
}

// The repository count follows the model's connections on each refresh.
TEST_F(ConnectionTab, ShowsHowManyRepositoriesWereFound) {
    open({appUsing("A", "Shop", {})});
    // Storing a token through the connections object connects GitHub without clicking Save.
    model.connectionsObject().setGitHub("github_pat_1");
    tab->refresh();
    settle();
    EXPECT_NE(labelSaying(section(QStringLiteral("github")), repoLine(0)), nullptr);

    // A repository found on a later pass: the line follows.
    ConnectionsState found = model.connections();
    found.repos = {{"A", "me/shop"}};
    model.shownConnections = found;
    tab->refresh();
    settle();
    EXPECT_NE(labelSaying(section(QStringLiteral("github")), repoLine(1)), nullptr);
}

// The Stripe problem is built with an app name that contains markup. Its label must be plain text,
// so the markup is shown as typed instead of being rendered. The status page section gets no child
// named "problem".
TEST_F(ConnectionTab, ShowsTheProblemsOfGitHubAndStripeAsPlainText) {
    open({appUsing("A", "Shop", {stripe})});
    const QString tokenProblem = QString::fromStdString(ConnectionProblems::tokenRefused);
    // The markup is passed in as the app name, so it ends up inside the sentence that the label
    // shows.
    const QString keyProblem = QString::fromStdString(ConnectionProblems::stripeKeyRefused("<b>Shop</b>"));
    model.connectionsObject().noteProblem("github", tokenProblem.toStdString());
    model.connectionsObject().noteProblem("stripe:A", keyProblem.toStdString());
    tab->refresh();
    settle();
    QLabel* token = labelSaying(section(QStringLiteral("github")), tokenProblem);
    ASSERT_NE(token, nullptr);
    QLabel* key = labelSaying(section(QStringLiteral("stripe:A")), keyProblem);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->textFormat(), Qt::PlainText);
    EXPECT_EQ(section(QStringLiteral("statuspage:A")).findChild<QWidget*>(QStringLiteral("problem")), nullptr);
}

// A token of only spaces stores nothing, leaves the field empty and shows no Remove, so the
// section stays unconnected.
TEST_F(ConnectionTab, ASaveOfWhiteSpaceStoresNothing) {
    open({appUsing("A", "Shop", {stripe})});
    type(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral("   "));
    click(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Save")));
    EXPECT_TRUE(model.secrets->secrets().empty());
    QLineEdit* field = fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Remove")), nullptr);
}

// With the keyring unavailable, the refusal sentence appears only in the section whose save
// failed. That section keeps its field and shows no Remove.
TEST_F(ConnectionTab, ARefusingKeyringIsShownInPlace) {
    model.secrets->unavailable = true;
    open({appUsing("A", "Shop", {stripe})});
    type(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key")), QStringLiteral("rk_live_1"));
    click(buttonTitled(section(QStringLiteral("stripe:A")), QStringLiteral("Save")));
    QWidget& shown = section(QStringLiteral("stripe:A"));
    EXPECT_NE(labelSaying(shown, QStringLiteral("The keyring refused it. Nothing was saved.")), nullptr);
    EXPECT_EQ(buttonTitled(shown, QStringLiteral("Remove")), nullptr);
    ASSERT_NE(fieldNamed(shown, QStringLiteral("Restricted key")), nullptr);
    EXPECT_EQ(labelSaying(section(QStringLiteral("github")), QStringLiteral("The keyring refused it. Nothing was saved.")),
              nullptr);
}

// Text arrives through the system clipboard and Ctrl+V, so the field receives a paste with its
// line breaks intact, unlike typing one key at a time.
TEST_F(ConnectionTab, APastedSecretIsTrimmedAndOneWithABreakInsideIsRefusedInPlaceAndKeptTyped) {
    open({appUsing("A", "Shop", {stripe})});
    const auto paste = [](QLineEdit* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    // Line breaks and spaces around it are trimmed.
    paste(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral(" github_pat_1\r\n"));
    click(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Save")));
    EXPECT_EQ(model.secrets->load("github"), "github_pat_1");

    // A break inside: nothing is stored, each section says why and keeps what was typed.
    paste(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key")), QStringLiteral("rk_live_1\nrk_live_2"));
    click(buttonTitled(section(QStringLiteral("stripe:A")), QStringLiteral("Save")));
    paste(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID")), QStringLiteral("page1"));
    // The page ID is fine, but the key has a break inside it, so the whole status page section
    // stores nothing.
    paste(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("API key")), QStringLiteral("key\n1"));
    click(buttonTitled(section(QStringLiteral("statuspage:A")), QStringLiteral("Save")));
    // Only the GitHub token from the first paste reached the keyring.
    EXPECT_EQ(model.secrets->secrets(), (std::map<std::string, std::string>{{"github", "github_pat_1"}}));
    // Each refused section shows its own sentence rather than the keyring refusal, and keeps the
    // exact text, break included.
    const struct {
        QString account;
        std::string sentence;
        QString field;
        QString typed;
    } cases[] = {
        {QStringLiteral("stripe:A"), ConnectionProblems::keyUnusable, QStringLiteral("Restricted key"),
         QStringLiteral("rk_live_1\nrk_live_2")},
        {QStringLiteral("statuspage:A"), ConnectionProblems::statuspageUnusable, QStringLiteral("API key"),
         QStringLiteral("key\n1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        QWidget& shown = section(c.account);
        EXPECT_NE(labelSaying(shown, QString::fromStdString(c.sentence)), nullptr);
        EXPECT_EQ(labelSaying(shown, QStringLiteral("The keyring refused it. Nothing was saved.")), nullptr);
        ASSERT_NE(fieldNamed(shown, c.field), nullptr);
        EXPECT_EQ(fieldNamed(shown, c.field)->text(), c.typed);
    }
}

// A trailing invisible character is trimmed like a trailing space. One inside a key makes the key
// unusable: nothing is stored and the pasted text stays in the field.
TEST_F(ConnectionTab, APastedKeyWithAnInvisibleCharacterInsideIsRefusedInPlaceAndOneAtItsEndIsTrimmed) {
    open({appUsing("A", "Shop", {stripe})});
    const auto paste = [](QLineEdit* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    paste(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")),
          QStringLiteral("github_pat_1\u200B"));
    click(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Save")));
    EXPECT_EQ(model.secrets->load("github"), "github_pat_1");

    paste(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key")),
          QStringLiteral("rk_live_1\u2028rk_live_2"));
    click(buttonTitled(section(QStringLiteral("stripe:A")), QStringLiteral("Save")));
    EXPECT_EQ(model.secrets->load("stripe:A"), std::nullopt);
    QWidget& shown = section(QStringLiteral("stripe:A"));
    EXPECT_NE(labelSaying(shown, QString::fromStdString(ConnectionProblems::keyUnusable)), nullptr);
    ASSERT_NE(fieldNamed(shown, QStringLiteral("Restricted key")), nullptr);
    EXPECT_EQ(fieldNamed(shown, QStringLiteral("Restricted key"))->text(), QStringLiteral("rk_live_1\u2028rk_live_2"));
}

// A problem is noted between typing and refreshing, so the Stripe section really changes. The text
// in all three sections must survive the refresh.
TEST_F(ConnectionTab, TypedTextSurvivesARefreshOfTheModel) {
    open({appUsing("A", "Shop", {stripe})});
    type(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral("github_pat_9"));
    type(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key")), QStringLiteral("rk_9"));
    type(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID")), QStringLiteral("p9"));
    model.connectionsObject().noteProblem("stripe:A", "Stripe refused Shop's key.");
    tab->refresh();
    settle();
    // The problem label shows that the refresh was applied before the typed text is checked.
    ASSERT_NE(labelSaying(section(QStringLiteral("stripe:A")), QStringLiteral("Stripe refused Shop's key.")), nullptr);
    EXPECT_EQ(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token"))->text(),
              QStringLiteral("github_pat_9"));
    EXPECT_EQ(fieldNamed(section(QStringLiteral("stripe:A")), QStringLiteral("Restricted key"))->text(),
              QStringLiteral("rk_9"));
    EXPECT_EQ(fieldNamed(section(QStringLiteral("statuspage:A")), QStringLiteral("Page ID"))->text(),
              QStringLiteral("p9"));
}

// The keyring answers only when the test lets it, as it does while its unlock prompt is open.
class ConnectionTabOverAHeldKeyring : public ConnectionTab {
protected:
    // Passes a HeldKeyring, so the test decides when each keyring call gets its answer.
    ConnectionTabOverAHeldKeyring() : ConnectionTab(std::make_shared<testing::HeldKeyring>()) {}

    // The section's button and fields, none of which may be used while its change is under way.
    static std::vector<QWidget*> controls(QWidget& shown) {
        // Only Save and Remove count among the buttons. Every line edit in the section is
        // included.
        std::vector<QWidget*> found;
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Save") || button->text() == QStringLiteral("Remove"))
                found.push_back(button);
        }
        for (QLineEdit* field : shown.findChildren<QLineEdit*>()) found.push_back(field);
        return found;
    }
    // Clicks `title` in the section while the keyring is held: the click returns with the keyring still asked,
    // the window goes on handling events, and the section is busy; a second click asks nothing more.
    void clickWhileHeld(const QString& account, const QString& title) {
        // The hold is set before the click so the answer cannot arrive early. asked is read before
        // the click so the second click can be measured against it.
        keyring->hold();
        const int asked = keyring->asked();
        QAbstractButton* button = buttonTitled(section(account), title);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one pending call shows that the first click reached the keyring.
        ASSERT_TRUE(testing::spinUntil([&] { return keyring->waiting() == 1; })) << "the keyring was asked";
        bool handled = false;
        // The queued call runs only if the window's event loop keeps turning, which shows the
        // keyring call does not block the window.
        QMetaObject::invokeMethod(tab.get(), [&] { handled = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(testing::spinUntil([&] { return handled; })) << "the window went on";
        settle();
        QWidget& shown = section(account);
        for (QWidget* control : controls(shown)) {
            EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
        }
        QAbstractButton* again = buttonTitled(shown, title);
        ASSERT_NE(again, nullptr) << "the section keeps its button while busy";
        QTest::mouseClick(again, Qt::LeftButton);
        // The pause gives a second click time to reach the keyring if the busy section let it
        // through. asked + 1 means the first click asked once and the second asked nothing.
        testing::spinFor(std::chrono::milliseconds(20));
        EXPECT_EQ(keyring->asked(), asked + 1) << "one change at a time";
        // The model has asked one change that has not been answered yet.
        EXPECT_EQ(model.changesAnswered(), model.changesAsked() - 1) << "no answer before the keyring gave one";
    }
    // Lets every held call answer, then waits until the model has seen all the answers.
    void releaseAndWait() {
        keyring->release();
        ASSERT_TRUE(testing::spinUntil([&] { return model.changesAnswered() == model.changesAsked(); }));
        settle();
    }
};

// For each section, Save and then Remove are clicked while the keyring is held. Neither the
// keyring nor the section changes until the release. The status page is stored as "x1\nx1", its
// page ID and key joined by a newline.
TEST_F(ConnectionTabOverAHeldKeyring, SaveAndRemoveWaitForTheKeyringOffTheWindowAndShowTheirOutcomeAfter) {
    open({appUsing("A", "Shop", {stripe})});
    struct Case {
        QString account;
        std::vector<QString> fields;
        std::string stored;
    };
    const Case cases[] = {
        {QStringLiteral("github"), {QStringLiteral("GitHub token")}, "x1"},
        {QStringLiteral("stripe:A"), {QStringLiteral("Restricted key")}, "x1"},
        {QStringLiteral("statuspage:A"), {QStringLiteral("Page ID"), QStringLiteral("API key")}, "x1\nx1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        const std::string account = c.account.toStdString();
        for (const QString& name : c.fields) type(fieldNamed(section(c.account), name), QStringLiteral("x1"));

        clickWhileHeld(c.account, QStringLiteral("Save"));
        EXPECT_FALSE(keyring->secrets().contains(account));
        EXPECT_EQ(buttonTitled(section(c.account), QStringLiteral("Remove")), nullptr) << "not stored yet";
        releaseAndWait();
        EXPECT_EQ(keyring->secrets()[account], c.stored);
        EXPECT_NE(buttonTitled(section(c.account), QStringLiteral("Remove")), nullptr);
        EXPECT_EQ(section(c.account).findChild<QLineEdit*>(), nullptr);

        clickWhileHeld(c.account, QStringLiteral("Remove"));
        EXPECT_TRUE(keyring->secrets().contains(account)) << "not removed yet";
        releaseAndWait();
        EXPECT_FALSE(keyring->secrets().contains(account));
        EXPECT_EQ(buttonTitled(section(c.account), QStringLiteral("Remove")), nullptr);
        // After the remove the fields return enabled, so the busy state ended with the answer.
        for (QLineEdit* field : section(c.account).findChildren<QLineEdit*>()) EXPECT_TRUE(field->isEnabled());
    }
    // No keyring call ran on the main thread during any of the changes.
    EXPECT_FALSE(keyring->askedOnMainThread);
}

// With a refusing keyring, the refusal sentence appears only after the held answer is released.
// The typed token, the field and Save then stay usable, so the save can be retried.
TEST_F(ConnectionTabOverAHeldKeyring, ARefusedSaveShowsWhyOnceTheKeyringAnsweredAndKeepsTheTextTyped) {
    open({appUsing("A", "Shop", {stripe})});
    keyring->refusing = true;
    const QString refused = QStringLiteral("The keyring refused it. Nothing was saved.");
    type(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral("github_pat_1"));
    clickWhileHeld(QStringLiteral("github"), QStringLiteral("Save"));
    EXPECT_EQ(labelSaying(section(QStringLiteral("github")), refused), nullptr) << "nothing is known yet";
    releaseAndWait();
    QWidget& shown = section(QStringLiteral("github"));
    EXPECT_NE(labelSaying(shown, refused), nullptr);
    QLineEdit* field = fieldNamed(shown, QStringLiteral("GitHub token"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("github_pat_1"));
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(buttonTitled(shown, QStringLiteral("Save"))->isEnabled()) << "it can be tried again";
    EXPECT_TRUE(keyring->secrets().empty());
}

// The tab is destroyed while its save is still held. The released answer is still stored, and the
// model's connections learn of it. The counts that releaseAndWait watches belong to the model, so
// waiting works without the tab.
TEST_F(ConnectionTabOverAHeldKeyring, AnAnswerAfterTheTabWentAwayIsDropped) {
    open({appUsing("A", "Shop", {stripe})});
    type(fieldNamed(section(QStringLiteral("github")), QStringLiteral("GitHub token")), QStringLiteral("github_pat_1"));
    keyring->hold();
    QTest::mouseClick(buttonTitled(section(QStringLiteral("github")), QStringLiteral("Save")), Qt::LeftButton);
    ASSERT_TRUE(testing::spinUntil([&] { return keyring->waiting() == 1; }));
    tab.reset();
    releaseAndWait();
    EXPECT_EQ(keyring->secrets()["github"], "github_pat_1");
    EXPECT_TRUE(model.connections().hasGitHub) << "the connections still learn of it";
}

}  // namespace
}  // namespace quillmere
