#include "core/stack/readers/plist_guard.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quillmere {
namespace {

constexpr std::string_view binaryMagic = "bplist00";
constexpr std::size_t maxXmlContainers = 2000;
constexpr std::size_t maxDepth = 512;
constexpr std::size_t maxValues = 100'000;
constexpr std::size_t trailerSize = 32;

// XML has no references, so nesting is bounded by the number of container tags present.
bool xmlIsSafe(std::string_view bytes) {
    std::size_t containers = 0;
    for (const std::string_view tag : {std::string_view("<array"), std::string_view("<dict")}) {
        for (auto at = bytes.find(tag); at != std::string_view::npos; at = bytes.find(tag, at + tag.size())) {
            if (++containers > maxXmlContainers) return false;
        }
    }
    return true;
}

std::optional<std::uint64_t> bigEndian(std::string_view bytes, std::uint64_t at, std::uint64_t width) {
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

class BinaryList {
public:
    // Reads the trailer; no value when it does not describe tables inside the bytes.
    static std::optional<BinaryList> open(std::string_view bytes) {
        if (bytes.size() < binaryMagic.size() + trailerSize) return std::nullopt;
        const std::uint64_t trailer = bytes.size() - trailerSize;
        BinaryList list;
        list.bytes_ = bytes;
        list.offsetSize_ = *bigEndian(bytes, trailer + 6, 1);
        list.refSize_ = *bigEndian(bytes, trailer + 7, 1);
        list.count_ = *bigEndian(bytes, trailer + 8, 8);
        list.top_ = *bigEndian(bytes, trailer + 16, 8);
        list.table_ = *bigEndian(bytes, trailer + 24, 8);
        if (list.offsetSize_ == 0 || list.offsetSize_ > 8 || list.refSize_ == 0 || list.refSize_ > 8) return std::nullopt;
        if (list.top_ >= list.count_ || list.count_ > bytes.size() || list.table_ > trailer ||
            (trailer - list.table_) / list.offsetSize_ < list.count_) {
            return std::nullopt;
        }
        return list;
    }

    std::uint64_t top() const { return top_; }

    // The object references a container holds (keys and values for a dictionary); an empty list for a
    // value that holds none; no value when the object does not fit in the bytes.
    std::optional<std::vector<std::uint64_t>> children(std::uint64_t index) const {
        const auto offset = bigEndian(bytes_, table_ + index * offsetSize_, offsetSize_);
        if (!offset) return std::nullopt;
        const auto marker = bigEndian(bytes_, *offset, 1);
        if (!marker) return std::nullopt;
        const std::uint64_t type = *marker >> 4;
        const bool isContainer = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
        if (!isContainer) return std::vector<std::uint64_t>{};

        std::uint64_t count = *marker & 0xF;
        std::uint64_t refs = *offset + 1;
        if (count == 0xF) {
            const auto intMarker = bigEndian(bytes_, refs, 1);
            if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0xF) > 3) return std::nullopt;
            const std::uint64_t width = std::uint64_t{1} << (*intMarker & 0xF);
            const auto value = bigEndian(bytes_, refs + 1, width);
            if (!value) return std::nullopt;
            count = *value;
            refs += 1 + width;
        }
        if (count > bytes_.size()) return std::nullopt;
        if (type == 0xD) count *= 2;
        if (refs > bytes_.size() || (bytes_.size() - refs) / refSize_ < count) return std::nullopt;

        std::vector<std::uint64_t> found;
        found.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t ref = *bigEndian(bytes_, refs + i * refSize_, refSize_);
            if (ref >= count_) return std::nullopt;
            found.push_back(ref);
        }
        return found;
    }

private:
    std::string_view bytes_;
    std::uint64_t offsetSize_ = 0;
    std::uint64_t refSize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t top_ = 0;
    std::uint64_t table_ = 0;
};

// Visits the list as the parser would expand it, shared objects once per reference, within the budgets.
// A reference cycle never ends and so always runs out of budget.
bool binaryIsSafe(std::string_view bytes) {
    const auto list = BinaryList::open(bytes);
    if (!list) return false;
    std::vector<std::pair<std::uint64_t, std::size_t>> pending = {{list->top(), 1}};
    std::size_t visited = 0;
    while (!pending.empty()) {
        const auto [index, depth] = pending.back();
        pending.pop_back();
        if (++visited > maxValues || depth > maxDepth) return false;
        const auto children = list->children(index);
        if (!children) return false;
        if (visited + pending.size() + children->size() > maxValues) return false;
        for (const auto child : *children) pending.emplace_back(child, depth + 1);
    }
    return true;
}

}  // namespace

bool isSafePropertyList(std::string_view bytes) {
    if (bytes.substr(0, binaryMagic.size()) == binaryMagic) return binaryIsSafe(bytes);
    return xmlIsSafe(bytes);
}

}  // namespace quillmere
