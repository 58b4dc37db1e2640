#include "core/stack/readers/swift_readers.hpp"

#include <algorithm>

#include "core/model/coding/json.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"
#include "core/stack/readers/reader_text.hpp"
#include "core/stack/signals/pattern_lines.hpp"

namespace quillmere {
namespace {

const text::Regex& swiftURL() {
    static const text::Regex pattern = text::Regex::builtIn(R"re(url:\s*"([^"]+)")re");
    return pattern;
}

const text::Regex& swiftMacOS() {
    static const text::Regex pattern = text::Regex::builtIn(R"(\.macOS\(\s*\.v([0-9_]+))");
    return pattern;
}

// Every occurrence, left to right, in one pass: what is left after a removal is not searched again for a
// piece that the removal brought together.
std::string removingAll(std::string_view text, std::string_view piece) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t copied = 0;
    for (auto at = text.find(piece); at != std::string_view::npos; at = text.find(piece, copied)) {
        kept.append(text, copied, at - copied);
        copied = at + piece.size();
    }
    kept.append(text, copied);
    return kept;
}

}  // namespace

void readPackageSwift(std::string_view bytes, const std::string& rel, ReaderContext context) {
    if (!text::isValidUtf8(bytes)) return;
    const LineIndex lines(bytes);
    for (const auto& [address, line] : allPatternLines(swiftURL(), bytes, lines)) {
        std::string name = removingAll(lastPart(address), ".git");
        context.state.packages.push_back(PackageUse{"swift", name, std::nullopt, std::nullopt, rel});
        context.sink.note(context.rules.match(SignalKind::swift, address), SignalKind::swift, name, rel, line);
    }
    const auto platforms = allPatternLines(swiftMacOS(), bytes, lines);
    if (platforms.empty()) return;
    std::string version = platforms.front().text;
    std::replace(version.begin(), version.end(), '_', '.');
    context.state.runtimes.push_back(RuntimeUse{"macos", version, rel, platforms.front().line});
}

void readPackageResolved(std::string_view bytes, ReaderContext context) {
    const auto parsed = json::parse(bytes);
    if (!parsed || !parsed->is_object()) return;
    const auto pins = parsed->find("pins");
    // Only a list made wholly of objects counts; anything else reads as no pins.
    if (pins == parsed->end() || !pins->is_array()) return;
    if (!std::all_of(pins->begin(), pins->end(), [](const json::Json& pin) { return pin.is_object(); })) return;
    for (const auto& pin : *pins) {
        const auto identity = pin.find("identity");
        const auto state = pin.find("state");
        if (identity == pin.end() || !identity->is_string() || state == pin.end() || !state->is_object()) continue;
        const auto version = state->find("version");
        if (version == state->end() || !version->is_string()) continue;
        context.state.resolvedVersions["swift:" + identity->get<std::string>()] = version->get<std::string>();
    }
}

}  // namespace quillmere
