#pragma once
// Base of everything that lives in the scene graph, weak handles to it, and cancellation tokens.
#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Engine {

// Shared between an object and every handle to it; outlives the object.
struct Lifetime {
    bool alive = true;
    bool destroyRequested = false;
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

class Object {
public:
    Object();
    // A copy is a new object: fresh identity and lifetime.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    bool IsDestroyRequested() const { return life_->destroyRequested; }
    const std::shared_ptr<Lifetime>& LifetimeState() const { return life_; }
    // Cancelled when this object is destroyed.
    CancellationToken GetCancellationTokenOnDestroy() const { return CancellationToken(life_); }

    // Destroyed at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroyed now. Not from inside the object's own callbacks.
    static void DestroyImmediate(Object* obj);

protected:
    friend class World;
    void MarkDead() { life_->alive = false; }

private:
    uint64_t id_;
    std::shared_ptr<Lifetime> life_;
};

class RefBase;

namespace detail {
// While a tree of objects is cloned, every handle copied into the copies is noted, so that the
// handles that point inside the original tree can be turned to the matching copy afterwards.
struct CloneScope {
    using Retarget = void (*)(RefBase&, Object*);
    std::unordered_map<RefBase*, Retarget> refs;
    static CloneScope*& Current() {
        thread_local CloneScope* current = nullptr;
        return current;
    }
};
} // namespace detail

// The part of every handle that does not depend on what it points at.
class RefBase {
public:
    bool IsNull() const { return !obj_ || !life_->alive; }
    explicit operator bool() const { return !IsNull(); }
    // The object pointed at, also after its destruction (identity only).
    const Object* Target() const { return obj_; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* o) : obj_(o), life_(o ? o->LifetimeState() : nullptr) {}
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    ~RefBase() {
        if (auto* s = detail::CloneScope::Current()) s->refs.erase(this);
    }

    const Object* obj_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

// A weak handle: IsNull() turns true once the object is destroyed; the handle stays safe to hold.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p), ptr_(p) {}
    Ref(const Ref& o) : RefBase(o), ptr_(o.ptr_) { Note(); }
    Ref& operator=(const Ref& o) {
        RefBase::operator=(o);
        ptr_ = o.ptr_;
        Note();
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.Get()) { Note(); }
    ~Ref() = default;

    T* Get() const { return IsNull() ? nullptr : ptr_; }
    T* operator->() const {
        assert(!IsNull() && "Ref used after its object was destroyed; test IsNull() first");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        ptr_ = nullptr;
        obj_ = nullptr;
        life_.reset();
    }
    // Identity of the referent, kept after destruction (for maps keyed by object).
    const T* Address() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNull(); }

private:
    // Copies made while a tree is cloned may have to follow the clone.
    void Note() {
        if (auto* s = detail::CloneScope::Current())
            s->refs[this] = [](RefBase& base, Object* to) {
                // The copy is of the same class as the original, so T sits at the same offset from
                // its Object part; this works while T is only declared.
                auto& self = static_cast<Ref&>(base);
                auto offset =
                    reinterpret_cast<const char*>(self.ptr_) - reinterpret_cast<const char*>(self.obj_);
                self.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(to) + offset);
                self.obj_ = to;
                self.life_ = to->LifetimeState();
            };
    }

    T* ptr_ = nullptr;
};

// Null test of engine objects: true for a null pointer and for a destroyed object.
inline bool IsNull(const Object* o) {
    return o == nullptr || !o->IsAlive();
}
template <class T> bool IsNull(const Ref<T>& r) {
    return r.IsNull();
}

} // namespace Engine
