/*
 * Tests ModelReportSource, which serves reports from an AppModel. It dates reports by the demo
 * clock, writes files and makes text on worker threads and hands results back through the event
 * loop, and shows failures as banners on the model. The tests also cover how destroying the source
 * deals with a disk write or a PDF layout that does not end within its bound. The fixture starts a
 * demo-mode model and waits for its first view. Slow disks and layouts are simulated by work that
 * polls a flag, which a detached thread sets after about ten seconds at most, so a failing test
 * still ends.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/screens/export/model_report_source.hpp"
#include "app/screens/export/printable.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

class ModelReports : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.demo = true;
        model = std::make_unique<AppModel>(parts.setup(options));
        model->start();
        // The model builds its view asynchronously; the tests need it before asking for apps or
        // the demo clock.
        ASSERT_TRUE(testing::spinUntil([&] { return model->view().has_value(); }));
    }

    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
};

TEST_F(ModelReports, DateTheReportByTheSampleClockWhileTheSampleShows) {
    ASSERT_TRUE(model->demoNow());
    const ModelReportSource source(*model);
    // While the sample shows, the report's date is the demo clock rather than the real one.
    EXPECT_EQ(source.reportNow(), *model->demoNow());
    EXPECT_EQ(source.apps().size(), model->apps().size());
}

TEST_F(ModelReports, WriteAwayFromTheMainThreadAndKeepAFailureUntilDone) {
    ModelReportSource source(*model);
    QTemporaryDir folder;
    // The outer optional is set once the callback runs; an inner nullopt means the write
    // succeeded, and a string carries the failure.
    std::optional<std::optional<QString>> written;
    std::optional<bool> madeOnMainThread;
    source.writeFile(
        folder.filePath(QStringLiteral("a.md")),
        [&](const std::atomic<bool>&) {
            madeOnMainThread = QThread::currentThread() == qApp->thread();
            return QByteArray("# a\n");
        },
        [&](std::optional<QString> failure) { written = failure; });
    // false rather than nullopt proves the maker ran, and ran off the main thread.
    ASSERT_TRUE(testing::spinUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, std::nullopt);
    EXPECT_EQ(madeOnMainThread, false);
    QFile file(folder.filePath(QStringLiteral("a.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("# a\n"));

    // The failure text goes onto the model as an info banner that stays until it is done with.
    source.showFailure("Quillmere couldn't save a.md (No space left on device). Nothing was changed.");
    ASSERT_TRUE(model->banner());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::info);
    EXPECT_TRUE(model->banner()->untilDone);
    EXPECT_EQ(model->banner()->text, "Quillmere couldn't save a.md (No space left on device). Nothing was changed.");
}

TEST_F(ModelReports, LayOutAPdfAwayFromTheMainThread) {
    ModelReportSource source(*model);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.pdf"));
    std::optional<std::optional<QString>> written;
    source.writeFile(
        path, [](const std::atomic<bool>& stop) { return pdfData("# Report\n\n- **4 services** watched\n", &stop); },
        [&](std::optional<QString> failure) { written = failure; });
    ASSERT_TRUE(testing::spinUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF" header.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(ModelReports, MakeTheTextAwayFromTheMainThread) {
    ModelReportSource source(*model);
    std::optional<std::string> text;
    std::optional<bool> madeOnMainThread;
    source.makeText(
        [&] {
            madeOnMainThread = QThread::currentThread() == qApp->thread();
            return std::string("# Report\n");
        },
        [&](std::string made) { text = std::move(made); });
    // The result is not handed back inside makeText itself, only on a later turn of the event
    // loop.
    EXPECT_FALSE(text) << "handed back on a later turn";
    ASSERT_TRUE(testing::spinUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, "# Report\n");
    EXPECT_EQ(madeOnMainThread, false);
}

TEST_F(ModelReports, ATextThatCouldNotBeMadeIsSaid) {
    ModelReportSource source(*model);
    bool handedOn = false;
    // A maker that throws bad_alloc leads to a banner, and the text callback is not called.
    source.makeText([]() -> std::string { throw std::bad_alloc(); }, [&](std::string) { handedOn = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return model->banner().has_value(); }));
    EXPECT_EQ(*model->banner(),
              (Banner{Banner::Kind::info, "Quillmere couldn't make the report, so nothing was exported.", true}));
    EXPECT_FALSE(handedOn);
}

// A disk that does not take the file must not keep the program from quitting: the write is let go after a while
// and ends on its own once the disk answers.
TEST_F(ModelReports, QuittingLetsGoOfAFileTheDiskDoesNotTake) {
    using namespace std::chrono_literals;
    // writing turns true once the write has begun; answered releases the blocked write.
    const auto writing = std::make_shared<std::atomic<bool>>(false);
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    ReportExport::DiskCalls disk = ReportExport::DiskCalls::system();
    // Wraps the system write so that it blocks until answered is set, then writes for real.
    disk.write = [system = disk.write, writing, answered](int file, const char* data, std::size_t size) {
        writing->store(true);
        while (!answered->load()) std::this_thread::sleep_for(5ms);
        return system(file, data, size);
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.md"));
    // The source lets go of unfinished work after 200 ms and uses the wrapped disk calls.
    auto source = std::make_unique<ModelReportSource>(*model, 200ms, disk);
    source->writeFile(path, [](const std::atomic<bool>&) { return QByteArray("# a\n"); },
                      [](std::optional<QString>) {});
    ASSERT_TRUE(testing::spinUntil([&] { return writing->load(); }));
    // Should quitting wait for the disk, the disk answers after ten seconds all the same.
    const auto quit = std::make_shared<std::atomic<bool>>(false);
    // Sets answered after 1000 waits of 10 ms, about ten seconds, or sooner once quit is set, so
    // the blocked write always ends.
    std::thread([answered, quit] {
        for (int wait = 0; wait < 1000 && !quit->load(); ++wait) std::this_thread::sleep_for(10ms);
        answered->store(true);
    }).detach();

    const auto closed = std::make_shared<std::atomic<bool>>(false);
    // Destroying the source must return within its bound while the write is still blocked.
    source.reset();
    EXPECT_FALSE(answered->load()) << "quitting waited for the disk";
    // Lists plain and hidden files, so a temporary file beside the target would be seen.
    const QDir beside(folder.path(), {}, QDir::Name, QDir::Files | QDir::Hidden);
    EXPECT_EQ(beside.entryList(), QStringList()) << "no part of the file is left beside it";
    quit->store(true);
    EXPECT_TRUE(testing::spinUntil([&] { return answered->load(); }));
    // The write let go of ends on its own, and puts nothing in the folder.
    testing::spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(beside.entryList(), QStringList());
}

// A layout that does not stop (one paragraph of megabytes is laid out whole) is waited for only so long; what the
// program does then is the source's owner's.
TEST_F(ModelReports, ALayoutThatDoesNotStopInTimeIsLetGo) {
    using namespace std::chrono_literals;
    const auto laying = std::make_shared<std::atomic<bool>>(false);
    const auto letGo = std::make_shared<std::atomic<bool>>(false);
    bool stuck = false;
    // The fourth argument is called when the layout does not stop within the bound; here it only
    // records that.
    auto source = std::make_unique<ModelReportSource>(*model, 200ms, ReportExport::DiskCalls::system(),
                                                      [&stuck] { stuck = true; });
    QTemporaryDir folder;
    source->writeFile(folder.filePath(QStringLiteral("a.pdf")),
                      [laying, letGo](const std::atomic<bool>&) {
                          laying->store(true);
                          while (!letGo->load()) std::this_thread::sleep_for(5ms);
                          return QByteArray("%PDF");
                      },
                      [](std::optional<QString>) {});
    ASSERT_TRUE(testing::spinUntil([&] { return laying->load(); }));
    // Should quitting wait for the layout, the layout ends after ten seconds all the same.
    const auto quit = std::make_shared<std::atomic<bool>>(false);
    std::thread([letGo, quit] {
        for (int wait = 0; wait < 1000 && !quit->load(); ++wait) std::this_thread::sleep_for(10ms);
        letGo->store(true);
    }).detach();

    source.reset();
    EXPECT_TRUE(stuck) << "the layout was let go";
    EXPECT_FALSE(letGo->load()) << "quitting waited for the layout";
    quit->store(true);
}

// Left to itself, quitting ends the process where a layout did not stop, and says that the end was not clean.
TEST_F(ModelReports, ALayoutThatNeverStopsEndsTheProcessWithAFailureStatus) {
    // The threadsafe style re-runs the test binary for the child, which matters because the
    // model's threads already exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using namespace std::chrono_literals;
    EXPECT_EXIT(
        {
            auto source = std::make_unique<ModelReportSource>(*model, 200ms);
            const auto laying = std::make_shared<std::atomic<bool>>(false);
            QTemporaryDir folder;
            source->writeFile(folder.filePath(QStringLiteral("a.pdf")),
                              [laying](const std::atomic<bool>&) {
                                  laying->store(true);
                                  // Never returns and never checks the stop flag, so only ending
                                  // the process gets past it.
                                  for (;;) std::this_thread::sleep_for(5ms);
                                  return QByteArray("%PDF");
                              },
                              [](std::optional<QString>) {});
            if (!testing::spinUntil([&] { return laying->load(); })) std::exit(2);
            source.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "did not stop");
}

// Quitting while a long PDF is being laid out: the model does not wait for the layout before its last save, and
// the layout is stopped, and waited for, before the application it uses goes.
TEST(ModelReportsAtQuit, ALayoutThatOutlastsTheWaitLeavesTheStateSavedAndIsStopped) {
    using namespace std::chrono_literals;
    testing::ModelParts parts;
    const Date t0 = *civilDate(2026, 12, 14, 10, 0);
    parts.clock.set(t0);
    {
        Saved saved;
        WatchedApp shop;
        shop.id = "shop";
        shop.name = "Shop";
        saved.apps.push_back(shop);
        // One saved app is written before the model starts, and save must report no error.
        ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved));
    }
    AppModelSetup setup = parts.setup();
    // The model waits at most 300 ms for its last save at quit.
    setup.saveAtQuitBound = 300ms;
    auto model = std::make_unique<AppModel>(std::move(setup));
    int passes = 0;
    QObject::connect(model.get(), &AppModel::passEnded, [&](const TickReport&) { ++passes; });
    model->start();
    ASSERT_TRUE(testing::spinUntil([&] { return passes == 1 && !model->reading(); })) << "the first pass saves";
    // A quiet pass soon after, which only the last save at quit writes.
    parts.clock.advance(1min);
    model->tick(false);
    ASSERT_TRUE(testing::spinUntil([&] { return passes == 2 && !model->reading(); }));

    auto source = std::make_unique<ModelReportSource>(*model);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    std::string report = "# Report\n\n";
    // 200 lines mixing strong, code, link and emphasis markup, so each layout takes some time.
    for (int line = 0; line < 200; ++line) report += "- **a** `b` [c](d) _e_ " + std::to_string(line) + "\n";
    const auto laidOut = std::make_shared<std::atomic<int>>(0);
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    source->writeFile(
        path,
        [report, laidOut, ended](const std::atomic<bool>& stop) {
            // Laid out again and again: longer than quitting waits for anything.
            QByteArray bytes;
            // Lays out again and again until stopped, so the work outlasts any wait at quit.
            while (!stop.load()) {
                bytes = pdfData(report, &stop);
                ++*laidOut;
            }
            ended->store(true);
            return bytes;
        },
        [](std::optional<QString>) {});
    ASSERT_TRUE(testing::spinUntil([&] { return laidOut->load() >= 1; }));

    // Destroying the model first: it saves and goes without waiting for the export that is still
    // running.
    model.reset();
    EXPECT_FALSE(ended->load()) << "the model's quit does not stop or wait for the export";
    // Destroying the source sets the stop flag and waits until the layout returns.
    source.reset();
    EXPECT_TRUE(ended->load()) << "stopped, and waited for";
    EXPECT_FALSE(QFile::exists(path)) << "a stopped export writes nothing";

    const Saved saved = Store(parts.folders.stateFile(), std::nullopt).load(t0);
    ASSERT_EQ(saved.apps.size(), 1u);
    // The last tick is one minute after the start, so the quiet pass was saved at quit while the
    // export was still running.
    EXPECT_EQ(saved.watch.lastTick, movedBy(t0, 1min)) << "the quiet pass, saved at quit";
}

}  // namespace
}  // namespace quillmere
