#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// One package that a manifest or lockfile declares.
struct PackageUse {
    // A short lower-case ecosystem name given by the stack detector, for example "npm".
    std::string ecosystem;
    std::string name;
    // The version or range the manifest asks for, as written.
    std::optional<std::string> declared;
    // The exact version a lockfile pins.
    std::optional<std::string> resolved = std::nullopt;
    // The manifest or lockfile, relative to the repository's root.
    std::string file;

    // The version to show and compare: the pinned version whenever one is present (even an empty one),
    // else the declared one without its range syntax ("^14.1.0" gives "14.1.0"), else none.
    std::optional<std::string> version() const;

    static constexpr auto fields = std::tuple{
        json::field("ecosystem", &PackageUse::ecosystem),
        json::field("name", &PackageUse::name),
        json::field("declared", &PackageUse::declared),
        json::field("resolved", &PackageUse::resolved),
        json::field("file", &PackageUse::file),
    };

    friend bool operator==(const PackageUse&, const PackageUse&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::PackageUse> : quillmere::FieldsHash<quillmere::PackageUse> {};
