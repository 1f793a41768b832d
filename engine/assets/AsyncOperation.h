#pragma once
// Handles of asynchronous asset operations (loads, scene loads, downloads). A handle is a cheap,
// copyable view of one operation. The operation counts references: each load hands out one, and
// Release() gives one back; when the last is given back the operation ends and what it loaded is
// unloaded. Copies of a handle share the operation and add no reference (Acquire() does).
//
// Completion always comes from the frame loop on the main thread, never inside the call that
// started the operation. `co_await handle` suspends a coroutine until the operation is done and
// gives its result (null when it failed); when the operation ends without finishing (its last
// reference given back, or the world shut down) the awaiter throws OperationCanceledException.
// Main thread only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"

namespace Engine {

class Asset;

enum class AsyncOperationStatus {
    None, // the handle is invalid (never set, or released)
    InProgress,
    Succeeded,
    Failed,
};
const char* ToString(AsyncOperationStatus s);

struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;
    // 0..1; an empty download counts as complete once done.
    float Percent() const {
        if (totalBytes > 0)
            return static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes));
        return isDone ? 1.0f : 0.0f;
    }
};

template <class T> class AsyncOperationHandle;

namespace detail {

class OperationState : public std::enable_shared_from_this<OperationState> {
public:
    OperationState(std::type_index type, bool objectResult, std::string name);
    ~OperationState();
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;

    bool IsValid() const { return refCount > 0; }
    bool IsDone() const {
        return status == AsyncOperationStatus::Succeeded || status == AsyncOperationStatus::Failed;
    }

    // Producer side. Completing runs the callbacks, then resumes the waiting coroutines.
    void Succeed(Object* result);
    void SucceedWith(void* value);
    void Fail(std::string error, Object* result = nullptr);
    void SetProgress(float p) { progress = p; }

    using Callback = std::function<void(const std::shared_ptr<OperationState>&)>;
    // Called once when done; at once when it already is.
    void AddCallback(Callback fn);
    void AddWaiter(std::coroutine_handle<> h) { waiters_.push_back(h); }
    void Acquire();
    void Release();
    void WaitForCompletion();
    // The world is going away: callbacks are dropped, waiting coroutines resume cancelled.
    // Returns whether any coroutine was resumed.
    bool Abandon();
    // Frees what the operation owns (the world's objects are gone).
    void FreeOwned();

    AsyncOperationStatus status = AsyncOperationStatus::InProgress;
    std::type_index type; // what the operation was made for
    bool objectResult;    // the result is an Engine::Object
    Object* object = nullptr;
    void* value = nullptr; // results that are not objects (scene instances)
    std::string error;
    std::string name; // key or description, for messages
    float progress = 0;
    DownloadStatus download;
    int refCount = 1;
    // Ended without finishing: released while in progress, or the world went away. A coroutine
    // awaiting it ends with OperationCanceledException.
    bool cancelled = false;

    // Set by producers.
    std::function<void()> finishNow;     // completes a pending operation at once (WaitForCompletion)
    std::function<void()> onFreed;       // runs once when the last reference is given back
    std::unique_ptr<Object> ownedObject; // what the operation loaded and unloads when freed
    std::shared_ptr<void> ownedValue;

private:
    void Finish();
    void ResumeWaiters();
    std::vector<Callback> callbacks_;
    std::vector<std::coroutine_handle<>> waiters_;
    bool abandoned_ = false;
};

struct HandleAccess {
    template <class T> static AsyncOperationHandle<T> Make(std::shared_ptr<OperationState> s) {
        return AsyncOperationHandle<T>(std::move(s));
    }
    template <class T> static const std::shared_ptr<OperationState>& State(const AsyncOperationHandle<T>& h) {
        return h.state_;
    }
};

// Whether an operation made for `s.type` can be viewed as one of U.
template <class U> bool CanView(const OperationState& s) {
    if constexpr (std::is_void_v<U>) {
        return true;
    } else {
        if (s.type == typeid(U)) return true;
        if constexpr (std::is_base_of_v<Object, U>) {
            if (!s.objectResult) return false;
            if constexpr (std::is_same_v<U, Object> || std::is_same_v<U, Asset>) return true;
            // A finished result of a derived type may be viewed as its base.
            return s.object && dynamic_cast<U*>(s.object) != nullptr;
        } else {
            return false;
        }
    }
}

void LogInvalidUse(const char* what);
void LogBadConversion(const OperationState& s, std::type_index target);

} // namespace detail

