/*
 * Hands out small blocks from per-size slabs and takes them back onto per-size free lists.
 * Allocate tries the free list, then the rest of the newest slab, then a new slab; a mutex guards
 * all three. The ObjectHeap functions send requests to one process-wide heap, or to the global one
 * when pooling is off.
 */
#include "engine/core/ObjectHeap.h"

#include <new>

namespace Engine {

SlabHeap::~SlabHeap() {
    for (char* slab : slabs_)
        ::operator delete(slab);
}

void* SlabHeap::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes == 0 ? 1 : bytes);
    // 40 bytes falls in class 2, whose blocks are 48 bytes.
    const std::size_t index = ClassOf(bytes);
    const std::size_t size = (index + 1) * kGrain;
    std::lock_guard lock(mutex_);
    SizeClass& c = classes_[index];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    // Also true for a class with no slab yet, since both pointers are null.
    if (c.end - c.next < static_cast<std::ptrdiff_t>(size)) {
        // Room for the next slab first, so a failure leaves the heap as it was.
        slabs_.reserve(slabs_.size() + 1);
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        slabs_.push_back(slab);
        c.next = slab;
        c.end = slab + kSlabBytes;
    }
    void* p = c.next;
    c.next += size;
    return p;
}

void SlabHeap::Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    // Must mirror the test in Allocate, or a block would go back to the wrong heap.
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    std::lock_guard lock(mutex_);
    SizeClass& c = classes_[ClassOf(bytes)];
    auto* b = static_cast<FreeBlock*>(p);
    // The link is written into the freed block itself, overwriting its first bytes.
    b->next = c.free;
    c.free = b;
}

std::size_t SlabHeap::Slabs() const {
    std::lock_guard lock(mutex_);
    return slabs_.size();
}

namespace ObjectHeap {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

SlabHeap& TheHeap() {
    // Never destroyed: objects held by other statics may be freed after it would have gone.
    static SlabHeap* heap = new SlabHeap;
    return *heap;
}
} // namespace

void* Allocate(std::size_t bytes) {
    return kPooled ? TheHeap().Allocate(bytes) : ::operator new(bytes);
}

void Free(void* p, std::size_t bytes) noexcept {
    if (kPooled)
        TheHeap().Free(p, bytes);
    else
        ::operator delete(p);
}

} // namespace ObjectHeap

} // namespace Engine
