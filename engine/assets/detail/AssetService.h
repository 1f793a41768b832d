#pragma once
// The asset system's state for one world: catalogues, live loads, pending completions, bound
// atlases, built-in resources. Reset with the world.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {
class SpriteAtlas;
class Asset;
} // namespace Engine

namespace Engine::detail {

class AssetService final : public WorldService {
public:
    AssetService();
    ~AssetService() override;
    void OnShutdown() override;
    static AssetService& Get();

    // Catalogues.
    bool EnsureInitialized();
    std::vector<std::unique_ptr<ContentCatalog>> catalogs; // installed, in lookup order
    std::vector<std::unique_ptr<ContentCatalog>> retired;  // replaced ones, kept for pointers handed out
    const ContentCatalog* builtIn = nullptr;               // the content folder's own, even once replaced
    std::filesystem::path remotePath;
    int64_t downloadBytesPerFrame = 256 * 1024;
    struct Located {
        const ContentCatalog* catalog = nullptr;
        const CatalogEntry* entry = nullptr;
        std::filesystem::path file; // where it is read from now
        bool remote = false;        // still in the remote folder (not downloaded)
    };
    Located Find(std::string_view key) const;
    std::filesystem::path PathOfKey(std::string_view key) const; // throws AssetLoadError

    // Operations.
    std::shared_ptr<OperationState> NewState(std::type_index type, bool isObject, std::string name);
    // Runs `work` when the frame after this one reaches the asset hook (or at WaitForCompletion).
    void Schedule(const std::shared_ptr<OperationState>& s, std::function<void(OperationState&)> work);
    // Loads by record: one live operation per key.
    std::unordered_map<std::string, std::shared_ptr<OperationState>> records;

    // Sprite atlases bound for late binding.
    ActionList<const std::string&, const SpriteAtlasManager::AtlasCallback&> atlasRequested;
    std::map<std::string, Ref<SpriteAtlas>, std::less<>> boundAtlases;
    std::map<std::string, std::vector<std::pair<std::string, SpriteAtlasManager::SpriteCallback>>,
             std::less<>>
        atlasWaiters;

    // Expires with this service: callbacks that outlive a world reset test it.
    std::shared_ptr<void> aliveToken = std::make_shared<int>(0);

    // Built-in resources by kind and path.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> resources;

    // An inactive holder for template prototypes, kept across scene loads.
    SceneObject* PrototypeHolder();

private:
    struct Pending {
        std::shared_ptr<OperationState> state;
        int64_t frame; // the frame it was asked for in
        std::function<void(OperationState&)> work;
    };
    void RunPending();
    void RunNow(const std::shared_ptr<OperationState>& s);
    int64_t CurrentFrame() const;

    bool initialized_ = false;
    bool inFrame_ = false;
    bool sawFrameStart_ = false; // false when made in the middle of a frame, until the next one
    bool shutDown_ = false;
    std::vector<Pending> pending_;
    std::vector<std::weak_ptr<OperationState>> live_;
    Ref<SceneObject> prototypeHolder_;
    std::vector<int> hooks_;
};

// Order of the asset hook in the update phase: after the task scheduler, before other modules.
inline constexpr int kAssetHookOrder = -500;

// Helpers the parts of the asset front end share.
std::string ReadFile(const std::filesystem::path& p, bool* ok);
// Installs a catalogue, replacing (and retiring) one with the same id.
const ContentCatalog* Install(AssetService& svc, std::unique_ptr<ContentCatalog> c);
ResourceLocation LocationOf(const AssetService::Located& l);

} // namespace Engine::detail
