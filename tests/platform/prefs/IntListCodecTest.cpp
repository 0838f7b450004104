/*
 * Pins down the text form of an integer list: a tag byte of 1, then four bytes per element, all
 * wrapped in Base64. Some tests compare encoded output with fixed bytes or text, so a matching
 * mistake in encode and decode cannot hide. The last one feeds decode malformed input and checks
 * which status comes back.
 */
#include "platform/prefs/IntListCodec.h"

#include "platform/prefs/Base64.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ns {
namespace {

// 50 elements take 200 bytes, 201 with the tag, which is 67 groups of three and so 268 characters
// without padding. The tag 0x01 gives "A" for its top six bits and "Q" for the remaining 01
// followed by zeros.
TEST(IntListCodec, FiftyZerosAreAQFollowedBy266A) {
    std::string text = IntListCodec::encode(std::vector<std::int32_t>(50, 0));
    EXPECT_EQ(text.size(), 268u);
    EXPECT_EQ(text, "AQ" + std::string(266, 'A'));
}

TEST(IntListCodec, ElementsAreLittleEndianAfterTheTagByte) {
    std::vector<std::int32_t> values = {0x01020304, -1, INT32_MIN, INT32_MAX, -2};
    auto bytes = Base64::decode(IntListCodec::encode(values));
    ASSERT_TRUE(bytes.has_value());
    std::vector<std::uint8_t> expected = {1, 4,    3,    2,    1,    0xFF, 0xFF, 0xFF, 0xFF, 0,   0,
                                          0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(*bytes, expected);

    auto decoded = IntListCodec::decode(IntListCodec::encode(values));
    EXPECT_EQ(decoded.status, IntListCodec::Status::Ok);
    EXPECT_EQ(decoded.values, values);
}

// The bytes are written by hand, so decode is checked without relying on encode.
TEST(IntListCodec, DecodesAHandWrittenBlock) {
    std::vector<std::uint8_t> block = {1, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    auto decoded = IntListCodec::decode(Base64::encode(block));
    EXPECT_EQ(decoded.status, IntListCodec::Status::Ok);
    EXPECT_EQ(decoded.values, (std::vector<std::int32_t>{3, 2, 0}));
}

TEST(IntListCodec, EmptyListIsTheTagAlone) {
    EXPECT_EQ(IntListCodec::encode({}), "AQ==");
    auto decoded = IntListCodec::decode("AQ==");
    EXPECT_EQ(decoded.status, IntListCodec::Status::Ok);
    EXPECT_TRUE(decoded.values.empty());
}

// A bad length is Corrupt, a good length with another tag is WrongType. 202 bytes leave 201 after
// the tag, not a multiple of 4; 201 bytes leave 200, so there only the tag is wrong.
TEST(IntListCodec, ClassifiesMalformedBlocks) {
    auto block = [](std::size_t size, std::uint8_t tag) {
        // The filler is nonzero and would decode to 50 elements in the 201-byte case, so the empty
        // result below shows that a rejected payload is dropped.
        std::vector<std::uint8_t> b(size, 7);
        if (size > 0) b[0] = tag;
        return Base64::encode(b);
    };
    struct Case {
        const char* what;
        std::string text;
        IntListCodec::Status status;
    };
    const Case cases[] = {
        {"202 bytes", block(202, 1), IntListCodec::Status::Corrupt},
        {"2 bytes", block(2, 1), IntListCodec::Status::Corrupt},
        {"empty text", "", IntListCodec::Status::Corrupt},
        {"not Base64", "not base64!", IntListCodec::Status::Corrupt},
        {"201 bytes, tag 3", block(201, 3), IntListCodec::Status::WrongType},
        {"1 byte, tag 0", block(1, 0), IntListCodec::Status::WrongType},
    };
    for (const auto& c : cases) {
        auto decoded = IntListCodec::decode(c.text);
        EXPECT_EQ(decoded.status, c.status) << c.what;
        EXPECT_TRUE(decoded.values.empty()) << c.what;
    }
}

} // namespace
} // namespace ns
