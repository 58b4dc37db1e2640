#include "core/watch/state/watched_app.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace quillmere {
namespace {

// The vendor whose services mean an app is distributed through the App Store.
constexpr std::string_view appStoreVendor = "apple-developer";

}  // namespace

bool WatchedApp::shipsToAppStore() const {
    return std::any_of(stack.services.begin(), stack.services.end(), [](const UsedService& used) {
        return used.service.vendorID() == appStoreVendor;
    });
}

std::string WatchedApp::newID() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t index = 0; index < bytes.size(); index += 4) {
        const auto word = static_cast<std::uint32_t>(source());
        for (std::size_t shift = 0; shift < 4; ++shift) bytes[index + shift] = static_cast<std::uint8_t>(word >> (8 * shift));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant

    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) text.push_back('-');
        text.push_back(digits[bytes[index] >> 4]);
        text.push_back(digits[bytes[index] & 0x0F]);
    }
    return text;
}

}  // namespace quillmere

namespace quillmere {

// The one instantiation of WatchedApp's coding; the header declares it extern.
template void decodeValue<WatchedApp>(const json::Node&, WatchedApp&);
template json::Json encodeValue<WatchedApp>(const WatchedApp&);

}  // namespace quillmere
