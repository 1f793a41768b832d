/*
 * Connects sprite requests to atlases that may be bound later. RequestSprite answers from a bound
 * atlas, or else queues the callback under the atlas name and raises AtlasRequested for the first
 * one waiting. The answer binds the atlas and empties that queue. Bindings, queues and listeners
 * live in AssetService, one set per world.
 */
#include "engine/assets/SpriteAtlasManager.h"

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/assets/detail/AssetService.h"
#include "engine/core/Log.h"

namespace Engine {

using detail::AssetService;

ActionList<const std::string&, const SpriteAtlasManager::AtlasCallback&>&
SpriteAtlasManager::AtlasRequested() {
    return AssetService::Get().atlasRequested;
}

// An atlas already bound under the same name is replaced.
void SpriteAtlasManager::Register(SpriteAtlas* atlas) {
    if (!atlas || !atlas->IsAlive()) return;
    AssetService::Get().boundAtlases[atlas->name] = atlas;
}

SpriteAtlas* SpriteAtlasManager::Find(std::string_view atlasName) {
    auto& bound = AssetService::Get().boundAtlases;
    auto it = bound.find(atlasName);
    if (it == bound.end()) return nullptr;
    if (SpriteAtlas* a = it->second.Get()) return a;
    // The atlas is gone, so its stale binding is removed on the way.
    bound.erase(it);
    return nullptr;
}

namespace {

// Catches what a callback throws, so the others waiting for the same atlas still get their answer.
void Deliver(const SpriteAtlasManager::SpriteCallback& done, Sprite* s) {
    try {
        done(s);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

} // namespace

void SpriteAtlasManager::RequestSprite(const std::string& atlasName, const std::string& spriteName,
                                       SpriteCallback done) {
    if (!done) return;
    if (SpriteAtlas* a = Find(atlasName)) {
        Deliver(done, a->GetSprite(spriteName));
        return;
    }
    AssetService& svc = AssetService::Get();
    auto& waiting = svc.atlasWaiters[atlasName];
    waiting.emplace_back(spriteName, std::move(done));
    if (waiting.size() > 1) return; // the atlas is asked for already
    if (svc.atlasRequested.Empty()) {
        Log::Warning("The sprite '" + spriteName + "' needs the atlas '" + atlasName +
                     "', which is not loaded, and nothing listens for atlas requests");
        // The queue is removed before the callback runs, so a new request made inside it starts
        // afresh.
        auto list = std::move(svc.atlasWaiters[atlasName]);
        svc.atlasWaiters.erase(atlasName);
        for (auto& [sprite, cb] : list)
            Deliver(cb, nullptr);
        return;
    }
    // The answer may come at once or later, and only the first counts; an answer after a world
    // reset finds nothing to deliver to.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<void> world = svc.aliveToken;
    AtlasCallback answer = [atlasName, answered, world](SpriteAtlas* atlas) {
        // The token is tested before AssetService::Get(), which would otherwise reach the service
        // of a newer world.
        if (*answered || world.expired()) return;
        *answered = true;
        AssetService& s = AssetService::Get();
        if (atlas && atlas->IsAlive()) {
            Register(atlas);
            // Also bound under the requested name, which may differ from the atlas's own, so the
            // next request for it succeeds at once.
            s.boundAtlases[atlasName] = atlas;
        } else {
            atlas = nullptr;
        }
        auto it = s.atlasWaiters.find(atlasName);
        if (it == s.atlasWaiters.end()) return;
        auto list = std::move(it->second);
        s.atlasWaiters.erase(it);
        for (auto& [sprite, cb] : list)
            Deliver(cb, atlas ? atlas->GetSprite(sprite) : nullptr);
    };
    svc.atlasRequested.Invoke(atlasName, answer);
}

} // namespace Engine
