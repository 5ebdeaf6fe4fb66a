// Counts the program's allocations through operator new, for the lesson's run: the work a tick
// does must not grow over an hour. Linked into the lesson's test alone, and only in the plain
// build, where the sanitizers do not watch over operator new themselves.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/lesson/allocation_counter.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

long allocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
