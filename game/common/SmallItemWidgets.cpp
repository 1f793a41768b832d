/*
 * Small item displays: star rows built by cloning templates, a reward cell filled from an item's
 * row, and a click sound. Both star methods show the root, empty it and rebuild it on each call,
 * so no stars carry over from the last one.
 */
#include "game/common/SmallItemWidgets.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

void IconStarController::Init() {
    if (starRoot) starRoot->GetSceneObject()->SetActive(false);
}

void IconStarController::ClearStars() {
    Engine::Transform* root = starRoot.Get();
    // Goes from the last child to the first, because detaching one would shift the indices of
    // those after it. The callers have already checked that starRoot is set.
    for (int i = root->ChildCount(); i-- > 0;) {
        Engine::SceneObject* child = root->GetChild(i)->GetSceneObject();
        // Detached before it is destroyed, so the root is empty once the loop ends, whenever the
        // destruction itself takes effect.
        child->GetTransform()->SetParent(nullptr);
        Engine::Object::Destroy(child);
    }
}

Engine::SceneObject* IconStarController::MakeStar(Engine::SceneObject* from) {
    if (!from) return nullptr;
    Engine::SceneObject* star = Engine::SceneObject::Instantiate(from, starRoot.Get());
    star->SetActive(true);
    return star;
}

void IconStarController::ShowStar(int32_t star, bool isFullStar) {
    if (!starRoot) return;
    starRoot->GetSceneObject()->SetActive(true);
    ClearStars();
    for (int32_t i = 0; i < star; ++i)
        MakeStar(isFullStar ? StarFallTemplate.Get() : StarTemplate.Get());
}

void IconStarController::ShowStarInGenView(int32_t star) {
    if (!starRoot) return;
    starRoot->GetSceneObject()->SetActive(true);
    ClearStars();
    // A negative count hides the row, while 0 still shows three places with none lit.
    if (star < 0) {
        starRoot->GetSceneObject()->SetActive(false);
        return;
    }
    // Three places; the first `star` of them lit.
    for (int32_t i = 0; i < 3; ++i)
        if (Engine::SceneObject* s = MakeStar(i < star ? StarTemplate.Get() : StarFallTemplate.Get()))
            if (Engine::RectTransform* rt = s->GetRectTransform()) rt->SetSizeDelta(Engine::Vector2{40, 36});
}

void CommonItemReward::Show(const cfg::item::Simple& itemSimple, bool IsGet, bool IsCanReward) {
    // Prefers the reference already resolved in the item and looks the id up otherwise; without a
    // row the cell keeps its earlier look.
    const ItemCfg* row = itemSimple.Id_Ref ? itemSimple.Id_Ref.Get() : ItemHelper::GetItemCfg(itemSimple.Id);
    if (!row) return;
    StaticHelper::SetQualityImage(imgQuality.Get(), row->Quality, "Icon");
    // The mask is off in one case only: the reward can be claimed and has not been taken.
    if (Mask) Mask->SetActive(!IsCanReward || IsGet);
    if (Check) Check->SetActive(IsGet);
    StaticHelper::SetImageSpriteByRes(imgIcon.Get(), row->AltasName, row->Icon);
    if (txtNum) txtNum->SetText(itemSimple.Num == 1 ? "" : StaticHelper::LongFormat(itemSimple.Num));
    if (imgQuality)
        if (auto* button = imgQuality->GetSceneObject()->GetComponent<Engine::Button>()) {
            // A cell can be shown repeatedly; without this, one click would open tips for each
            // item it has held.
            button->onClick.RemoveAllListeners();
            // Copied so that the listener does not depend on the row or on itemSimple after Show
            // returns.
            const int32_t id = row->ID;
            button->onClick.AddListener([id] { ItemHelper::ShowTips(id); });
        }
}

void ButtonAudioEffect::OnPointerUp(Engine::PointerEventData&) {
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio
            ->PlayOneShot(std::string(AudioPathHelper::OnClickButtonFX), nullptr,
                          Lumo::Manager::AudioLoadType::AA)
            .Forget();
}

} // namespace Game::Runtime
