#include "app/model/app_model_setup.hpp"

#include "app/platform/application_id.hpp"
#include "app/platform/desktop/system_sleep_watch.hpp"
#include "app/platform/keyring/libsecret_store.hpp"
#include "app/platform/studio.hpp"
#include "core/fetch/domain/tls_certificate_reader.hpp"
#include "core/fetch/http/url_session_client.hpp"
#include "core/watch/state/store.hpp"

namespace quillmere {

AppModelSetup AppModelSetup::system() {
    AppModelSetup setup;
    setup.options = Options::current();
    setup.stateFile = Store::defaultURL();
    setup.version = Studio::version();
    setup.liveClient = [] { return std::make_shared<URLSessionClient>(std::chrono::seconds(25)); };
    setup.certificates = std::make_shared<TLSCertificateReader>();
    setup.secrets = std::make_shared<LibsecretStore>(applicationId().toStdString());
    setup.sleepWatch = [] { return std::make_unique<SystemSleepWatch>(); };
    setup.calendar = [] { return Calendar::current(); };
    setup.onDevice = std::make_shared<UnavailableOnDeviceModel>();
    return setup;
}

}  // namespace quillmere
