/*
 * Loads built-in assets by type and relative path and keeps them in the world's AssetService.
 * LoadOf does the real work: it finds the kind, checks the path, tries the cache, then reads the
 * file and stores the result. LoadAllOf and LoadAsyncOf go through it, so they share its cache and
 * its error logging. UnloadAsset erases the cache entry, which owns the asset.
 */
#include "engine/assets/Resources.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

using detail::AssetService;

namespace {

// A resource path stays inside its folder: relative, '/' separated, no "." or ".." parts.
bool ValidPath(std::string_view p, bool allowEmpty) {
    if (p.empty()) return allowEmpty;
    if (p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    for (;;) {
        // "ui/main" gives "ui" (start 0, slash at 2), then "main" (start 3, no slash) and passes.
        // "a//b" and "a/" fail, since each leaves an empty part.
        size_t slash = p.find('/', start);
        std::string_view part =
            p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

const AssetKinds::Kind* ResourceKind(std::type_index type) {
    const AssetKinds::Kind* k = AssetKinds::Find(type);
    if (!k || k->resourcesFolder.empty()) {
        Log::Error("The kind " + AssetKinds::NameOf(type) + " has no built-in resources folder");
        return nullptr;
    }
    return k;
}

} // namespace

Asset* Resources::LoadOf(std::string_view path, std::type_index type) {
    const AssetKinds::Kind* kind = ResourceKind(type);
    if (!kind) return nullptr;
    if (!ValidPath(path, false)) {
        Log::Error("Not a resource path: '" + std::string(path) + "'");
        return nullptr;
    }
    AssetService& svc = AssetService::Get();
    // The type is part of the key, so the same path can hold a separate asset for each kind.
    auto key = std::make_pair(std::type_index(type), std::string(path));
    if (auto it = svc.resources.find(key); it != svc.resources.end()) {
        // The entry can outlast its asset when the asset was destroyed by other means; it is then
        // dropped and the file read afresh.
        if (it->second->IsAlive()) return it->second.get();
        svc.resources.erase(it);
    }
    // The extension is appended as text, so a dot in the name survives: "menu.v2" with ".json"
    // becomes "menu.v2.json".
    std::filesystem::path file =
        Application::ContentPath() / kind->resourcesFolder / (std::string(path) + kind->resourcesExtension);
    std::error_code ec;
    // A missing file is an ordinary null without a log entry; the error_code overload keeps a
    // failed file query from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    try {
        AssetSource src(std::string(path), kind->name, file);
        std::unique_ptr<Asset> a = kind->load(src);
        if (!a) throw AssetLoadError("its loader gave nothing");
        if (a->name.empty()) a->name = file.stem().string();
        Asset* raw = a.get();
        // Stored only once loading has succeeded, so a failed load is tried again on the next
        // call.
        svc.resources[key] = std::move(a);
        return raw;
    } catch (const std::exception& e) {
        Log::Error("Cannot load the resource '" + std::string(path) + "' (" + kind->name + "): " + e.what());
        return nullptr;
    }
}

std::vector<Asset*> Resources::LoadAllOf(std::string_view path, std::type_index type) {
    std::vector<Asset*> out;
    const AssetKinds::Kind* kind = ResourceKind(type);
    if (!kind) return out;
    if (!ValidPath(path, true)) {
        Log::Error("Not a resource path: '" + std::string(path) + "'");
        return out;
    }
    std::filesystem::path dir = Application::ContentPath() / kind->resourcesFolder / std::string(path);
    std::error_code ec;
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == kind->resourcesExtension)
            names.push_back(e.path().stem().string());
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::sort(names.begin(), names.end());
    for (auto& n : names) {
        std::string rel = path.empty() ? n : std::string(path) + "/" + n;
        if (Asset* a = LoadOf(rel, type)) out.push_back(a);
    }
    return out;
}

std::shared_ptr<detail::OperationState> Resources::LoadAsyncOf(std::string_view path, std::type_index type) {
    AssetService& svc = AssetService::Get();
    std::string p(path);
    auto s = svc.NewState(type, true, p);
    // The work runs after this call returns, so it captures the owned copy `p` and not the
    // caller's view.
    svc.Schedule(s, [p, type](detail::OperationState& st) {
        if (Asset* a = LoadOf(p, type))
            st.Succeed(a);
        else
            st.Fail("No built-in resource '" + p + "'");
    });
    return s;
}

void Resources::UnloadAsset(Asset* asset) {
    if (!asset) return;
    auto& res = AssetService::Get().resources;
    for (auto it = res.begin(); it != res.end(); ++it)
        if (it->second.get() == asset) {
            // Destroys the asset, so pointers handed out for it dangle from here on.
            res.erase(it);
            return;
        }
    Log::Warning("UnloadAsset: the asset is not a loaded built-in resource");
}

} // namespace Engine
