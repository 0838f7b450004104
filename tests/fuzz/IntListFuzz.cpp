// The stored form of integer lists (Base64 text of a tag byte and little-endian 32-bit values): any text
// decodes to a list or to one of the two refusals, and a list read back encodes to a text that reads the same.
#include "platform/prefs/IntListCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ns::IntListCodec::Decoded decoded = ns::IntListCodec::decode(text);
    if (decoded.status != ns::IntListCodec::Status::Ok) {
        if (!decoded.values.empty()) std::abort(); // a refusal carries no values
        return 0;
    }
    const std::string again = ns::IntListCodec::encode(decoded.values);
    const ns::IntListCodec::Decoded back = ns::IntListCodec::decode(again);
    if (back.status != ns::IntListCodec::Status::Ok || back.values != decoded.values) std::abort();
    if (again.size() != 4 * ((1 + 4 * decoded.values.size() + 2) / 3)) std::abort();
    return 0;
}
