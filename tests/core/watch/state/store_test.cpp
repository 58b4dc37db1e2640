#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/files/read_file.hpp"
#include "core/support/folder_contents.hpp"
#include "core/support/scratch_repository.hpp"
#include "core/watch/state/store.hpp"

namespace quillmere {
namespace {

using test_support::folderContents;

namespace fs = std::filesystem;

Date at(const char* text) { return *parseISO8601(text); }

const Date loadTime = at("2025-03-01T09:30:00Z");  // 1740821400 seconds since 1970

// A state with something in each of the five parts, its dates carrying fractions of a second.
Saved filledSaved() {
    Saved saved;
    saved.apps = {WatchedApp{"0F8FAD5B-D9CB-469F-A165-70867728950E", "Shop", AppStack{}, {"shop.example.com"},
                             {"https://shop.example.com/health"}}};
    saved.watch.lastTick = at("2025-03-01T09:30:00Z") + std::chrono::milliseconds(750);
    saved.watch.lastGood = at("2025-03-01T09:29:00Z") + std::chrono::milliseconds(999);
    saved.watch.failing["https://status.example.com/feed.rss"] = "http 503";
    saved.watch.checks["https://shop.example.com/health"] = {
        CheckResult{at("2025-03-01T09:25:00Z") + std::chrono::milliseconds(420), true, 200, 87, std::nullopt,
                    std::nullopt}};
    saved.watch.notified = {"mail:example.com"};
    SourceState state;
    state.failures = 1;
    state.etag = "W/\"5f2a\"";
    state.lastAttempt = at("2025-03-01T09:30:00Z") + std::chrono::milliseconds(10);
    saved.sources["https://www.githubstatus.com/api/v2/summary.json"] = state;
    saved.bytesByDay["2025-03-01"] = 123456;
    return saved;
}

TEST(Store, NoFileIsAFreshStartAndTheFirstSaveMakesTheFolder) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "data" / "Quillmere" / "quillmere.json", std::nullopt};

    const Saved fresh = store.load(loadTime);

    EXPECT_EQ(fresh.version, 1);
    EXPECT_TRUE(fresh.apps.empty());
    EXPECT_EQ(fresh.watch, WatchState{});
    EXPECT_TRUE(fresh.sources.empty());
    EXPECT_TRUE(fresh.bytesByDay.empty());
    EXPECT_FALSE(store.refusal);
    EXPECT_EQ(store.save(fresh), std::nullopt);
    EXPECT_EQ(folderContents(store.url.parent_path()),
              (std::map<std::string, std::string>{{"quillmere.json", *json::encodeText(Saved{})}}));
}

TEST(Store, RoundTripsWithDatesCutToWholeSeconds) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    ASSERT_EQ(store.save(filledSaved()), std::nullopt);

    const Saved back = store.load(loadTime);

    Saved expected = filledSaved();
    expected.watch.lastTick = at("2025-03-01T09:30:00Z");
    expected.watch.lastGood = at("2025-03-01T09:29:00Z");
    expected.watch.checks["https://shop.example.com/health"][0].at = at("2025-03-01T09:25:00Z");
    expected.sources.begin()->second.lastAttempt = at("2025-03-01T09:30:00Z");
    EXPECT_EQ(back.apps, expected.apps);
    EXPECT_EQ(back.watch, expected.watch);
    EXPECT_EQ(back.sources, expected.sources);
    EXPECT_EQ(back.bytesByDay, expected.bytesByDay);
    EXPECT_FALSE(store.refusal);
}

TEST(Store, WritesOneCompactObjectWithKeysSortedAtEveryLevel) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    ASSERT_EQ(store.save(filledSaved()), std::nullopt);

    const std::string text = *files::readWholeFile(store.url);
    // nlohmann's default object keeps its keys sorted, so this dump is the sorted compact form.
    EXPECT_EQ(json::dump(*json::parse(text)), text);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.rfind(R"({"apps":[{"domains":["shop.example.com"],"endpoints":)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("lastGood":"2025-03-01T09:29:00Z","lastTick":"2025-03-01T09:30:00Z")"), std::string::npos);
    EXPECT_NE(text.find(R"(},"version":1,"watch":{)"), std::string::npos);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(folderContents(scratch.path()).size(), 1u);
}

