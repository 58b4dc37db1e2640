/*
 * Shows how many apps and services are watched, the service list, and a "Stop Watching" row for
 * each app. refresh updates the count labels and reuses each app's existing row by id, renaming
 * and reordering it, so rows are made only for new apps and removed only for apps gone from the
 * model. A press goes through askToStop, which finds the app again by id and asks before the model
 * removes it.
 */
#include "app/screens/settings/general_settings.hpp"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/pieces/stop_watching.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"
#include "app/screens/settings/settings_model.hpp"

namespace quillmere {

namespace {

// A body-font value label in the secondary colour.
QLabel* value(QWidget* parent) { return plainLabel(parent, Theme::font(Theme::Font::body), Theme::Colour::secondary); }

}  // namespace

GeneralSettings::GeneralSettings(SettingsModel& model, QWidget* parent)
    : QWidget(parent), model_(model), apps_(value(this)), services_(value(this)), serviceList_(value(this)) {
    auto* column = formColumn(this);
    auto* counts = new SettingsSection({}, {}, this);
    counts->addRow(QStringLiteral("Apps watched"), apps_);
    counts->addRow(QStringLiteral("Services"), services_);
    counts->addRow(QStringLiteral("Service list"), serviceList_);
    column->addWidget(counts);
    watched_ = new SettingsSection({}, SettingsText::generalFooter, this);
    column->addWidget(watched_);
    column->addStretch(1);
    refresh();
}

void GeneralSettings::refresh() {
    apps_->setText(QString::number(model_.apps().size()));
    services_->setText(QString::number(model_.servicesWatched()));
    serviceList_->setText(QString::fromStdString(model_.serviceList()));
    std::map<std::string, QWidget*> kept;
    int index = 0;
    for (const WatchedApp& app : model_.apps()) {
        if (kept.contains(app.id)) continue;  // a repeated id has its one row already
        QWidget* row = nullptr;
        // Taking a found row out of rows_ leaves there, by the end of the loop, only the rows of
        // apps no longer watched.
        if (auto found = rows_.find(app.id); found != rows_.end()) {
            row = found->second;
            rows_.erase(found);
            // Renames the row through the first label found in it, so a renamed app keeps its row
            // and the focus.
            row->findChild<QLabel*>()->setText(QString::fromStdString(app.name));
        } else {
            auto* stop = new QPushButton(QString::fromUtf8(stopWatchingButton));
            stop->setAutoDefault(false);
            // The id is captured by value, since the model's list may change before the button is
            // pressed.
            connect(stop, &QPushButton::clicked, this, [this, id = app.id] { askToStop(id); });
            row = watched_->addRow(QString::fromStdString(app.name), stop);
        }
        // Moves the row to the app's place, so the rows follow the model's order.
        watched_->placeRow(row, index++);
        kept.emplace(app.id, row);
    }
    // The rows of apps no longer watched.
    for (const auto& [id, row] : rows_) watched_->removeRow(row);
    rows_ = std::move(kept);
}

void GeneralSettings::askToStop(const std::string& id) {
    const auto& apps = model_.apps();
    const auto app = std::find_if(apps.begin(), apps.end(), [&id](const WatchedApp& watched) { return watched.id == id; });
    // An app removed since its row was drawn is ignored.
    if (app == apps.end()) return;
    const ConnectionsState& connections = model_.connections();
    // The question tells whether a Stripe key or status page is stored for the app; the model
    // removes it only once the user confirms.
    askToStopWatching(this,
                      stopWatchingQuestion(app->name, connections.stripeApps.contains(id),
                                           connections.statuspageApps.contains(id)),
                      [this, id] { model_.remove(id); });
}

}  // namespace quillmere
