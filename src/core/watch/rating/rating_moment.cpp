#include "core/watch/rating/rating_moment.hpp"

#include <chrono>
#include <cmath>
#include <string>

namespace quillmere {
namespace {

// 2001-01-01T00:00:00Z, the moment the stored seconds count from.
constexpr Date referenceDate{std::chrono::seconds{978'307'200}};

}  // namespace

void RatingMoment::goodResult() { ++goodResults; }

bool RatingMoment::shouldAsk(std::string_view version, Date now) {
    if (goodResults < 2) return false;
    if (now - firstOpened < std::chrono::duration<double>(minimumDays * 86'400)) return false;
    if (askedIn == version) return false;
    askedIn = std::string(version);
    return true;
}

json::Json ReferenceSecondsCoding::encode(Date date) {
    const std::chrono::duration<double> sinceReference = date - referenceDate;
    return json::encodeSeconds(sinceReference.count());
}

void ReferenceSecondsCoding::decode(const json::Node& node, Date& out) {
    double seconds = 0;
    json::decodeValue(node, seconds);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13)
        node.fail("Date " + std::to_string(seconds) + " is out of range.");
    out = referenceDate + std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

}  // namespace quillmere
