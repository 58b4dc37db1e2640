/*
 * Tests the add-app sheet driven over the real AppModel: a first start through the welcome screen,
 * an add refused because nothing can be saved, a key stored while the state's folder cannot be
 * made, a keyring that has not answered by quit time, a reading that throws, and a link no browser
 * opens. Each test fixes the clock, has the scripted client answer 404 where a reading runs,
 * builds and starts the model, and waits with spinUntil for stateRead before it touches the view.
 * SheetOverModel, writeRepository and addTillWithKey hold the clicks the tests share: choose the
 * repository, go on, wait for step 2, go on, type the key and press the right button again.
 * SlowKeyring holds each save for up to two seconds and records whether any call came on the main
 * thread.
 */
#include <filesystem>
#include <fstream>

#include <memory>
#include <set>
#include <stdexcept>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include <QCoreApplication>
#include <QThread>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/manage/add_app_sheet.hpp"
#include "app/screens/manage/choose_step.hpp"
#include "app/screens/manage/connect_step.hpp"
#include "app/screens/manage/model_adding_apps.hpp"
#include "app/screens/manage/welcome_view.hpp"
#include "support/event_loop.hpp"
#include "support/fake_file_chooser.hpp"
#include "support/model_setup.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "core/watch/state/store.hpp"

namespace quillmere {
namespace {

using testing::spinUntil;

// The whole way in for a first start: the welcome screen, the sheet over the model's own executor and
// connections, and the app added with a key the keyring would not take.
TEST(ModelAddingApps, AFirstStartAddsAnAppThroughTheWelcomeAndTheSheet) {
    // ModelParts supplies the clock, the scripted client and the folders; the fixed time keeps
    // every date the model computes the same from run to run.
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    // The network answers, with nothing to say: the pass after adding is not an offline one.
    parts.client->answer([](const std::string&) { return HTTPResult(HTTPResponse(404, {}, {})); });
    AppModelSetup setup = parts.setup();
    auto secrets = std::make_shared<MemorySecretStore>();
    // With the store marked unavailable the typed key cannot be kept, which is what produces the
    // Stripe problem sentence checked at the end.
    secrets->unavailable = true;
    setup.secrets = secrets;
    AppModel model(std::move(setup));
    model.start();
    // showWelcome is only checked once the state has been read, since the model decides whether to
    // show the welcome from that state.
    ASSERT_TRUE(testing::spinUntil([&] { return model.stateRead(); }));
    ASSERT_TRUE(model.showWelcome());

    QTemporaryDir scratch;
    // The folder and its package.json are both named "till", and the package depends on stripe, so
    // the reading offers the Stripe key that is typed on the connect step.
    const std::filesystem::path repository = std::filesystem::path(scratch.path().toStdString()) / "till";
    std::filesystem::create_directories(repository);
    std::ofstream(repository / "package.json") << R"({"name":"till","dependencies":{"stripe":"^14.0.0"}})";
    testing::FakeFileChooser chooser;
    chooser.answer = QString::fromStdString(repository.string());

    // The view is built from the model's own pages, and bindToModel ties it to the model, so the
    // welcome, the sheet and the screen all follow the model's flags.
    MainViewParts viewParts;
    viewParts.screen = screenPages(model);
    viewParts.welcome = welcomePage(model);
    viewParts.sheet = addAppSheets(model, chooser);
    MainView view(std::move(viewParts));
    bindToModel(view, model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(view.showsWelcome());
    auto* welcome = view.findChild<WelcomeView*>();
    ASSERT_NE(welcome, nullptr);

    // The click changes the model's flags at once, but the sheet dialog only appears after the
    // event loop has run, hence the spinUntil below.
    QTest::mouseClick(welcome->addButton(), Qt::LeftButton);
    EXPECT_FALSE(model.showWelcome());
    EXPECT_TRUE(model.showAddApp());
    ASSERT_TRUE(spinUntil([&] { return view.sheetDialog() != nullptr; })) << "the change is drawn on a later turn";
    auto* sheet = qobject_cast<AddAppSheet*>(view.sheetDialog());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(720, 620));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

    // The chooser returns the scratch repository; the first right click starts the reading, whose
    // end moves the sheet to step 2.
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    // The second right click goes on to the connect step, whose key field takes focus before the
    // typing so the keys land in it.
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    sheet->connectStep()->keyField()->setFocus();
    QTest::keyClicks(sheet->connectStep()->keyField(), QStringLiteral("rk_live_abc"));
    // The last right click adds the app; the model's list is checked straight after it, with no
    // waiting, so the app is there as soon as the click returns.
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);

