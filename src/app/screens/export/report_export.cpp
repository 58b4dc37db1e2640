#include "app/screens/export/report_export.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

#include "app/screens/export/printable.hpp"
#include "app/screens/pieces/file_chooser.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere::ReportExport {

namespace {
Q_LOGGING_CATEGORY(exportLog, "quillmere.export")
}  // namespace

FileOffer fileOffer(Kind kind, bool pdf) {
    const QString base = kind == Kind::monthly ? QStringLiteral("Quillmere report") : QStringLiteral("Stack inventory");
    const QString extension = pdf ? QStringLiteral("pdf") : QStringLiteral("md");
    const QString filter = pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Markdown (*.md)");
    return {base + QLatin1Char('.') + extension, filter, extension};
}

QString withExtension(const QString& path, const QString& extension) {
    const QString ending = QLatin1Char('.') + extension;
    if (path.endsWith(ending, Qt::CaseInsensitive)) return path;
    return path + ending;
}

namespace {

QString reasonOf(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// A new, empty file beside `path` that no one else has open, made with the permissions new files get; -1 and
// errno when none can be made there.
int temporaryBeside(const QString& path, QByteArray& name) {
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                  QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                 QLatin1Char('0'));
        name = QFile::encodeName(candidate);
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) return file;
    }
    errno = EEXIST;
    return -1;
}

// Every byte written, or the errno of the write that failed; a write that takes nothing counts as a full disk.
int writeAll(int file, const QByteArray& bytes, const DiskCalls& calls) {
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const long written = calls.write(file, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

DiskCalls DiskCalls::system() {
    return {[](int file, const char* data, std::size_t size) { return static_cast<long>(::write(file, data, size)); },
            [](int file) { return ::fsync(file); }, [](int file) { return ::close(file); }};
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes, const DiskCalls& calls) {
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.symLinkTarget() : path;
    QByteArray temporary;
    const int file = temporaryBeside(target, temporary);
    if (file < 0) return reasonOf(errno);
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) ::fchmod(file, existing.st_mode & 07777);

    int failure = writeAll(file, bytes, calls);
    if (failure == 0 && calls.sync(file) != 0) failure = errno;
    if (failure != 0) {
        calls.close(file);
    } else if (calls.close(file) != 0) {
        failure = errno;
    }
    if (failure == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.constData());
        return reasonOf(failure);
    }
    return std::nullopt;
}

std::string saveFailureText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Quillmere couldn't save %1 (%2). Nothing was changed.").arg(fileName, reason).toStdString();
}

std::string overviewFailureText() {
    return "Quillmere couldn't read the last 30 days for the report, so nothing was exported.";
}

std::string reportText(Kind kind, const Overview& overview, const ReportSource& source) {
    if (kind == Kind::inventory) return Reports::inventory(source.apps(), source.catalogue());
    return Reports::monthly(overview, source.apps(), source.catalogue(), source.reportNow(), source.calendar());
}

QByteArray fileBytes(const std::string& text, bool pdf) {
    if (pdf) return pdfData(text);
    return QByteArray::fromStdString(text);
}

void write(Kind kind, bool pdf, const Overview& overview, ReportSource& source, FileChooser& chooser,
           QWidget* parent) {
    const std::string text = reportText(kind, overview, source);
    const FileOffer offer = fileOffer(kind, pdf);
    const QString title = kind == Kind::monthly ? QStringLiteral("Export Report") : QStringLiteral("Export Stack Inventory");
    const std::optional<QString> chosen = chooser.chooseSaveFile(parent, title, offer.proposedName, offer.filter);
    if (!chosen || chosen->isEmpty()) return;
    const QString path = withExtension(*chosen, offer.extension);
    const auto bytes = [text, pdf] { return fileBytes(text, pdf); };
    source.writeFile(path, bytes, [&source, path](std::optional<QString> failure) {
        if (!failure) return;
        qCWarning(exportLog) << "export not written:" << *failure;
        source.showFailure(saveFailureText(QFileInfo(path).fileName(), *failure));
    });
}

void save(Kind kind, bool pdf, ReportSource& source, FileChooser& chooser, QWidget* parent) {
    // The dialog sits over the window when it is still there.
    QPointer<QWidget> window(parent);
    source.reportView([kind, pdf, &source, &chooser, window](std::optional<Overview> overview) {
        if (!overview) {
            qCWarning(exportLog) << "export not made: the overview could not be read";
            source.showFailure(overviewFailureText());
            return;
        }
        write(kind, pdf, *overview, source, chooser, window.data());
    });
}

}  // namespace quillmere::ReportExport
