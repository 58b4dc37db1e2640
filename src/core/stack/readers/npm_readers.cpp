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

// The events of one lockfile's parse, keeping only the versions of the top-level packages: a lockfile is
// often many megabytes, and the tree of every value in it is not needed. A key met twice in an object counts
// with its last value, as in the parsed document. Any value other than an object at the top stops the parse.
class LockfileEvents {
public:
    using Json = json::Json;

    // The top-level packages of the last "packages" member, by name, with their versions when they are
    // objects with a text "version" (the last one when given twice).
    std::unordered_map<std::string, std::optional<std::string>> entries;
    bool packagesIsObject = false;

    bool null() { return scalar(nullptr); }
    bool boolean(bool) { return scalar(nullptr); }
    bool number_integer(Json::number_integer_t) { return scalar(nullptr); }
    bool number_unsigned(Json::number_unsigned_t) { return scalar(nullptr); }
    bool number_float(Json::number_float_t, const std::string&) { return scalar(nullptr); }
    bool string(std::string& value) { return scalar(&value); }
    bool binary(Json::binary_t&) { return scalar(nullptr); }

    bool start_object(std::size_t) {
        if (depth_ == 1 && awaiting_ == Awaiting::packages) {
            entries.clear();
            packagesIsObject = true;
            inPackages_ = true;
        } else if (depth_ == 2 && awaiting_ == Awaiting::entry) {
            entries[entry_].reset();  // an object without a version gives none
            inEntry_ = true;
        } else if (depth_ > 0 && !openValue()) {  // the top-level object itself is what a lockfile is
            return false;
        }
        awaiting_ = Awaiting::nothing;
        ++depth_;
        return true;
    }

    bool end_object() {
        --depth_;
        if (depth_ == 1) inPackages_ = false;
        if (depth_ == 2) inEntry_ = false;
        return true;
    }

    bool start_array(std::size_t) {
        if (!openValue()) return false;
        awaiting_ = Awaiting::nothing;
        ++depth_;
        return true;
    }

    bool end_array() {
        --depth_;
        return true;
    }

    bool key(std::string& name) {
        awaiting_ = Awaiting::nothing;
        if (depth_ == 1 && name == "packages") {
            awaiting_ = Awaiting::packages;
        } else if (depth_ == 2 && inPackages_ && isTopLevelPackage(name)) {
            awaiting_ = Awaiting::entry;
            entry_.assign(name, topLevelPrefix.size());
        } else if (depth_ == 3 && inEntry_ && name == "version") {
            awaiting_ = Awaiting::version;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    enum class Awaiting { nothing, packages, entry, version };

    static bool isTopLevelPackage(std::string_view key) {
        return key.starts_with(topLevelPrefix) && key.find(topLevelPrefix, topLevelPrefix.size()) == std::string_view::npos;
    }

    // A value that is not an object where one was awaited: "packages" or an entry of another type has no
    // versions, and a version of another type is none. A top level that is not an object stops the parse.
    bool openValue() {
        if (depth_ == 0) return false;
        switch (awaiting_) {
            case Awaiting::packages:
                entries.clear();
                packagesIsObject = false;
                break;
            case Awaiting::entry:
            case Awaiting::version: entries[entry_].reset(); break;
            case Awaiting::nothing: break;
        }
        return true;
    }

    bool scalar(std::string* text) {
        if (depth_ == 3 && awaiting_ == Awaiting::version && text != nullptr) {
            entries[entry_] = std::move(*text);
        } else if (!openValue()) {
            return false;
        }
        awaiting_ = Awaiting::nothing;
        return true;
    }

    int depth_ = 0;
    Awaiting awaiting_ = Awaiting::nothing;
    bool inPackages_ = false;
    bool inEntry_ = false;
    std::string entry_;  // the package name of the entry at hand
};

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
    LockfileEvents events;
    if (!json::Json::sax_parse(bytes.begin(), bytes.end(), &events) || !events.packagesIsObject) return;
    for (auto& [name, version] : events.entries) {
        if (version) context.state.resolvedVersions["npm:" + name] = std::move(*version);
    }
}

}  // namespace quillmere
