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

}  // namespace quillmere
