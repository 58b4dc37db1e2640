#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/fetch/feeds/feed_entry.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/verdicts/change_entry.hpp"

namespace quillmere {

// How many entries of a changelog or deprecations feed are kept, the first in feed order.
inline constexpr std::size_t changelogEntriesKept = 40;
// How many releases of one package are kept from its repository's release feed, the first in feed order.
inline constexpr std::size_t releasesKept = 20;

// The entries of a changelog or deprecations feed of `service`, at most 40 in feed order. Each entry's id is the
// service's string form, ":" and the feed entry's id; it carries no package and no version.
std::vector<ChangeEntry> changelogEntries(const ServiceRef& service, const std::vector<FeedEntry>& entries);

// The releases of one SDK package of `vendor` in its repository's release feed, at most 20 in feed order: the
// entries whose tag (see releaseTag) is a release of the package (see isReleaseOf). `packageKey` is the ecosystem,
// ":" and the package name. Each entry's id is the package key, ":" and the feed entry's id; its version is read
// from the decoded tag, else from the entry's title; its title is the package name (after the last ":"), a space and
// the entry's title.
std::vector<ChangeEntry> releaseEntries(const std::string& vendor, const std::string& packageKey,
                                        const std::vector<FeedEntry>& entries);

}  // namespace quillmere
