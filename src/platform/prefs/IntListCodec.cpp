#include "platform/prefs/IntListCodec.h"

#include "platform/prefs/Base64.h"

namespace ns {

std::string IntListCodec::encode(const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> block;
    block.reserve(1 + 4 * values.size());
    block.push_back(kInt32Tag);
    for (std::int32_t v : values) {
        // Shifts on the unsigned value give little-endian bytes whatever the host byte order.
        auto u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b)
            block.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    }
    return Base64::encode(block);
}

IntListCodec::Decoded IntListCodec::decode(std::string_view text) {
    Decoded result;
    auto bytes = Base64::decode(text);
    // An empty text decodes to no bytes, which fails the 1 + 4N test like any other bad length.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        result.status = Status::Corrupt;
        return result;
    }
    if ((*bytes)[0] != kInt32Tag) {
        result.status = Status::WrongType;
        return result;
    }
    std::size_t n = (bytes->size() - 1) / 4;
    result.values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u = 0;
        for (int b = 0; b < 4; ++b)
            u |= std::uint32_t{(*bytes)[1 + 4 * i + b]} << (8 * b);
        result.values.push_back(static_cast<std::int32_t>(u));
    }
    return result;
}

} // namespace ns
