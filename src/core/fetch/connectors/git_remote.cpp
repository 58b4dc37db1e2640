#include "core/fetch/connectors/git_remote.hpp"

#include <algorithm>
#include <utility>

#include "core/model/text/ascii.hpp"

namespace quillmere {
namespace {

bool isSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || text::isASCIIDigit(c) || c == '+' || c == '-' ||
           c == '.';
}

// A host and an optional port from an authority without its user part; an IPv6 literal keeps its brackets.
std::pair<std::string_view, std::optional<std::string_view>> hostAndPort(std::string_view authority) {
    const auto colon = authority.rfind(':');
    if (colon == std::string_view::npos || authority.find(']', colon) != std::string_view::npos) {
        return {authority, std::nullopt};
    }
    return {authority.substr(0, colon), authority.substr(colon + 1)};
}

std::string_view withoutUser(std::string_view authority) {
    const auto at = authority.rfind('@');
    return at == std::string_view::npos ? authority : authority.substr(at + 1);
}

}  // namespace

std::optional<GitRemote> GitRemote::parse(std::string_view address) {
    GitRemote remote;
    if (const auto separator = address.find("://"); separator != std::string_view::npos) {
        const std::string_view scheme = address.substr(0, separator);
        if (scheme.empty() || !std::ranges::all_of(scheme, isSchemeCharacter)) return std::nullopt;
        const std::string_view rest = address.substr(separator + 3);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const auto [host, port] = hostAndPort(withoutUser(rest.substr(0, slash)));
        remote.host = host;
        remote.port = port;
        remote.path = rest.substr(slash + 1);
    } else {
        const auto colon = address.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view authority = address.substr(0, colon);
        if (authority.find('/') != std::string_view::npos) return std::nullopt;
        remote.host = withoutUser(authority);
        remote.path = address.substr(colon + 1);
    }
    if (remote.host.empty()) return std::nullopt;
    return remote;
}

bool GitRemote::isOn(std::string_view codeHost) const {
    const auto [wantedHost, wantedPort] = hostAndPort(codeHost);
    return text::equalsIgnoringASCIICase(host, wantedHost) && (!wantedPort || port == wantedPort);
}

}  // namespace quillmere
