#pragma once

#include "app/platform/defaults.hpp"
#include "core/model/date.hpp"
#include "core/watch/rating/rating_moment.hpp"

namespace quillmere::RatingRecord {

// The rating record kept under "ratingMoment". When it is missing or does not decode, a new one first opened at
// `now` is stored at once and returned.
RatingMoment load(Defaults& defaults, Date now);

// Stores the record's JSON; a record that cannot be encoded is not stored.
void save(Defaults& defaults, const RatingMoment& moment);

}  // namespace quillmere::RatingRecord
