#pragma once
// Where engine objects and their lifetimes live: each size in slabs of its own, so a crowd's
// objects of one kind lie side by side in the order they were made. The physics passes read an
// object, its transform and its components for every body; packed like this, a crowd's are a few
// hundred pages instead of a page or two per body spread over the whole heap.
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Engine {

// Blocks of up to kLargest bytes, each size rounded up to kGrain and cut from slabs of its own; a
// freed block is handed out again for the same size. Larger sizes go to the global heap. The slabs
// are kept while the heap lives.
class SlabHeap {
public:
    static constexpr std::size_t kGrain = 16; // also the alignment of every block
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    SlabHeap() = default;
    SlabHeap(const SlabHeap&) = delete;
    SlabHeap& operator=(const SlabHeap&) = delete;
    ~SlabHeap();

    void* Allocate(std::size_t bytes);
    // `bytes` as it was asked for.
    void Free(void* p, std::size_t bytes) noexcept;
    std::size_t Slabs() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr; // the untouched rest of the newest slab
        char* end = nullptr;
    };
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    mutable std::mutex mutex_; // objects are made on the main thread, but a task may drop the last handle
    std::array<SizeClass, kLargest / kGrain> classes_{};
    std::vector<char*> slabs_;
};

namespace ObjectHeap {

// The process's heap of engine objects. Under the address checker every object comes from the
// global heap, so that each one is still watched on its own.
void* Allocate(std::size_t bytes);
void Free(void* p, std::size_t bytes) noexcept;

// For std::allocate_shared: a lifetime's control block sits with the others.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

} // namespace ObjectHeap

} // namespace Engine
