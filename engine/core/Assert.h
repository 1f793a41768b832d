#pragma once
// Misuse by the calling code: a programmer error, not bad input. ENGINE_ASSERT(cond, message) is
// an expression that is true when `cond` holds. When it does not, it logs an error with the
// message, the condition and the place through the engine log (so a test fails on it unless it
// announced it) and is false: the call site then refuses the misused operation (returns, skips,
// or takes the safe form its comment names) and never goes on into undefined behaviour:
//
//     if (!ENGINE_ASSERT(!IsBeingDestroyed(parent), "a child added under an object being destroyed"))
//         return nullptr;
//
// Where nothing can be skipped (a destroyed object dereferenced through a handle), the site throws
// MisuseError after it; the engine's guards around callbacks log the exception and go on.
// The check stays in every build: it costs a branch, and a refused misuse beats corrupt memory.
#include <stdexcept>
#include <string_view>

namespace Engine {

class MisuseError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
} // namespace detail

} // namespace Engine

#define ENGINE_ASSERT(cond, message)                                                                         \
    (static_cast<bool>(cond)                                                                                 \
         ? true                                                                                              \
         : (::Engine::detail::AssertFailed(#cond, (message), __FILE__, __LINE__), false))
