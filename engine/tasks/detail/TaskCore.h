#pragma once
// Internals of the task library: the state a task shares with its handles, the link between a
// suspended coroutine and what it waits for, the promise base and the ambient cancellation token.
// Only engine/tasks includes this directly.
#include <cassert>
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Cancellation.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T> class Task;

namespace detail {

class PromiseBase;
class TaskStateBase;

// Tasks created while this is set inherit the token: a routine's children stop with their owner.
// Main thread only, like everything else here.
inline const CancellationToken* g_ambient = nullptr;

class AmbientOverride {
public:
    explicit AmbientOverride(const CancellationToken* token) : prev_(g_ambient) { g_ambient = token; }
    ~AmbientOverride() { g_ambient = prev_; }
    AmbientOverride(const AmbientOverride&) = delete;
    AmbientOverride& operator=(const AmbientOverride&) = delete;

private:
    const CancellationToken* prev_;
};

// A suspended coroutine waiting for the scheduler or for a task to finish. It lives inside the
// awaiter, so inside the waiting coroutine's frame; nothing destroys a frame while it is linked.
struct AwaitNode {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr; // the waiting task coroutine, null for other coroutine types
    CancellationToken token;        // the wait's own token
    bool canceled = false;          // resumed because of cancellation or shutdown
    TaskStateBase* producer = nullptr;
    AwaitNode* prev = nullptr; // the producer's list of awaiters
    AwaitNode* next = nullptr;
    AwaitNode* wprev = nullptr; // the scheduler's circular list of linked waits
    AwaitNode* wnext = nullptr;

    AwaitNode() = default;
    // Copies carry the description of the wait, never its links.
    AwaitNode(const AwaitNode& o) : promise(o.promise), token(o.token) {}
    AwaitNode& operator=(const AwaitNode&) = delete;

    inline bool CancelRequested() const;
    void Unwatch() noexcept {
        if (!wprev) return;
        wprev->wnext = wnext;
        wnext->wprev = wprev;
        wprev = wnext = nullptr;
    }
};

// What a task's handles, its coroutine and its awaiters share. Outlives the coroutine frame, which
// is freed as soon as the coroutine ends.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() noexcept { ++refs_; }
    void Release() noexcept {
        if (--refs_ == 0) delete this;
    }
    int RefCount() const noexcept { return refs_; }
    bool IsDone() const noexcept { return status != TaskStatus::Pending; }

    void AddAwaiter(AwaitNode* n) noexcept;
    void RemoveAwaiter(AwaitNode* n) noexcept;
    bool HasAwaiters() const noexcept { return head_ != nullptr; }

    // A failure: OperationCanceledException makes the task cancelled, anything else faulted.
    void SetError(std::exception_ptr e) noexcept;
    void SetCanceled() noexcept;
    // Once the status is set: resumes every awaiter but the last and returns that one (or a no-op
    // handle), so a finishing coroutine can transfer to it without growing the stack.
    std::coroutine_handle<> Finish() noexcept;
    // For producers that are not coroutines: sets nothing, resumes everyone now.
    void CompleteNow() noexcept;
    void Forget() noexcept;
    void LogFailure(const char* prefix) const noexcept;

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool observed = false;  // awaited, or its result or failure read
    bool forgotten = false; // detached: a failure is logged when it happens
    int producers = 0;      // live completion sources

protected:
    virtual ~TaskStateBase();

private:
    int refs_ = 1;
    AwaitNode* head_ = nullptr;
    AwaitNode* tail_ = nullptr;
};

template <class T> class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;
};
template <> class TaskState<void> final : public TaskStateBase {};

// Links a wait into the scheduler, so cancellation and world shutdown reach it. False when no
// scheduler can take it (the world is shutting down): the wait then ends as cancelled at once.
bool LinkWait(AwaitNode* n);
// A completion source went away while its task was pending: cancelled at the start of the next frame.
void Abandon(TaskStateBase* s);
// True when waits can no longer suspend (the world is shutting down).
bool WaitsClosed();

struct TaskAccess {
    template <class T> static Task<T> Adopt(TaskState<T>* s) noexcept { return Task<T>(s); }
    template <class T> static TaskState<T>* State(const Task<T>& t) noexcept { return t.s_; }
};

// ---- awaiting a task ------------------------------------------------------------------------

// The part of awaiting a task that does not depend on its result type.
class TaskWait : public AwaitNode {
public:
    explicit TaskWait(PromiseBase* p) { promise = p; }
    bool Ready(TaskStateBase* s);
    bool Suspend(std::coroutine_handle<> h, TaskStateBase* s);
    // Throws when the wait was cancelled or the awaiting task's owner is gone.
    void Resumed();
};

template <class T, bool Move> class TaskAwaiter : public TaskWait {
public:
    TaskAwaiter(Task<T> task, PromiseBase* p) : TaskWait(p), task_(std::move(task)) {}

    bool await_ready() { return Ready(TaskAccess::State(task_)); }
    bool await_suspend(std::coroutine_handle<> h) { return Suspend(h, TaskAccess::State(task_)); }
    inline decltype(auto) await_resume();

private:
    Task<T> task_;
};

// ---- other awaitables ------------------------------------------------------------------------

// Engine awaitables make their own awaiter and take the awaiting promise (for its token).
template <class A>
concept EngineAwaitable = requires(A&& a, PromiseBase* p) {
    std::forward<A>(a).MakeAwaiter(p);
};

