#include "app/screens/settings/general_settings.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"
#include "app/screens/settings/settings_model.hpp"

namespace quillmere {

namespace {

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
    watched_->clearRows();
    for (const WatchedApp& app : model_.apps()) {
        auto* stop = new QPushButton(QStringLiteral("Stop Watching"));
        stop->setAutoDefault(false);
        connect(stop, &QPushButton::clicked, this, [this, id = app.id] { model_.remove(id); });
        watched_->addRow(QString::fromStdString(app.name), stop);
    }
}

}  // namespace quillmere
