#pragma once

#include <QObject>

#include "app/screens/export/report_export.hpp"

namespace quillmere {

class AppModel;

// What an export reads of the one application model: its report overview, apps and catalogue, the sample clock
// while sample data shows, and the main window's banner for a failure, kept until the user presses "Done".
class ModelReportSource final : public QObject, public ReportExport::ReportSource {
public:
    explicit ModelReportSource(AppModel& model) : model_(model) {}

    void reportView(std::function<void(std::optional<Overview>)> done) override;
    const std::vector<WatchedApp>& apps() const override;
    const Catalogue& catalogue() const override;
    Date reportNow() const override;
    const Calendar& calendar() const override;
    void writeFile(const QString& path, std::function<QByteArray()> bytes,
                   std::function<void(std::optional<QString>)> done) override;
    void showFailure(const std::string& sentence) override;

private:
    AppModel& model_;
};

}  // namespace quillmere
