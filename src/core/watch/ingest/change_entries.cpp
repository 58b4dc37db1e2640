/*
 * Turns parsed feed entries into change entries. `changelogEntries` keeps the first entries of a
 * service's changelog, with ids prefixed by the service. `releaseEntries` filters a repository's
 * release feed down to one package's tags and reads each release's version from the tag, falling
 * back to the title. Both fill the common fields through `changeEntry`.
 */
#include "core/watch/ingest/change_entries.hpp"

#include <algorithm>
#include <optional>

#include "core/model/sem_ver.hpp"
#include "core/model/text/ascii.hpp"
#include "core/watch/ingest/release_tag.hpp"

namespace quillmere {
namespace {

// Text that does not parse as a semantic version gives no version. A parsed one is returned in
// SemVer's own description form rather than as written.
std::optional<std::string> versionText(std::string_view text) {
    const auto version = SemVer::parse(text);
    if (!version) return std::nullopt;
    return version->description();
}

// The package's name with its scope, as the package key spells it: "npm:@acme/sdk" gives "@acme/sdk".
std::string scopedName(std::string_view packageKey) {
    // The last non-empty part after splitting on ':', so a key without ':' is returned whole.
    const auto parts = text::nonEmptyParts(packageKey, ':');
    return parts.empty() ? std::string() : std::string(parts.back());
}

ChangeEntry changeEntry(std::string id, ServiceRef service, const FeedEntry& entry) {
    ChangeEntry made;
    made.id = std::move(id);
    made.service = std::move(service);
    made.title = entry.title;
    made.date = entry.date();
    made.url = entry.link;
    made.html = entry.html;
    return made;
}

}  // namespace

std::vector<ChangeEntry> changelogEntries(const ServiceRef& service, const std::vector<FeedEntry>& entries) {
    // Keeps at most 40 entries. A shorter feed is kept whole, and an empty one gives no entries.
    const std::size_t kept = std::min(entries.size(), changelogEntriesKept);
    const std::string prefix = service.description() + ":";
    std::vector<ChangeEntry> changes;
    changes.reserve(kept);
    // The service prefix keeps the same feed id under two services from colliding.
    for (std::size_t i = 0; i < kept; ++i) changes.push_back(changeEntry(prefix + entries[i].id, service, entries[i]));
    return changes;
}

std::vector<ChangeEntry> releaseEntries(const std::string& vendor, const std::string& packageKey,
                                        const std::vector<FeedEntry>& entries) {
    // `name` is what tags are matched against, while `shownName` only prefixes the displayed
    // title.
    const std::string name = tagName(packageKey);
    const std::string shownName = scopedName(packageKey);
    std::vector<ChangeEntry> releases;
    for (const FeedEntry& entry : entries) {
        // The limit is checked before each entry, so the first 20 matching releases in feed order
        // are kept; entries of other packages do not count toward it.
        if (releases.size() == releasesKept) break;
        const std::string tag = releaseTag(entry);
        if (!isReleaseOf(name, tag)) continue;
        ChangeEntry release = changeEntry(packageKey + ":" + entry.id, ServiceRef::vendor(vendor), entry);
        release.package = packageKey;
        // The version is read from the decoded tag: "sdk%401.2.0" is version 1.2.0, not 401.2.0.
        release.version = versionText(decodedTag(tag));
        // When the tag holds no version, the title is tried. If neither parses, the version stays
        // empty.
        if (!release.version) release.version = versionText(entry.title);
        // For example, the key "npm:@acme/sdk" with the title "v1.2.0" gives "@acme/sdk v1.2.0".
        release.title = shownName + " " + entry.title;
        releases.push_back(std::move(release));
    }
    return releases;
}

}  // namespace quillmere
