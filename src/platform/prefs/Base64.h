// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), as the stored integer lists use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> bytes);

    // Strict: the length must be a multiple of 4, only alphabet characters, "=" only as the final one or two
    // characters, and the unused bits of the last group zero. Anything else is not ours and yields nullopt.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

} // namespace ns
