#pragma once
// A shuffle drawn item by item as it is walked, and duplicate removal keeping first occurrences.
#include <algorithm>
#include <concepts>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Lumo::Extension {

// A generator of whole numbers drawn uniformly from [min, max).
template <class R>
concept RandomNumberSource = requires(R& r, int lo, int hi) {
    { r.Next(lo, hi) } -> std::convertible_to<int>;
};

// The engine's random source as a generator object.
struct EngineRandomSource {
    int Next(int min, int max) const { return Engine::Random::Range(min, max); }
};

namespace IEnumerableExtension {

// Each walk copies the source as it is at that moment and draws one number per item it yields,
// so a caller that stops after k items pays k draws. `Seq` and `Rng` are references when the
// call was given lvalues: the source and the generator must then outlive the sequence.
template <class Seq, class Rng> class ShuffledSequence {
public:
    using value_type = std::ranges::range_value_t<std::remove_cvref_t<Seq>>;
    using Generator = std::remove_reference_t<Rng>;

    class iterator {
    public:
        using value_type = ShuffledSequence::value_type;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        const value_type& operator*() const { return walk_->buffer[walk_->j]; }
        iterator& operator++() {
            auto& w = *walk_;
            w.buffer[w.j] = w.buffer[w.i];
            ++w.i;
            w.Draw();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) {
            return !it.walk_ || it.walk_->i >= it.walk_->buffer.size();
        }

    private:
        friend class ShuffledSequence;
        struct Walk {
            std::vector<value_type> buffer;
            size_t i = 0, j = 0;
            Generator* rng = nullptr;
            void Draw() {
                if (i < buffer.size())
                    j = static_cast<size_t>(rng->Next(static_cast<int>(i), static_cast<int>(buffer.size())));
            }
        };
        std::shared_ptr<Walk> walk_;
    };

    template <class S, class R>
    ShuffledSequence(S&& source, R&& rng) : source_(std::forward<S>(source)), rng_{std::forward<R>(rng)} {}

    // Starts a walk.
    iterator begin() const {
        iterator it;
        it.walk_ = std::make_shared<typename iterator::Walk>();
        auto& w = *it.walk_;
        for (auto&& item : source_)
            w.buffer.push_back(item);
        w.rng = std::addressof(rng_.value);
        w.Draw();
        return it;
    }
    std::default_sentinel_t end() const { return {}; }

private:
    struct Holder {
        Rng value;
    };
    Seq source_;
    mutable Holder rng_; // walks draw from it
};

// The items of `self` in a random order, drawn from `rng` as the result is walked.
template <class Seq, RandomNumberSource Rng> ShuffledSequence<Seq, Rng&> Shuffle(Seq&& self, Rng& rng) {
    return {std::forward<Seq>(self), rng};
}
// The same, drawing from the engine's random source.
template <class Seq> ShuffledSequence<Seq, EngineRandomSource> Shuffle(Seq&& self) {
    return {std::forward<Seq>(self), EngineRandomSource{}};
}

// The items in their order, each at its first occurrence only; only equality is needed.
template <std::ranges::input_range Seq>
std::vector<std::ranges::range_value_t<Seq>> RemoveDuplicates(const Seq& self) {
    std::vector<std::ranges::range_value_t<Seq>> out;
    for (auto&& item : self)
        if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    return out;
}

} // namespace IEnumerableExtension
} // namespace Lumo::Extension
