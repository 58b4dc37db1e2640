#include "app/screens/export/model_report_source.hpp"

#include "app/model/app_model.hpp"
#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"

namespace quillmere {

ModelReportSource::ModelReportSource(AppModel& model, std::chrono::milliseconds writeBound,
                                     ReportExport::DiskCalls disk)
    : model_(model), writeBound_(writeBound), disk_(std::move(disk)), work_(std::make_unique<EngineExecutor>(1)) {}

ModelReportSource::~ModelReportSource() {
    stop_->store(true);
    // A layout under way ends at its next paragraph or page.
    { const std::lock_guard laidOut(*making_); }
    // What is left uses nothing of the application: a file being written, a text being made. The jobs not begun
    // never run.
    if (!work_->finish(writeBound_)) qCWarning(quillmereScreens) << "an export still writing at quit was let go";
    work_.reset();
}

void ModelReportSource::reportView(std::function<void(std::optional<Overview>)> done) {
    model_.reportView(std::move(done));
}

const std::vector<WatchedApp>& ModelReportSource::apps() const { return model_.apps(); }

const Catalogue& ModelReportSource::catalogue() const { return model_.catalogue(); }

Date ModelReportSource::reportNow() const { return model_.demoNow().value_or(model_.now()); }

const Calendar& ModelReportSource::calendar() const { return model_.calendar(); }

void ModelReportSource::makeText(std::function<std::string()> make, std::function<void(std::string)> done) {
    // A text that could not be made (out of memory) ends the export with a line in the log, and says so.
    work_->run(this, guardedJob(std::move(make), quillmereScreens),
               [this, done = std::move(done)](std::optional<std::string> text) {
                   if (!text) return showFailure(ReportExport::textFailureText());
                   done(std::move(*text));
               });
}

void ModelReportSource::writeFile(const QString& path, std::function<QByteArray(const std::atomic<bool>& stop)> bytes,
                                  std::function<void(std::optional<QString>)> done) {
    work_->run(
        this,
        guardedJob(
            [path, bytes = std::move(bytes), stop = stop_, making = making_, disk = disk_]() -> std::optional<QString> {
                QByteArray made;
                {
                    const std::lock_guard laying(*making);
                    if (!stop->load()) made = bytes(*stop);
                }
                if (stop->load()) return QStringLiteral("the program quit before the file was made");
                return ReportExport::writeWhole(path, made, disk);
            },
            quillmereScreens),
        [done = std::move(done)](std::optional<std::optional<QString>> failure) {
            done(failure ? std::move(*failure) : QStringLiteral("the file could not be made"));
        });
}

void ModelReportSource::showFailure(const std::string& sentence) {
    model_.setBanner(Banner{Banner::Kind::info, sentence, true});
}

}  // namespace quillmere