template <class A> decltype(auto) GetAwaiter(A&& a) {
    if constexpr (requires { std::forward<A>(a).operator co_await(); })
        return std::forward<A>(a).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<A>(a)); })
        return operator co_await(std::forward<A>(a));
    else
        return std::forward<A>(a);
}
template <class R>
using StoredAwaiter = std::conditional_t<std::is_lvalue_reference_v<R>, R, std::remove_cvref_t<R>>;

// Any other standard awaiter: resumed by whoever owns it; if the awaiting task's owner is gone by
// then, the code after the co_await does not run.
template <class Inner> class ForeignAwaiter;

// ---- the promise --------------------------------------------------------------------------

class PromiseBase {
public:
    PromiseBase() {
        if (g_ambient) token_ = *g_ambient;
    }
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    const CancellationToken& Token() const noexcept { return token_; }
    bool OwnerCanceled() const noexcept { return token_.IsCancellationRequested(); }

    // The ambient token follows the running coroutine: set on every resume, given back on every
    // suspension, so whatever it creates inherits its token.
    void Leave() noexcept {
        g_ambient = saved_;
        suspended_ = true;
    }
    void Reenter() noexcept {
        if (!suspended_) return;
        suspended_ = false;
        saved_ = g_ambient;
        g_ambient = &token_;
    }

    struct InitialAwaiter {
        PromiseBase* p;
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {
            p->saved_ = g_ambient;
            g_ambient = &p->token_;
        }
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.Leave();
            TaskStateBase* s = std::exchange(p.state_, nullptr);
            h.destroy();
            std::coroutine_handle<> next = s->Finish();
            s->Release();
            return next;
        }
        void await_resume() const noexcept {}
    };

    InitialAwaiter initial_suspend() noexcept { return {this}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state_->SetError(std::current_exception()); }

    template <class A> decltype(auto) await_transform(A&& a) {
        if constexpr (EngineAwaitable<A>)
            return std::forward<A>(a).MakeAwaiter(this);
        else
            return ForeignAwaiter<StoredAwaiter<decltype(GetAwaiter(std::forward<A>(a)))>>(
                GetAwaiter(std::forward<A>(a)), this);
    }

protected:
    // The coroutine ends with `owner` too: it is a member of the owner (or takes it first).
    void BelongTo(const CancellationToken& owner) { token_ = CancellationToken::Linked(token_, owner); }

    TaskStateBase* state_ = nullptr; // the promise's own reference
    CancellationToken token_;

private:
    const CancellationToken* saved_ = nullptr;
    bool suspended_ = false;
};

// An engine object, or anything else that is cancelled when it is destroyed.
template <class O>
concept CancelledOnDestroy = requires(const O& o) {
    { o.GetCancellationTokenOnDestroy() } -> std::same_as<CancellationToken>;
};

template <class T> class TaskPromise final : public PromiseBase {
public:
    TaskPromise() { state_ = new TaskState<T>(); }
    // A member coroutine of an object: it stops when the object is destroyed, so it never runs on
    // into an object that is gone.
    template <CancelledOnDestroy Owner, class... Args>
    explicit TaskPromise(Owner& owner, Args&...) : TaskPromise() {
        BelongTo(owner.GetCancellationTokenOnDestroy());
    }
    Task<T> get_return_object() {
        state_->AddRef();
        return TaskAccess::Adopt(static_cast<TaskState<T>*>(state_));
    }
    template <class U = T> void return_value(U&& v) {
        auto* s = static_cast<TaskState<T>*>(state_);
        s->value.emplace(std::forward<U>(v));
        s->status = TaskStatus::Succeeded;
    }
};

template <> class TaskPromise<void> final : public PromiseBase {
public:
    TaskPromise() { state_ = new TaskState<void>(); }
    template <CancelledOnDestroy Owner, class... Args>
    explicit TaskPromise(Owner& owner, Args&...) : TaskPromise() {
        BelongTo(owner.GetCancellationTokenOnDestroy());
    }
    Task<void> get_return_object();
    void return_void() noexcept { state_->status = TaskStatus::Succeeded; }
};

inline bool AwaitNode::CancelRequested() const {
    return token.IsCancellationRequested() || (promise && promise->OwnerCanceled());
}

template <class Inner> class ForeignAwaiter {
public:
    template <class X> ForeignAwaiter(X&& inner, PromiseBase* p) : inner_(std::forward<X>(inner)), p_(p) {}

    bool await_ready() {
        if (p_->OwnerCanceled()) {
            skipped_ = true;
            return true;
        }
        return inner_.await_ready();
    }
    template <class P> decltype(auto) await_suspend(std::coroutine_handle<P> h) {
        p_->Leave();
        try {
            return inner_.await_suspend(h);
        } catch (...) {
            p_->Reenter();
            throw;
        }
    }
    decltype(auto) await_resume() {
        p_->Reenter();
        if (skipped_) throw OperationCanceledException();
        if (p_->OwnerCanceled()) {
            try {
                (void)inner_.await_resume();
            } catch (...) {
            }
            throw OperationCanceledException();
        }
        return inner_.await_resume();
    }

private:
    Inner inner_;
    PromiseBase* p_;
    bool skipped_ = false;
};

template <class T, bool Move> decltype(auto) TaskAwaiter<T, Move>::await_resume() {
    Resumed();
    auto* s = TaskAccess::State(task_);
    s->observed = true;
    if (s->error) std::rethrow_exception(s->error);
    if constexpr (std::is_void_v<T>) {
        return;
    } else if constexpr (!std::is_copy_constructible_v<T>) {
        return T(std::move(*s->value));
    } else {
        // A task nobody else holds gives its result away.
        if (Move && s->RefCount() == 1) return T(std::move(*s->value));
        return T(*s->value);
    }
}

} // namespace detail
} // namespace Engine
