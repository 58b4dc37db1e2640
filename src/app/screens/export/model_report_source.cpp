#include "app/screens/export/model_report_source.hpp"

#include "app/model/app_model.hpp"

namespace quillmere {

void ModelReportSource::reportView(std::function<void(std::optional<Overview>)> done) {
    model_.reportView(std::move(done));
}

const std::vector<WatchedApp>& ModelReportSource::apps() const { return model_.apps(); }

const Catalogue& ModelReportSource::catalogue() const { return model_.catalogue(); }

Date ModelReportSource::reportNow() const { return model_.demoNow().value_or(model_.now()); }

const Calendar& ModelReportSource::calendar() const { return model_.calendar(); }

void ModelReportSource::writeFile(const QString& path, std::function<QByteArray()> bytes,
                                  std::function<void(std::optional<QString>)> done) {
    model_.executor().run(
        this, [path, bytes = std::move(bytes)] { return ReportExport::writeWhole(path, bytes()); },
        [done = std::move(done)](std::optional<QString> failure) { done(std::move(failure)); });
}

void ModelReportSource::showFailure(const std::string& sentence) {
    model_.setBanner(Banner{Banner::Kind::info, sentence, true});
}

}  // namespace quillmere
