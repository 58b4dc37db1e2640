/*
 * Tests for saving reports: file names and filters, adding the extension, the order of a `save`
 * call, and the whole-file writer. `SampleSource` fakes the `ReportSource` over demo data. It
 * holds `save`'s overview request until `deliver`, makes the text inline or on a detached thread,
 * and writes through `writeWhole`. `save` opens the chooser only after the overview and then the
 * text have arrived. `writeWhole` is driven directly with `DiskCalls` that fail one call. The
 * tests then check that the old file stays intact, no extra file is left behind, links are
 * followed and permissions are kept.
 */
#include <cerrno>
#include <atomic>
#include <memory>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/screens/export/report_export.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/reports/reports.hpp"
#include "core/watch/sample/demo.hpp"
#include "support/event_loop.hpp"
#include "support/fake_file_chooser.hpp"

namespace quillmere {
namespace {

using ReportExport::Kind;

// The sample data at its own moment; the overview arrives when the test hands it over, as the model's would on a
// later turn of the event loop.
class SampleSource final : public ReportExport::ReportSource {
public:
    // The overview is computed once, at construction. Tests may change it through `overview()`
    // before calling `deliver`.
    SampleSource() : sample_(Demo::snapshot()), calendar_(Calendar::utc()) {
        overview_ = sampleOverview(sample_, 30, calendar_);
    }

    // Only stores the callback. The export stays paused until `deliver` runs it, and a second
    // request would replace the first.
    void reportView(std::function<void(std::optional<Overview>)> done) override { pending_ = std::move(done); }
    const std::vector<WatchedApp>& apps() const override { return sample_.apps; }
    const Catalogue& catalogue() const override { return Catalogue::bundled(); }
    Date reportNow() const override { return sample_.now; }
    const Calendar& calendar() const override { return calendar_; }
    // The text is made on the spot, or, when `away` is set, on a thread of its own and handed back on a later turn
    // of the event loop, as the model's executor does.
    void makeText(std::function<std::string()> make, std::function<void(std::string)> done) override {
        // Inline path: `done` runs before `makeText` returns.
        if (!away) return done(make());
        // The detached thread captures `this`, so the source must outlive it. The test keeps it
        // alive by spinning until the dialog opens. The thread records whether `make` ran off the
        // main thread, then queues `done` onto `qApp`, so `done` runs on the main thread on a
        // later turn of the event loop.
        std::thread([this, make = std::move(make), done = std::move(done)] {
            madeOnMainThread = QThread::currentThread() == qApp->thread();
            QMetaObject::invokeMethod(qApp, [done, text = make()] { done(text); }, Qt::QueuedConnection);
        }).detach();
    }
    void writeFile(const QString& path, std::function<QByteArray(const std::atomic<bool>&)> bytes,
                   std::function<void(std::optional<QString>)> done) override {
        // The stop flag is never set, so the bytes are always made in full.
        const std::atomic<bool> never(false);
        done(ReportExport::writeWhole(path, bytes(never)));
    }
    void showFailure(const std::string& sentence) override { failures.push_back(sentence); }

    // Hands the overview to the waiting export, or tells it that none could be read.
    void deliver(bool read = true) {
        // The callback is moved out and cleared before it is called. That way a new request made
        // from inside `done` is kept rather than wiped.
        ASSERT_TRUE(pending_);
        auto done = std::move(pending_);
        pending_ = nullptr;
        done(read ? std::optional(overview_) : std::nullopt);
    }
    bool waiting() const { return bool(pending_); }
    const Overview& overview() const { return overview_; }
    Overview& overview() { return overview_; }
    const DemoSnapshot& sample() const { return sample_; }

