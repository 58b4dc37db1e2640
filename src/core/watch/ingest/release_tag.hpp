#pragma once

#include <string>
#include <string_view>

#include "core/fetch/feeds/feed_entry.hpp"

namespace quillmere {

// Which releases of a repository's release feed belong to one of its packages. A repository that publishes several
// packages tags each release with the package's name before the version; a plain version tag belongs to all.

// Whether `tag` is a release of the package `name`. The tag's percent escapes are decoded first (a tag that does not
// decode is taken as it stands). A tag without a version (a "-", "-v", "@" or "@v" before "<digits>.<digits>")
// belongs to every package; otherwise the text before that version must be empty, "v", the name itself, or end in
// "/" and the name.
//   isReleaseOf("sdk", "v1.2.3")            isReleaseOf("sdk", "sdk-v1.4.0")      isReleaseOf("sdk", "@acme/sdk@2.0.1")
//   isReleaseOf("sdk", "sdk%401.2.0")       !isReleaseOf("sdk", "cli-1.0.0")     !isReleaseOf("sdk", "sdk-extra@1.0")
bool isReleaseOf(std::string_view name, std::string_view tag);

// The name a package's release tags carry: the last ":"-separated part of the package key, then the last
// "/"-separated part of that; empty parts do not count, and a key without any gives an empty name.
//   tagName("npm:acme/sdk") == "sdk"      tagName("pypi:acme-sdk") == "acme-sdk"
std::string tagName(std::string_view packageKey);

// The tag of a release feed's entry: the last non-empty "/"-separated part of its link, else its title.
//   link "https://code.test/acme/sdk/releases/tag/sdk-v1.4.0" gives "sdk-v1.4.0"
std::string releaseTag(const FeedEntry& entry);

// The tag with its percent escapes decoded, or as it stands when they do not decode.
std::string decodedTag(std::string_view tag);

}  // namespace quillmere
