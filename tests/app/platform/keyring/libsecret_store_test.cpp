#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/application_id.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/keyring/libsecret_store.hpp"
#include "app/platform/repos/code_index.hpp"
#include "core/fetch/http/offline_client.hpp"
#include "support/event_loop.hpp"
#include "support/keyring_daemon.hpp"

namespace quillmere {
namespace {

using testing::KeyringDaemon;

// The files below `folder` whose bytes contain `text`.
QStringList filesContaining(const QString& folder, const QByteArray& text) {
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) found.append(file.fileName());
    }
    return found;
}

// One keyring for the whole suite: a process keeps the first session bus libsecret opens.
class KeyringOnAPrivateBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        keyring = new KeyringDaemon;
        keyring->useFromThisProcess();
    }
    static void TearDownTestSuite() {
        delete keyring;
        keyring = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(keyring->running()) << "gnome-keyring-daemon did not start"; }

    static KeyringDaemon* keyring;
    LibsecretStore store{applicationId().toStdString()};
};

KeyringDaemon* KeyringOnAPrivateBus::keyring = nullptr;

TEST_F(KeyringOnAPrivateBus, StoresReplacesAndRemovesASecret) {
    EXPECT_EQ(store.load("github"), std::nullopt);
    ASSERT_TRUE(store.save("github", "ghp_first"));
    EXPECT_EQ(store.load("github"), "ghp_first");
    ASSERT_TRUE(store.save("github", "ghp_second"));
    EXPECT_EQ(store.load("github"), "ghp_second");

    ASSERT_TRUE(store.save("stripe:A", "rk_live_a"));
    EXPECT_EQ(store.load("stripe:A"), "rk_live_a");
    EXPECT_EQ(store.load("github"), "ghp_second") << "each account is its own item";

    EXPECT_TRUE(store.remove("github"));
    EXPECT_EQ(store.load("github"), std::nullopt);
    EXPECT_TRUE(store.remove("github")) << "nothing left to remove is no failure";
    EXPECT_EQ(store.load("stripe:A"), "rk_live_a");
    EXPECT_TRUE(store.remove("stripe:A"));
}

TEST_F(KeyringOnAPrivateBus, KeepsEachApplicationsItemsApart) {
    LibsecretStore other("org.example.Other");
    ASSERT_TRUE(store.save("github", "ghp_ours"));
    EXPECT_EQ(other.load("github"), std::nullopt);
    ASSERT_TRUE(other.save("github", "ghp_theirs"));
    EXPECT_EQ(store.load("github"), "ghp_ours");
    EXPECT_TRUE(other.remove("github"));
    EXPECT_EQ(store.load("github"), "ghp_ours");
    EXPECT_TRUE(store.remove("github"));
}

TEST_F(KeyringOnAPrivateBus, SecretsAreNeverOnDiskInTheClear) {
    const std::string secret = "rk_live_51NeverInTheClearXyZ";
    ASSERT_TRUE(store.save("stripe:A", secret));
    ASSERT_TRUE(store.save("statuspage:A", "page1\n" + secret + "-page"));
    EXPECT_EQ(filesContaining(keyring->home(), QByteArray::fromStdString(secret)), QStringList{});
    store.remove("stripe:A");
    store.remove("statuspage:A");
}

