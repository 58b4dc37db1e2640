#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/percent_decoding.hpp"

namespace quillmere::text {
namespace {

TEST(PercentDecoding, DecodesEscapesAndRefusesBrokenOnes) {
    const struct {
        std::string text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"sdk%401.2.0", "sdk@1.2.0"},
        {"%40acme%2Fsdk%402.0.1", "@acme/sdk@2.0.1"},
        {"%2f%2F", "//"},
        {"v1.2.3", "v1.2.3"},
        {"", ""},
        {"caf%C3%A9", "caf\u00e9"},
        {"100%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz1.0", std::nullopt},
        {"%E9t%E9", std::nullopt},  // Latin-1 bytes are not UTF-8
    };
    for (const auto& one : cases) EXPECT_EQ(percentDecoded(one.text), one.decoded) << one.text;
}

}  // namespace
}  // namespace quillmere::text
