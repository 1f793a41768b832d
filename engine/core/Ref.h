#pragma once
// Weak handles to engine objects: safe to hold past the object's destruction.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace Engine {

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
    // Where the referent's lifetime is noted, for a walk over many handles to fetch ahead.
    const void* LifetimeAddress() const { return life_.get(); }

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
    // A destroyed (or null) referent is a misuse: logged, then MisuseError instead of a wild access.
    T* operator->() const {
        if (!ENGINE_ASSERT(!IsNull(),
                           "a Ref used after its object was destroyed, or never set; test IsNull() first"))
            throw MisuseError("a destroyed or null object was dereferenced through a Ref");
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

// Null test of a handle: true for a null handle and for a destroyed object.
template <class T> bool IsNull(const Ref<T>& r) {
    return r.IsNull();
}

} // namespace Engine
