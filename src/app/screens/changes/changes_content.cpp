/*
 * Turns the model's change groups into the plain texts the changes screen shows: row titles, date
 * ranges, subtitles, the two segment labels and the empty-state wording. `changesContent` ties
 * them together: it counts the for-you groups over every group, builds one `ChangeRow` per group
 * of the shown half through `listTitle`, `changeDates` and `changeSubtitle`, and chooses the group
 * index the detail shows. Every function here depends only on its arguments, so the view can call
 * `changesContent` again on each refresh and compare the results.
 */
#include "app/screens/changes/changes_content.hpp"

#include <algorithm>

#include "core/model/phrases.hpp"
#include "core/model/sem_ver.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"

namespace quillmere {

namespace {

// The bytes of the first UTF-8 sequence of a non-empty text.
std::size_t firstCharacterLength(const std::string& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte gives the sequence length, so 0xC3 gives 2 and 0xE2 gives 3; a stray
    // continuation byte (0x80 to 0xBF) counts as 1.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // This clamps a truncated sequence at the end of the text, so the `substr` calls in
    // `lowerFirstCharacter` stay in range.
    return std::min(length, text.size());
}

std::string counted(const char* segment, long count) { return std::string(segment) + " \u00B7 " + std::to_string(count); }

}  // namespace

std::string lowerFirstCharacter(const std::string& text) {
    if (text.empty()) return text;
    const std::size_t length = firstCharacterLength(text);
    // Only the first sequence is lower-cased and the rest is copied byte for byte, so "Only the
    // CLI changed" becomes "only the CLI changed" and keeps its upper-case "CLI".
    return text::lowercase(std::string_view(text).substr(0, length)) + text.substr(length);
}

std::string listTitle(const ChangeGroup& group, const Catalogue& catalogue) {
    if (!group.package) return group.title;
    const Vendor* vendor = catalogue.vendor(group.service.vendorID().value_or(""));
    if (vendor == nullptr) return group.title;
    // Traced with latest "2.1.0": a current of "1.9.2" has major 1 < 2 and gives "<vendor> SDK
    // 2.x"; a current of "2.0.1" gives "<vendor> SDK 2.1.0"; a latest that doesn't parse gives
    // just "<vendor> SDK".
    const auto latest = group.latest ? SemVer::parse(*group.latest) : std::nullopt;
    if (!latest) return vendor->name + " SDK";
    const auto current = group.current ? SemVer::parse(*group.current) : std::nullopt;
    if (current && current->major < latest->major)
        return vendor->name + " SDK " + std::to_string(latest->major) + ".x";
    return vendor->name + " SDK " + latest->description();
}

std::string changeDates(const ChangeGroup& group, Date now, const Calendar& calendar) {
    const auto first = group.first();
    const auto last = group.last();
    if (!first || !last) return {};
    const std::string from = Phrases::day(*first, now, calendar);
    const std::string to = Phrases::day(*last, now, calendar);
    // When both ends phrase the same, for example two releases on one day, the range collapses to
    // that single phrase.
    if (from == to) return from;
    const auto fromDay = calendar.civilDay(*first);
    const auto toDay = calendar.civilDay(*last);
    // In the same month and year, only the text before the first space of the start is kept, so "3
    // Mar" and "17 Mar" give "3–17 Mar". A start with no space is kept whole, because `find` then
    // returns npos.
    if (fromDay.year() == toDay.year() && fromDay.month() == toDay.month())
        return from.substr(0, from.find(' ')) + "\u2013" + to;
    return from + " \u2013 " + to;
}

std::string changeSubtitle(const ChangeGroup& group) {
    // The version arrow wins over the reason. A doesn't-touch group shows its reason only when it
    // has no differing versions.
    if (group.current && group.latest && *group.current != *group.latest)
        return group.app + " \u00B7 " + *group.current + " \u2192 " + *group.latest;
    if (const auto* untouched = std::get_if<ChangeVerdict::DoesntTouch>(&group.verdict.value);
        untouched != nullptr && !untouched->reason.empty())
        return group.app + " \u00B7 " + lowerFirstCharacter(untouched->reason);
    return group.app;
}

EmptyChanges emptyChanges(bool forYou) {
    if (forYou) return {"Nothing to read", "No release of anything you use needs a look."};
    return {"Nothing here", "Releases that don't touch you appear here."};
}

EmptyChanges emptyChanges(bool forYou, const std::optional<ReleaseSourcesRead>& releases, Date now,
                          const Calendar& calendar) {
    // A half other than For you, or a For you half whose every source was read, gets the plain
    // wording with the tick. The checks below run in order, so a failing source outranks "Not read
    // since".
    if (!forYou || (releases && releases->read >= releases->sources)) return emptyChanges(forYou);
    if (releases && releases->read == 0 && releases->failing > 0)
        return {"No release read now", "Quillmere can't read the release notes of what you use now.", false};
    // This case applies only when every source was read before, none is read now, and a last-read
    // moment is known.
    if (releases && releases->read == 0 && releases->readBefore == releases->sources && releases->lastRead) {
        const std::string since = KnownLines::lastReadWhen(*releases->lastRead, now, calendar);
        return {"Not read since " + since,
                "Quillmere hasn't read the release notes of what you use since " + since + ".", false};
    }
    if (!releases || (releases->read == 0 && releases->readBefore == 0))
        return {"No release read yet", "Quillmere hasn't read the release notes of anything you use yet.", false};
    // Any other partial read lands here. For example, read 3 of 5 gives "Quillmere read 3 of 5
    // release sources; …", and read 0 with readBefore 2 of 5 gives "read 0 of 5".
    return {"Not every release read",
            "Quillmere read " + std::to_string(releases->read) + " of " + std::to_string(releases->sources) +
                " release sources; nothing in those needs a look.",
            false};
}

ChangesContent changesContent(const ChangesInputs& inputs, bool forYou, const std::optional<std::string>& selected) {
    const auto& groups = inputs.groups;
    // Both counts run over all groups whatever half is shown, so the segment labels don't change
    // when the filter flips.
    const long forYouCount = std::count_if(groups.begin(), groups.end(), [](const ChangeGroup& g) { return g.isForYou(); });
    ChangesContent content;
    content.forYouSegment = counted("For you", forYouCount);
    content.notYouSegment = counted("Not you", static_cast<long>(groups.size()) - forYouCount);
    content.empty = emptyChanges(forYou, inputs.releases, inputs.now, inputs.calendar);
    std::optional<std::size_t> firstShown;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const ChangeGroup& group = groups[index];
        // The selection is searched before the half filter, so a selected group from the other
        // half still keeps the detail. Only the first group with that id counts.
        if (selected && !content.detail && group.id == *selected) content.detail = index;
        if (group.isForYou() != forYou) continue;
        if (!firstShown) firstShown = index;
        content.rows.push_back({group.id, listTitle(group, *inputs.catalogue),
                                changeDates(group, inputs.now, inputs.calendar), changeSubtitle(group),
                                group.isForYou()});
    }
    // With no selection found, the detail falls back to the first row of the half. If the half is
    // empty, `detail` stays empty and the view shows `empty`.
    if (!content.detail) content.detail = firstShown;
    return content;
}

}  // namespace quillmere