TEST(Store, MovesAnUndecodableFileAsideUnderANameNoOtherFileHas) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    json::Json withoutBytes = *json::encode(filledSaved());
    withoutBytes.erase("bytesByDay");
    const std::string first = json::dump(withoutBytes);
    const std::string second = R"({"apps":[],"version":1,"watch":{},"sources":{},"bytesByDay":{})";  // cut short

    scratch.write("quillmere.json", first);
    const Saved fromFirst = store.load(loadTime);
    EXPECT_EQ(store.movedAside, scratch.path() / "quillmere.unreadable-1740821400.json");
    scratch.write("quillmere.json", second);
    const Saved fromSecond = store.load(loadTime);  // the same second: the first name is taken
    EXPECT_EQ(store.movedAside, scratch.path() / "quillmere.unreadable-1740821400-2.json");

    EXPECT_TRUE(fromFirst.apps.empty());
    EXPECT_TRUE(fromSecond.apps.empty());
    EXPECT_FALSE(store.refusal);
    EXPECT_EQ(folderContents(scratch.path()),
              (std::map<std::string, std::string>{{"quillmere.unreadable-1740821400.json", first},
                                                  {"quillmere.unreadable-1740821400-2.json", second}}));
    // The next save writes a new file under the usual name.
    EXPECT_EQ(store.save(filledSaved()), std::nullopt);
    EXPECT_EQ(folderContents(scratch.path()).size(), 3u);
}

TEST(Store, RefusesToSaveOverAFileItCouldNotReadOrMoveAside) {
    struct Case {
        const char* name;
        void (*layOut)(const test_support::ScratchRepository&);
        const char* refusal;
    };
    const Case cases[] = {
        {"a folder where the file should be",
         [](const test_support::ScratchRepository& scratch) { scratch.write("quillmere.json/inside.txt", "kept"); },
         "could not be read (Is a directory)"},
        {"an undecodable file whose every aside name is taken",
         [](const test_support::ScratchRepository& scratch) {
             scratch.write("quillmere.json", "{\"apps\":");
             for (int attempt = 1; attempt <= 100; ++attempt) {
                 scratch.write(asideName("quillmere.json", loadTime, attempt), "older");
             }
         },
         "could not be read and could not be moved aside (File exists)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository scratch("quillmere-store");
        c.layOut(scratch);
        const auto before = folderContents(scratch.path());
        Store store{scratch.path() / "quillmere.json", std::nullopt};

        const Saved loaded = store.load(loadTime);
        const auto refused = store.save(filledSaved());

        EXPECT_TRUE(loaded.apps.empty());
        ASSERT_TRUE(store.refusal);
        EXPECT_NE(store.refusal->find(c.refusal), std::string::npos) << *store.refusal;
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, *store.refusal);
        EXPECT_EQ(folderContents(scratch.path()), before);
        if (fs::is_directory(scratch.path() / "quillmere.json")) {
            EXPECT_EQ(files::readWholeFile(scratch.path() / "quillmere.json" / "inside.txt"), "kept");
        }
    }
}

