#include "core/fetch/feeds/feed_parser.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/fetch/text/dates.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/stable_hash.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::FeedParser {
namespace {

// What one parse has read so far.
struct ReadingState {
    std::optional<std::string> root;          // the name of the document's first element
    int level = 0;                            // elements open in the whole document
    bool rootEnded = false;                   // the first element was closed: the parse reached its end
    std::vector<FeedEntry> entries;           // entries finished so far, in document order
    bool inEntry = false;                     // an item or entry is open
    int depth = 0;                            // nesting inside the open entry; direct children are at 1
    std::map<std::string, std::string> fields;  // text of the entry's direct children, first of each name
    std::optional<std::string> link;          // address from a link element's attributes
    std::string text;                         // character data since the last element start or end
};

bool isEntryElement(std::string_view name) { return name == "item" || name == "entry"; }

const std::string* field(const ReadingState& state, const char* name) {
    const auto found = state.fields.find(name);
    return found == state.fields.end() ? nullptr : &found->second;
}

// The first of the names present among the fields.
template <std::size_t N>
const std::string* firstField(const ReadingState& state, const std::array<const char*, N>& names) {
    for (const char* name : names) {
        if (const auto* value = field(state, name)) return value;
    }
    return nullptr;
}

// A present field that is not a readable date gives no date; later names are not tried.
template <std::size_t N>
std::optional<Date> firstDate(const ReadingState& state, const std::array<const char*, N>& names) {
    const auto* value = firstField(state, names);
    return value ? Dates::parse(*value) : std::nullopt;
}

// An id for an entry that names itself in no way: a hash of what it says and when, never of its
// place in the feed, so it stays the same on every read and when newer entries are added above it.
std::string contentID(const std::string& html, const std::optional<Date>& published, const std::optional<Date>& updated) {
    const auto dateText = [](const std::optional<Date>& date) {
        return date ? std::to_string(date->time_since_epoch().count()) : std::string("-");
    };
    const std::string content = html + '\x1f' + dateText(published) + '\x1f' + dateText(updated);
    const std::uint64_t hash = stableHash(content);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("entry-") + hex;
}

FeedEntry finishEntry(const ReadingState& state) {
    FeedEntry entry;
    entry.published = firstDate(state, std::array{"pubDate", "published", "dc:date"});
    entry.updated = firstDate(state, std::array{"updated", "atom:updated"});

    if (state.link) {
        entry.link = state.link;
    } else if (const auto* linkText = field(state, "link")) {
        entry.link = std::string(text::trimWhitespace(*linkText));
    }

    if (const auto* html = firstField(state, std::array{"content:encoded", "content", "description", "summary"})) {
        entry.html = *html;
    }

    const auto* title = field(state, "title");
    entry.title = HTML::text(title ? std::string_view(*title) : std::string_view{});

    if (const auto* named = firstField(state, std::array{"guid", "id"})) {
        entry.id = std::string(text::trimWhitespace(*named));
    } else if (entry.link) {
        entry.id = std::string(text::trimWhitespace(*entry.link));
    } else if (title) {
        entry.id = std::string(text::trimWhitespace(*title));
    } else {
        entry.id = contentID(entry.html, entry.published, entry.updated);
    }
    return entry;
}

ReadingState& stateOf(void* context) { return *static_cast<ReadingState*>(context); }

std::string_view bytes(const xmlChar* text, int length) {
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0))};
}

// The value of an attribute in libxml2's name/value list, or null.
const char* attribute(const xmlChar** attributes, std::string_view name) {
    if (attributes == nullptr) return nullptr;
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (reinterpret_cast<const char*>(attributes[i]) == name) {
            return attributes[i + 1] == nullptr ? "" : reinterpret_cast<const char*>(attributes[i + 1]);
        }
    }
    return nullptr;
}

void elementStarted(void* context, const xmlChar* rawName, const xmlChar** attributes) {
    auto& state = stateOf(context);
    const std::string_view name = reinterpret_cast<const char*>(rawName);
    if (!state.root) state.root = std::string(name);
    ++state.level;
    if (isEntryElement(name)) {
        state.inEntry = true;
        state.fields.clear();
        state.link.reset();
        state.depth = 0;
        return;
    }
    if (!state.inEntry) return;
    ++state.depth;
    if (name == "link") {
        if (const char* href = attribute(attributes, "href")) {
            const char* rel = attribute(attributes, "rel");
            if (!state.link || (rel != nullptr && std::string_view(rel) == "alternate")) state.link = std::string(href);
        }
    }
    state.text.clear();
}

void elementEnded(void* context, const xmlChar* rawName) {
    auto& state = stateOf(context);
    if (--state.level == 0) state.rootEnded = true;
    if (!state.inEntry) return;
    const std::string name = reinterpret_cast<const char*>(rawName);
    if (isEntryElement(name)) {
        state.entries.push_back(finishEntry(state));
        state.inEntry = false;
        return;
    }
    --state.depth;
    if (state.depth == 0) state.fields.try_emplace(name, state.text);
    state.text.clear();
}

void charactersRead(void* context, const xmlChar* text, int length) {
    auto& state = stateOf(context);
    if (state.inEntry) state.text.append(bytes(text, length));
}

void cdataRead(void* context, const xmlChar* text, int length) {
    auto& state = stateOf(context);
    const auto block = bytes(text, length);
    if (state.inEntry && text::isValidUtf8(block)) state.text.append(block);
}

xmlSAXHandler handler() {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // A handler of the older layout makes libxml2 read without namespace processing, so element
    // and attribute names arrive as written ("content:encoded"). No entity or DTD callbacks are set:
    // declarations in the document are not kept, and nothing outside it is ever read.
    sax.initialized = 1;
    sax.startElement = elementStarted;
    sax.endElement = elementEnded;
    sax.characters = charactersRead;
    sax.ignorableWhitespace = charactersRead;
    sax.cdataBlock = cdataRead;
    return sax;
}

void initialiseLibrary() {
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

// The parser may build a document of its own while reading a document type declaration; it is
// ours to free.
struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const {
        if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
        xmlFreeParserCtxt(context);
    }
};

}  // namespace

bool isFeedRoot(std::string_view name) { return name == "rss" || name == "feed" || name == "rdf:RDF"; }

std::vector<FeedEntry> parse(std::string_view text) { return read(text).entries; }

FeedDocument read(std::string_view text) {
    initialiseLibrary();
    ReadingState state;
    xmlSAXHandler sax = handler();
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlCreatePushParserCtxt(&sax, &state, nullptr, 0, nullptr));
    if (!context) return {};
    // Errors end the parse and are never printed. No entity substitution, no DTD loading and no
    // recovery: those flags are left out on purpose.
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);

    // Handed over in pieces, since the parser counts bytes in an int. After an error the parser
    // ignores whatever follows.
    constexpr std::size_t pieceSize = 1 << 20;
    std::size_t offset = 0;
    bool last = false;
    while (!last) {
        const std::size_t length = std::min(pieceSize, text.size() - offset);
        last = offset + length == text.size();
        xmlParseChunk(context.get(), text.data() + offset, static_cast<int>(length), last ? 1 : 0);
        offset += length;
    }
    return {state.root && isFeedRoot(*state.root), state.rootEnded, std::move(state.entries)};
}

}  // namespace quillmere::FeedParser