    std::vector<std::string> failures;
    bool away = false;
    std::optional<bool> madeOnMainThread;

private:
    DemoSnapshot sample_;
    Calendar calendar_;
    Overview overview_;
    std::function<void(std::optional<Overview>)> pending_;
};

// An unreadable or missing file gives an empty array, which never equals the expected contents.
QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Returns only standard output, after waiting at most 30 seconds.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportExport, OffersTheNameAndFilterOfEachExport) {
    EXPECT_EQ(ReportExport::fileOffer(Kind::monthly, true),
              (ReportExport::FileOffer{QStringLiteral("Quillmere report.pdf"), QStringLiteral("PDF (*.pdf)"),
                                       QStringLiteral("pdf")}));
    EXPECT_EQ(ReportExport::fileOffer(Kind::monthly, false),
              (ReportExport::FileOffer{QStringLiteral("Quillmere report.md"), QStringLiteral("Markdown (*.md)"),
                                       QStringLiteral("md")}));
    EXPECT_EQ(ReportExport::fileOffer(Kind::inventory, false),
              (ReportExport::FileOffer{QStringLiteral("Stack inventory.md"), QStringLiteral("Markdown (*.md)"),
                                       QStringLiteral("md")}));
    // The extension is added unless the name already ends with it, and the check ignores case.
    // `.md.txt` does not end with `.md`, so it gets `.md` added.
    const std::vector<std::pair<QString, QString>> paths = {
        {QStringLiteral("/tmp/report"), QStringLiteral("/tmp/report.md")},
        {QStringLiteral("/tmp/report.md"), QStringLiteral("/tmp/report.md")},
        {QStringLiteral("/tmp/report.MD"), QStringLiteral("/tmp/report.MD")},
        {QStringLiteral("/tmp/report.md.txt"), QStringLiteral("/tmp/report.md.txt.md")},
    };
    for (const auto& [chosen, written] : paths) EXPECT_EQ(ReportExport::withExtension(chosen, QStringLiteral("md")), written);
}

TEST(ReportExport, WritesTheMarkdownOfEachReportByteForByte) {
    QTemporaryDir folder;
    for (const Kind kind : {Kind::monthly, Kind::inventory}) {
        SampleSource source;
        testing::FakeFileChooser chooser;
        // The answer has no extension, so the file is written at the answer plus `.md`.
        chooser.answer = folder.filePath(kind == Kind::monthly ? QStringLiteral("month") : QStringLiteral("stack"));
        ReportExport::save(kind, false, source, chooser, nullptr);
        // Before the overview arrives, the chooser has not been asked.
        EXPECT_TRUE(chooser.asked.empty()) << "the dialog waits for the overview";
        source.deliver();

        ASSERT_EQ(chooser.asked.size(), 1u);
        EXPECT_EQ(chooser.asked[0].suggestedName, ReportExport::fileOffer(kind, false).proposedName);
        EXPECT_EQ(chooser.asked[0].filter, QStringLiteral("Markdown (*.md)"));
        // The expected bytes come from calling `Reports` directly with the same inputs.
        const std::string expected =
            kind == Kind::monthly
                ? Reports::monthly(source.overview(), source.apps(), source.catalogue(), source.sample().now,
                                   source.calendar())
                : Reports::inventory(source.apps(), source.catalogue());
        EXPECT_EQ(contents(*chooser.answer + QStringLiteral(".md")), QByteArray::fromStdString(expected));
        EXPECT_TRUE(source.failures.empty());
    }
}

TEST(ReportExport, WritesTheMonthlyReportAsAnA4Pdf) {
    QTemporaryDir folder;
    SampleSource source;
    testing::FakeFileChooser chooser;
    chooser.answer = folder.filePath(QStringLiteral("Quillmere report.pdf"));
    ReportExport::save(Kind::monthly, true, source, chooser, nullptr);
    source.deliver();

    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].filter, QStringLiteral("PDF (*.pdf)"));
    const QByteArray pdf = contents(*chooser.answer);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // `pdfinfo` reports the page size in points, and 595 by 842 is A4.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {*chooser.answer}).contains(QStringLiteral("595 x 842 pts (A4)")));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), *chooser.answer, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Quillmere report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("services watched"))) << text.toStdString();
    EXPECT_TRUE(source.failures.empty());
    // The PDF's title metadata must be the text of the report's first print line.
    const QString title = QString::fromStdString(Reports::printLines(Reports::monthly(
                                                     source.overview(), source.apps(), source.catalogue(),
                                                     source.sample().now, source.calendar()))
                                                     .front()
                                                     .text);
    const QString info = run(QStringLiteral("pdfinfo"), {*chooser.answer});
    // `pdfinfo` pads the `Title:` label with spaces up to the value column.
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           ") + title)) << info.toStdString();
}

TEST(ReportExport, AnOverviewThatCouldNotBeReadExportsNothingAndSaysSo) {
    QTemporaryDir folder;
    for (const bool pdf : {false, true}) {
        SampleSource source;
        testing::FakeFileChooser chooser;
        chooser.answer = folder.filePath(QStringLiteral("Quillmere report"));
        ReportExport::save(Kind::monthly, pdf, source, chooser, nullptr);
        // When the overview cannot be read, no dialog opens, no file appears, and exactly one
        // failure sentence is shown.
        source.deliver(false);
        EXPECT_TRUE(chooser.asked.empty());
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
        EXPECT_EQ(source.failures, std::vector<std::string>{ReportExport::overviewFailureText()});
    }
}

