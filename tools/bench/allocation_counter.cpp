// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark program's operator new and delete: malloc and free, counted.

#include "tools/bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// The one counter of the benchmark program; operator new has nowhere else to keep it.
std::atomic<std::uint64_t> allocation_count{0};

// Reports failure as null, which lets the throwing and the nothrow operators share it. The count
// goes up before the attempt, so failed requests are included.
void* allocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough: the total must be exact, but no other data is published through it.
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which allocate_or_throw would mistake for exhausted memory.
    if (size == 0) size = 1;
    void* memory = nullptr;
    // The forms without an alignment pass 0 and land here. Larger alignments are powers of two
    // above max_align_t, as posix_memalign requires.
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size);
    } else if (::posix_memalign(&memory, alignment, size) != 0) {
        memory = nullptr;
    }
    return memory;
}

void* allocate_or_throw(std::size_t size, std::size_t alignment) {
    void* memory = allocate(size, alignment);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

namespace newcomer::bench {

// Nothing resets the count, so the cost of a piece of code is the difference between two readings.
std::uint64_t allocations() {
    return allocation_count.load(std::memory_order_relaxed);
}

}  // namespace newcomer::bench

void* operator new(std::size_t size) {
    return allocate_or_throw(size, 0);
}
void* operator new[](std::size_t size) {
    return allocate_or_throw(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
// Memory from malloc and from posix_memalign is released by free alike, so every delete form
// ignores its size and alignment.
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
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
