/*
 * Pins stableHash to fixed 64-bit FNV-1a results, shows that embedded zero bytes and high bytes
 * each change the hash, and proves through static_assert that it runs at compile time.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/stable_hash.hpp"

namespace quillmere {
namespace {

TEST(StableHash, MatchesKnownFnv1aValues) {
    EXPECT_EQ(stableHash(""), 0xCBF29CE484222325ULL);
    EXPECT_EQ(stableHash("a"), 0xAF63DC4C8601EC8CULL);
    EXPECT_EQ(stableHash("abc"), 0xE71FA2190541574BULL);
    EXPECT_EQ(stableHash("foobar"), 0x85944171F73967E8ULL);
}

TEST(StableHash, ReadsEveryByteIncludingZeroAndHighBytes) {
    // The explicit length keeps the zero byte inside the string instead of ending it.
    const std::string withZero("a\0b", 3);
    EXPECT_NE(stableHash(withZero), stableHash("ab"));
    EXPECT_NE(stableHash("\xFF"), stableHash("\x7F"));
    static_assert(stableHash("abc") == 0xE71FA2190541574BULL);
}

}  // namespace
}  // namespace quillmere
