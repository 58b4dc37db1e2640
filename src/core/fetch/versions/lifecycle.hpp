#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One release cycle of a language runtime, as a lifecycle data source publishes it. Every value is
// the source's own text and is not interpreted: dates stay text such as "2025-04-30".
struct Lifecycle {
    std::string cycle;                    // the cycle's name, such as "18" or "3.12"
    std::optional<std::string> released;  // when the cycle was first released
    std::optional<std::string> end;       // when the cycle's support ends
    std::optional<std::string> lts;       // when the cycle entered long-term support

    static constexpr auto fields = std::tuple{
        json::field("cycle", &Lifecycle::cycle),
        json::field("released", &Lifecycle::released),
        json::field("end", &Lifecycle::end),
        json::field("lts", &Lifecycle::lts),
    };

    friend bool operator==(const Lifecycle&, const Lifecycle&) = default;
};

// Reading lifecycle data and matching a declared runtime version to its cycle.
namespace Lifecycles {

// The cycle a version text belongs to: the first whose name is the version's "major.minor", else
// the first whose name is its major number alone. None when the text holds no version or nothing
// matches. The runtime's id does not take part in the match.
std::optional<Lifecycle> cycle(std::string_view version, std::string_view runtime, const std::vector<Lifecycle>& cycles);

// An end-of-life list: a JSON array of objects with "cycle" (text or number), "releaseDate", "eol"
// and "lts". Cycles in the source's order; anything that is not such a list gives an empty list.
std::vector<Lifecycle> endOfLife(std::string_view text);

// A Node-style release schedule: a JSON object keyed "v<number>" whose values hold "start", "end"
// and "lts". Cycles with the highest number first; other keys (such as "v0.12") are left out.
std::vector<Lifecycle> nodeSchedule(std::string_view text);

// What a text holds as lifecycle data: whether it has the source's shape at all (a JSON array, or object, of
// objects), and its cycles as the reader reads them. An HTML page, an error or challenge page or an empty body
// answered in place of the data holds none; data of that shape that lists no cycle is understood all the same.
struct LifecycleDocument {
    bool understood = false;
    std::vector<Lifecycle> cycles;
};
LifecycleDocument readEndOfLife(std::string_view text);
LifecycleDocument readNodeSchedule(std::string_view text);

}  // namespace Lifecycles

// Its coding is compiled once, in lifecycle.cpp, not again in every file that reads or writes one.
extern template void decodeValue<Lifecycle>(const json::Node&, Lifecycle&);
extern template json::Json encodeValue<Lifecycle>(const Lifecycle&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::Lifecycle> : quillmere::FieldsHash<quillmere::Lifecycle> {};
