/*
 * Drives the dialog that asks whether Quillmere keeps watching after its window is closed. Each
 * answer is checked for what it records in the defaults and what it does to a real login item in a
 * temporary autostart folder. The fixture hands the dialog a callback that switches that login
 * item. The last two constructor flags, going by the tests, say whether a system tray exists and
 * whether opening at login is possible. Buttons and labels are found by object name. Answers are
 * given either by clicking those buttons or by calling the dialog's slot directly.
 */
#include <vector>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/shell/background/background_question.hpp"
#include "app/shell/background/login_item.hpp"
#include "app/platform/defaults.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

using testing::ScratchSettings;

// Members are built in declaration order. The scratch settings come before the defaults that use
// their path, and the autostart folder comes before the login item. The login item in turn comes
// before the dialog whose callback calls it.
class AnsweringTheBackgroundQuestion : public ::testing::Test {
protected:
    ScratchSettings scratch;
    Defaults defaults{scratch.path()};
    QTemporaryDir autostart;
    // The entry is written under the temporary folder, so the tests leave no login item elsewhere.
    LoginItem login{autostart.path(), QStringLiteral("/usr/bin/quillmere")};
    // Both flags are true here, so the tray and opening at login are both offered. Later tests
    // build their own dialog with one of them false.
    BackgroundQuestion question{defaults, [this](bool on) { return login.set(on); }, true, true};

    // Shows the dialog before clicking so the test can then see it hide. A failed ASSERT_NE ends
    // only this helper, so a missing button shows up as a failure in the calling test.
    void click(const char* button) {
        question.show();
        auto* found = question.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr);
        found->click();
    }
};

// The keep-watching answer records that the question was asked, turns the tray on, writes an
// enabled login entry, and closes the dialog as accepted.
TEST_F(AnsweringTheBackgroundQuestion, KeepingWatchTurnsOnTheTrayAndTheLoginItem) {
    click("menuBarAndOpenAtLogin");
    EXPECT_TRUE(defaults.askedBackground());
    EXPECT_TRUE(defaults.menuBar());
    EXPECT_TRUE(QFile::exists(login.entryPath()));
    EXPECT_TRUE(login.enabled());
    EXPECT_EQ(question.result(), QDialog::Accepted);
    EXPECT_FALSE(question.isVisible());
}

// Both settings are switched on first, so the test shows this answer actively turning them off and
// removing the entry.
TEST_F(AnsweringTheBackgroundQuestion, WatchingOnlyWhileOpenTurnsBothOff) {
    defaults.setMenuBar(true);
    ASSERT_TRUE(login.set(true));
    click("watchOnlyWhileOpen");
    EXPECT_TRUE(defaults.askedBackground());
    EXPECT_FALSE(defaults.menuBar());
    EXPECT_FALSE(QFile::exists(login.entryPath()));
    EXPECT_FALSE(question.isVisible());
}

// The callback always fails. The answer must still be recorded and the dialog closed, so a login
// item that can't be written is not a reason to ask again.
TEST_F(AnsweringTheBackgroundQuestion, ALoginItemThatCannotBeWrittenDoesNotStopTheAnswer) {
    BackgroundQuestion failing{defaults, [](bool) { return false; }, true, true};
    failing.show();
    failing.menuBarAndOpenAtLogin();
    EXPECT_TRUE(defaults.askedBackground());
    EXPECT_TRUE(defaults.menuBar());
    EXPECT_FALSE(failing.isVisible());
}