    ASSERT_EQ(model.apps().size(), 1u);
    const WatchedApp& app = model.apps().front();
    EXPECT_EQ(app.name, "till");
    EXPECT_TRUE(model.code().hasRepo(app.id));
    EXPECT_FALSE(model.showAddApp());
    EXPECT_EQ(model.screen(), Screen::appPage(app.id));
    const std::string problem =
        "The Stripe key you typed for till isn't in the keyring. Type it again in Settings, under Connections.";
    // Problems are keyed "stripe:" plus the app id, the same form used for the keyring accounts in
    // the tests below.
    ASSERT_TRUE(spinUntil([&] { return model.connections().state().problems.count("stripe:" + app.id) == 1; }));
    EXPECT_EQ(model.connections().state().problems.at("stripe:" + app.id), problem);
    // After the pass that adding starts, the banner tells of it.
    EXPECT_TRUE(spinUntil([&] { return model.banner() && model.banner()->text == problem; }));
    // The sheet closes on a later turn of the event loop, after the model has already cleared
    // showAddApp.
    EXPECT_TRUE(spinUntil([&] { return view.sheetDialog() == nullptr; }));
}

// The sheet over the model, up after the state was read; the model, the view and the chooser stay with the test.
class SheetOverModel {
public:
    // Builds the same view as the first test but opens the sheet with startAddingApp rather than
    // through the welcome; if no dialog appears in time, sheet stays null, and each caller checks
    // for that.
    SheetOverModel(AppModel& model, testing::FakeFileChooser& chooser) {
        MainViewParts viewParts;
        viewParts.screen = screenPages(model);
        viewParts.welcome = welcomePage(model);
        viewParts.sheet = addAppSheets(model, chooser);
        view = std::make_unique<MainView>(std::move(viewParts));
        bindToModel(*view, model);
        view->resize(1280, 800);
        view->show();
        model.startAddingApp();
        if (spinUntil([&] { return view->sheetDialog() != nullptr; }))
            sheet = qobject_cast<AddAppSheet*>(view->sheetDialog());
    }

