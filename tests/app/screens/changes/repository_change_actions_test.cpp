/*
 * Tests RepositoryChangeActions against a real temporary repository: reading code lines without
 * blocking the event loop, showing the fallback for files it refuses to read, dropping answers
 * whose context object is gone, opening only regular non-executable files inside the repository,
 * and opening only web pages. The fixture writes the files, registers the repository folder in the
 * CodeIndex under "shop-id", and routes the actions' summarise and openUrl callbacks into the
 * vectors `summarised` and `opened`. Each test then checks those vectors or the cards.
 * Asynchronous results are awaited with spinUntil, which turns the event loop until its condition
 * holds.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/screens/changes/change_detail.hpp"
#include "app/screens/changes/code_card.hpp"
#include "app/screens/changes/repository_change_actions.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/repos/code_index.hpp"
#include "screens/changes/change_fixtures.hpp"
#include "support/event_loop.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

// A repository of the app "Shop" with a plain file, a file too large to read, a FIFO, a link that leads out of it,
// a launcher and an executable script; the code index knows its folder, and the actions open through a recorder.
class RepositoryActionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(repoDir.isValid() && outsideDir.isValid());
        repo = fs::path(repoDir.path().toStdString());
        const fs::path outside(outsideDir.path().toStdString());
        write(repo / "plain.txt", "one\n  two\nthree");
        // Five million bytes: the test below expects this file to give only the fallback line.
        write(repo / "big.txt", std::string(5 * 1000 * 1000, 'a'));
        // A FIFO cannot be read like a file; ASSERT aborts SetUp if it cannot be made, since the
        // cases below rely on it.
        ASSERT_EQ(::mkfifo((repo / "pipe").c_str(), 0600), 0);
        write(outside / "secret.txt", "outside one\noutside two");
        // A symlink inside the repository whose target lies in the other temporary folder, so its
        // path looks inside but its content is outside.
        fs::create_symlink(outside / "secret.txt", repo / "out.txt");
        write(repo / "launcher.desktop", "[Desktop Entry]\nExec=sh -c 'echo hi'\n");
        write(repo / "run.sh", "#!/bin/sh\necho hi\n",
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        // The bookmark ties the repository folder to "shop-id", the same id that appId below gives
        // for "Shop", so "Shop" resolves to this folder.
        code.setBookmark(bookmarkFolder(repo), "shop-id");
    }

    RepositoryChangeParts parts() {
        RepositoryChangeParts made;
        made.code = &code;
        made.executor = &executor;
        // Any name but "Shop" maps to the empty string, so the "Nobody" case resolves to no
        // repository.
        made.appId = [](const std::string& name) { return name == "Shop" ? std::string("shop-id") : std::string(); };
        made.summarise = [this](const ChangeGroup& group) { summarised.push_back(group.id); };
        made.openUrl = [this](const QUrl& address) { opened.push_back(address); };
        return made;
    }

    QTemporaryDir repoDir;
    QTemporaryDir outsideDir;
    fs::path repo;
    testing::ScratchSettings settings;
    CodeIndex code{settings.path()};
    EngineExecutor executor{2};
    std::vector<std::string> summarised;
    std::vector<QUrl> opened;
};

TEST_F(RepositoryActionsFixture, ReadsLinesAwayFromTheWindowAndFallsBackForWhatItMustNotRead) {
    RepositoryChangeActions actions(parts());
    // The ticker counts event-loop turns while the lines are awaited, so a positive count shows
    // the reads did not block the loop.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(1);

    const auto refused = testing::changeGroup(
        {testing::release("2.0.0", std::nullopt, testing::breaks({{"big.txt", 1}, {"pipe", 1}, {"out.txt", 1}}))},
        "1.0.0", "2.0.0");
    // Building the view asks the actions to summarise at once, which the check on the next lines
    // sees without spinning.
    ChangeDetail detail(ChangeDetailInputs{refused, testing::changesNow, testing::farEast, false, std::nullopt, false},
                        actions);
    EXPECT_EQ(summarised, std::vector<std::string>{refused.id});
    EXPECT_FALSE(detail.linesSettled()) << "nothing is read while the view is built";
    ASSERT_TRUE(testing::spinUntil([&] { return detail.linesSettled(); }));
    EXPECT_GT(ticks, 0) << "the event loop ran while the files were read";
    for (const CodeCard* card : detail.cards()) {
        SCOPED_TRACE(card->location().file);
        // All three refused files, the oversized one, the FIFO and the link out, give the same
        // fallback, showing that no line was taken from any of them.
        EXPECT_EQ(card->fallback(), QStringLiteral("Line 1 \u00B7 `Stripe.charge`"));
    }

    const auto plain = testing::changeGroup(
        {testing::release("2.0.0", std::nullopt, testing::breaks({{"plain.txt", 3}}))}, "1.0.0", "2.0.0");
    ChangeDetail read(ChangeDetailInputs{plain, testing::changesNow, testing::farEast, false, std::nullopt, false},
                      actions);
    ASSERT_TRUE(testing::spinUntil([&] { return read.linesSettled(); }));
    const CodeCard* card = read.cards().front();
    EXPECT_EQ(card->numbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(card->texts(), (std::vector<QString>{QStringLiteral("  two"), QStringLiteral("three")}))
        << "each line keeps its indentation beside the others";
    EXPECT_EQ(card->highlighted(), 3);
}

TEST_F(RepositoryActionsFixture, DropsLinesThatArriveAfterTheirViewIsGone) {
    RepositoryChangeActions actions(parts());
    bool late = false;
    // The context is deleted before the event loop runs, so the read's answer arrives with no live
    // receiver.
    auto* context = new QObject;
    const QFuture<void> dropped =
        actions.readLines("Shop", {"plain.txt", 2}, context, [&late](std::vector<NumberedLine>) { late = true; });
    delete context;
    // The future still finishes, but the callback must not be called once its context is gone.
    ASSERT_TRUE(testing::spinUntil([&] { return dropped.isFinished(); }));
    EXPECT_FALSE(late);

    std::vector<NumberedLine> lines;
    QObject alive;
    const QFuture<void> answered =
        actions.readLines("Shop", {"plain.txt", 2}, &alive, [&lines](std::vector<NumberedLine> read) { lines = read; });
    ASSERT_TRUE(testing::spinUntil([&] { return answered.isFinished(); }));
    EXPECT_EQ(lines, (std::vector<NumberedLine>{{1, "one"}, {2, "  two"}, {3, "three"}}));
}

TEST_F(RepositoryActionsFixture, OpensOnlyPlainFilesInsideTheRepository) {
    RepositoryChangeActions actions(parts());
    struct Case {
        std::string app;
        std::string file;
        bool opens;
    };
    // Refused cases: a desktop launcher, an executable script, a path that climbs out, a link
    // leading out, a FIFO, a file that does not exist, and an app with no repository; only
    // plain.txt under "Shop" opens.
    const std::vector<Case> cases{
        {"Shop", "launcher.desktop", false}, {"Shop", "run.sh", false}, {"Shop", "../x", false},
        {"Shop", "out.txt", false},          {"Shop", "pipe", false},   {"Shop", "missing.txt", false},
        {"Nobody", "plain.txt", false},      {"Shop", "plain.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app + " " + c.file);
        opened.clear();
        const QFuture<void> done = actions.open(c.app, {c.file, 12});
        ASSERT_TRUE(testing::spinUntil([&] { return done.isFinished(); }));
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QString::fromStdString((repo / "plain.txt").string())));
            EXPECT_TRUE(opened.front().isLocalFile());
            EXPECT_FALSE(opened.front().hasFragment() || opened.front().hasQuery()) << "the line is not passed on";
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(RepositoryActionsFixture, OpensOnlyWebPagesInTheBrowser) {
    RepositoryChangeActions actions(parts());
    // Refused: a local file, a script URL, an https URL with no host, and a non-web scheme.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https:///x", "ssh://host/x"})
        actions.openPage(QUrl(QString::fromUtf8(refused)));
    // No spin is needed, since openPage's outcome is checked at once.
    EXPECT_TRUE(opened.empty());
    actions.openPage(QUrl(QStringLiteral("https://example.com/notes")));
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/notes"))}));
}

}  // namespace
}  // namespace quillmere
