/*
 * Tests the release-tag helpers. isReleaseOf decides whether a tag from a repository shared by
 * several packages belongs to a named package, and tagName derives that name from a package key.
 * releaseTag picks the tag out of a feed entry. Watcher::isReleaseOf is checked against the same
 * table so both stay in agreement.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/watch/engine/watcher.hpp"
#include "core/watch/ingest/release_tag.hpp"

namespace quillmere {
namespace {

// As the table shows, a tag with no package prefix belongs to every package. A prefixed tag
// belongs only when the percent-decoded prefix is exactly the name, or ends in "/" followed by the
// name, and is joined to the version by "-" or "@".
TEST(ReleaseTag, TellsWhichTagsOfASharedRepositoryBelongToAPackage) {
    const struct {
        std::string name;
        std::string tag;
        bool belongs;
    } cases[] = {
        {"sdk", "v1.2.3", true},            // a plain version belongs to every package
        {"sdk", "1.2.3", true},
        {"sdk", "nightly", true},            // no version at all
        {"sdk", "sdk-v1.4.0", true},
        {"sdk", "sdk-1.4.0", true},
        {"sdk", "sdk@1.4.0", true},
        {"sdk", "sdk@v1.4.0", true},
        {"sdk", "sdk%401.2.0", true},        // percent escapes are decoded first
        {"sdk", "%40acme%2Fsdk%402.0.1", true},
        {"sdk", "@acme/sdk@2.0.1", true},
        {"sdk", "packages/sdk-v3.0.0", true},
        {"sdk", "cli-1.0.0", false},
        {"sdk", "cli-v1.0.0", false},
        {"sdk", "@acme/cli@2.0.1", false},
        {"sdk", "sdk-extra@1.0.0", false},
        {"sdk", "mysdk-1.0.0", false},       // ends in the name, but not after a "/"
        {"sdk", "SDK-1.0.0", false},         // names match case-sensitively
        {"sdk", "sdk%zz-1.0.0", false},      // an escape that does not decode leaves the tag as it stands
    };
    for (const auto& one : cases) {
        EXPECT_EQ(isReleaseOf(one.name, one.tag), one.belongs) << one.name << " / " << one.tag;
        // Both entry points must give the same answer for every row.
        EXPECT_EQ(Watcher::isReleaseOf(one.name, one.tag), one.belongs) << one.name << " / " << one.tag;
    }
}

// The name is the last non-empty part of the key after splitting on ":" and "/". So a trailing "/"
// is ignored, "npm:" yields "npm", and a key made only of separators yields an empty name.
TEST(ReleaseTag, TakesThePackageNameFromTheLastPartsOfItsKey) {
    const struct {
        std::string key;
        std::string name;
    } cases[] = {
        {"npm:acme/sdk", "sdk"},
        {"npm:@acme/sdk", "sdk"},
        {"pypi:acme-sdk", "acme-sdk"},
        {"swift:acme/sdk/", "sdk"},
        {"go:github.com/acme/sdk-go", "sdk-go"},
        {"sdk", "sdk"},
        {"npm:", "npm"},
        {"", ""},
        {":/", ""},
    };
    for (const auto& one : cases) EXPECT_EQ(tagName(one.key), one.name) << one.key;
}

// The tag is the last non-empty path segment of the link, kept percent-encoded. The title is used
// when there is no link or the link has only slashes.
TEST(ReleaseTag, ReadsTheTagFromTheLinkElseTheTitle) {
    const struct {
        std::optional<std::string> link;
        std::string title;
        std::string tag;
    } cases[] = {
        {"https://code.test/acme/sdk/releases/tag/sdk-v1.4.0", "sdk v1.4.0", "sdk-v1.4.0"},
        {"https://code.test/acme/sdk/releases/tag/sdk-v1.4.0/", "sdk v1.4.0", "sdk-v1.4.0"},
        {"https://code.test/acme/sdk/releases/tag/%40acme%2Fsdk%402.0.1", "x", "%40acme%2Fsdk%402.0.1"},
        {std::nullopt, "v2.0.0", "v2.0.0"},
        {"///", "v2.0.0", "v2.0.0"},
    };
    for (const auto& one : cases) {
        FeedEntry entry;
        entry.link = one.link;
        entry.title = one.title;
        EXPECT_EQ(releaseTag(entry), one.tag) << one.link.value_or("no link");
    }
}

}  // namespace
}  // namespace quillmere