    // The view owns the sheet dialog; sheet points into it and is usable only while this object
    // lives.
    std::unique_ptr<MainView> view;
    AddAppSheet* sheet = nullptr;
};

// Writes the same "till" repository as the first test, in a folder under the scratch directory,
// and returns its path for a chooser to answer with.
std::filesystem::path writeRepository(const QTemporaryDir& scratch) {
    const std::filesystem::path repository = std::filesystem::path(scratch.path().toStdString()) / "till";
    std::filesystem::create_directories(repository);
    std::ofstream(repository / "package.json") << R"({"name":"till","dependencies":{"stripe":"^14.0.0"}})";
    return repository;
}

// A state path that cannot be saved leaves the model refusing adds, so nothing at all from the
// sheet may persist.
TEST(ModelAddingApps, AnAppTheModelWouldRefuseStoresNoKeyAndTheSheetSaysWhy) {
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    parts.client->answer([](const std::string&) { return HTTPResult(HTTPResponse(404, {}, {})); });
    // There, but not a file that can be read: nothing is saved this run.
    std::filesystem::create_directories(parts.folders.stateFile());
    AppModelSetup setup = parts.setup();
    auto secrets = std::make_shared<MemorySecretStore>();
    setup.secrets = secrets;
    AppModel model(std::move(setup));
    model.start();
    ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
    ASSERT_TRUE(model.startNotice().has_value());

    QTemporaryDir scratch;
    testing::FakeFileChooser chooser;
    chooser.answer = QString::fromStdString(writeRepository(scratch).string());
    SheetOverModel shown(model, chooser);
    ASSERT_NE(shown.sheet, nullptr);
    AddAppSheet& sheet = *shown.sheet;
    QTest::mouseClick(sheet.chooseStep()->chooseButton(), Qt::LeftButton);
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet.state().step == 2; }));
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    sheet.connectStep()->keyField()->setFocus();
    QTest::keyClicks(sheet.connectStep()->keyField(), QStringLiteral("rk_live_abc"));
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);

    // The refusal covers the whole add: no app, no keyring entry and no Stripe connection, while
    // the sheet stays open to explain.
    EXPECT_TRUE(model.apps().empty());
    EXPECT_TRUE(secrets->secrets().empty()) << "no key is left under an id no app has";
    EXPECT_TRUE(model.connections().state().stripeApps.empty());
    EXPECT_TRUE(sheet.isVisible());
    // The problem line is built from the app's name, the model's start notice verbatim, and a
    // closing sentence about what was not stored.
    EXPECT_EQ(sheet.problemLine()->text().toStdString(),
              "till was not added. " + *model.startNotice() + " Nothing was stored, token and key included.");
}

// Adds "till" through the sheet over the model with `key` typed as its Stripe key; the app's id.
std::string addTillWithKey(AppModel& model, const QTemporaryDir& scratch, const QString& key) {
    // Returns an empty id whenever any step fails (no sheet, no step 2, no app added); callers
    // assert on that. The view lives only until this function returns.
    testing::FakeFileChooser chooser;
    chooser.answer = QString::fromStdString(writeRepository(scratch).string());
    SheetOverModel shown(model, chooser);
    if (shown.sheet == nullptr) return {};
    AddAppSheet& sheet = *shown.sheet;
    QTest::mouseClick(sheet.chooseStep()->chooseButton(), Qt::LeftButton);
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    if (!spinUntil([&] { return sheet.state().step == 2; })) return {};
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    sheet.connectStep()->keyField()->setFocus();
    QTest::keyClicks(sheet.connectStep()->keyField(), key);
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    return model.apps().empty() ? std::string() : model.apps().back().id;
}

// A keyring whose saves wait until the test lets them go (or a while passes, when they fail), noting whether the
// main thread ever asked it anything.
class SlowKeyring final : public SecretStore {
public:
    // Each call notes its thread before taking the lock; save then waits on released_ for open_,
    // and after two seconds without it returns false and stores nothing.
    bool save(const std::string& account, const std::string& secret) override {
        note();
        std::unique_lock guard(lock_);
        if (!released_.wait_for(guard, std::chrono::seconds(2), [&] { return open_; })) return false;
        secrets_[account] = secret;
        return true;
    }
    bool remove(const std::string& account) override {
        note();
        const std::lock_guard guard(lock_);
        secrets_.erase(account);
        return true;
    }
    bool has(const std::string& account) const override {
        note();
        const std::lock_guard guard(lock_);
        return secrets_.contains(account);
    }
    // Gives no account list, unlike the in-memory store whose secrets the other tests inspect.
    std::optional<std::vector<std::string>> accounts() const override { return std::nullopt; }

    bool askedOnMainThread() const { return askedOnMainThread_; }

protected:
    // The bool argument is ignored; a lookup reports only found with the stored value, or none.
    SecretRead lookup(const std::string& account, bool) const override {
        note();
        const std::lock_guard guard(lock_);
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return {SecretRead::Kind::none, {}};
        return {SecretRead::Kind::found, found->second};
    }

private:
    // Compares the calling thread with the application's thread, so any call made from the main
    // thread, whatever the call, sets the flag.
    void note() const {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) askedOnMainThread_ = true;
    }

    mutable std::mutex lock_;
    std::condition_variable released_;
    // Atomic because worker threads may set it while the test thread reads it after the model is
    // gone.
    mutable std::atomic<bool> askedOnMainThread_ = false;
    bool open_ = false;
    std::map<std::string, std::string> secrets_;
};