// Loads the store on another thread, so that a load that blocks fails the test instead of hanging it; a load
// stuck opening a pipe is freed by opening its other end.
Saved loadWithin(Store& store, const fs::path& pipeToFree) {
    auto loading = std::async(std::launch::async, [&store] { return store.load(loadTime); });
    if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the load blocked";
        const int writer = ::open(pipeToFree.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return loading.get();
}

TEST(Store, RefusesFilesThatAreNotPlainFilesOfAFewMegabytesWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<void(const test_support::ScratchRepository&)> layOut;
        const char* refusal;  // empty when saving is allowed
        std::size_t appsLoaded;
    };
    const Saved filled = filledSaved();
    Saved newer = filled;
    newer.version = 2;
    const auto pipe = [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); };
    const Case cases[] = {
        {"a pipe", [&](const auto& scratch) { pipe(scratch.path() / "quillmere.json"); }, "(not a regular file)", 0},
        {"a link to a pipe",
         [&](const auto& scratch) {
             pipe(scratch.path() / "pipe");
             fs::create_symlink("pipe", scratch.path() / "quillmere.json");
         },
         "(not a regular file)", 0},
        {"a link to an endless device",
         [](const auto& scratch) { fs::create_symlink("/dev/zero", scratch.path() / "quillmere.json"); },
         "(not a regular file)", 0},
        {"a sparse file over the limit",
         [](const auto& scratch) {
             scratch.write("quillmere.json", "{}");
             fs::resize_file(scratch.path() / "quillmere.json", Store::maxFileBytes + 1);
         },
         "(larger than 256 MiB)", 0},
        {"a newer version's file",
         [&](const auto& scratch) { scratch.write("quillmere.json", *json::encodeText(newer)); },
         "was written by a newer version of Quillmere (file version 2), so this version saves nothing over it.", 1},
        {"this version's file behind a link",
         [&](const auto& scratch) {
             scratch.write("synced/state.json", *json::encodeText(filled));
             fs::create_symlink("synced/state.json", scratch.path() / "quillmere.json");
         },
         "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository scratch("quillmere-store");
        c.layOut(scratch);
        Store store{scratch.path() / "quillmere.json", std::nullopt};

        const Saved loaded = loadWithin(store, fs::path(scratch.path()) / (fs::is_symlink(store.url) ? "pipe" : "quillmere.json"));

        EXPECT_EQ(loaded.apps.size(), c.appsLoaded);
        const std::string expected = c.refusal;
        if (expected.empty()) {
            EXPECT_FALSE(store.refusal);
            EXPECT_EQ(store.save(Saved{}), std::nullopt);
        } else {
            ASSERT_TRUE(store.refusal);
            EXPECT_NE(store.refusal->find(expected), std::string::npos) << *store.refusal;
            const auto refused = store.save(Saved{});
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->message, *store.refusal);
        }
    }
}

TEST(Store, SavingThroughALinkReplacesTheFileItLeadsTo) {
    const test_support::ScratchRepository scratch("quillmere-store");
    scratch.write("synced/state.json", *json::encodeText(Saved{}));
    fs::create_symlink("synced/state.json", scratch.path() / "quillmere.json");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    ASSERT_TRUE(store.load(loadTime).apps.empty());

    ASSERT_EQ(store.save(filledSaved()), std::nullopt);
    ASSERT_EQ(store.save(filledSaved()), std::nullopt);

    EXPECT_TRUE(fs::is_symlink(store.url));
    EXPECT_EQ(files::readWholeFile(scratch.path() / "synced" / "state.json"), *json::encodeText(filledSaved()));
    EXPECT_EQ(store.load(loadTime).apps.size(), 1u);
    EXPECT_EQ(folderContents(scratch.path() / "synced").size(), 1u);
}

