// The sprite, skeleton and content helpers of StaticHelper.
#include <utility>

#include "config/tables/heros/HeroTables.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

using Lumo::Manager::ResManager;

// Common path of the two SetSkeletonDataAssetAndPlay forms, which differ only in the play step
// they pass in. That step runs last, once the new data is set and initialised, because it looks
// the animation up in that data.
void LoadSkeleton(Engine::SkeletonGraphic* skeleton, const std::string& keyName,
                  std::function<void(Engine::SkeletonGraphic*)> play) {
    if (!skeleton || keyName.empty()) return;
    Engine::Ref<Engine::SkeletonGraphic> target(skeleton);
    ResManager::ShowAssetAsync<Engine::SkeletonDataAsset>(
        keyName, [target, play = std::move(play)](Engine::SkeletonDataAsset* data) {
            // The skeleton may have been destroyed during the load, and failed loads deliver null;
            // in both cases play is not called.
            if (target.IsNull() || !data) return;
            target->SetSkeletonDataAsset(data);
            target->Initialize(true);
            play(target.Get());
        });
}

} // namespace

// The callback runs only on success, so it can't serve as a signal that the load has ended.
// Callers that must go on after a failure need another way to learn of it.
void StaticHelper::SetImageSpriteByRes(Engine::Image* image, const std::string& resName,
                                       std::function<void(Engine::Image*)> callBack) {
    if (!image || resName.empty()) return;
    Engine::Ref<Engine::Image> target(image);
    ResManager::LoadAssetAsync<Engine::Sprite>(
        resName, [target, callBack = std::move(callBack)](Engine::Sprite* sprite) {
            if (target.IsNull() || !sprite) return;
            target->SetSprite(sprite);
            if (callBack) callBack(target.Get());
        });
}

// The names are taken by value because the task can outlive the caller's strings.
Engine::Task<> StaticHelper::SetImageSpriteByResAsync(Engine::Image* image, std::string atlasName,
                                                      std::string resName) {
    if (!image || atlasName.empty() || resName.empty()) co_return;
    // Must be made before the wait: afterwards the raw pointer could refer to a destroyed image,
    // while the Ref can still be tested.
    Engine::Ref<Engine::Image> target(image);
    auto load = ResManager::LoadSpriteAsync(std::move(atlasName), std::move(resName));
    Engine::Sprite* sprite = co_await load;
    if (target.IsNull() || !sprite) co_return;
    target->SetSprite(sprite);
}

void StaticHelper::SetSkeletonDataAssetAndPlay(Engine::SkeletonGraphic* skeleton, const std::string& keyName,
                                               const std::string& animName, bool isLoop) {
    LoadSkeleton(skeleton, keyName, [animName, isLoop](Engine::SkeletonGraphic* s) {
        SkeletonGraphicPlayAnimationByName(s, animName, isLoop);
    });
}

void StaticHelper::SetSkeletonDataAssetAndPlayIndex(Engine::SkeletonGraphic* skeleton,
                                                    const std::string& keyName, int index, bool isLoop) {
    LoadSkeleton(skeleton, keyName, [index, isLoop](Engine::SkeletonGraphic* s) {
        SkeletonGraphicPlayAnimationByIndex(s, index, isLoop);
    });
}

// When the data is missing or lacks the animation, nothing changes, and an inactive object stays
// inactive.
void StaticHelper::SkeletonGraphicPlayAnimationByName(Engine::SkeletonGraphic* skeleton,
                                                      const std::string& animName, bool isLoop) {
    if (!skeleton || !skeleton->GetSkeletonDataAsset() || !skeleton->HasAnimation(animName)) return;
    skeleton->GetSceneObject()->SetActive(true);
    // A skeleton that was inactive since its creation has not woken yet.
    if (!skeleton->IsValid()) skeleton->Initialize(false);
    // Track 0 is also the track of the index form, so the two replace each other's animation.
    skeleton->PlayAnimation(0, animName, isLoop);
}

// Unlike the form by name, this leaves the object's active state alone, so a hidden skeleton stays
// hidden. With three animations, the indexes 0 to 2 are accepted and anything else is ignored.
void StaticHelper::SkeletonGraphicPlayAnimationByIndex(Engine::SkeletonGraphic* skeleton, int index,
                                                       bool isLoop) {
    if (!skeleton || index < 0) return;
    Engine::SkeletonDataAsset* data = skeleton->GetSkeletonDataAsset();
    if (!data || index >= data->AnimationCount()) return;
    if (!skeleton->IsValid()) skeleton->Initialize(false);
    skeleton->PlayAnimationByIndex(0, index, isLoop);
}

// The sprite is passed on unchecked, so null is set as well, unlike in the loading helpers, which
// keep the old picture.
void StaticHelper::SkinSetSprite(Engine::Image* image, Engine::Sprite* sprite,
                                 const cfg::Individuation::SkinCfg& cfg) {
    if (!image) return;
    image->SetSprite(sprite);
    // Has to follow SetSprite, since the native size is taken from the sprite now on the image.
    image->SetNativeSize();
    // Without offsets the image keeps its position; otherwise the whole local position is
    // replaced, not only x.
    if (!cfg.UIResXOffsets.empty())
        image->GetTransform()->SetLocalPosition(Engine::Vector3{cfg.UIResXOffsets[0], -15, 0});
    image->GetSceneObject()->SetActive(true);
}

void StaticHelper::SkinSetSkeleton(Engine::SkeletonGraphic* skeleton, Engine::SkeletonDataAsset* data,
                                   bool isHead, const cfg::Individuation::SkinCfg& cfg) {
    if (!skeleton || !data) return;
    skeleton->SetSkeletonDataAsset(data);
    skeleton->GetSceneObject()->SetActive(true);
    // Forces a rebuild on the new data, which has to happen before the animation below is started.
    skeleton->Initialize(true);
    // Both offsets must be present. With 12 and -8 the head goes to x 12 and the body to x -8;
    // with a single offset neither of them moves.
    if (cfg.UIResXOffsets.size() > 1)
        skeleton->GetTransform()->SetLocalPosition(
            Engine::Vector3{cfg.UIResXOffsets[isHead ? 0 : 1], -15, 0});
    if (!cfg.Animations.empty()) skeleton->PlayAnimation(0, cfg.Animations[0], true);
}

// The labels are moved into the result only after the size has arrived, because the size request
// is made with them.
Engine::Task<ResManager::CheckUpdateResult> StaticHelper::CheckUpdateLabel(std::vector<std::string> labels) {
    Engine::Assets::Initialize();
    auto sizing = ResManager::GetDownloadSize(labels);
    const int64_t size = co_await sizing;
    if (size < 1) co_return ResManager::CheckUpdateResult{};
    co_return ResManager::CheckUpdateResult{true, ResManager::ByteToM(size), std::move(labels)};
}

// Each byte is mixed in before the multiplication, the order that makes this FNV-1a. Changing the
// order or the constants changes every figure GetCfgHashCode returns. The result can be negative:
// "a" gives -468965076.
int32_t StaticHelper::TextHash(std::string_view text) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127, as in Chinese text, from being
    // sign-extended, so platforms with a different char sign agree.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

} // namespace Game::Runtime
