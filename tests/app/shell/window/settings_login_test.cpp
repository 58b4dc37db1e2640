#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/platform/application_id.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "app/screens/settings/watching_settings.hpp"
#include "app/shell/background/login_item.hpp"
#include "screens/settings/fake_settings_model.hpp"
#include "screens/settings/settings_test_helpers.hpp"

namespace quillmere {
namespace {

// Points the desktop's configuration folder at `folder` for one test.
class ConfigHome {
public:
    explicit ConfigHome(const QString& folder) : before_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", before_); }

private:
    QByteArray before_;
};

QCheckBox* openAtLogin(SettingsView& view) {
    view.tabs()->setCurrentIndex(1);
    return testing::shownWith<QCheckBox>(*view.tabs()->currentWidget(), [](QCheckBox& box) {
        return box.text() == QStringLiteral("Open at login");
    });
}

// The login item of an installed program in the user's autostart folder, as the desktop sees it.
testing::FakeSettingsModel::LoginSwitch desktopLogin() {
    const auto item = [] { return LoginItem(LoginItem::userAutostartFolder(), QStringLiteral("/usr/bin/quillmere")); };
    return {[item](bool on) { return item().set(on); }, [item] { return item().enabled(); },
            [item](bool on) { return item().problem(on).toStdString(); }};
}

TEST(SettingsLogin, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    QTemporaryDir config;
    const ConfigHome home(config.path());
    const QString entry = config.filePath(QStringLiteral("autostart/") + applicationId() + QStringLiteral(".desktop"));
    testing::FakeSettingsModel model;
    model.login = desktopLogin();
    SettingsView view(model);
    view.show();
    QCheckBox* login = openAtLogin(view);
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->isChecked());

    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_TRUE(login->isChecked());
    EXPECT_TRUE(QFile::exists(entry));
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_FALSE(login->isChecked());
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(SettingsLogin, OpenAtLoginReturnsToOffWhenTheFolderCannotBeWritten) {
    QTemporaryDir scratch;
    // A configuration "folder" that is a file: no user, root included, can make a folder under it.
    const QString blocked = scratch.filePath(QStringLiteral("config"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ConfigHome home(blocked);
    testing::FakeSettingsModel model;
    model.login = desktopLogin();
    SettingsView view(model);
    view.show();
    QCheckBox* login = openAtLogin(view);
    ASSERT_NE(login, nullptr);
    QTest::mouseClick(login, Qt::LeftButton);
    EXPECT_FALSE(login->isChecked());
    EXPECT_EQ(model.loginAsked, std::vector<bool>{true});
    const auto* line = view.findChild<QLabel*>(QStringLiteral("loginProblem"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisibleTo(&view));
    EXPECT_EQ(line->text(), QStringLiteral("Quillmere couldn't be set to open at login. Its autostart entry couldn't "
                                           "be written in %1/autostart.")
                                .arg(blocked));
}

TEST(SettingsLogin, OnlyAnInstalledCopyOpensAtLogin) {
    const LoginItem fromBuild(QStringLiteral("/tmp/autostart"), QStringLiteral("/src/build/quillmere"),
                              QStringLiteral("/src/build"));
    EXPECT_FALSE(fromBuild.set(true));
    EXPECT_EQ(fromBuild.problem(true).toStdString(),
              "Only an installed copy of Quillmere can open at login; this one runs from the folder it was built in.");
    const struct {
        bool asked;
        bool now;
        std::optional<std::string> problem;
        std::optional<std::string> line;
    } cases[] = {
        {true, true, std::nullopt, std::nullopt},
        {false, false, std::nullopt, std::nullopt},
        {true, false, "Its autostart entry couldn't be written in /x.",
         "Quillmere couldn't be set to open at login. Its autostart entry couldn't be written in /x."},
        {true, false, std::nullopt,
         "Quillmere couldn't be set to open at login. The desktop's own autostart settings keep it off."},
        {false, true, "Its autostart entry in /x couldn't be removed.",
         "Quillmere still opens at login. Its autostart entry in /x couldn't be removed."},
    };
    for (const auto& c : cases) EXPECT_EQ(loginLine(c.asked, c.now, c.problem), c.line);
}

}  // namespace
}  // namespace quillmere
