#pragma once
// Waiting for several tasks. WhenAll ends once every task has ended: with their results in order,
// or with the first failure in list order (a fault wins over a cancellation). WhenAny ends with the
// index of the first task to end, however it ended; the others keep running.
// Inside a co_await use the variadic forms or a named vector: GCC 12 destroys a braced temporary
// there twice (see Task.h).
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"

namespace Engine {

namespace detail {

struct FirstFailure {
    std::exception_ptr fault, cancel;
    void Note(std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledException&) {
            if (!cancel) cancel = e;
        } catch (...) {
            if (!fault) fault = e;
        }
    }
    void Rethrow() const {
        if (fault) std::rethrow_exception(fault);
        if (cancel) std::rethrow_exception(cancel);
    }
};

// Waits for a task to end without taking its result or failure.
template <class T> class EndAwaiter : public TaskWait {
public:
    EndAwaiter(Task<T> t, PromiseBase* p) : TaskWait(p), task_(std::move(t)) {}
    bool await_ready() { return Ready(TaskAccess::State(task_)); }
    bool await_suspend(std::coroutine_handle<> h) { return Suspend(h, TaskAccess::State(task_)); }
    void await_resume() { Resumed(); }

private:
    Task<T> task_;
};

template <class T> struct EndOf {
    Task<T> task;
    EndAwaiter<T> MakeAwaiter(PromiseBase* p) && { return {std::move(task), p}; }
};

template <class T> Task<void> SignalWhenEnded(Task<T> task, TaskCompletionSource<size_t> done, size_t index) {
    // A named awaitable: GCC 12 destroys a braced temporary in a co_await twice.
    EndOf<T> end{std::move(task)};
    try {
        co_await std::move(end);
        done.TrySetResult(index);
    } catch (const OperationCanceledException&) {
        done.TrySetCanceled();
    }
}

// Task<void> views of a task of any type: one passes its failure on, one only waits for its end.
template <class T> Task<void> Awaited(Task<T> task) {
    co_await std::move(task);
}
template <class T> Task<void> Ended(Task<T> task) {
    EndOf<T> end{std::move(task)};
    co_await std::move(end);
}

template <class... Ts> struct AllSame : std::false_type {};
template <class T, class... Ts>
struct AllSame<T, Ts...> : std::bool_constant<(std::is_same_v<T, Ts> && ...)> {};

} // namespace detail

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    detail::FirstFailure failure;
    std::vector<std::optional<T>> results(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        try {
            results[i].emplace(co_await std::move(tasks[i]));
        } catch (...) {
            failure.Note(std::current_exception());
        }
    }
    failure.Rethrow();
    std::vector<T> out;
    out.reserve(results.size());
    for (auto& r : results)
        out.push_back(std::move(*r));
    co_return out;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    detail::FirstFailure failure;
    for (auto& t : tasks) {
        try {
            co_await std::move(t);
        } catch (...) {
            failure.Note(std::current_exception());
        }
    }
    failure.Rethrow();
}

// Tasks of one result type give the vector of results; mixed types give Task<void> (read each
// task's Result() afterwards).
template <class T0, class... Ts> auto WhenAll(Task<T0> first, Task<Ts>... rest) {
    if constexpr (detail::AllSame<T0, Ts...>::value) {
        std::vector<Task<T0>> v;
        v.reserve(1 + sizeof...(Ts));
        v.push_back(std::move(first));
        (v.push_back(std::move(rest)), ...);
        return WhenAll(std::move(v));
    } else {
        return WhenAll(
            std::vector<Task<void>>{detail::Awaited(std::move(first)), detail::Awaited(std::move(rest))...});
    }
}

template <class T> Task<size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].IsCompleted()) return Task<size_t>::FromResult(i);
    TaskCompletionSource<size_t> done;
    for (size_t i = 0; i < tasks.size(); ++i)
        detail::SignalWhenEnded(tasks[i], done, i).Forget();
    return done.GetTask();
}

template <class T0, class... Ts> Task<size_t> WhenAny(Task<T0> first, Task<Ts>... rest) {
    if constexpr (detail::AllSame<T0, Ts...>::value) {
        std::vector<Task<T0>> v;
        v.push_back(std::move(first));
        (v.push_back(std::move(rest)), ...);
        return WhenAny(std::move(v));
    } else {
        return WhenAny(
            std::vector<Task<void>>{detail::Ended(std::move(first)), detail::Ended(std::move(rest))...});
    }
}

} // namespace Engine
