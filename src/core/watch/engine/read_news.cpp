#include "core/watch/engine/read_news.hpp"

namespace quillmere::ReadMarks {

bool onlyWentOn(const SourceReads& before, const SourceReads& after, Date now) {
    return ReadStretches::goesOn(before, now) && ReadStretches::goesOn(after, now) &&
           ReadStretches::asOf(before, now) == ReadStretches::asOf(after, now);
}

}  // namespace quillmere::ReadMarks
