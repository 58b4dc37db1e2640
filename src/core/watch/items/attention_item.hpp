#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/enum_cases.hpp"
#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/level.hpp"

namespace quillmere {

// One thing the user might have to act on. The id is stable across passes, so notifications, the notified set
// and clicks match on it: "incident:" + app + ":" + incident id, "change:" + app + ":" + change id,
// "deadline:" + deadline id + ":" + year-month-day, "mail:" + the domains joined with ",".
struct AttentionItem {
    enum class Kind {
        incident,
        change,
        deadline,
        mail,
    };

    std::string id;
    Kind kind = Kind::incident;
    Level level = Level::fyi;
    // The watched app's name; absent for studio-wide deadlines and the mail item.
    std::optional<std::string> app;
    // One sentence, the item's headline.
    std::string title;
    // One line of supporting detail.
    std::string detail;
    // The date the item is ordered by.
    std::optional<Date> date;

    // Keys are the field names; "app" and "date" are left out when absent. The level is its integer.
    static constexpr auto fields = std::tuple{
        json::field("id", &AttentionItem::id),
        json::field("kind", &AttentionItem::kind),
        json::field("level", &AttentionItem::level),
        json::field("app", &AttentionItem::app),
        json::field("title", &AttentionItem::title),
        json::field("detail", &AttentionItem::detail),
        json::field("date", &AttentionItem::date),
    };

    friend bool operator==(const AttentionItem&, const AttentionItem&) = default;
};

inline constexpr EnumCases<AttentionItem::Kind, std::string_view, 4> attentionKindCases{"Kind", {{
    {AttentionItem::Kind::incident, "incident"},
    {AttentionItem::Kind::change, "change"},
    {AttentionItem::Kind::deadline, "deadline"},
    {AttentionItem::Kind::mail, "mail"},
}}};
constexpr const auto& casesOf(AttentionItem::Kind) { return attentionKindCases; }

// Its coding is compiled once, in attention_item.cpp, not again in every file that reads or writes one.
extern template void decodeValue<AttentionItem>(const json::Node&, AttentionItem&);
extern template json::Json encodeValue<AttentionItem>(const AttentionItem&);

}  // namespace quillmere

template <>
struct std::hash<quillmere::AttentionItem> : quillmere::FieldsHash<quillmere::AttentionItem> {};
