#pragma once

// Exporting the monthly report (PDF or Markdown) and the stack inventory (Markdown) to a file the user picks.
// The file is written whole or not at all: the new bytes go to a temporary file beside the chosen one, every
// write, the flush to disk and the close are checked, and only then does it replace the chosen file. A full disk
// or a read-only folder leaves an existing file as it was, and the failure is told to the user instead of
// passing for a save. The report's text, which grows with what vendors wrote, is made away from the main thread
// before the dialog opens, and the PDF is laid out where the file is written, away from it too.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

class QWidget;

namespace quillmere {

class FileChooser;

namespace ReportExport {

enum class Kind {
    // The monthly report of the last 30 days.
    monthly,
    // The stack inventory.
    inventory,
};

// What the save dialog offers: the proposed name, its one name filter, and the extension a chosen name gets
// when it lacks it.
struct FileOffer {
    QString proposedName;
    QString filter;
    QString extension;

    friend bool operator==(const FileOffer&, const FileOffer&) = default;
};

// "Quillmere report.pdf" under "PDF (*.pdf)", "Quillmere report.md" or "Stack inventory.md" under
// "Markdown (*.md)".
FileOffer fileOffer(Kind kind, bool pdf);

// The path with "." + extension added unless it already ends so (in any case).
QString withExtension(const QString& path, const QString& extension);

// The calls that put a file's bytes on disk, as the C library has them (-1 and errno on failure); a test
// replaces them to make the disk fill up or fail.
struct DiskCalls {
    std::function<long(int file, const char* data, std::size_t size)> write;
    std::function<int(int file)> sync;
    std::function<int(int file)> close;
    // Told the name of the temporary file once it is made, before anything is written to it; may be empty.
    std::function<void(const QByteArray& temporary)> opened;

    static DiskCalls system();
};

// Writes `bytes` as the whole file at `path` (through a link, or a chain of them, to the file they lead to),
// replacing it only once they are all written, flushed to disk and closed; an existing file keeps its permissions.
// The temporary file beside it has a name no longer than the folder allows, whatever the length of the file's own.
// The reason it failed, or nothing when it worked; after a failure the file at `path` is as it was and no
// temporary file is left.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes,
                                  const DiskCalls& calls = DiskCalls::system());

// "Quillmere couldn't save <file name> (<reason>). Nothing was changed."
std::string saveFailureText(const QString& fileName, const QString& reason);

// The sentence shown when the overview of the last 30 days could not be read, so nothing was exported.
std::string overviewFailureText();

// The sentence shown when the report's text could not be made (out of memory), so nothing was exported.
std::string textFailureText();

// What an export reads of the application and tells it.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    // An overview of the last 30 days, handed to `done` later on the main thread; none when it could not be read.
    virtual void reportView(std::function<void(std::optional<Overview>)> done) = 0;
    virtual const std::vector<WatchedApp>& apps() const = 0;
    virtual const Catalogue& catalogue() const = 0;
    // The moment the report is dated by: the sample clock while sample data shows, else the current time.
    virtual Date reportNow() const = 0;
    virtual const Calendar& calendar() const = 0;
    // Makes the report's text with `make` away from the main thread and hands it to `done` on the main thread. A
    // text that could not be made ends the export: `done` is not called and the failure is shown (see
    // `showFailure`).
    virtual void makeText(std::function<std::string()> make, std::function<void(std::string)> done) = 0;
    // Makes the file's bytes with `bytes` and writes them (see writeWhole), both away from the main thread, and
    // hands what went wrong, if anything, to `done` on the main thread. `bytes` ends early, with nothing, once
    // the flag it is given is set (the program is quitting); nothing is written then.
    virtual void writeFile(const QString& path, std::function<QByteArray(const std::atomic<bool>& stop)> bytes,
                           std::function<void(std::optional<QString>)> done) = 0;
    // Shows a sentence in the main window's info banner until the user dismisses it.
    virtual void showFailure(const std::string& sentence) = 0;
};

// What a report's text is made of, taken on the main thread so that the text can be made away from it.
struct ReportMaterial {
    Kind kind = Kind::monthly;
    Overview overview;
    std::vector<WatchedApp> apps;
    Catalogue catalogue;
    Date now{};
    Calendar calendar = Calendar::utc();
};

ReportMaterial reportMaterial(Kind kind, const Overview& overview, const ReportSource& source);

// The report's Markdown text.
std::string reportText(const ReportMaterial& material);

// The bytes of the file: the PDF of the text, or the text's own UTF-8 bytes unchanged. Nothing once `stop` is
// set while the PDF is laid out.
QByteArray fileBytes(const std::string& text, bool pdf, const std::atomic<bool>* stop = nullptr);

// Has `source` make the text from `overview`, then asks `chooser` for a file (cancelling ends the export) and has
// `source` make the bytes and write them; a failed write is shown through `source`. `parent` may go away
// meanwhile.
void write(Kind kind, bool pdf, const Overview& overview, ReportSource& source, FileChooser& chooser,
           QWidget* parent);

// Returns at once: asks `source` for the report's overview and, when it arrives, writes. When no overview comes
// nothing is asked or written, and the failure is shown through `source`. `source` and `chooser` must outlive
// the export; `parent` may go away meanwhile.
void save(Kind kind, bool pdf, ReportSource& source, FileChooser& chooser, QWidget* parent);

}  // namespace ReportExport

}  // namespace quillmere
