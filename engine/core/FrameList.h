#pragma once
// A list of components a world service steps each frame.
#include <cstddef>
#include <vector>

namespace Engine {

// Pointers that leave during a pass become holes, swept after it.
template <class T> class FrameList {
public:
    void Add(T* p) {
        for (T* x : items_)
            if (x == p) return;
        items_.push_back(p);
    }
    void Remove(T* p) {
        for (T*& x : items_)
            if (x == p) {
                x = nullptr;
                holes_ = true;
            }
    }
    // Visits the members present when the pass began.
    template <class F> void ForEach(F&& fn) {
        std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* p = items_[i]) fn(*p);
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

} // namespace Engine
