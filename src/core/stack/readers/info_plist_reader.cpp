/*
 * Parses an Info.plist with libplist and records a literal LSMinimumSystemVersion string as the
 * macOS runtime, without a line. Every other key, and a root that is not a dictionary, gives
 * nothing.
 */
#include "core/stack/readers/info_plist_reader.hpp"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/model/text/unicode.hpp"
#include "core/stack/readers/plist_guard.hpp"

namespace quillmere {
namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

}  // namespace

void readInfoPlist(std::string_view bytes, const std::string& rel, ReaderContext context) {
    // An empty file gives nothing, and so does one whose length does not fit the 32-bit size that
    // plist_from_memory takes.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return;
    if (!isSafePropertyList(bytes)) return;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    // The root is freed on every return. The item that plist_dict_get_item gives belongs to the
    // root dictionary and is not freed on its own.
    const PlistPointer root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return;

    plist_t minimum = plist_dict_get_item(root.get(), "LSMinimumSystemVersion");
    if (minimum == nullptr || plist_get_node_type(minimum) != PLIST_STRING) return;
    std::uint64_t length = 0;
    const char* value = plist_get_string_ptr(minimum, &length);
    if (value == nullptr) return;
    const std::string version(value, static_cast<std::size_t>(length));
    // A value starting with "$" is a build-setting reference, not a version.
    if (!text::isValidUtf8(version) || version.starts_with('$')) return;
    context.state.runtimes.push_back(RuntimeUse{"macos", version, rel, std::nullopt});
}

}  // namespace quillmere