// A data folder linked to a drive that is not mounted: the start is fresh, the place is named, and nothing is
// written in the file's stead, should the place come back while the program runs.
TEST(Store, AStateFolderLinkedToAPlaceThatIsNotThereIsNamedAndNeverWrittenInItsStead) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> links;  // link -> target, relative to the scratch folder
        std::string link;                          // the link named; empty when the place is there
        std::string target;
    };
    const Case cases[] = {
        {"the state's folder", {{"data/Quillmere", "../drive/Quillmere"}}, "data/Quillmere", "drive/Quillmere"},
        {"a folder above it", {{"data", "gone-data"}}, "data", "gone-data"},
        {"a link to a link to nothing",
         {{"data/Quillmere", "../elsewhere"}, {"elsewhere", "drive/Quillmere"}},
         "data/Quillmere",
         "drive/Quillmere"},
        {"a place that is there", {{"data/Quillmere", "../mounted/Quillmere"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository scratch("quillmere-store");
        Saved held;
        held.apps = filledSaved().apps;
        scratch.write("mounted/Quillmere/quillmere.json", *json::encodeText(held));
        for (const auto& [link, target] : c.links) {
            fs::create_directories((scratch.path() / link).parent_path());
            fs::create_symlink(target, scratch.path() / link);
        }
        Store store{scratch.path() / "data" / "Quillmere" / "quillmere.json", std::nullopt};
        const Saved loaded = store.load(loadTime);
        if (c.link.empty()) {
            EXPECT_EQ(loaded.apps, held.apps);
            EXPECT_FALSE(store.refusal);
            continue;
        }
        EXPECT_TRUE(loaded.apps.empty());
        const std::string link = (scratch.path() / c.link).string();
        const std::string target = (scratch.path() / c.target).string();
        ASSERT_TRUE(store.refusal);
        EXPECT_EQ(*store.refusal, "The saved state's folder " + link + " leads to " + target +
                                      ", which isn't there (a drive that isn't connected, say), so Quillmere started "
                                      "without the watched apps and saves nothing until it starts again with that "
                                      "place there.");
        fs::create_directories(scratch.path() / c.target);
        EXPECT_EQ(store.save(filledSaved()), (StoreError{{}, *store.refusal})) << "the place came back meanwhile";
        EXPECT_TRUE(fs::is_empty(scratch.path() / c.target));
    }
}

TEST(Store, LoadRemovesTemporariesOfSavesCutShortAndLeavesEverythingElse) {
    const test_support::ScratchRepository scratch("quillmere-store");
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::map<std::string, bool> files = {
        {".quillmere.json.Ab12Cd", false},   // left by a killed save
        {".quillmere.json.zz99ZZ", false},   // another one
        {".quillmere.json.recent", true},    // touched just now: a save may be writing it
        {".catalogue.sig.Ab12Cd", true},     // another file's
        {".quillmere.json.toolong", true},   // not a temporary's name
        {"quillmere.json", true},
    };
    for (const auto& [name, kept] : files) {
        scratch.write(name, name == "quillmere.json" ? *json::encodeText(filledSaved()) : std::string(1000, 'x'));
        if (name != ".quillmere.json.recent") fs::last_write_time(scratch.path() / name, longAgo);
    }
    Store store{scratch.path() / "quillmere.json", std::nullopt};

    EXPECT_EQ(store.load(loadTime).apps.size(), 1u);

    for (const auto& [name, kept] : files) EXPECT_EQ(fs::exists(scratch.path() / name), kept) << name;
    EXPECT_FALSE(store.refusal);
}

TEST(Store, SavesTextThatIsNotValidUTF8WithReplacementCharacters) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    Saved saved = filledSaved();
    saved.apps[0].name = "Sh\xff" "op";
    saved.watch.failing["https://status.example.com/\xc3"] = "bad \xe2\x82";

    ASSERT_EQ(store.save(saved), std::nullopt);
    const Saved back = store.load(loadTime);

    EXPECT_EQ(back.apps.at(0).name, "Sh\xef\xbf\xbdop");
    EXPECT_EQ(back.watch.failing.at("https://status.example.com/\xef\xbf\xbd"), "bad \xef\xbf\xbd");
    EXPECT_FALSE(store.refusal);
}

TEST(Store, DeleteRemovesTheFileAndIsFineWithoutOne) {
    const test_support::ScratchRepository scratch("quillmere-store");
    Store store{scratch.path() / "quillmere.json", std::nullopt};
    ASSERT_EQ(store.save(Saved{}), std::nullopt);

    EXPECT_EQ(store.deleteFile(), std::nullopt);
    EXPECT_FALSE(fs::exists(store.url));
    EXPECT_EQ(store.deleteFile(), std::nullopt);
}

// Puts an environment variable back as it was when the test ends.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~KeptVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(Store, DefaultLocationIsInTheUsersDataFolder) {
    const KeptVariable dataHome("XDG_DATA_HOME");
    const KeptVariable home("HOME");
    const test_support::ScratchRepository scratch("quillmere-store");
    ASSERT_EQ(::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1), 0);
    EXPECT_EQ(Store::defaultURL(), scratch.path() / "Quillmere" / "quillmere.json");
    ASSERT_EQ(::setenv("XDG_DATA_HOME", "relative/data", 1), 0);
    ASSERT_EQ(::setenv("HOME", "/home/ann", 1), 0);
    EXPECT_EQ(Store::defaultURL(), fs::path("/home/ann/.local/share/Quillmere/quillmere.json"));
    ASSERT_EQ(::unsetenv("XDG_DATA_HOME"), 0);
    EXPECT_EQ(Store::defaultURL(), fs::path("/home/ann/.local/share/Quillmere/quillmere.json"));
}

}  // namespace
}  // namespace quillmere
