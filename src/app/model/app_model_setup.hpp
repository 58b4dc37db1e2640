#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDBusConnection>
#include <QString>

#include "app/model/sleep_tracker.hpp"
#include "app/model/store_slot.hpp"
#include "app/platform/desktop/sleep_watch.hpp"
#include "app/platform/keyring/secret_store.hpp"
#include "app/platform/options.hpp"
#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/editions/catalogue_update.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/calendar.hpp"
#include "core/stack/summaries/on_device_model.hpp"
#include "core/watch/lines/notice_out.hpp"

namespace quillmere {

// Everything the model is built from that belongs to the desktop: files, buses, clients, clocks. The
// application takes `system`; tests give temporary folders, private buses, scripted clients and hand-moved
// clocks.
struct AppModelSetup {
    Options options;
    // The user defaults' file; empty for the user's own.
    QString settingsFile;
    // The saved-state file; none when the process has no home folder (nothing is then read or written).
    std::optional<std::filesystem::path> stateFile;
    // How that file is read and written; none for the plain file itself. Tests give slow or failing disks.
    std::shared_ptr<StoreSlot> store;
    // The application's version, compared with a catalogue edition's lowest version.
    std::string version = "0";
    // The HTTP client of a live engine and of the connections (the application's waits 25 seconds).
    std::function<std::shared_ptr<HTTPClient>()> liveClient;
    std::shared_ptr<CertificateReading> certificates;
    // How catalogue editions are verified; the built-in key unless a test gives its own.
    CatalogueVerifier verifier;
    // Where the connections keep their secrets.
    std::shared_ptr<SecretStore> secrets;
    QDBusConnection notificationBus = QDBusConnection::sessionBus();
    // Tells of the computer's sleeps and wakes.
    std::function<std::unique_ptr<SleepWatch>()> sleepWatch;
    // The clock of the whole model and the single-shot timers of the wake schedule.
    WakeTiming timing = WakeTiming::system();
    // The user's calendar as it is now (the overview's strips, the passes' days and the engine's day counts); read
    // again when each pass and each refresh starts, so that a change of time zone is followed.
    std::function<Calendar()> calendar = [] { return Calendar::utc(); };
    // The on-device language model; this platform's is never available.
    std::shared_ptr<const OnDeviceModel> onDevice;
    // How long quitting waits for the jobs under way (the save being written among them), and then for the last
    // save, before it gives up on them.
    std::chrono::milliseconds saveAtQuitBound = std::chrono::seconds(5);
    // The period of the repeating pass.
    std::chrono::milliseconds passEvery = std::chrono::seconds(60);
    // The status-page provider's REST API, where customer notices are posted.
    std::string statuspageAPIBase = std::string(NoticeOut::defaultAPIBase);

    // The running application's setup: this process's options, the user's files, the system bus's sleep
    // watch, the desktop's keyring and a 25-second client.
    static AppModelSetup system();
};

}  // namespace quillmere
