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
    // (*ANY): a line starts after any line terminator (CR, LF, CR LF, VT, FF, NEL, LS, PS), as multi-line
    // anchors do in ICU, not only after a line feed.
    static const text::Regex pattern =
        text::Regex::builtIn(R"re((*ANY)(?m)^\s*(?:export\s+)?([A-Z][A-Z0-9_]+)\s*=)re");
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
