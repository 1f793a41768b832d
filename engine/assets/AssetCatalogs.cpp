// The catalogues the keys are looked up in.
#include "engine/assets/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/assets/detail/TemplateTree.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

using detail::AssetService;
using detail::OperationState;
using nlohmann::json;

using detail::Install;
using detail::LocationOf;
using detail::ReadFile;

// ---- catalogues -----------------------------------------------------------------------------

std::vector<const ContentCatalog*> Assets::Catalogs() {
    // The pointers are borrowed: the service goes on owning the catalogues.
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::vector<const ContentCatalog*> out;
    for (auto& c : svc.catalogs)
        out.push_back(c.get());
    return out;
}

// Ownership passes to the service through Install. A null catalogue returns before the service is
// touched.
const ContentCatalog* Assets::AddCatalog(std::unique_ptr<ContentCatalog> catalog) {
    if (!catalog) return nullptr;
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    return Install(svc, std::move(catalog));
}

std::optional<ResourceLocation> Assets::Locate(std::string_view key) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    AssetService::Located l = svc.Find(key);
    // An unknown key is an ordinary result here, not an error: the caller gets nullopt.
    if (!l.entry) return std::nullopt;
    return LocationOf(l);
}

// Each labelled entry is looked up again by key, and kept only if that lookup ends in the
// catalogue being walked. If A and B both label "hero" and A answers the key, A's pass adds it and
// B's pass skips it. If only B labels it while A answers the key, it is left out.
std::vector<ResourceLocation> Assets::LocationsOfLabel(std::string_view label) {
    AssetService& svc = AssetService::Get();
    svc.EnsureInitialized();
    std::vector<ResourceLocation> out;
    for (auto& c : svc.catalogs)
        for (const CatalogEntry* e : c->WithLabel(label)) {
            AssetService::Located l = svc.Find(e->key);
            // A key that an earlier catalogue answers is that catalogue's.
            if (l.catalog == c.get()) out.push_back(LocationOf(l));
        }
    return out;
}

} // namespace Engine
