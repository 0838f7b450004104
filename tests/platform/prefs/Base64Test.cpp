#include "platform/prefs/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ns {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded) << plain;
        auto decoded = Base64::decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, bytesOf(plain)) << encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryTailLength) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(255 - i));
    for (std::size_t len = 253; len <= 256; ++len) {
        std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(len));
        std::string text = Base64::encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(Base64::decode(text), part) << len;
    }
}

TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    const char* bad[] = {
        "Zg=",         // length not a multiple of 4
        "Zm9vY",       // ditto
        "Zg=a",        // padding followed by data
        "Z===",        // too much padding
        "=Zg=",        // padding at the front
        "Zg==Zm9v",    // padding in the middle
        "Zh==",        // bits under the padding are not zero
        "Zm9=",        // ditto, one padding character
        "Zm9v\n",      // line break
        "Zm 9",        // space
        "Z-8_",        // URL-safe alphabet
        "Zm9\xc3\xa4", // non-ASCII
    };
    for (const char* text : bad)
        EXPECT_FALSE(Base64::decode(text).has_value()) << text;
}

} // namespace
} // namespace ns
