#pragma once
// A comparable callback. Two actions made from the same (object, member function) pair compare
// equal, so a listener can be removed with a freshly built action; an action made from a lambda
// or any other callable compares equal only to its own copies. Made from an engine object and
// its member, an action holds the object's lifetime token and does nothing once the object is
// destroyed (it still compares as (object, member)).
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"

namespace Engine {

namespace detail {
inline uint64_t NextActionId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class... Args> class Action {
public:
    Action() = default;

    template <class T, class R, class... P>
    Action(T* target, R (T::*method)(P...)) : Action(target, method, 0) {}
    template <class T, class R, class... P>
    Action(const T* target, R (T::*method)(P...) const) : Action(target, method, 0) {}

    // Free functions compare by address.
    Action(void (*fn)(Args...)) : fn_(fn), kind_(Kind::Free) { std::memcpy(method_.data(), &fn, sizeof fn); }

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Action> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<F&, Args...>) Action(F&& f)
        : fn_(std::forward<F>(f)), kind_(Kind::Unique), id_(detail::NextActionId()) {}

    void operator()(Args... args) const {
        if (call_) {
            if (!life_ || life_->alive) call_(*this, std::forward<Args>(args)...);
        } else if (fn_) {
            fn_(std::forward<Args>(args)...);
        }
    }
    explicit operator bool() const { return call_ || fn_; }
    bool IsEmpty() const { return !call_ && !fn_; }
    const void* Target() const { return target_; }

    friend bool operator==(const Action& a, const Action& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
        case Kind::Empty:
            return true;
        case Kind::Unique:
            return a.id_ == b.id_;
        default:
            return a.target_ == b.target_ && a.method_ == b.method_;
        }
    }

private:
    enum class Kind : uint8_t { Empty, Member, Free, Unique };

    // A member action calls through a plain function that reads the target and method from the
    // action itself: a list of listeners is walked without visiting a callable on the heap.
    template <class T, class M> Action(T* target, M method, int) : target_(target), kind_(Kind::Member) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(M));
        // An engine object may be destroyed while a list still holds its listener: the call
        // then does nothing, instead of reaching a dead object.
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>)
            if (target) life_ = target->LifetimeState();
        call_ = [](const Action& a, Args... args) {
            M m;
            std::memcpy(&m, a.method_.data(), sizeof(M));
            T* t = static_cast<T*>(const_cast<void*>(a.target_));
            if constexpr (sizeof...(Args) == 0)
                (t->*m)();
            else
                (t->*m)(std::forward<Args>(args)...);
        };
    }

    void (*call_)(const Action&, Args...) = nullptr; // member actions
    std::shared_ptr<const Lifetime> life_;
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    std::array<unsigned char, 16> method_{};
    Kind kind_ = Kind::Empty;
    uint64_t id_ = 0;
};

// Deduction helpers: Bind(this, &Class::Method).
template <class T, class R, class... P> Action<P...> Bind(T* target, R (T::*method)(P...)) {
    return Action<P...>(target, method);
}
template <class T, class R, class... P> Action<P...> Bind(const T* target, R (T::*method)(P...) const) {
    return Action<P...>(target, method);
}

// An ordered list of actions. Invoking works on a snapshot, so listeners may add or remove
// listeners (themselves included) while being called. Duplicates are allowed; Remove takes out
// the most recently added equal entry.
template <class... Args> class ActionList {
public:
    void Add(Action<Args...> a) { items_.push_back(std::move(a)); }
    bool Remove(const Action<Args...>& a) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (*it == a) {
                items_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void Clear() { items_.clear(); }
    bool Contains(const Action<Args...>& a) const {
        for (auto& i : items_)
            if (i == a) return true;
        return false;
    }
    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Invoke(Args... args) const {
        auto snapshot = items_;
        for (auto& a : snapshot)
            a(args...);
    }

private:
    std::vector<Action<Args...>> items_;
};

} // namespace Engine
