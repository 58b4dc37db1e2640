#include "core/model/catalogue/detect.hpp"

namespace quillmere {

const std::optional<std::vector<std::string>>& Detect::patterns(SignalKind kind) const {
    switch (kind) {
        case SignalKind::packages: return packages;
        case SignalKind::swift: return swift;
        case SignalKind::pypi: return pypi;
        case SignalKind::hosts: return hosts;
        case SignalKind::env: return env;
        case SignalKind::terraform: return terraform;
        case SignalKind::commands: return commands;
        case SignalKind::actions: return actions;
        case SignalKind::models: return models;
        case SignalKind::files: return files;
        case SignalKind::dirs: return dirs;
        case SignalKind::ext: return ext;
    }
    return packages;
}

void decodeValue(const json::Node& node, DNSDetect& out) {
    const auto object = node.object();
    object.optional("ns", out.ns);
    object.optional("cname", out.cname);
    object.optional("a", out.a);
    object.optional("mx", out.mx);
    object.optional("spf", out.spf);
}

void decodeValue(const json::Node& node, Detect& out) {
    const auto object = node.object();
    object.optional("packages", out.packages);
    object.optional("swift", out.swift);
    object.optional("pypi", out.pypi);
    object.optional("hosts", out.hosts);
    object.optional("env", out.env);
    object.optional("terraform", out.terraform);
    object.optional("commands", out.commands);
    object.optional("actions", out.actions);
    object.optional("models", out.models);
    object.optional("files", out.files);
    object.optional("dirs", out.dirs);
    object.optional("ext", out.ext);
    object.optional("dns", out.dns);
}

}  // namespace quillmere
