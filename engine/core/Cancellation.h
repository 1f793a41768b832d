#pragma once
// Cancellation tokens, and the lifetime record they watch: an object's or a source's.
#include <memory>
#include <stdexcept>

namespace Engine {

// Shared between an object and every handle to it; outlives the object.
struct Lifetime {
    bool alive = true;
    bool destroyRequested = false;
    // A token of it was handed out: work may wait on it, so its death is told to the waits.
    bool watched = false;
};

// True once the object it came from is destroyed or its source cancelled. Default: never.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const Lifetime> life) : life_(std::move(life)) {}
    bool IsCancellationRequested() const {
        return (life_ && !life_->alive) || (link_ && link_->IsCancellationRequested());
    }
    bool CanBeCanceled() const { return life_ || (link_ && link_->CanBeCanceled()); }
    static CancellationToken None() { return {}; }
    // Cancelled as soon as either of the two is.
    static CancellationToken Linked(const CancellationToken& a, const CancellationToken& b) {
        if (!a.CanBeCanceled()) return b;
        if (!b.CanBeCanceled()) return a;
        CancellationToken t;
        t.life_ = a.life_;
        t.link_ = std::make_shared<const CancellationToken>(a.link_ ? Linked(*a.link_, b) : b);
        return t;
    }

private:
    std::shared_ptr<const Lifetime> life_;
    std::shared_ptr<const CancellationToken> link_; // further tokens of a linked token
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : life_(std::make_shared<Lifetime>()) {}
    void Cancel() { life_->alive = false; }
    bool IsCancellationRequested() const { return !life_->alive; }
    CancellationToken Token() const { return CancellationToken(life_); }

private:
    std::shared_ptr<Lifetime> life_;
};

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

} // namespace Engine
