// Counts every heap allocation of a benchmark program, so that a benchmark can
// show that the work it measures allocates nothing. It replaces the global
// operators new and delete: include it in exactly one source file of a
// program. The replaced operators pair malloc with free themselves, which the
// compiler cannot see through once they are inlined.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchmark_support {

inline std::atomic<long long> allocationCount{0};

// Allocations since the program started.
inline long long AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

} // namespace benchmark_support

void* operator new(std::size_t size) {
    benchmark_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
