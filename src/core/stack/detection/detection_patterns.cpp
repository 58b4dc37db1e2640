#include "core/stack/detection/detection_patterns.hpp"

namespace quillmere {

const text::Regex& urlHostPattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"re(https?://([a-z0-9.-]+\.[a-z]{2,}))re");
    return pattern;
}

const text::Regex& envReadPattern() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"re((?:process\.env\.|import\.meta\.env\.|os\.environ\[["']|os\.getenv\(["']|environment\[["']|Deno\.env\.get\(["'])([A-Z][A-Z0-9_]+))re");
    return pattern;
}

const text::Regex& envTemplateLinePattern() {
    static const text::Regex pattern =
        text::Regex::builtIn(R"re((?m)^\s*(?:export\s+)?([A-Z][A-Z0-9_]+)\s*=)re");
    return pattern;
}

const text::Regex& workflowUsesPattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"re(uses:\s*['"]?([^\s@'"]+))re");
    return pattern;
}

const text::Regex& tfResourcePattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"re(resource\s+"([a-z0-9_]+)")re");
    return pattern;
}

}  // namespace quillmere
