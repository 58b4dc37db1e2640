#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// A lenient version value read out of whatever a manifest, lockfile, release title or tag holds.
// Ordered by the three numbers, with a pre-release before its release.
struct SemVer {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;
    std::string pre;  // the pre-release label as written, or empty for a release

    // The first version in a text, after range syntax is stripped: "^1.2.3", "v1.2", "~> 2.1",
    // "release-2024.10", "1.2.3-beta.1+build". No value when the text holds no number.
    // A label counts as a pre-release only when it starts with one of the pre-release words
    // ("alpha", "beta", "rc", "pre", "preview", "canary", "next", "dev", in any case);
    // otherwise the version is a release ("1.2.3-ubuntu1" is 1.2.3).
    static std::optional<SemVer> parse(std::string_view text);

    // The text without range syntax: blanks trimmed, only what precedes a first "||", and leading
    // "^", "~", ">", "=", "<", "v" and spaces removed. "^1.2.3 || 2.x" gives "1.2.3".
    static std::string stripRange(std::string_view text);

    // "1.2.3", or "1.2.3-rc.1" for a pre-release.
    std::string description() const;
    bool isPrerelease() const { return !pre.empty(); }

    static constexpr auto fields = std::tuple{
        json::field("major", &SemVer::major),
        json::field("minor", &SemVer::minor),
        json::field("patch", &SemVer::patch),
        json::field("pre", &SemVer::pre),
    };

    friend bool operator==(const SemVer&, const SemVer&) = default;
    // Numbers first; then a pre-release before its release; then labels with runs of digits
    // compared by value ("beta.2" before "beta.10"). Labels that differ only in leading zeros
    // are equivalent in the order though not equal.
    friend std::weak_ordering operator<=>(const SemVer& left, const SemVer& right);
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::SemVer> : quillmere::FieldsHash<quillmere::SemVer> {};
