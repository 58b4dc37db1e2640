#include "core/fetch/feeds/feed_entry.hpp"

#include "core/model/text/html.hpp"

namespace quillmere {

std::string FeedEntry::text() const { return HTML::text(html); }

}  // namespace quillmere
