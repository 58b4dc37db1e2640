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

void decodeValue(const json::Node& node, RatingMoment& out) {
    const auto object = node.object();
    double seconds = 0;
    object.required("firstOpened", seconds);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13)
        object.at("firstOpened").fail("Date " + std::to_string(seconds) + " is out of range.");
    out.firstOpened = referenceDate + std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    object.required("goodResults", out.goodResults);
    object.optional("askedIn", out.askedIn);
}

json::Json encodeValue(const RatingMoment& moment) {
    json::ObjectWriter writer;
    const std::chrono::duration<double> sinceReference = moment.firstOpened - referenceDate;
    writer.putJson("firstOpened", json::encodeSeconds(sinceReference.count()));
    writer.put("goodResults", moment.goodResults);
    writer.put("askedIn", moment.askedIn);
    return writer.done();
}

}  // namespace quillmere
