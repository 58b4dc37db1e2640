#include "core/stack/readers/npm_readers.hpp"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/text/unicode.hpp"
#include "core/stack/readers/reader_text.hpp"

namespace quillmere {
namespace {

constexpr std::array<const char*, 4> dependencySections = {
    "dependencies", "devDependencies", "optionalDependencies", "peerDependencies"};

constexpr std::string_view topLevelPrefix = "node_modules/";

// The member `key` of `object` when it is itself an object; none otherwise.
const json::Json* objectMember(const json::Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object()) return nullptr;
    return &*found;
}

using QuotedLines = std::unordered_map<std::string, int>;

std::optional<int> lineOf(const QuotedLines& quoted, const std::string& name) {
    const auto found = quoted.find(name);
    if (found == quoted.end()) return std::nullopt;
    return found->second;
}

// Every name whose quoted line the manifest reader needs: the packages of the four sections and "node".
std::vector<std::string> quotedNames(const json::Json& manifest) {
    std::vector<std::string> names = {"node"};
    for (const char* section : dependencySections) {
        const auto* dependencies = objectMember(manifest, section);
        if (dependencies == nullptr) continue;
        for (const auto& [name, value] : dependencies->items()) names.push_back(name);
    }
    return names;
}

void readDependencies(const json::Json& manifest, const QuotedLines& quoted, const std::string& rel,
                      ReaderContext context) {
    for (const char* section : dependencySections) {
        const auto* dependencies = objectMember(manifest, section);
        if (dependencies == nullptr) continue;
        // Object members come out in ascending byte order of their names.
        for (const auto& [name, value] : dependencies->items()) {
            std::optional<std::string> declared;
            if (value.is_string()) declared = value.get<std::string>();
            context.state.packages.push_back(PackageUse{"npm", name, declared, std::nullopt, rel});
            context.sink.note(context.rules.match(SignalKind::packages, name), SignalKind::packages,
                              name + "@" + declared.value_or("?"), rel, lineOf(quoted, name));
        }
    }
}

void readEngines(const json::Json& manifest, const QuotedLines& quoted, const std::string& rel, ReaderContext context) {
    const auto* engines = objectMember(manifest, "engines");
    if (engines == nullptr) return;
    const auto node = engines->find("node");
    if (node == engines->end() || !node->is_string()) return;
    context.state.runtimes.push_back(RuntimeUse{"nodejs", node->get<std::string>(), rel, lineOf(quoted, "node")});
}

void readScripts(const json::Json& manifest, std::string_view whole, const std::string& rel, ReaderContext context) {
    const auto* scripts = objectMember(manifest, "scripts");
    if (scripts == nullptr) return;
    std::string joined;
    bool first = true;
    for (const auto& [name, body] : scripts->items()) {
        if (!body.is_string()) return;  // one non-text script: the scripts are not read at all
        if (!first) joined += '\n';
        joined += body.get_ref<const std::string&>();
        first = false;
    }
    context.sink.scanCommands(joined, whole, rel);
}

}  // namespace

void readPackageJson(std::string_view bytes, const std::string& rel, ReaderContext context) {
    if (!text::isValidUtf8(bytes)) return;
    const auto parsed = json::parse(bytes);
    if (!parsed || !parsed->is_object()) return;
    const LineIndex lines(bytes);
    const auto quoted = quotedLines(bytes, lines, quotedNames(*parsed));
    readDependencies(*parsed, quoted, rel, context);
    readEngines(*parsed, quoted, rel, context);
    readScripts(*parsed, bytes, rel, context);
}

void readPackageLock(std::string_view bytes, ReaderContext context) {
    const auto parsed = json::parse(bytes);
    if (!parsed || !parsed->is_object()) return;
    const auto* packages = objectMember(*parsed, "packages");
    if (packages == nullptr) return;
    for (const auto& [key, entry] : packages->items()) {
        if (!key.starts_with(topLevelPrefix)) continue;
        const std::string name = key.substr(topLevelPrefix.size());
        if (name.find(topLevelPrefix) != std::string::npos) continue;  // a dependency of a dependency
        if (!entry.is_object()) continue;
        const auto version = entry.find("version");
        if (version == entry.end() || !version->is_string()) continue;
        context.state.resolvedVersions["npm:" + name] = version->get<std::string>();
    }
}

}  // namespace quillmere