template <class T = Object> class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;

    // False when never set and once its operation has been released.
    bool IsValid() const { return state_ && state_->IsValid(); }
    AsyncOperationStatus Status() const { return IsValid() ? state_->status : AsyncOperationStatus::None; }
    bool IsDone() const { return IsValid() && state_->IsDone(); }
    float PercentComplete() const { return IsValid() ? (state_->IsDone() ? 1.0f : state_->progress) : 0.0f; }
    // Empty unless the operation failed.
    const std::string& Error() const {
        static const std::string none;
        return IsValid() ? state_->error : none;
    }
    const std::string& DebugName() const {
        static const std::string none;
        return state_ ? state_->name : none;
    }
    DownloadStatus GetDownloadStatus() const { return IsValid() ? state_->download : DownloadStatus{}; }

    // The result: null while in progress, after a failure and once released.
    auto Result() const {
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (std::is_base_of_v<Object, T>) {
            return IsValid() && state_->object ? dynamic_cast<T*>(state_->object) : static_cast<T*>(nullptr);
        } else {
            return IsValid() ? static_cast<T*>(state_->value) : static_cast<T*>(nullptr);
        }
    }

    // `fn` gets this handle once the operation is done; at once, before this returns, when it is.
    template <class F> void Completed(F&& fn) const {
        if (!IsValid()) {
            detail::LogInvalidUse("Completed");
            return;
        }
        state_->AddCallback(
            [f = std::forward<F>(fn)](const std::shared_ptr<detail::OperationState>& s) mutable {
                f(AsyncOperationHandle(s));
            });
    }

    // Finishes the operation now (reading what it needs at once) and gives the result.
    auto WaitForCompletion() const {
        if (!IsValid())
            detail::LogInvalidUse("WaitForCompletion");
        else
            state_->WaitForCompletion();
        return Result();
    }

    // Gives back one reference; this handle is invalid afterwards, and so is every copy once the
    // last reference is given back.
    void Release() {
        if (!IsValid()) {
            detail::LogInvalidUse("Release");
            state_.reset();
            return;
        }
        auto s = std::move(state_);
        s->Release();
    }
    // One more reference, to be given back with Release().
    AsyncOperationHandle Acquire() const {
        if (!IsValid()) {
            detail::LogInvalidUse("Acquire");
            return {};
        }
        state_->Acquire();
        return *this;
    }

    // A view of the same operation with the result type U, when the operation's result is a U.
    template <class U> bool TryConvert(AsyncOperationHandle<U>& out) const {
        if (!IsValid() || !detail::CanView<U>(*state_)) return false;
        out = detail::HandleAccess::Make<U>(state_);
        return true;
    }
    // As TryConvert; a result of another type is an error (logged) and gives an invalid handle.
    template <class U> AsyncOperationHandle<U> Convert() const {
        AsyncOperationHandle<U> out;
        if (TryConvert(out)) return out;
        if (!IsValid())
            detail::LogInvalidUse("Convert");
        else
            detail::LogBadConversion(*state_, typeid(U));
        return {};
    }

    // The untyped view of an asset operation: AsyncOperationHandle<Object> from any typed one.
    template <class U>
    requires(std::is_same_v<T, Object>&& std::is_base_of_v<Object, U> && !std::is_same_v<U, Object>)
        AsyncOperationHandle(const AsyncOperationHandle<U>& typed)
        : state_(typed.state_) {}

    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a.state_ == b.state_;
    }

    struct Awaiter {
        std::shared_ptr<detail::OperationState> s;
        bool await_ready() const noexcept { return !s || !s->IsValid() || s->IsDone(); }
        void await_suspend(std::coroutine_handle<> h) { s->AddWaiter(h); }
        auto await_resume() const {
            if (s && s->cancelled) throw OperationCanceledException();
            return AsyncOperationHandle(s).Result();
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    friend struct detail::HandleAccess;
    template <class U> friend class AsyncOperationHandle;
    explicit AsyncOperationHandle(std::shared_ptr<detail::OperationState> s) : state_(std::move(s)) {}

    std::shared_ptr<detail::OperationState> state_;
};

} // namespace Engine