// The disk calls of the system, with one of them made to fail with `error` once `after` bytes were written.
ReportExport::DiskCalls failing(const char* call, int error, std::size_t after) {
    // Starts from the real system calls and replaces only the one named. The byte counter sits
    // behind a `shared_ptr` so every copy of the lambda adds to the same count.
    ReportExport::DiskCalls calls = ReportExport::DiskCalls::system();
    const auto written = std::make_shared<std::size_t>(0);
    const std::string which = call;
    if (which == "write") {
        calls.write = [system = calls.write, written, error, after](int file, const char* data,
                                                                    std::size_t size) -> long {
            // Fails once `after` bytes have gone through. Before that, each call is cut short at
            // the limit. With `after` of 4096 and 20000 bytes, the first call writes 4096 and the
            // next one fails.
            if (*written >= after) {
                errno = error;
                return -1;
            }
            const long done = system(file, data, std::min(size, after - *written));
            if (done > 0) *written += static_cast<std::size_t>(done);
            return done;
        };
    } else if (which == "sync") {
        // Fails on every call, without syncing anything.
        calls.sync = [error](int) {
            errno = error;
            return -1;
        };
    } else {
        // Really closes the descriptor, so none is leaked, and then reports the failure.
        calls.close = [system = calls.close, error](int file) {
            system(file);
            errno = error;
            return -1;
        };
    }
    return calls;
}

TEST(ReportExport, AFailingDiskLeavesTheOldFileWholeAndSaysWhy) {
    struct Case {
        const char* call;
        int error;
        std::size_t after;
        const char* reason;
    };
    // An `after` of 0 makes the very first write fail.
    const std::vector<Case> cases = {
        {"write", ENOSPC, 0, "No space left on device"},
        {"write", ENOSPC, 4096, "No space left on device"},
        {"write", EDQUOT, 100, "Disk quota exceeded"},
        {"sync", EIO, 0, "Input/output error"},
        {"close", ENOSPC, 0, "No space left on device"},
    };
    const QByteArray old("the report of last month\n");
    const QByteArray bytes(20000, 'x');
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("notes.md"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // The returned failure is the system's text for the injected error number.
        const auto failure = ReportExport::writeWhole(path, bytes, failing(c.call, c.error, c.after));
        EXPECT_EQ(failure, QString::fromUtf8(c.reason)) << c.call << " " << c.after;
        EXPECT_EQ(contents(path), old) << c.call << " " << c.after;
        // Listing hidden files too means any leftover temporary file would show. Only `notes.md`
        // may remain.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.md")})
            << c.call << " " << c.after;
    }
}

TEST(ReportExport, AWholeWriteKeepsTheFilesPermissionsAndWritesThroughALink) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.md"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\n");
    }
    // The target is readable and writable by its owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString link = folder.filePath(QStringLiteral("link.md"));
    ASSERT_TRUE(QFile::link(path, link));
    // Success is nullopt. The target gets the new bytes, the link is still a link, and of the nine
    // permission bits only owner read and write remain set.
    EXPECT_EQ(ReportExport::writeWhole(link, QByteArray("new\n")), std::nullopt);
    EXPECT_EQ(contents(path), QByteArray("new\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & everyone, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(ReportExport, WritesThroughAChainOfLinksToTheFileTheyLeadTo) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    const QString real = folder.filePath(QStringLiteral("sub/real.md"));
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\n");
    }
    // a.md -> b.md -> sub/real.md, the second link relative to its own folder.
    ASSERT_EQ(::symlink("sub/real.md", QFile::encodeName(folder.filePath(QStringLiteral("b.md"))).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(folder.filePath(QStringLiteral("b.md"))).constData(),
                        QFile::encodeName(folder.filePath(QStringLiteral("a.md"))).constData()),
              0);

    EXPECT_EQ(ReportExport::writeWhole(folder.filePath(QStringLiteral("a.md")), QByteArray("new\n")), std::nullopt);
    EXPECT_EQ(contents(real), QByteArray("new\n"));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("a.md"))).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("b.md"))).isSymLink());
    // `AllEntries`, `Hidden` and `System` also catch stray temporary files and dangling links.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{QStringLiteral("a.md"), QStringLiteral("b.md"), QStringLiteral("sub")}));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("real.md")});
}

// Every name up to the longest the folder takes (255 bytes here) can be written, new or over an old file, in
// one-byte and in two-byte characters.
TEST(ReportExport, WritesFilesWithNamesAsLongAsTheFolderTakes) {
    // The longest file name the temporary folder accepts. The cases below need at least 241.
    const long longest = ::pathconf(QDir::tempPath().toLocal8Bit().constData(), _PC_NAME_MAX);
    ASSERT_GE(longest, 241);
    // Lengths at and near the folder's limit, each tried with one-byte and with two-byte
    // characters.
    for (const long bytes : {240L, 241L, 248L, longest - 1, longest}) {
        for (const bool twoByte : {false, true}) {
            QTemporaryDir folder;
            // Three bytes are kept for `.md`. A name of 240 bytes in two-byte characters has 237
            // to fill: 118 é make 236, and one `r` pads to 237. The assertion below checks the
            // encoded length.
            QString name = twoByte ? QString(static_cast<int>((bytes - 3) / 2), QChar(0x00E9)) : QString(static_cast<int>(bytes - 3), QLatin1Char('r'));
            if (twoByte && (bytes - 3) % 2 != 0) name += QLatin1Char('r');
            name += QStringLiteral(".md");
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            const QString path = folder.filePath(name);
            // The first write creates the file and the second replaces it. Each time, that file
            // must be the folder's only entry.
            for (const QByteArray& text : {QByteArray("first\n"), QByteArray("second\n")}) {
                EXPECT_EQ(ReportExport::writeWhole(path, text), std::nullopt) << bytes << " bytes";
                EXPECT_EQ(contents(path), text) << bytes << " bytes";
                EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name}) << bytes;
            }
        }
    }
}

