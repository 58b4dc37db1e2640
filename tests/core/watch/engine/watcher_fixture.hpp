#pragma once

// A watch engine over a scripted HTTP client, a certificate reader that sees nothing, the UTC calendar, a fixed
// wall clock and a steady clock that moves only when told, for the engine's tests.

#include <memory>
#include <optional>
#include <string>

#include "core/support/fake_steady_clock.hpp"
#include "core/support/scripted_client.hpp"
#include "core/watch/engine/watcher.hpp"

namespace quillmere::test_support {

class NoCertificates final : public CertificateReading {
public:
    std::optional<CertificateAnswer> certificate(const std::string&) override { return std::nullopt; }
};

struct WatcherFixture {
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
    std::shared_ptr<FakeSteadyClock> steady = std::make_shared<FakeSteadyClock>();
    std::shared_ptr<const Catalogue> catalogue;
    // The days bytes are counted on, and what the wall clock reads.
    Calendar calendar = Calendar::utc();
    Date wallTime = *civilDate(2025, 6, 1, 12);
    Watcher watcher;

    explicit WatcherFixture(Catalogue catalogue = {}, WatchState state = {}, SourceStates sources = {},
                            BytesByDay bytes = {}, WatcherSettings settings = {})
        : catalogue(std::make_shared<const Catalogue>(std::move(catalogue))),
          watcher(this->catalogue, client, std::make_shared<NoCertificates>(), calendar, [this] { return wallTime; },
                  std::move(state), std::move(sources), std::move(bytes), 90,
                  withSteadyClock(std::move(settings), steady)) {}

private:
    static WatcherSettings withSteadyClock(WatcherSettings settings, const std::shared_ptr<FakeSteadyClock>& steady) {
        settings.steadyClock = [steady] { return steady->now(); };
        return settings;
    }
};

}  // namespace quillmere::test_support
