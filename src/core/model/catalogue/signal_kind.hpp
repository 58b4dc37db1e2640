#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/model/coding/json.hpp"

namespace quillmere {

// The kinds of value stack detection meets in a repository. The order is meaningful: it is the order
// of a catalogue's detection lists and the order in which they are compiled into rules.
enum class SignalKind {
    packages,
    swift,
    pypi,
    hosts,
    env,
    terraform,
    commands,
    actions,
    models,
    files,
    dirs,
    ext,
};

// Every kind, in order.
inline constexpr std::array<SignalKind, 12> allSignalKinds = {
    SignalKind::packages, SignalKind::swift,    SignalKind::pypi,    SignalKind::hosts,
    SignalKind::env,      SignalKind::terraform, SignalKind::commands, SignalKind::actions,
    SignalKind::models,   SignalKind::files,    SignalKind::dirs,    SignalKind::ext,
};

// Every kind but `env` is strong: a finding backed only by environment variable names is weak.
constexpr bool isStrong(SignalKind kind) { return kind != SignalKind::env; }

// The raw value: the case name ("packages", "env", ...).
std::string_view rawValue(SignalKind kind);
// The kind whose case name is exactly `raw` (case-sensitive); no value for any other text.
std::optional<SignalKind> signalKindFromRawValue(std::string_view raw);

// Coded as its raw value; any other string fails to decode.
void decodeValue(const json::Node& node, SignalKind& out);
json::Json encodeValue(SignalKind kind);

}  // namespace quillmere
