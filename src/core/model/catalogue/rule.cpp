/*
 * Decides whether a catalogue pattern matches a value seen for one signal kind. Package names and
 * hosts use the two helpers here; every other kind is a plain substring, prefix or equality test.
 */
#include "core/model/catalogue/rule.hpp"

namespace quillmere {
namespace {

bool isPackageFamily(std::string_view pattern, std::string_view value) {
    // A pattern such as "@scope/" or "paykit-" already ends at a family boundary, so a plain
    // prefix test is enough.
    if (pattern.ends_with('/') || pattern.ends_with('-')) return value.starts_with(pattern);
    if (!value.starts_with(pattern)) return false;
    if (value.size() == pattern.size()) return true;
    // Indexing is in range because the value starts with the pattern and is strictly longer here.
    const char next = value[pattern.size()];
    return next == '-' || next == '/';
}

bool isHostOrSubdomain(std::string_view pattern, std::string_view value) {
    if (value == pattern) return true;
    // "api.svc.test" against "svc.test": the value is longer, ends with the pattern, and the
    // character before it (index 12 - 8 - 1 = 3) is '.'.
    return value.size() > pattern.size() && value.ends_with(pattern) && value[value.size() - pattern.size() - 1] == '.';
}

}  // namespace

bool patternMatches(SignalKind kind, std::string_view pattern, std::string_view value) {
    switch (kind) {
        case SignalKind::packages:
        case SignalKind::pypi: return isPackageFamily(pattern, value);
        case SignalKind::swift:
        case SignalKind::commands: return value.find(pattern) != std::string_view::npos;
        case SignalKind::hosts: return isHostOrSubdomain(pattern, value);
        case SignalKind::env:
        case SignalKind::terraform:
        case SignalKind::actions:
        case SignalKind::models:
        case SignalKind::dirs: return value.starts_with(pattern);
        case SignalKind::files:
        case SignalKind::ext: return value == pattern;
    }
    // Reached only for a value outside the enum's named cases.
    return false;
}

}  // namespace quillmere
