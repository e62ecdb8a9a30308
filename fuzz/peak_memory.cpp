#include "fuzz/peak_memory.h"

#include <atomic>
#include <cstdint>

// The sanitizer runtime's allocator interface; weak, so that a build without it links and
// reports the counter as unavailable.
extern "C" {
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));
__attribute__((weak)) size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace fuzz {

namespace {
// Bytes held relative to the start of the measurement, which may go below zero when memory
// allocated before it is freed during it.
std::atomic<int64_t> held{0};
std::atomic<int64_t> highest{0};
std::atomic<bool> counting{false};

void onMalloc(const volatile void*, size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const int64_t now = held.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t top = highest.load();
    while (now > top && !highest.compare_exchange_weak(top, now)) {
    }
}

void onFree(const volatile void* p) {
    if (!counting.load(std::memory_order_relaxed) || !p) return;
    held.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
}

bool install() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_get_allocated_size &&
                                  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
}
}  // namespace

bool PeakMemory::available() {
    return install();
}

PeakMemory::PeakMemory() {
    held = 0;
    highest = 0;
    counting = install();
}

PeakMemory::~PeakMemory() {
    counting = false;
}

size_t PeakMemory::peak() const {
    return static_cast<size_t>(highest.load());
}

}  // namespace fuzz
