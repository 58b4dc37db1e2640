#pragma once

// The one reader of RSS and Atom feeds: release notes, changelogs and status posts.

#include <string_view>
#include <vector>

#include "core/fetch/feeds/feed_entry.hpp"

namespace quillmere::FeedParser {

// Every item or entry of a feed, in document order. Only what lies inside items and entries is
// read; channel and feed level elements are ignored.
//
// Elements are matched by name exactly as written, prefixes included ("content:encoded",
// "dc:date"). Of each direct child of an entry only the first of its name counts. The entry's
// address is the first link element's "href", replaced by a later one whose "rel" is "alternate",
// else the text of the first link element; its id is the first of guid, id, address and title, and
// an entry with none of these gets "entry-" and a hash of its body and dates, so that it keeps the
// same id every time the feed is read.
//
// The text is read as UTF-8 whatever its XML declaration says. Nothing outside the text is ever
// loaded: no external entities, no DTDs, no network. Reading stops at the first error in the XML
// and keeps the entries finished before it; a text without items or entries gives no entries.
std::vector<FeedEntry> parse(std::string_view text);

// What a text holds as a feed: whether its first element is a feed's own ("rss", Atom's "feed" or RSS 1.0's
// "rdf:RDF"), whether that element was read to its end, and its entries as `parse` reads them. An HTML page, an
// error page or a challenge page answered in place of a feed is no feed. A feed with an error in the XML (an
// unescaped "&" in its third entry of forty, a body cut off) is not read to its end: the entries after the error
// are lost, so the ones before it are not what the feed lists.
struct FeedDocument {
    bool isFeed = false;
    bool complete = false;
    std::vector<FeedEntry> entries;

    // A feed read whole: every entry it lists is among `entries`.
    bool readWhole() const { return isFeed && complete; }
};
FeedDocument read(std::string_view text);

// Whether an element of that name opens a feed.
bool isFeedRoot(std::string_view name);

}  // namespace quillmere::FeedParser
