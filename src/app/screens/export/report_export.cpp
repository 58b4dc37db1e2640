#include "app/screens/export/report_export.hpp"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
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

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::string saveFailureText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Quillmere couldn't save %1 (%2). Nothing was changed.").arg(fileName, reason).toStdString();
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
    source.writeFile(path, fileBytes(text, pdf), [&source, path](std::optional<QString> failure) {
        if (!failure) return;
        qCWarning(exportLog) << "export not written:" << *failure;
        source.showFailure(saveFailureText(QFileInfo(path).fileName(), *failure));
    });
}

void save(Kind kind, bool pdf, ReportSource& source, FileChooser& chooser, QWidget* parent) {
    // The dialog sits over the window when it is still there.
    QPointer<QWidget> window(parent);
    source.reportView([kind, pdf, &source, &chooser, window](Overview overview) {
        write(kind, pdf, overview, source, chooser, window.data());
    });
}

}  // namespace quillmere::ReportExport