// The key goes to the keyring on the add itself even though the state cannot be written, and a
// later start that knows no such app removes it, sparing keys it never noted.
TEST(ModelAddingApps, AKeyTypedWhileSavesFailIsStoredAtOnceAndRemovedAtALaterStartThatFindsNoSuchApp) {
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    parts.client->answer([](const std::string&) { return HTTPResult(HTTPResponse(404, {}, {})); });
    auto secrets = std::make_shared<MemorySecretStore>();
    // A key under an account no app here has, which the final start must leave alone.
    secrets->save("stripe:another-profiles-app", "rk_live_theirs");
    const std::filesystem::path folder = parts.folders.stateFile().parent_path();
    std::string id;
    {
        AppModelSetup setup = parts.setup();
        setup.secrets = secrets;
        AppModel model(std::move(setup));
        model.start();
        ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
        // The state's folder cannot be made while a plain file has its name, as on a full disk nothing is written.
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "a file, not a folder";

        QTemporaryDir scratch;
        id = addTillWithKey(model, scratch, QStringLiteral("rk_live_abc"));
        ASSERT_FALSE(id.empty());
        // The key appears while the state still cannot be written, so the store does not wait on a
        // state save.
        ASSERT_TRUE(spinUntil([&] { return secrets->secrets().count("stripe:" + id) == 1; }))
            << "stored when the user asked, not at some later save";
        EXPECT_EQ(secrets->secrets().at("stripe:" + id), "rk_live_abc");
        EXPECT_TRUE(spinUntil([&] { return model.connections().state().stripeApps == std::set<std::string>{id}; }));
        ASSERT_TRUE(spinUntil([&] { return model.banner() && model.banner()->text.find("could not be made") != std::string::npos; }));
    }
    // The app never reached the disk. The next start finds no file and writes its own, which does not hold it; the
    // start after reads that file, written after the key was typed.
    std::filesystem::remove(folder);
    {
        AppModelSetup setup = parts.setup();
        setup.secrets = secrets;
        AppModel model(std::move(setup));
        model.start();
        ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
        // Adding an unrelated app makes the second run write a state file; the wait reloads that
        // file from disk until it holds exactly one app.
        WatchedApp blog;
        blog.id = "blog";
        blog.name = "Blog";
        model.add(blog, std::nullopt);
        ASSERT_TRUE(spinUntil([&] { return Store(parts.folders.stateFile()).load(Date{}).apps.size() == 1; }));
        EXPECT_EQ(secrets->secrets().count("stripe:" + id), 1u) << "nothing read yet speaks of the key";
    }
    AppModelSetup setup = parts.setup();
    setup.secrets = secrets;
    AppModel model(std::move(setup));
    model.start();
    ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
    // This third start reads the file the second run wrote, finds no app with this id, and removes
    // the key under "stripe:" plus that id.
    EXPECT_TRUE(spinUntil([&] { return secrets->secrets().count("stripe:" + id) == 0; }));
    EXPECT_EQ(secrets->secrets().count("stripe:another-profiles-app"), 1u) << "no key this profile did not note";
}

