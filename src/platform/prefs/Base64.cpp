/*
 * Converts bytes to padded Base64 text and back. Encoding splits each three bytes into four 6-bit
 * indexes into the alphabet; decoding reverses this through a table built from the same alphabet
 * at compile time, and returns nothing at all if any part of the text is malformed.
 */
#include "platform/prefs/Base64.h"

#include <array>

namespace ns {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> 6-bit value, or -1 for characters outside the alphabet.
constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    // Zero is the valid value of 'A', so unused entries need a different mark.
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = makeReverse();

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Bytes 1, 2, 3 make 0x010203, which splits into 0, 16, 8, 3 and is written as "AQID".
        std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two characters, the second filled up with zero bits: 255 gives 63 and
        // 48, so "/w==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    // Unpadded text is refused here, while empty text passes and decodes to an empty vector.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding counts only in the last group; elsewhere "=" fails the table lookup.
        std::size_t pad = last ? padding : 0;
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint32_t v = 0;
            if (j < 4 - pad) {
                std::int8_t r = kReverse[static_cast<unsigned char>(text[i + j])];
                if (r < 0) return std::nullopt; // includes a stray "=" in the middle
                v = static_cast<std::uint32_t>(r);
            }
            // Padding places shift in zeros, so the real bytes always sit at the same bit
            // positions.
            n = (n << 6) | v;
        }
        // Non-zero bits under the padding mean the text was not produced by an encoder.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
        // "AQ==" gives 0x010000, and with two pads only its top byte, 1, is written.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

} // namespace ns
