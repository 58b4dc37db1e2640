#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/coding/json.hpp"

namespace quillmere {

// Patterns matched against an app's domain records by the domain reader (never compiled into rules).
struct DNSDetect {
    std::optional<std::vector<std::string>> ns;
    std::optional<std::vector<std::string>> cname;
    std::optional<std::vector<std::string>> a;
    std::optional<std::vector<std::string>> mx;
    std::optional<std::vector<std::string>> spf;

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

    friend bool operator==(const Detect&, const Detect&) = default;
};

void decodeValue(const json::Node& node, DNSDetect& out);
void decodeValue(const json::Node& node, Detect& out);

}  // namespace quillmere