// The model is destroyed while the slow keyring still holds the save; the app reaches the disk
// anyway, and the next run reports the key as missing.
TEST(ModelAddingApps, AKeyTheKeyringHadNotTakenWhenTheProgramQuitIsAskedForAgainAfterARestart) {
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    parts.client->answer([](const std::string&) { return HTTPResult(HTTPResponse(404, {}, {})); });
    auto slow = std::make_shared<SlowKeyring>();
    std::string id;
    {
        AppModelSetup setup = parts.setup();
        setup.secrets = slow;
        // Quit waits at most 300 ms for saves, well under the two seconds SlowKeyring::save waits,
        // so the model goes while the save is still pending.
        setup.saveAtQuitBound = std::chrono::milliseconds(300);
        AppModel model(std::move(setup));
        model.start();
        ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
        QTemporaryDir scratch;
        id = addTillWithKey(model, scratch, QStringLiteral("rk_live_abc"));
        ASSERT_FALSE(id.empty());
        // The state file holds the app even though the keyring has not answered, so the state save
        // does not wait on the key.
        ASSERT_TRUE(spinUntil([&] { return Store(parts.folders.stateFile()).load(Date{}).apps.size() == 1; }));
        // Quit while the keyring still has not answered.
    }
    // Checked after the model's destruction, so the quit path is covered too.
    EXPECT_FALSE(slow->askedOnMainThread()) << "the window never waits on the keyring";
    // The keyring never took the key; the next run asks for it again.
    AppModelSetup setup = parts.setup();
    // A fresh empty store has no key under this app's account, so the restarted model finds the
    // key missing.
    auto secrets = std::make_shared<MemorySecretStore>();
    setup.secrets = secrets;
    AppModel model(std::move(setup));
    model.start();
    ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
    ASSERT_EQ(model.apps().size(), 1u);
    const std::string problem =
        "The Stripe key you typed for till isn't in the keyring. Type it again in Settings, under Connections.";
    ASSERT_TRUE(spinUntil([&] { return model.connections().state().problems.count("stripe:" + id) == 1; }));
    EXPECT_EQ(model.connections().state().problems.at("stripe:" + id), problem);
    // With the key missing, the app is not among the Stripe connections, only among the problems.
    EXPECT_TRUE(model.connections().state().stripeApps.empty());
}

// A reading whose requests throw must still end the sheet's busy state and leave it on step 1 with
// a sentence.
TEST(ModelAddingApps, AReadingThatThrowsEndsTheSheetsBusyStateWithASentence) {
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    AppModel model(parts.setup());
    model.start();
    ASSERT_TRUE(spinUntil([&] { return model.stateRead(); }));
    // Any request of the domain's reading breaks.
    parts.client->answer([](const std::string&) -> HTTPResult { throw std::runtime_error("the resolver broke"); });

    testing::FakeFileChooser chooser;
    SheetOverModel shown(model, chooser);
    ASSERT_NE(shown.sheet, nullptr);
    AddAppSheet& sheet = *shown.sheet;
    // A name and a domain are typed instead of choosing a repository, so the reading goes over the
    // network client; the chooser is never given an answer.
    QTest::keyClicks(sheet.chooseStep()->nameField(), QStringLiteral("Till"));
    sheet.chooseStep()->domainField()->setFocus();
    QTest::keyClicks(sheet.chooseStep()->domainField(), QStringLiteral("example.com"));
    QTest::mouseClick(sheet.rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !sheet.state().reading; })) << "still reading";
    EXPECT_EQ(sheet.state().step, 1);
    EXPECT_TRUE(sheet.chooseStep()->progress()->isHidden());
    EXPECT_EQ(sheet.problemLine()->text(),
              QStringLiteral("The reading failed before it finished, so nothing was found. Try again."));
}

TEST(ModelAddingApps, TheSheetsLinksSayInTheBannerWhenNoBrowserStarts) {
    testing::ModelParts parts;
    AppModel model(parts.setup());
    std::vector<QUrl> opened;
    // The opener returns false, which the model takes to mean no browser started; the null second
    // argument is passed as it stands.
    ModelAddingApps adding(model, nullptr, [&](const QUrl& page) {
        opened.push_back(page);
        return false;
    });
    adding.openWebPage(newTokenPage());
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(model.banner());
    EXPECT_EQ(model.banner()->text,
              "Quillmere couldn't open " + newTokenPage().toString().toStdString() + ": no web browser could be started.");
}

}  // namespace
}  // namespace quillmere
