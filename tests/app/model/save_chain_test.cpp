#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/save_chain.hpp"
#include "core/fetch/http/offline_client.hpp"
#include "core/watch/sample/demo.hpp"
#include "support/event_loop.hpp"
#include "support/log_capture.hpp"
#include "support/no_certificates.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<Watcher> engineWith(WatchState state) {
    return std::make_shared<Watcher>(std::make_shared<const Catalogue>(Catalogue::bundled()),
                                     std::make_shared<OfflineClient>(), std::make_shared<testing::NoCertificates>(),
                                     Calendar::utc(), [] { return Date{}; },
                                     std::move(state), SourceStates{}, BytesByDay{}, 90);
}

std::vector<WatchedApp> appsNamed(std::string name) {
    WatchedApp app;
    app.id = "ID-" + name;
    app.name = std::move(name);
    return {app};
}

// Records what is written, and notices two writes at once.
struct Written {
    std::mutex lock;
    std::vector<Saved> records;
    std::atomic<int> inFlight{0};
    std::atomic<bool> overlapped{false};
    std::chrono::milliseconds firstTakes{0};

    SaveChain::Write writer() {
        return [this](const SaveChain::Record& record) {
            const Saved saved = record();
            if (inFlight.fetch_add(1) > 0) overlapped = true;
            bool first = false;
            {
                std::lock_guard guard(lock);
                first = records.empty();
            }
            if (first) std::this_thread::sleep_for(firstTakes);
            {
                std::lock_guard guard(lock);
                records.push_back(saved);
            }
            inFlight.fetch_sub(1);
        };
    }

    std::vector<std::string> firstAppNames() {
        std::lock_guard guard(lock);
        std::vector<std::string> names;
        for (const auto& record : records) names.push_back(record.apps.front().name);
        return names;
    }
};

TEST(SaveChain, WritesOneAtATimeInTheOrderAsked) {
    EngineExecutor executor;
    Written written;
    written.firstTakes = 100ms;
    SaveChain chain(executor, written.writer());
    auto engine = engineWith(WatchState{});
    for (const char* name : {"first", "second", "third", "fourth"}) chain.request(appsNamed(name), engine);

    ASSERT_TRUE(testing::spinUntil([&] { return chain.settled(); }));
    EXPECT_EQ(written.firstAppNames(), (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_FALSE(written.overlapped);
}

TEST(SaveChain, WritesTheStateOfTheEngineItWasAskedFor) {
    EngineExecutor executor;
    Written written;
    SaveChain chain(executor, written.writer());
    const auto demo = Demo::snapshot();
    auto engine = engineWith(demo.state);
    engine->addBytes(1234, demo.now);

    chain.request(appsNamed("mine"), engine);
    ASSERT_TRUE(testing::spinUntil([&] { return chain.settled(); }));
    ASSERT_EQ(written.records.size(), 1u);
    EXPECT_EQ(written.records[0].apps, appsNamed("mine"));
    EXPECT_EQ(written.records[0].watch, engine->state());
    EXPECT_EQ(written.records[0].bytesByDay, engine->bytesByDay());
    EXPECT_FALSE(written.records[0].bytesByDay.empty());
}

TEST(SaveChain, SavesAskedForBeforeTheEngineWasReplacedWriteNothing) {
    EngineExecutor executor;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Written written;
    std::atomic<bool> writing{false};
    SaveChain::Write held = [&written, &writing, released](const SaveChain::Record& record) {
        writing = true;
        released.wait();
        written.writer()(record);
    };
    SaveChain chain(executor, held);
    std::vector<SaveChain::Outcome> outcomes;
    QObject::connect(&chain, &SaveChain::finished,
                     [&outcomes](SaveChain::Outcome outcome) { outcomes.push_back(outcome); });

    auto mine = engineWith(WatchState{});
    chain.request(appsNamed("running"), mine);
    chain.request(appsNamed("waiting"), mine);
    ASSERT_TRUE(testing::spinUntil([&] { return writing.load(); }));
    chain.engineReplaced();
    auto sample = engineWith(Demo::snapshot().state);
    chain.request(appsNamed("after"), sample);
    release.set_value();

    ASSERT_TRUE(testing::spinUntil([&] { return chain.settled(); }));
    using Outcome = SaveChain::Outcome;
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::written, Outcome::skipped, Outcome::written}));
    EXPECT_EQ(written.firstAppNames(), (std::vector<std::string>{"running", "after"}));
}

TEST(SaveChain, AWriterThatThrowsFailsItsSaveAndTheNextSaveStillRuns) {
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"a store that throws", [] { throw std::runtime_error("the disk went away"); }},
        {"something that is not an exception", [] { throw 42; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineExecutor executor;
        Written written;
        std::atomic<int> calls{0};
        SaveChain chain(executor, [&](const SaveChain::Record& record) {
            if (calls.fetch_add(1) == 0) c.fault();
            written.writer()(record);
        });
        std::vector<SaveChain::Outcome> outcomes;
        QObject::connect(&chain, &SaveChain::finished,
                         [&outcomes](SaveChain::Outcome outcome) { outcomes.push_back(outcome); });
        testing::LogCapture log;

        auto engine = engineWith(WatchState{});
        chain.request(appsNamed("thrown"), engine);
        ASSERT_TRUE(testing::spinUntil([&] { return chain.settled(); }));
        chain.request(appsNamed("next"), engine);
        ASSERT_TRUE(testing::spinUntil([&] { return chain.settled(); }));

        using Outcome = SaveChain::Outcome;
        EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::failed, Outcome::written}));
        EXPECT_EQ(written.firstAppNames(), std::vector<std::string>{"next"});
        const auto lines = log.caught();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("quillmere.model: A job of the engine failed");
        }));
    }
}

}  // namespace
}  // namespace quillmere
