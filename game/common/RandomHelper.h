#pragma once
// The samplers of the game, all drawing from the engine's one seedable source: uniform picks,
// partial shuffles and weighted picks by exponential keys (entry i gets u^(1/weight); the largest
// key wins, which picks i with probability weight(i) / total).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace Game::Runtime {

template <class T> struct WeightObject {
    T Data{};
    float w = 0;
    float Weight = 0;

    // A weight of 0 or less gets the key 0 unless u is exactly 1.
    void CalcW() {
        const float u = Engine::Random::Value();
        w = Weight > 0 ? std::pow(u, 1.0f / Weight) : (u >= 1.0f ? 1.0f : 0.0f);
    }
    float GetW() const { return w; }
};

struct RandomHelper {
    // The default value for an empty list.
    template <class T> static T Sample(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // Shuffles the first `size` positions in place; returns those elements. size is clamped to
    // [0, count].
    template <class T> static std::vector<T> ShuffleSelf(std::vector<T>& list, int size) {
        const int count = static_cast<int>(list.size());
        size = std::clamp(size, 0, count);
        for (int i = 0; i < size; ++i) {
            const int j = Engine::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return std::vector<T>(list.begin(), list.begin() + size);
    }

    // `size` distinct elements in random order; the input is not changed.
    template <class T> static std::vector<T> SampleSize(const std::vector<T>& list, int size) {
        if (list.empty()) return {};
        std::vector<T> copy = list;
        return ShuffleSelf(copy, size);
    }

    // One entry by weight; none for an empty list. Reorders the list.
    template <class T> static std::optional<T> SampleWeight(std::vector<WeightObject<T>>& list) {
        if (list.empty()) return std::nullopt;
        SortByKeys(list);
        return list.front().Data;
    }

    // `size` distinct entries by weight, largest key first. Reorders the list.
    template <class T> static std::vector<T> SampleWeightSize(std::vector<WeightObject<T>>& list, int size) {
        SortByKeys(list);
        size = std::clamp(size, 0, static_cast<int>(list.size()));
        std::vector<T> out;
        out.reserve(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i)
            out.push_back(list[static_cast<size_t>(i)].Data);
        return out;
    }

private:
    template <class T> static void SortByKeys(std::vector<WeightObject<T>>& list) {
        for (auto& e : list)
            e.CalcW();
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.w > b.w; });
    }
};

} // namespace Game::Runtime
