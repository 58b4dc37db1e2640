#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <QByteArray>

#include <QObject>

#include "app/platform/engine_executor.hpp"
#include "app/screens/export/report_export.hpp"

namespace quillmere {

class AppModel;

// What an export reads of the one application model: its report overview, apps and catalogue, the sample clock
// while sample data shows, and the main window's banner for a failure, kept until the user presses "Done".
//
// The report's text and its file are made on an executor of the export's own, so that quitting never waits for
// them before the state is saved: the program lets this go after the model. A layout still running when this goes
// is stopped, and waited for up to `writeBound`: it uses the fonts and text engine of the application, which goes
// after this, so one that does not stop by then (a paragraph of megabytes is laid out whole) is `layoutStuck`'s
// to end. A file still being written is waited for up to `writeBound`, then let go, and its temporary file
// removed: a disk that does not answer must not keep the process alive, nor leave a part of a file behind.
class ModelReportSource final : public QObject, public ReportExport::ReportSource {
public:
    // What quitting does with a layout that did not stop in time; by default it ends the process at once, the
    // state being saved already.
    using LayoutStuck = std::function<void()>;
    static void endProcess();

    explicit ModelReportSource(AppModel& model, std::chrono::milliseconds writeBound = std::chrono::seconds(5),
                               ReportExport::DiskCalls disk = ReportExport::DiskCalls::system(),
                               LayoutStuck layoutStuck = endProcess);
    // Ends the exports as quitting does (see `end`).
    ~ModelReportSource() override;

    // Stops the export under way and waits for it as described above; once ended, nothing more is exported. For
    // an end of the process that lets nothing go (the display going away).
    void end();

    void reportView(std::function<void(std::optional<Overview>)> done) override;
    const std::vector<WatchedApp>& apps() const override;
    const Catalogue& catalogue() const override;
    Date reportNow() const override;
    const Calendar& calendar() const override;
    void makeText(std::function<std::string()> make, std::function<void(std::string)> done) override;
    void writeFile(const QString& path, std::function<QByteArray(const std::atomic<bool>& stop)> bytes,
                   std::function<void(std::optional<QString>)> done) override;
    void showFailure(const std::string& sentence) override;

private:
    AppModel& model_;
    const std::chrono::milliseconds writeBound_;
    const ReportExport::DiskCalls disk_;
    // Set when this goes; the jobs hold it too.
    const std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    const LayoutStuck layoutStuck_;
    // Held while a file's bytes are made (the PDF laid out).
    const std::shared_ptr<std::timed_mutex> making_ = std::make_shared<std::timed_mutex>();
    // The temporary files of the writes under way.
    struct PartFiles {
        std::mutex lock;
        std::set<QByteArray> names;
    };
    const std::shared_ptr<PartFiles> parts_ = std::make_shared<PartFiles>();
    std::unique_ptr<EngineExecutor> work_;
};

}  // namespace quillmere
