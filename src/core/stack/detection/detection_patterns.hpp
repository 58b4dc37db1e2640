#pragma once

#include <array>
#include <string_view>

#include "core/model/text/regex.hpp"

namespace quillmere {

// The fixed patterns stack detection runs over repository text. Each is compiled once, on first use,
// case-sensitive; the line pattern turns on multi-line anchors itself.

// A host in an http or https address: group 1 is the host ("api.paykit.test").
const text::Regex& urlHostPattern();
// An environment variable read in code (process.env.X, import.meta.env.X, os.environ["X"], os.getenv("X"),
// environment["X"], Deno.env.get("X")): group 1 is the variable.
const text::Regex& envReadPattern();
// A variable set on a line of an environment template, optionally after "export": group 1 is the variable.
const text::Regex& envTemplateLinePattern();
// The action a workflow step uses: group 1 stops before "@", a quote or white space.
const text::Regex& workflowUsesPattern();
// A resource block of an infrastructure file: group 1 is the resource type.
const text::Regex& tfResourcePattern();

// The stylesheet host and the font-file host of the public web-font service: named in countless pages
// without saying anything about the app's stack, so host detection passes over them.
inline constexpr std::array<std::string_view, 2> assetHosts = {"fonts.googleapis.com", "fonts.gstatic.com"};

constexpr bool isAssetHost(std::string_view host) {
    for (const auto asset : assetHosts) {
        if (asset == host) return true;
    }
    return false;
}

}  // namespace quillmere
