#pragma once
// Converting every element of a sequence into a new list.
#include <iterator>
#include <type_traits>
#include <vector>

namespace Lumo::Utils {

class CollectionCompat {
public:
    // `converter` of each element, in the sequence's order; it runs once per element.
    template <class Sequence, class Converter,
              class Out = std::decay_t<
                  std::invoke_result_t<Converter&, decltype(*std::begin(std::declval<const Sequence&>()))>>>
    static std::vector<Out> ConvertAll(const Sequence& objects, Converter converter) {
        std::vector<Out> out;
        if constexpr (requires { std::size(objects); }) out.reserve(std::size(objects));
        for (auto&& item : objects)
            out.push_back(converter(item));
        return out;
    }

    // The same elements as a new array (a vector is C++'s array of run-time length).
    template <class Sequence, class Converter>
    static auto ConvertAllToArray(const Sequence& objects, Converter converter) {
        return ConvertAll(objects, converter);
    }
};

} // namespace Lumo::Utils
