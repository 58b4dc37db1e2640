/*
 * Picks the act-now attention items to notify and keeps the notified set in step. selectNotify
 * uses incidentKeyOfItem to skip incidents seen while asleep. It uses shorterDeadlineID to match
 * past deadlines recorded under an id without the day.
 */
#include "core/watch/engine/notify_selection.hpp"

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// The length of ":" + year-month-day at the end of a deadline item's id.
constexpr std::size_t dayTailLength = 11;

}  // namespace

std::optional<std::string_view> incidentKeyOfItem(std::string_view itemID) {
    constexpr std::size_t maxPieces = 3;
    std::optional<std::string_view> last;
    std::size_t pieces = 0;
    std::size_t start = 0;
    // The loop stops once two non-empty pieces are taken. Example: "incident:Shop:stripe:abc"
    // takes "incident" and "Shop", then the rest, "stripe:abc", becomes the last piece.
    for (std::size_t at = 0; at < itemID.size() && pieces + 1 < maxPieces; ++at) {
        if (itemID[at] != ':') continue;
        if (at > start) {
            last = itemID.substr(start, at - start);
            ++pieces;
        }
        start = at + 1;
    }
    // A trailing colon leaves the earlier piece: "incident:Shop:" gives "Shop". An empty id or an
    // id of only colons gives none.
    if (start < itemID.size()) last = itemID.substr(start);
    return last;
}

std::optional<std::string_view> shorterDeadlineID(std::string_view itemID) {
    // Counts graphemes, not bytes. Example: a 41-character id keeps its first 30 characters.
    const std::size_t characters = text::graphemeCount(itemID);
    if (characters <= dayTailLength) return std::nullopt;
    return text::graphemePrefix(itemID, characters - dayTailLength);
}

std::vector<AttentionItem> selectNotify(const std::vector<AttentionItem>& items, std::set<std::string>& notified,
                                        const std::set<std::string>& whileAsleep, bool quiet, Date now) {
    std::vector<AttentionItem> notify;
    for (const auto& item : items) {
        if (item.level != Level::actNow || notified.contains(item.id)) continue;
        const bool incident = item.kind == AttentionItem::Kind::incident;
        // A skipped item is not recorded, so a later pass can still hand it out.
        if (quiet && !incident) continue;
        if (incident) {
            const auto key = incidentKeyOfItem(item.id);
            if (key && whileAsleep.contains(std::string(*key))) continue;
        }
        // The item is recorded before the old-id check, so an overdue deadline that is held back
        // is still stored under its full id.
        notified.insert(item.id);
        if (item.kind == AttentionItem::Kind::deadline && item.date && *item.date < now) {
            const auto shorter = shorterDeadlineID(item.id);
            // The erase succeeds only when the day-less id was recorded; that record is dropped
            // and the item is not handed out again.
            if (shorter && notified.erase(std::string(*shorter)) > 0) continue;
        }
        notify.push_back(item);
    }
    return notify;
}

}  // namespace quillmere