TEST_F(KeyringOnAPrivateBus, AfterAFullSetUpWithKeysNoKeyIsInTheConfigOrDataFolders) {
    // The keyring's home holds the config and data folders everything here writes to.
    const QString config = keyring->home() + QStringLiteral("/config");
    Defaults defaults(config + QStringLiteral("/") + applicationId() + QStringLiteral(".conf"));
    QTemporaryDir repo;
    CodeIndex index(defaults.fileName());
    index.setBookmark(bookmarkFolder(repo.path().toStdString()), "A");
    EngineExecutor executor;
    Connections connections(std::make_shared<LibsecretStore>(applicationId().toStdString()),
                            std::make_shared<OfflineClient>(), executor);

    const std::string token = "ghp_FullSetUpToken0000000000000000000000";
    const std::string key = "rk_live_FullSetUpKey0000";
    const std::string pageKey = "sp_FullSetUpPageKey0000";
    EXPECT_EQ(connections.setGitHub(token), ConnectionChange::stored);
    EXPECT_EQ(connections.setStripe(key, "A"), ConnectionChange::stored);
    EXPECT_EQ(connections.setStatuspage("page1", pageKey, "A"), ConnectionChange::stored);
    WatchedApp app;
    app.id = "A";
    app.name = "Shop";
    bool loaded = false;
    connections.load({app}, [&] { loaded = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return loaded; }));
    bool done = false;
    connections.read({app}, index, {}, Date{} + std::chrono::hours(480'000), [&] { done = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    defaults.sync();

    EXPECT_TRUE(connections.state().hasGitHub);
    EXPECT_EQ(connections.state().stripeApps, std::set<std::string>{"A"});
    EXPECT_EQ(connections.statuspage("A"), (std::pair<std::string, std::string>{"page1", pageKey}));
    EXPECT_TRUE(QFile::exists(defaults.fileName()));
    for (const std::string& secret : {token, key, pageKey}) {
        EXPECT_EQ(filesContaining(keyring->home(), QByteArray::fromStdString(secret)), QStringList{}) << secret;
    }
    connections.setGitHub(std::nullopt);
    bool forgotten = false;
    connections.forget("A", [&] { forgotten = true; });
    EXPECT_TRUE(testing::spinUntil([&] { return forgotten; }));
}

TEST_F(KeyringOnAPrivateBus, ListsItsOwnAccountsOnlyAndRemovesStrayKeysWithoutTouchingOtherPrograms) {
    LibsecretStore other("org.example.Other");
    ASSERT_TRUE(store.save("github", "ghp_ours"));
    ASSERT_TRUE(store.save("stripe:A", "rk_live_a"));
    ASSERT_TRUE(store.save("stripe:B", "rk_live_b"));
    ASSERT_TRUE(store.save("statuspage:B", "page1\nkey1"));
    ASSERT_TRUE(other.save("stripe:B", "rk_live_theirs"));
    const auto listed = store.accounts();
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(std::set<std::string>(listed->begin(), listed->end()),
              (std::set<std::string>{"github", "stripe:A", "stripe:B", "statuspage:B"}));

    EngineExecutor executor;
    Connections connections(std::make_shared<LibsecretStore>(applicationId().toStdString()),
                            std::make_shared<OfflineClient>(), executor);
    // Keys typed for B, which never reached the disk.
    connections.useLedger({{"stripe:B", {KeyLedgerEntry::Kind::typed, "B"}},
                           {"statuspage:B", {KeyLedgerEntry::Kind::removed, "B"}}},
                          {});
    WatchedApp a;
    a.id = "A";
    a.name = "Shop";
    bool done = false;
    connections.reviewKeys({a}, std::nullopt, [&] { done = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    const auto left = store.accounts();
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(std::set<std::string>(left->begin(), left->end()), (std::set<std::string>{"github", "stripe:A"}));
    EXPECT_EQ(other.load("stripe:B"), "rk_live_theirs");
    store.remove("github");
    store.remove("stripe:A");
    other.remove("stripe:B");
}

// Last of the suite: nothing here can unlock the keyring again.
TEST_F(KeyringOnAPrivateBus, ALockedKeyringIsSeenWithoutUnlockingAndStaysLockedWhenTheUnlockIsRefused) {
    ASSERT_TRUE(store.save("stripe:A", "rk_live_LockedAway"));
    ASSERT_TRUE(keyring->lockDefaultKeyring());

    EXPECT_TRUE(store.has("stripe:A")) << "what is stored is seen without unlocking";
    EXPECT_EQ(store.accounts(), std::vector<std::string>{"stripe:A"}) << "and listed without unlocking";
    EXPECT_FALSE(store.has("stripe:B"));
    // The private bus has no prompter to start, so the keyring's unlock prompt ends dismissed, as a cancel does.
    EXPECT_EQ(store.read("stripe:A").kind, SecretRead::Kind::locked);
    EXPECT_EQ(store.read("stripe:A").kind, SecretRead::Kind::locked);
    EXPECT_EQ(store.load("stripe:A"), std::nullopt);
    EXPECT_EQ(store.read("stripe:B").kind, SecretRead::Kind::none);
}

TEST(LibsecretStore, WithoutASecretServiceNothingIsStoredOrFound) {
    // The tests' environment names no session bus, unless the keyring suite above pointed this process at its
    // own bus, which is gone by now: either way there is no Secret Service to reach.
    LibsecretStore store(applicationId().toStdString());
    EXPECT_FALSE(store.save("github", "ghp_nowhere"));
    EXPECT_EQ(store.load("github"), std::nullopt);
    EXPECT_FALSE(store.remove("github"));
    EXPECT_EQ(store.accounts(), std::nullopt);
}

}  // namespace
}  // namespace quillmere
