#include "core/stack/readers/npm_readers.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/text/unicode.hpp"
#include "core/stack/readers/reader_text.hpp"

namespace quillmere {
namespace {

constexpr std::size_t dependencySectionCount = 4;  // the first kept objects: the dependency sections

constexpr std::string_view topLevelPrefix = "node_modules/";

using QuotedLines = std::unordered_map<std::string, int>;

std::optional<int> lineOf(const QuotedLines& quoted, const std::string& name) {
    const auto found = quoted.find(name);
    if (found == quoted.end()) return std::nullopt;
    return found->second;
}

// What the two parse-event readers below share: the depth of the value at hand, arrays (kept by neither, so
// they only open a value and count depth), parse errors (which end the read) and the scalar events, each handed
// to `Events::scalar` with the text of a string value and none for any other scalar. `Events` says what opening
// a value does (`openValue`, false to stop the parse) and forgets the value it was awaiting (`settle`).
template <typename Events>
class ParseEvents {
public:
    using Json = json::Json;

    bool null() { return self().scalar(nullptr); }
    bool boolean(bool) { return self().scalar(nullptr); }
    bool number_integer(Json::number_integer_t) { return self().scalar(nullptr); }
    bool number_unsigned(Json::number_unsigned_t) { return self().scalar(nullptr); }
    bool number_float(Json::number_float_t, const std::string&) { return self().scalar(nullptr); }
    bool string(std::string& value) { return self().scalar(&value); }
    bool binary(Json::binary_t&) { return self().scalar(nullptr); }

    bool start_array(std::size_t) {
        if (!self().openValue()) return false;
        self().settle();
        ++depth_;
        return true;
    }

    bool end_array() {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

protected:
    int depth_ = 0;

private:
    Events& self() { return static_cast<Events&>(*this); }
};

// One member of a manifest object the reader keeps: its name and its value when that is text.
using Member = std::pair<std::string, std::optional<std::string>>;

// An object member of the manifest as the parsed document would hold it: absent unless its (last) value
// is an object, and then its members in ascending byte order of their names, each with its last value.
struct KeptObject {
    bool present = false;
    std::vector<Member> members;
};

// The members in ascending byte order of their names, a name given twice with its last value.
std::vector<Member> lastOfEachName(std::vector<Member> members) {
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    std::vector<Member> kept;
    kept.reserve(members.size());
    for (std::size_t at = 0; at < members.size(); ++at) {
        if (at + 1 < members.size() && members[at + 1].first == members[at].first) continue;
        kept.push_back(std::move(members[at]));
    }
    return kept;
}

// The top-level objects the manifest reader uses: the four dependency sections, "engines" and "scripts".
constexpr std::array<std::string_view, 6> keptObjectNames = {
    "dependencies", "devDependencies", "optionalDependencies", "peerDependencies", "engines", "scripts"};
constexpr std::size_t enginesObject = 4;
constexpr std::size_t scriptsObject = 5;

// The events of one manifest's parse, keeping only the members of the objects the reader uses, so a
// manifest of many megabytes does not become a tree of every value. The answers are those of the parsed
// document: a top-level key met twice counts with its last value, and so does a member name. Any value
// other than an object at the top stops the parse.
class ManifestEvents : public ParseEvents<ManifestEvents> {
public:

    std::array<KeptObject, keptObjectNames.size()> kept;

    bool start_object(std::size_t) {
        if (depth_ == 1 && awaited_) {
            kept[*awaited_] = KeptObject{.present = true, .members = {}};
            inside_ = awaited_;
        } else if (depth_ > 0 && !openValue()) {  // the top-level object itself is what a manifest is
            return false;
        }
        settle();
        ++depth_;
        return true;
    }

    bool end_object() {
        --depth_;
        if (depth_ == 1) inside_.reset();
        return true;
    }

    bool key(std::string& name) {
        settle();
        if (depth_ == 1) {
            const auto found = std::find(keptObjectNames.begin(), keptObjectNames.end(), name);
            if (found != keptObjectNames.end()) awaited_ = static_cast<std::size_t>(found - keptObjectNames.begin());
        } else if (depth_ == 2 && inside_) {
            kept[*inside_].members.emplace_back(std::move(name), std::nullopt);
        }
        return true;
    }

private:
    friend ParseEvents<ManifestEvents>;

    // A value other than an object: a kept object given another type is absent. A top level that is not an
    // object stops the parse.
    bool openValue() {
        if (depth_ == 0) return false;
        if (depth_ == 1 && awaited_) kept[*awaited_] = KeptObject{};
        return true;
    }

    void settle() { awaited_.reset(); }

