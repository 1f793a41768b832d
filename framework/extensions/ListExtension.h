#pragma once
#include <utility>
#include <vector>

namespace Lumo::Extension::ListExtension {

// Removes and returns the last item; an empty list gives the default value and stays empty.
template <class T, class A> T Pop(std::vector<T, A>& list) {
    if (list.empty()) return T{};
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

} // namespace Lumo::Extension::ListExtension
