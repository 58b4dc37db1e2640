#include "app/screens/export/report_export.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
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
#include "core/model/files/link_target.hpp"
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

// The first `bytes` bytes of a file name, cut where a character begins.
QByteArray nameCut(const QByteArray& name, qsizetype bytes) {
    if (name.size() <= bytes) return name;
    qsizetype end = std::max<qsizetype>(bytes, 0);
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.left(end);
}

// The longest file name the folder takes, in bytes.
qsizetype longestName(const QByteArray& folder) {
    const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<qsizetype>(longest) : NAME_MAX;
}

// A new, empty file beside `path` that no one else has open, made with the permissions new files get; -1 and
// errno when none can be made there. Its name is the file's own with a dot before it and a random part after
// it, the file's own name shortened as much as the folder needs to take the whole.
int temporaryBeside(const QString& path, QByteArray& name) {
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    constexpr qsizetype added = 15;  // "." before, "." + 8 hex digits + ".part" after
    const QByteArray own = nameCut(QFile::encodeName(target.fileName()), longestName(folder) - added);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        name = folder;
        if (!name.endsWith('/')) name += '/';
        name += '.' + own + '.' + random + ".part";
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
            [](int file) { return ::fsync(file); }, [](int file) { return ::close(file); }, {}};
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes, const DiskCalls& calls) {
    // Through every link to the file they lead to, as the saved state is written.
    const QString target = QFile::decodeName(
        QByteArray::fromStdString(files::linkTarget(QFile::encodeName(path).toStdString()).string()));
    QByteArray temporary;
    const int file = temporaryBeside(target, temporary);
    if (file < 0) return reasonOf(errno);
    if (calls.opened) calls.opened(temporary);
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

std::string textFailureText() { return "Quillmere couldn't make the report, so nothing was exported."; }

ReportMaterial reportMaterial(Kind kind, const Overview& overview, const ReportSource& source) {
    ReportMaterial material;
    material.kind = kind;
    if (kind == Kind::monthly) material.overview = overview;
    material.apps = source.apps();
    material.catalogue = source.catalogue();
    material.now = source.reportNow();
    material.calendar = source.calendar();
    return material;
}

std::string reportText(const ReportMaterial& material) {
    if (material.kind == Kind::inventory) return Reports::inventory(material.apps, material.catalogue);
    return Reports::monthly(material.overview, material.apps, material.catalogue, material.now, material.calendar);
}

QByteArray fileBytes(const std::string& text, bool pdf, const std::atomic<bool>* stop) {
    if (pdf) return pdfData(text, stop);
    return QByteArray::fromStdString(text);
}

namespace {

// Asks for the file the made text goes to and has it written.
void chooseAndWrite(Kind kind, bool pdf, std::string text, ReportSource& source, FileChooser& chooser,
                    QWidget* parent) {
    const FileOffer offer = fileOffer(kind, pdf);
    const QString title = kind == Kind::monthly ? QStringLiteral("Export Report") : QStringLiteral("Export Stack Inventory");
    const std::optional<QString> chosen = chooser.chooseSaveFile(parent, title, offer.proposedName, offer.filter);
    if (!chosen || chosen->isEmpty()) return;
    const QString path = withExtension(*chosen, offer.extension);
    const auto bytes = [text = std::move(text), pdf](const std::atomic<bool>& stop) {
        return fileBytes(text, pdf, &stop);
    };
    source.writeFile(path, bytes, [&source, path](std::optional<QString> failure) {
        if (!failure) return;
        qCWarning(exportLog) << "export not written:" << *failure;
        source.showFailure(saveFailureText(QFileInfo(path).fileName(), *failure));
    });
}

}  // namespace

void write(Kind kind, bool pdf, const Overview& overview, ReportSource& source, FileChooser& chooser,
           QWidget* parent) {
    // What the text is made of is taken now; the text itself is made away from the main thread.
    auto material = std::make_shared<const ReportMaterial>(reportMaterial(kind, overview, source));
    QPointer<QWidget> window(parent);
    source.makeText([material] { return reportText(*material); },
                    [kind, pdf, &source, &chooser, window](std::string text) {
                        chooseAndWrite(kind, pdf, std::move(text), source, chooser, window.data());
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
