#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include <QObject>

#include "app/platform/engine_executor.hpp"
#include "app/screens/export/report_export.hpp"

namespace quillmere {

class AppModel;

// What an export reads of the one application model: its report overview, apps and catalogue, the sample clock
// while sample data shows, and the main window's banner for a failure, kept until the user presses "Done".
//
// The report's text and its file are made on an executor of the export's own, so that quitting never waits for
// them before the state is saved. A layout still running when this goes is stopped, and waited for: it uses the
// fonts and text engine of the application, which goes after this. A file still being written is waited for up
// to `writeBound`, then let go: a disk that does not answer must not keep the process alive.
class ModelReportSource final : public QObject, public ReportExport::ReportSource {
public:
    explicit ModelReportSource(AppModel& model, std::chrono::milliseconds writeBound = std::chrono::seconds(5),
                               ReportExport::DiskCalls disk = ReportExport::DiskCalls::system());
    ~ModelReportSource() override;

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
    // Held while a file's bytes are made (the PDF laid out).
    const std::shared_ptr<std::mutex> making_ = std::make_shared<std::mutex>();
    std::unique_ptr<EngineExecutor> work_;
};

}  // namespace quillmere
