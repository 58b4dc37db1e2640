#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/model/coding/enum_cases.hpp"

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

// Stored as its case name; any other text fails to decode.
inline constexpr EnumCases<SignalKind, std::string_view, 12> signalKindCases{"SignalKind", {{
    {SignalKind::packages, "packages"},
    {SignalKind::swift, "swift"},
    {SignalKind::pypi, "pypi"},
    {SignalKind::hosts, "hosts"},
    {SignalKind::env, "env"},
    {SignalKind::terraform, "terraform"},
    {SignalKind::commands, "commands"},
    {SignalKind::actions, "actions"},
    {SignalKind::models, "models"},
    {SignalKind::files, "files"},
    {SignalKind::dirs, "dirs"},
    {SignalKind::ext, "ext"},
}}};
constexpr const auto& casesOf(SignalKind) { return signalKindCases; }

}  // namespace quillmere