// A vendor's title may run to megabytes of marks that each need a look (digits then dots): the text is made away
// from the main thread, in one pass, and the dialog opens once it is.
TEST(ReportExport, AReportWithAHugeHostileTitleIsMadeAwayFromTheMainThread) {
    QTemporaryDir folder;
    SampleSource source;
    source.away = true;
    // The test takes the first incident judged affecting and replaces its title with the hostile
    // text.
    const auto affecting = std::find_if(source.overview().incidents.begin(), source.overview().incidents.end(),
                                        [](const IncidentAssessment& a) { return a.verdict.isAffecting(); });
    ASSERT_NE(affecting, source.overview().incidents.end());
    // 512 KiB of sevens followed by 512 KiB of dots.
    affecting->incident.title = std::string(512 * 1024, '7') + std::string(512 * 1024, '.');
    testing::FakeFileChooser chooser;
    chooser.answer = folder.filePath(QStringLiteral("month.md"));
    ReportExport::save(Kind::monthly, false, source, chooser, nullptr);
    source.deliver();
    // After `deliver`, the text is still being made on another thread, so the dialog is not yet
    // open.
    EXPECT_TRUE(chooser.asked.empty()) << "the dialog waits for the text, which is not made on the main thread";

    // Runs the event loop until the queued `done` has opened the dialog.
    ASSERT_TRUE(testing::spinUntil([&] { return chooser.asked.size() == 1; }));
    EXPECT_EQ(source.madeOnMainThread, false);
    const std::string expected = Reports::monthly(source.overview(), source.apps(), source.catalogue(),
                                                  source.sample().now, source.calendar());
    const QByteArray written = contents(*chooser.answer);
    EXPECT_EQ(written.size(), static_cast<qsizetype>(expected.size()));
    EXPECT_TRUE(written == QByteArray::fromStdString(expected));
    // Where the digits end, the written text holds 64 sevens, a backslash-escaped dot and 64 dots.
    EXPECT_TRUE(written.contains(QByteArray(64, '7') + "\\." + QByteArray(64, '.')));
}

TEST(ReportExport, CancellingWritesNothing) {
    QTemporaryDir folder;
    SampleSource source;
    testing::FakeFileChooser chooser;
    // The chooser has no answer, which cancels. It is still asked once, but nothing is written and
    // no failure is shown.
    ReportExport::save(Kind::monthly, false, source, chooser, nullptr);
    source.deliver();
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(source.failures.empty());
}

TEST(ReportExport, AFailedWriteIsShownAndLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString readOnly = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const QString existing = readOnly + QStringLiteral("/Stack inventory.md");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the inventory of last week\n");
    }
    // The folder allows only read and enter, so the existing file cannot be replaced from inside
    // it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // A folder where a file is: no user, root included, can write under it.
    const QString notAFolder = existing + QStringLiteral("/inside.md");

    struct Case {
        QString chosen;
        bool skipAsRoot;
    };
    // Root ignores folder permissions, so the locked-folder case is skipped under euid 0. The path
    // under a regular file fails for every user.
    for (const Case& c : {Case{existing, true}, Case{notAFolder, false}}) {
        if (c.skipAsRoot && ::geteuid() == 0) continue;
        SampleSource source;
        testing::FakeFileChooser chooser;
        chooser.answer = c.chosen;
        ReportExport::save(Kind::inventory, false, source, chooser, nullptr);
        source.deliver();
        ASSERT_EQ(source.failures.size(), 1u) << c.chosen.toStdString();
        // The failure names the chosen file's base name, gives the reason in parentheses and ends
        // by saying nothing changed.
        const std::string expectedStart = "Quillmere couldn't save " + QFileInfo(c.chosen).fileName().toStdString() + " (";
        EXPECT_EQ(source.failures[0].rfind(expectedStart, 0), 0u) << source.failures[0];
        EXPECT_TRUE(source.failures[0].ends_with("). Nothing was changed.")) << source.failures[0];
        EXPECT_EQ(contents(existing), QByteArray("the inventory of last week\n"));
    }
    // Write permission is restored so that `QTemporaryDir` can remove the folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace quillmere
