// Counts heap allocations in a benchmark binary (include it in the binary's one source file): the
// replaced operator new bumps gAllocations, so a benchmark can report allocations per frame.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// g++ 12 pairs the replaced operator delete with free() and warns at every inlined deallocation; the
// pair is consistent, malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> gAllocations{0};

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
