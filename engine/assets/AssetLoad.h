#pragma once
// An owning hold on one asset load: it keeps what it loaded alive as long as it lives. A copy
// takes one more reference, destruction gives its reference back, a move hands it over; so a
// component that holds one needs no acquire or release of its own, and a copy of the component
// holds the asset too.
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

template <class T> class AssetLoad {
public:
    AssetLoad() = default;
    // Takes over the reference `handle` carries.
    explicit AssetLoad(AsyncOperationHandle<T> handle) : handle_(std::move(handle)) {}
    AssetLoad(const AssetLoad& o)
        : handle_(o.handle_.IsValid() ? o.handle_.Acquire() : AsyncOperationHandle<T>{}) {}
    AssetLoad(AssetLoad&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    AssetLoad& operator=(const AssetLoad& o) {
        if (this != &o) *this = AssetLoad(o);
        return *this;
    }
    AssetLoad& operator=(AssetLoad&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~AssetLoad() { Reset(); }

    // Loads `key` (one shared load per key) and holds it.
    static AssetLoad Load(std::string_view key) { return AssetLoad(Assets::LoadAssetAsync<T>(key)); }

    bool IsValid() const { return handle_.IsValid(); }
    // The loaded asset; null while loading, after a failure and when empty.
    T* Get() const { return handle_.Result(); }
    const AsyncOperationHandle<T>& Handle() const { return handle_; }
    // Gives the reference back now.
    void Reset() {
        if (handle_.IsValid()) handle_.Release();
        handle_ = {};
    }

private:
    AsyncOperationHandle<T> handle_;
};

// Loads the asset of `key` for a template being instantiated, finished at once; a key with no
// such asset fails the template naming the key.
template <class T> AssetLoad<T> LoadForTemplate(const TemplateContext& ctx, std::string_view key) {
    AssetLoad<T> load = AssetLoad<T>::Load(key);
    if (!load.Handle().WaitForCompletion())
        ctx.Fail("no " + AssetKinds::NameOf(typeid(T)) + " with the key '" + std::string(key) + "'");
    return load;
}

} // namespace Engine
