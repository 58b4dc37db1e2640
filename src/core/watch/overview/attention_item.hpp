#pragma once

#include <optional>
#include <string>

#include "core/model/date.hpp"

namespace quillmere {

// How urgently something needs the user, ordered fyi < thisWeek < actNow. Only actNow is notified.
enum class Level {
    fyi = 0,
    thisWeek = 1,
    actNow = 2,
};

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

    friend bool operator==(const AttentionItem&, const AttentionItem&) = default;
};

}  // namespace quillmere
