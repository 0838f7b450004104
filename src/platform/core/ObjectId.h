// Handle of a scene object: a slot index plus the generation of the object that held the slot. A handle
// outlives its object safely: once the slot is freed or reused the generation no longer matches and the
// handle resolves to nullptr (Engine::resolve).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ns {

struct ObjectId {
    std::uint32_t index = 0;
    // Generations start at 1, so a default-constructed handle is never valid.
    std::uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    // Both halves in one number, for hashing and as an opaque key.
    constexpr std::uint64_t key() const { return (std::uint64_t(generation) << 32) | index; }
};

} // namespace ns

template <> struct std::hash<ns::ObjectId> {
    std::size_t operator()(const ns::ObjectId& id) const noexcept { return std::hash<std::uint64_t>{}(id.key()); }
};
