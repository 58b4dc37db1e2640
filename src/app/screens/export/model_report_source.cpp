#include "app/screens/export/model_report_source.hpp"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "app/model/app_model.hpp"
#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"

namespace quillmere {

void ModelReportSource::endProcess() {
    qCWarning(quillmereScreens) << "an export still laying out at quit did not stop; the program ends here";
    std::fflush(nullptr);
    // The export is lost, and whatever else had yet to end: not a clean end.
    std::_Exit(EXIT_FAILURE);
}

ModelReportSource::ModelReportSource(AppModel& model, std::chrono::milliseconds writeBound,
                                     ReportExport::DiskCalls disk, LayoutStuck layoutStuck)
    : model_(model),
      writeBound_(writeBound),
      disk_(std::move(disk)),
      layoutStuck_(std::move(layoutStuck)),
      work_(std::make_unique<EngineExecutor>(1)) {}

ModelReportSource::~ModelReportSource() {
    end();
    work_.reset();
}

void ModelReportSource::end() {
    if (stop_->exchange(true)) return;
    // A layout under way ends at its next paragraph or page.
    std::unique_lock laidOut(*making_, std::defer_lock);
    if (!laidOut.try_lock_for(writeBound_)) {
        layoutStuck_();
    } else {
        laidOut.unlock();
    }
    // What is left uses nothing of the application: a file being written, a text being made. The jobs not begun
    // never run.
    if (!work_->finish(writeBound_)) {
        qCWarning(quillmereScreens) << "an export still writing at quit was let go";
        // Its temporary file goes now: the process ends before the write does.
        const std::lock_guard guard(parts_->lock);
        for (const QByteArray& name : parts_->names) ::unlink(name.constData());
    }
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
            [path, bytes = std::move(bytes), stop = stop_, making = making_, disk = disk_,
             parts = parts_]() -> std::optional<QString> {
                QByteArray made;
                {
                    const std::lock_guard laying(*making);
                    if (!stop->load()) made = bytes(*stop);
                }
                if (stop->load()) return QStringLiteral("the program quit before the file was made");
                QByteArray part;
                ReportExport::DiskCalls calls = disk;
                calls.opened = [&parts, &part](const QByteArray& name) {
                    const std::lock_guard guard(parts->lock);
                    part = name;
                    parts->names.insert(name);
                };
                auto failure = ReportExport::writeWhole(path, made, calls);
                const std::lock_guard guard(parts->lock);
                parts->names.erase(part);
                return failure;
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
