#pragma once
// Internal: where each touching pair of fixtures stands in the physics world's list of pairs.
// Open addressing with linear probing, the entries inline: a crowd's pairs begin and end in every
// step, and a node per pair cost an allocation and a lookup a chase through the heap.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::detail {

class PairIndex {
public:
    // The two fixtures' addresses, the smaller first.
    using Key = std::pair<uintptr_t, uintptr_t>;
    static Key KeyOf(const void* a, const void* b) {
        auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
        return x < y ? Key{x, y} : Key{y, x};
    }

    // The place stored for the key, or null.
    uint32_t* Find(const Key& k) {
        if (count_ == 0) return nullptr;
        for (size_t i = Home(k);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.a == 0) return nullptr;
            if (s.a == k.first && s.b == k.second) return &s.at;
        }
    }
    // The key must not be there yet.
    void Insert(const Key& k, uint32_t at) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        size_t i = Home(k);
        while (slots_[i].a != 0)
            i = (i + 1) & mask_;
        slots_[i] = {k.first, k.second, at};
        ++count_;
    }
    // The place that was stored for the key, if it was there.
    std::optional<uint32_t> Erase(const Key& k) {
        if (count_ == 0) return std::nullopt;
        size_t i = Home(k);
        for (;; i = (i + 1) & mask_) {
            if (slots_[i].a == 0) return std::nullopt;
            if (slots_[i].a == k.first && slots_[i].b == k.second) break;
        }
        const uint32_t at = slots_[i].at;
        // The entries after it that would no longer be found from their homes move back into the gap.
        for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (slots_[j].a == 0) break;
            const size_t home = Home({slots_[j].a, slots_[j].b});
            // j's entry may fill the gap at i when its home does not lie in (i, j], cyclically.
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --count_;
        return at;
    }
    size_t Size() const { return count_; }

private:
    struct Slot {
        uintptr_t a = 0, b = 0; // a == 0: free (no fixture stands at address 0)
        uint32_t at = 0;
    };
    size_t Home(const Key& k) const {
        uint64_t h =
            (static_cast<uint64_t>(k.first) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(k.second);
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(h >> 32) & mask_;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.a != 0) Insert({s.a, s.b}, s.at);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

} // namespace Engine::detail
