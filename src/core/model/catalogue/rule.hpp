#pragma once

#include <string>
#include <string_view>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// One detection pattern of the catalogue and the service it reveals.
struct Rule {
    std::string pattern;
    ServiceRef service;

    friend bool operator==(const Rule&, const Rule&) = default;
};

// Whether `pattern` of the given kind matches `value`. Every comparison is exact and case-sensitive:
//   packages, pypi     a pattern ending in "/" or "-" is a prefix ("@scope/", "paykit-"); any other
//                      pattern is the name itself or its "-" or "/" family: "paykit" matches "paykit",
//                      "paykit-node" and "paykit/sub", not "paykitjs"
//   swift, commands    the value contains the pattern
//   hosts              the host itself or a subdomain: "svc.test" matches "api.svc.test", not "notsvc.test"
//   env, terraform, actions, models, dirs
//                      the value begins with the pattern
//   files, ext         the value equals the pattern
bool patternMatches(SignalKind kind, std::string_view pattern, std::string_view value);

}  // namespace quillmere
