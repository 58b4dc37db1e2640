#include "core/fetch/http/response_header_reader.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace quillmere {
namespace {

HTTPHeaders read(std::initializer_list<std::string_view> lines) {
    ResponseHeaderReader reader;
    for (const auto line : lines) reader.line(line);
    return reader.take();
}

TEST(ResponseHeaderReader, KeysByLowerCaseNameAndTrimsValues) {
    EXPECT_EQ(read({"HTTP/2 200\r\n", "ETag: \"x\"\r\n", "Cache-Control:\tmax-age=60  \r\n", "\r\n"}),
              (HTTPHeaders{{"etag", "\"x\""}, {"cache-control", "max-age=60"}}));
}

TEST(ResponseHeaderReader, EveryStatusLineStartsAfresh) {
    EXPECT_EQ(read({"HTTP/1.1 100 Continue\r\n", "X-Early: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "X-Late: 2\r\n"}),
              (HTTPHeaders{{"x-late", "2"}}));
}

TEST(ResponseHeaderReader, JoinsRepeatedNamesInAnyCase) {
    EXPECT_EQ(read({"HTTP/1.1 200 OK\r\n", "Vary: Accept\r\n", "vary: Origin\r\n", "VARY: \r\n"}),
              (HTTPHeaders{{"vary", "Accept, Origin, "}}));
}

TEST(ResponseHeaderReader, RemovesLineBreaksAndLeavesOutWhatIsNoField) {
    EXPECT_EQ(read({"HTTP/1.1 200 OK\r\n", "X-A: one\rtwo\r\n", "no colon here\r\n", ": no name\r\n",
                    "Bad Name: x\r\n", "X-Bytes: \xFF\xFE\r\n", "  orphan continuation\r\n"}),
              (HTTPHeaders{{"x-a", "onetwo"}}));
}

TEST(ResponseHeaderReader, FoldedLineExtendsOnlyTheFieldJustRead) {
    EXPECT_EQ(read({"HTTP/1.1 200 OK\r\n", "X-Long: a\r\n", "\t b\r\n", "X-Other: c\r\n"}),
              (HTTPHeaders{{"x-long", "a b"}, {"x-other", "c"}}));
}

}  // namespace
}  // namespace quillmere
