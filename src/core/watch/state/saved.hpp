#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/fetch/polite/source_state.hpp"
#include "core/model/coding/fields.hpp"
#include "core/watch/state/state_mark.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// Everything kept across launches besides settings, keys and bookmarks: the content of the saved-state
// file. A default-made record is a fresh state of version 1.
struct Saved {
    // Written as 1; not interpreted when read.
    std::int64_t version = 1;
    std::vector<WatchedApp> apps;
    WatchState watch;
    // The fetcher's politeness record of each source, by address.
    std::map<std::string, SourceState> sources;
    // Bytes read per day, by the fetcher's day key.
    std::map<std::string, std::int64_t> bytesByDay;
    // Which write of which line of saves this is (state_mark.hpp); none in a file an older version wrote.
    std::optional<StateMark> mark;

    // The first five keys are required when reading.
    static constexpr auto fields = std::tuple{
        json::field("version", &Saved::version),
        json::field("apps", &Saved::apps),
        json::field("watch", &Saved::watch),
        json::field("sources", &Saved::sources),
        json::field("bytesByDay", &Saved::bytesByDay),
        json::field("mark", &Saved::mark),
    };
};

// Its coding is compiled once, in saved.cpp, not again in every file that reads or writes one.
extern template void decodeValue<Saved>(const json::Node&, Saved&);
extern template json::Json encodeValue<Saved>(const Saved&);

}  // namespace quillmere
