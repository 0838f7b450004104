// The stored form of an integer list: one tag byte (1 = 32-bit integers), then each element as four
// little-endian bytes, the whole block as standard Base64 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class IntListCodec {
public:
    static constexpr std::uint8_t kInt32Tag = 1;

    enum class Status {
        Ok,
        Corrupt,   // not Base64, or the decoded length is not 1 + 4N
        WrongType, // well formed, but the tag byte is not the 32-bit integer tag
    };

    struct Decoded {
        Status status = Status::Ok;
        std::vector<std::int32_t> values; // empty unless status is Ok
    };

    static std::string encode(const std::vector<std::int32_t>& values);
    static Decoded decode(std::string_view text);
};

} // namespace ns
