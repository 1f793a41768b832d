#pragma once
// The built-in resources: assets read by path from a folder of the content that belongs to their
// kind (settings assets from content/settings/, "UISetting" being content/settings/UISetting.json),
// without the catalogue. A path is loaded once and kept until UnloadAsset.
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncOperation.h"

namespace Engine {

class Asset;

class Resources {
public:
    // The asset at `path` (no extension) of T's kind, or null when there is none. A file that is
    // there but bad gives null and an error log.
    template <class T> static T* Load(std::string_view path) {
        return static_cast<T*>(LoadOf(path, typeid(T)));
    }
    // Every asset of T's kind in the folder `path` ("" : the kind's whole folder, not its
    // subfolders), by file name.
    template <class T> static std::vector<T*> LoadAll(std::string_view path) {
        std::vector<T*> out;
        for (Asset* a : LoadAllOf(path, typeid(T)))
            out.push_back(static_cast<T*>(a));
        return out;
    }
    // As Load, completing on the next frame.
    template <class T> static AsyncOperationHandle<T> LoadAsync(std::string_view path) {
        return detail::HandleAccess::Make<T>(LoadAsyncOf(path, typeid(T)));
    }
    // Unloads a loaded resource; the object is destroyed.
    static void UnloadAsset(Asset* asset);

    static Asset* LoadOf(std::string_view path, std::type_index type);
    static std::vector<Asset*> LoadAllOf(std::string_view path, std::type_index type);

private:
    static std::shared_ptr<detail::OperationState> LoadAsyncOf(std::string_view path, std::type_index type);
};

} // namespace Engine
