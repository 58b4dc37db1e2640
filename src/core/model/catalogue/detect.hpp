#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/coding/fields.hpp"

namespace quillmere {

// Patterns matched against an app's domain records by the domain reader (never compiled into rules).
struct DNSDetect {
    std::optional<std::vector<std::string>> ns;
    std::optional<std::vector<std::string>> cname;
    std::optional<std::vector<std::string>> a;
    std::optional<std::vector<std::string>> mx;
    std::optional<std::vector<std::string>> spf;

    static constexpr auto fields = std::tuple{
        json::field("ns", &DNSDetect::ns),
        json::field("cname", &DNSDetect::cname),
        json::field("a", &DNSDetect::a),
        json::field("mx", &DNSDetect::mx),
        json::field("spf", &DNSDetect::spf),
    };

    friend bool operator==(const DNSDetect&, const DNSDetect&) = default;
};

// Detection patterns that reveal a service: one optional list per signal kind, plus DNS patterns.
// An absent list and an empty one are kept apart; `{}` is valid and detects nothing.
struct Detect {
    std::optional<std::vector<std::string>> packages;
    std::optional<std::vector<std::string>> swift;
    std::optional<std::vector<std::string>> pypi;
    std::optional<std::vector<std::string>> hosts;
    std::optional<std::vector<std::string>> env;
    std::optional<std::vector<std::string>> terraform;
    std::optional<std::vector<std::string>> commands;
    std::optional<std::vector<std::string>> actions;
    std::optional<std::vector<std::string>> models;
    std::optional<std::vector<std::string>> files;
    std::optional<std::vector<std::string>> dirs;
    std::optional<std::vector<std::string>> ext;
    std::optional<DNSDetect> dns;

    // The list of one signal kind (the field of the same name).
    const std::optional<std::vector<std::string>>& patterns(SignalKind kind) const;

    static constexpr auto fields = std::tuple{
        json::field("packages", &Detect::packages),
        json::field("swift", &Detect::swift),
        json::field("pypi", &Detect::pypi),
        json::field("hosts", &Detect::hosts),
        json::field("env", &Detect::env),
        json::field("terraform", &Detect::terraform),
        json::field("commands", &Detect::commands),
        json::field("actions", &Detect::actions),
        json::field("models", &Detect::models),
        json::field("files", &Detect::files),
        json::field("dirs", &Detect::dirs),
        json::field("ext", &Detect::ext),
        json::field("dns", &Detect::dns),
    };

    friend bool operator==(const Detect&, const Detect&) = default;
};

}  // namespace quillmere
