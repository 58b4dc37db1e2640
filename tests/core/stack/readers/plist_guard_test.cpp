#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/stack/readers/info_plist_reader.hpp"
#include "core/stack/readers/plist_guard.hpp"
#include "recording_sink.hpp"

namespace quillmere {
namespace {

std::string xmlNested(int levels) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>LSMinimumSystemVersion</key>"
                       "<string>13.0</string><key>x</key>";
    for (int i = 0; i < levels; ++i) text += "<array>";
    for (int i = 0; i < levels; ++i) text += "</array>";
    return text + "</dict></plist>";
}

void appendBigEndian(std::string& out, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A binary list whose objects 0 .. count-2 are arrays holding `refsEach` references to the next
// object, and whose last object is false: a chain when refsEach is 1, and with 2 a list that
// doubles at every level when expanded.
std::string binaryChain(std::uint64_t count, int refsEach) {
    std::string objects;
    std::string table;
    for (std::uint64_t i = 0; i + 1 < count; ++i) {
        appendBigEndian(table, 8 + objects.size(), 4);
        objects += static_cast<char>(0xA0 | refsEach);
        for (int r = 0; r < refsEach; ++r) appendBigEndian(objects, i + 1, 4);
    }
    appendBigEndian(table, 8 + objects.size(), 4);
    objects += '\x08';
    std::string list = "bplist00" + objects + table;
    list += std::string(6, '\0');
    list += '\x04';  // offset size
    list += '\x04';  // reference size
    appendBigEndian(list, count, 8);
    appendBigEndian(list, 0, 8);
    appendBigEndian(list, 8 + objects.size(), 8);
    return list;
}

TEST(PropertyListGuard, PassesOrdinaryListsAndRefusesHostileNesting) {
    EXPECT_TRUE(isSafePropertyList(xmlNested(10)));
    EXPECT_TRUE(isSafePropertyList(binaryChain(10, 1)));
    EXPECT_TRUE(isSafePropertyList(binaryChain(12, 2)));  // 4,095 values once expanded

    EXPECT_FALSE(isSafePropertyList(xmlNested(100'000)));
    EXPECT_FALSE(isSafePropertyList(binaryChain(100'000, 1)));
    EXPECT_FALSE(isSafePropertyList(binaryChain(40, 2)));  // a trillion values once expanded
    EXPECT_FALSE(isSafePropertyList("bplist00"));
    EXPECT_FALSE(isSafePropertyList(binaryChain(10, 1).substr(0, 30) + std::string(32, '\xFF')));
}

TEST(PropertyListGuard, KeepsTheReaderAliveOnHostileLists) {
    for (const std::string& list : {xmlNested(100'000), binaryChain(100'000, 1), binaryChain(40, 2)}) {
        test_support::ReaderBench bench;
        readInfoPlist(list, "Info.plist", bench.context());
        EXPECT_TRUE(bench.state.runtimes.empty());
    }
    test_support::ReaderBench bench;
    readInfoPlist(xmlNested(3), "Info.plist", bench.context());
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{{"macos", "13.0", "Info.plist", std::nullopt}}));
}

}  // namespace
}  // namespace quillmere
