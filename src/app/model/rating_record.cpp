#include "app/model/rating_record.hpp"

#include <string>

namespace quillmere::RatingRecord {

RatingMoment load(Defaults& defaults, Date now) {
    if (const auto stored = defaults.ratingMoment()) {
        auto decoded = json::decodeText<RatingMoment>(std::string_view(stored->constData(), stored->size()));
        if (decoded) return *decoded;
    }
    RatingMoment fresh;
    fresh.firstOpened = now;
    save(defaults, fresh);
    return fresh;
}

void save(Defaults& defaults, const RatingMoment& moment) {
    const auto text = json::encodeText(moment);
    if (!text) return;
    defaults.setRatingMoment(QByteArray::fromStdString(*text));
}

}  // namespace quillmere::RatingRecord