    bool scalar(std::string* text) {
        if (depth_ == 2 && inside_ && text != nullptr) {
            kept[*inside_].members.back().second = std::move(*text);
        } else if (!openValue()) {
            return false;
        }
        settle();
        return true;
    }

    std::optional<std::size_t> awaited_;  // the kept object whose value comes next at the top level
    std::optional<std::size_t> inside_;   // the kept object whose members are being read
};

// Every name whose quoted line the manifest reader needs: the packages of the four sections and "node".
std::vector<std::string> quotedNames(const std::span<const KeptObject> sections) {
    std::vector<std::string> names = {"node"};
    for (const auto& section : sections) {
        for (const auto& [name, value] : section.members) names.push_back(name);
    }
    return names;
}

void readDependencies(const std::span<const KeptObject> sections, const QuotedLines& quoted, const std::string& rel,
                      ReaderContext context) {
    for (const auto& section : sections) {
        for (const auto& [name, declared] : section.members) {
            context.state.packages.push_back(PackageUse{"npm", name, declared, std::nullopt, rel});
            context.sink.note(context.rules.match(SignalKind::packages, name), SignalKind::packages,
                              name + "@" + declared.value_or("?"), rel, lineOf(quoted, name));
        }
    }
}

void readEngines(const KeptObject& engines, const QuotedLines& quoted, const std::string& rel, ReaderContext context) {
    const auto node = std::find_if(engines.members.begin(), engines.members.end(),
                                   [](const Member& member) { return member.first == "node"; });
    if (node == engines.members.end() || !node->second) return;
    context.state.runtimes.push_back(RuntimeUse{"nodejs", *node->second, rel, lineOf(quoted, "node")});
}

void readScripts(const KeptObject& scripts, std::string_view whole, const std::string& rel, ReaderContext context) {
    if (!scripts.present) return;
    std::string joined;
    bool first = true;
    for (const auto& [name, body] : scripts.members) {
        if (!body) return;  // one non-text script: the scripts are not read at all
        if (!first) joined += '\n';
        joined += *body;
        first = false;
    }
    context.sink.scanCommands(joined, whole, rel);
}

// The events of one lockfile's parse, keeping only the versions of the top-level packages: a lockfile is
// often many megabytes, and the tree of every value in it is not needed. A key met twice in an object counts
// with its last value, as in the parsed document. Any value other than an object at the top stops the parse.
class LockfileEvents : public ParseEvents<LockfileEvents> {
public:

    // The top-level packages of the last "packages" member, by name, with their versions when they are
    // objects with a text "version" (the last one when given twice).
    std::unordered_map<std::string, std::optional<std::string>> entries;
    bool packagesIsObject = false;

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
        settle();
        ++depth_;
        return true;
    }

    bool end_object() {
        --depth_;
        if (depth_ == 1) inPackages_ = false;
        if (depth_ == 2) inEntry_ = false;
        return true;
    }

    bool key(std::string& name) {
        settle();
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

private:
    friend ParseEvents<LockfileEvents>;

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

    void settle() { awaiting_ = Awaiting::nothing; }

    bool scalar(std::string* text) {
        if (depth_ == 3 && awaiting_ == Awaiting::version && text != nullptr) {
            entries[entry_] = std::move(*text);
        } else if (!openValue()) {
            return false;
        }
        settle();
        return true;
    }

    Awaiting awaiting_ = Awaiting::nothing;
    bool inPackages_ = false;
    bool inEntry_ = false;
    std::string entry_;  // the package name of the entry at hand
};

}  // namespace

void readPackageJson(std::string_view bytes, const std::string& rel, ReaderContext context) {
    ManifestEvents events;
    if (!text::isValidUtf8(bytes) || !json::Json::sax_parse(bytes.begin(), bytes.end(), &events)) {
        context.state.skipped.push_back({rel, SkippedFile::Why::doesntParse});
        return;
    }
    for (auto& object : events.kept) object.members = lastOfEachName(std::move(object.members));
    const auto sections = std::span<const KeptObject>(events.kept).first(dependencySectionCount);
    const LineIndex lines(bytes);
    const auto quoted = quotedLines(bytes, lines, quotedNames(sections));
    readDependencies(sections, quoted, rel, context);
    readEngines(events.kept[enginesObject], quoted, rel, context);
    readScripts(events.kept[scriptsObject], bytes, rel, context);
}

void readPackageLock(std::string_view bytes, ReaderContext context) {
    LockfileEvents events;
    if (!json::Json::sax_parse(bytes.begin(), bytes.end(), &events) || !events.packagesIsObject) return;
    for (auto& [name, version] : events.entries) {
        if (version) context.state.resolvedVersions["npm:" + name] = std::move(*version);
    }
}

}  // namespace quillmere
