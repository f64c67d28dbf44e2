/*
 * Replaces the global operator new and delete with versions over malloc and free, so that
 * allocations can be counted. The probe's constructor zeroes a thread-local counter and switches
 * counting on, its destructor switches it off, and Allocate adds to the counter in between.
 */
#include "engine/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local long long t_allocations = 0;

[[maybe_unused]] void* Allocate(std::size_t size) {
    if (t_counting) {
        ++t_allocations;
    }
    // malloc(0) may return null, which would read as out of memory here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

// AddressSanitizer keeps its own allocator: there the probe counts nothing.
#if defined(__SANITIZE_ADDRESS__)
#define ENGTEST_NO_PROBE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGTEST_NO_PROBE 1
#endif
#endif

#ifndef ENGTEST_NO_PROBE
// The replaced pair: GCC warns on a mismatch it cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace engtest {

AllocationProbe::AllocationProbe() {
    t_allocations = 0;
    t_counting = true;
}

AllocationProbe::~AllocationProbe() { t_counting = false; }

long long AllocationProbe::count() const { return t_allocations; }

} // namespace engtest
