// Interned operation names. A Name is the 64-bit FNV-1a hash of its text, computed at compile time for
// literals, so comparing names (message and delayed-call look-ups) is one integer compare and needs no
// shared string pool. The text is not kept; message tables keep the texts of the names they answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ns {

class Name {
public:
    constexpr Name() = default;
    // Implicit on purpose: invoke("LevelCompleted", 5.f) and sendMessage("FreezTrain") read naturally.
    constexpr Name(std::string_view text) : hash_(hashOf(text)) {}
    constexpr Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    constexpr std::uint64_t hash() const { return hash_; }
    // The empty text gives the empty name.
    constexpr bool empty() const { return hash_ == 0; }
    constexpr bool operator==(const Name&) const = default;
    constexpr bool operator<(const Name& o) const { return hash_ < o.hash_; }

    static constexpr std::uint64_t hashOf(std::string_view text) {
        if (text.empty()) return 0;
        std::uint64_t h = 14695981039346656037ull;
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h == 0 ? 1 : h;
    }

private:
    std::uint64_t hash_ = 0;
};

constexpr Name internName(std::string_view text) {
    return Name(text);
}

} // namespace ns

template <> struct std::hash<ns::Name> {
    std::size_t operator()(const ns::Name& n) const noexcept { return static_cast<std::size_t>(n.hash()); }
};