// With tray and login both available there are exactly two labels, the question and its
// explanation, and keeping watch is the default button.
TEST_F(AnsweringTheBackgroundQuestion, AsksInItsOwnWordsWithKeepingWatchAsTheDefault) {
    std::vector<QString> texts;
    for (const QLabel* label : question.findChildren<QLabel*>()) texts.push_back(label->text());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QStringLiteral("Keep watching when the window is closed?"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Quillmere can stay in the system tray and open when you log in")));
    const auto* keep = question.findChild<QPushButton*>(QStringLiteral("menuBarAndOpenAtLogin"));
    EXPECT_TRUE(keep->isDefault());
    EXPECT_EQ(keep->text(), QStringLiteral("System tray and open at login"));
    EXPECT_EQ(question.findChild<QPushButton*>(QStringLiteral("watchOnlyWhileOpen"))->text(),
              QStringLiteral("Watch only while open"));
}

// The fixture's dialog has a tray and so shows no note. The second dialog, without a tray, must
// explain that closing quits the program. Choosing to keep watching still writes the login item.
TEST_F(AnsweringTheBackgroundQuestion, WithoutATraySaysWhatKeepingWatchStillDoes) {
    EXPECT_EQ(question.findChild<QLabel*>(QStringLiteral("noTrayNote")), nullptr);
    BackgroundQuestion noTray{defaults, [this](bool on) { return login.set(on); }, false, true};
    const auto* note = noTray.findChild<QLabel*>(QStringLiteral("noTrayNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("closing its window quits it")));
    noTray.menuBarAndOpenAtLogin();
    EXPECT_TRUE(login.enabled()) << "the login item still works without a tray";
}

// Login is not possible here. The callback records each call so the test can prove it was never
// asked. A real mouse click goes through the button rather than the slot.
TEST_F(AnsweringTheBackgroundQuestion, FromTheBuildFolderSaysItCannotOpenAtLoginAndWritesNoEntry) {
    EXPECT_EQ(question.findChild<QLabel*>(QStringLiteral("notInstalledNote")), nullptr);
    std::vector<bool> asked;
    BackgroundQuestion fromBuild{defaults,
                                 [&](bool on) {
                                     asked.push_back(on);
                                     return login.set(on);
                                 },
                                 true, false};
    const auto* note = fromBuild.findChild<QLabel*>(QStringLiteral("notInstalledNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("can't open at login from there")));
    fromBuild.show();
    QTest::mouseClick(fromBuild.findChild<QPushButton*>(QStringLiteral("menuBarAndOpenAtLogin")), Qt::LeftButton);
    EXPECT_TRUE(defaults.menuBar()) << "the tray is still kept";
    EXPECT_TRUE(asked.empty()) << "no login item is asked for";
    EXPECT_FALSE(QFile::exists(login.entryPath()));
}

// Covers all four combinations of tray and login. When neither exists, the keep-watching button is
// absent and watching only while open becomes the default.
TEST_F(AnsweringTheBackgroundQuestion, OffersOnlyWhatThisDesktopAndCopyCanDo) {
    struct Case {
        bool tray;
        bool login;
        QString keep;  // empty: no way to keep watching is offered
    };
    const std::vector<Case> cases{
        {true, true, QStringLiteral("System tray and open at login")},
        {true, false, QStringLiteral("Keep watching from the system tray")},
        {false, true, QStringLiteral("Open at login")},
        {false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tray) + " " + std::to_string(c.login));
        BackgroundQuestion asked{defaults, [](bool) { return true; }, c.tray, c.login};
        QStringList words;
        for (const QLabel* label : asked.findChildren<QLabel*>()) words.append(label->text());
        // The labels are joined so a phrase is found whichever label holds it.
        const QString said = words.join(QLatin1Char(' '));
        const auto* keep = asked.findChild<QPushButton*>(QStringLiteral("menuBarAndOpenAtLogin"));
        EXPECT_EQ(keep ? keep->text() : QString(), c.keep);
        const auto* only = asked.findChild<QPushButton*>(QStringLiteral("watchOnlyWhileOpen"));
        ASSERT_NE(only, nullptr);
        EXPECT_EQ(only->isDefault(), keep == nullptr) << "the one answer offered is the default";
        if (!c.login) {
            EXPECT_FALSE(said.contains(QStringLiteral("will still open at login")));
            EXPECT_FALSE(said.contains(QStringLiteral("and open when you log in")));
            EXPECT_TRUE(said.contains(QStringLiteral("can't open at login")));
        }
        if (!c.tray) {
            EXPECT_FALSE(said.contains(QStringLiteral("can stay in the system tray")));
        }
    }
}

}  // namespace
}  // namespace quillmere
