/*
 * Drives one asynchronous operation from pending to done, released or abandoned, and tells those
 * waiting on it. Succeed, SucceedWith and Fail store the outcome and go through Finish, which runs
 * callbacks before it resumes coroutines. Release and Abandon end an operation early, marking it
 * cancelled so that awaiting coroutines throw. Whichever ending comes first wins, since later
 * completions return without effect.
 */
#include "engine/assets/AsyncOperation.h"

#include "engine/assets/AssetKinds.h"
#include "engine/core/Log.h"

namespace Engine {

const char* ToString(AsyncOperationStatus s) {
    switch (s) {
    case AsyncOperationStatus::None:
        return "None";
    case AsyncOperationStatus::InProgress:
        return "InProgress";
    case AsyncOperationStatus::Succeeded:
        return "Succeeded";
    case AsyncOperationStatus::Failed:
        return "Failed";
    }
    return "?";
}

namespace detail {

OperationState::OperationState(std::type_index t, bool isObject, std::string n)
    : type(t), objectResult(isObject), name(std::move(n)) {}

OperationState::~OperationState() = default;

void OperationState::Succeed(Object* result) {
    if (IsDone() || abandoned_) return;
    object = result;
    status = AsyncOperationStatus::Succeeded;
    Finish();
}

void OperationState::SucceedWith(void* v) {
    if (IsDone() || abandoned_) return;
    value = v;
    status = AsyncOperationStatus::Succeeded;
    Finish();
}

void OperationState::Fail(std::string e, Object* result) {
    if (IsDone() || abandoned_) return;
    error = std::move(e);
    // A failed operation thus has a message even when the producer gave none.
    if (error.empty()) error = "The operation failed";
    object = result;
    status = AsyncOperationStatus::Failed;
    Finish();
}

void OperationState::Finish() {
    auto self = shared_from_this(); // a callback may drop the last owner
    // Drops whatever the producer's closure captured, as a finished operation has no more use for
    // it.
    finishNow = nullptr;
    progress = 1;
    download.isDone = true;
    // The list is moved out first, so a callback that touches the operation cannot change the
    // vector being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        // An earlier callback may have called Abandon, after which the rest must not run.
        if (abandoned_) return;
        try {
            cb(self);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    ResumeWaiters();
}

void OperationState::ResumeWaiters() {
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto h : waiters)
        h.resume();
}

void OperationState::AddCallback(Callback fn) {
    if (!fn) return;
    if (IsDone()) {
        try {
            fn(shared_from_this());
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        return;
    }
    callbacks_.push_back(std::move(fn));
}

void OperationState::Acquire() {
    // A count of 0 is final: an ended operation cannot be revived.
    if (refCount > 0) ++refCount;
}

void OperationState::Release() {
    if (refCount <= 0) return;
    if (--refCount > 0) return;
    auto self = shared_from_this();
    callbacks_.clear();
    finishNow = nullptr;
    // The hook runs before FreeOwned, so it can still reach the result, and it is cleared first so
    // that it cannot run twice.
    if (auto freed = std::move(onFreed)) {
        onFreed = nullptr;
        freed();
    }
    FreeOwned();
    if (!IsDone()) {
        // Set before resuming, because the awaiter reads the flag to decide whether to throw. The
        // Failed status also makes a late Succeed or Fail return early.
        cancelled = true;
        status = AsyncOperationStatus::Failed;
        error = "The operation was released before it completed";
        ResumeWaiters();
    }
}

void OperationState::WaitForCompletion() {
    if (IsDone()) return;
    // Calls a copy, since Finish clears finishNow while that very function may still be running.
    if (auto f = finishNow) f();
    if (!IsDone() && IsValid()) Log::Error("The operation '" + name + "' cannot complete at once");
}

bool OperationState::Abandon() {
    if (abandoned_) return false;
    auto self = shared_from_this();
    abandoned_ = true;
    callbacks_.clear();
    finishNow = nullptr;
    onFreed = nullptr;
    // Invalidates all handles at once; their later Release calls find no count to lower.
    refCount = 0;
    if (IsDone() || waiters_.empty()) return false;
    cancelled = true;
    status = AsyncOperationStatus::Failed;
    error = "The world shut down before the operation completed";
    ResumeWaiters();
    return true;
}

void OperationState::FreeOwned() {
    ownedObject.reset();
    ownedValue.reset();
    object = nullptr;
    value = nullptr;
}

void LogInvalidUse(const char* what) {
    Log::Error(std::string(what) +
               " was called on an invalid operation handle (never set, or already released)");
}

void LogBadConversion(const OperationState& s, std::type_index target) {
    // A finished object is named by its actual type, a pending one by the type the operation was
    // made for.
    std::string actual =
        s.object ? (dynamic_cast<const Asset*>(s.object) ? dynamic_cast<const Asset*>(s.object)->TypeName()
                                                         : AssetKinds::NameOf(typeid(*s.object)))
                 : AssetKinds::NameOf(s.type);
    Log::Error("The operation '" + s.name + "' gives a " + actual + ", which cannot be viewed as a " +
               AssetKinds::NameOf(target));
}

} // namespace detail
} // namespace Engine
