#include <gtest/gtest.h>

#include "core/fetch/http/path_segment.hpp"

namespace quillmere {
namespace {

TEST(PathSegment, KeepsUnreservedCharactersAndEncodesEverythingElse) {
    const struct {
        const char* text;
        const char* segment;
    } cases[] = {
        {"kctbh9vrtdwd", "kctbh9vrtdwd"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
        {"inc/1 2?x", "inc%2F1%202%3Fx"},
        {"a#b%c&d=e", "a%23b%25c%26d%3De"},
        {"../admin", "..%2Fadmin"},
        {"id\r\nX-Evil: 1", "id%0D%0AX-Evil%3A%201"},
        {"caf\u00e9", "caf%C3%A9"},
        {"\x7f\xff", "%7F%FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(percentEncodedSegment(c.text), c.segment);
    }
}

}  // namespace
}  // namespace quillmere
