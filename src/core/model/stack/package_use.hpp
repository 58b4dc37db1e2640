#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/model/coding/json.hpp"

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

    friend bool operator==(const PackageUse&, const PackageUse&) = default;
};

void decodeValue(const json::Node& node, PackageUse& out);
json::Json encodeValue(const PackageUse& use);

}  // namespace quillmere

template <>
struct std::hash<quillmere::PackageUse> {
    std::size_t operator()(const quillmere::PackageUse& use) const noexcept;
};
