#include "app/model/app_model.hpp"

#include <utility>

namespace quillmere {

AppModel::AppModel(AppModelSetup setup, QObject* parent) : ScreenModel(parent) {
    auto note = [this](ModelChanges changes) { changes_.note(changes); };
    auto onDevice = std::move(setup.onDevice);
    session_ = std::make_unique<WatchSession>(std::move(setup), navigation_, note);
    readings_ = std::make_unique<Readings>(*session_, navigation_, std::move(onDevice), note);

    PassReadings hooks;
    hooks.refresh = [this](std::function<void()> done) { readings_->refresh(std::move(done)); };
    hooks.stateTaken = [this] { readings_->firstLook(); };
    hooks.passRan = [this](Date at) { readings_->passRan(at); };
    hooks.offlineSince = [this] { return view() ? view()->offlineSince : std::nullopt; };
    hooks.needs = [this] { return readings_->needs(); };
    session_->setReadings(std::move(hooks));

    connect(session_.get(), &WatchSession::passEnded, this, &AppModel::passEnded);
    connect(&session_->notifier(), &Notifier::open, this,
            [this](const std::string& itemId) { openNotification(itemId); });
}

AppModel::~AppModel() {
    readings_.reset();
    session_.reset();
}

void AppModel::tell(ModelChanges changes) {
    if (changes.testFlag(ModelChange::navigation)) Q_EMIT navigationChanged();
    if (changes.testFlag(ModelChange::apps)) Q_EMIT appsChanged();
    if (changes.testFlag(ModelChange::overview)) Q_EMIT overviewChanged();
}

}  // namespace quillmere
