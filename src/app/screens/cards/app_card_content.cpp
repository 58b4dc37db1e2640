/*
 * Builds an app card's content from a watched app, picks the strip geometry for the overview's
 * range, and joins the card's parts into one spoken sentence.
 */
#include "app/screens/cards/app_card_content.hpp"

#include "app/model/app_kind.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/watch/overview/strip.hpp"

namespace quillmere {

AppCardContent appCardContent(const WatchedApp& app, std::vector<StripDay> days, int range,
                              const std::optional<Banner>& banner, std::string note) {
    return AppCardContent{app.id,
                          app.name,
                          appKind(app),
                          static_cast<int>(app.stack.services.size()),
                          std::move(days),
                          range,
                          stripsDimmed(banner),
                          std::move(note)};
}

StripGeometry cardStrip(int range) {
    // Both bounds are inclusive: range 9 gets 16-pixel cells but keeps 3-pixel gaps up to range
    // 30.
    const int cell = range <= 8 ? 22 : 16;
    const int spacing = range <= 30 ? 3 : 1;
    return StripGeometry{cell, std::nullopt, spacing, spacing};
}

std::string cardSpokenName(const AppCardContent& content) {
    // "services" follows every count, 1 included, as in the drawn unit.
    return content.name + ", " + std::to_string(content.services) + " services, " + Strip::summary(content.days) +
           ". " + content.note;
}

}  // namespace quillmere
