/*
 * Looks up artifact data and paints the widget pieces the artifact screens share. Nothing is
 * cached: Model and System ask the architecture on each call, and Row builds on Model. Missing
 * data comes back as null or a default, and most of the painting helpers then leave the widget as
 * it was, so callers can pass on a lookup result directly.
 */
#include "game/features/growth/artifacts/views/ArtifactViewKit.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/ColorUtility.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"

namespace Game::Runtime::ArtifactViewKit {

ArtifactModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<ArtifactModel>() : nullptr;
}

ArtifactSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<ArtifactSystem>() : nullptr;
}

const cfg::Artifacts::ArtifactCfg* Row(int32_t id) {
    ArtifactModel* model = Model();
    return model ? model->GetArtifactCfg(id) : nullptr;
}

// Prefers the item already linked to the row and searches by id only when that link is empty.
const ItemCfg* ItemOf(const cfg::Artifacts::ArtifactCfg* row) {
    if (!row) return nullptr;
    if (const ItemCfg* item = row->ItemID_Ref.Get()) return item;
    return ItemHelper::GetItemCfg(row->ItemID);
}

// An unknown item counts as quality N, so callers always get a usable value.
cfg::TypeQuality QualityOf(int32_t itemId) {
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    return item ? item->Quality : cfg::TypeQuality::N;
}

// With 5 children and 3 lit, children 0 to 2 are lit and 3 and 4 are not. A count above the number
// of children simply lights them all.
void DrawStars(Engine::Transform* group, int32_t lit) {
    if (!group) return;
    for (int i = 0; i < group->ChildCount(); ++i) {
        auto* star = group->GetChild(i)->GetSceneObject()->GetComponent<Engine::Image>();
        StaticHelper::SetImageSpriteByRes(star, "Icon", i < lit ? kLitStar : kUnlitStar);
    }
}

// Base 20 with 5 percent a level at level 4 gives 20 / 100 + 1 = 1.2, and so 24. Level 0 gives a
// factor of 1, the plain base value cut to one decimal.
float AttrValueAt(const cfg::Artifacts::ArtifactCfg& row, int32_t level) {
    float factor = static_cast<float>(row.IntensifyAddAttrPercent * level) / 100.0f;
    factor = factor + 1.0f;
    return Lumo::Game::CutToOneDecimal(factor * static_cast<float>(row.BaseAttr.Value));
}

std::string AttrValueText(const cfg::Artifacts::ArtifactCfg& row, int32_t level) {
    return Lumo::Game::FloatText(AttrValueAt(row, level));
}

void SetName(Engine::Text* text, const ItemCfg* item) {
    if (!text || !item) return;
    text->SetText(item->Name);
    text->SetColor(StaticHelper::GetColorByQuality(item->Quality));
}

void SetItemImages(Engine::Image* qualityBg, Engine::Image* icon, const ItemCfg* item) {
    if (!item) return;
    StaticHelper::SetQualityImage(qualityBg, item->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
}

void SetButton(Engine::Button* button, Engine::Image* icon, Engine::Text* label, bool usable,
               std::string text, std::string_view colorHex) {
    // Sprite and interactable both follow the same flag, so a button that looks spent cannot be
    // pressed.
    StaticHelper::SetImageSpriteByRes(icon, "Icon", usable ? kUsableBtn : kSpentBtn);
    ViewKit::SetText(label, std::move(text));
    SetColor(label, colorHex);
    if (button) button->SetInteractable(usable);
}

void SetColor(Engine::Graphic* graphic, std::string_view hex) {
    if (!graphic) return;
    // Text that does not parse as a colour leaves the present colour in place.
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) graphic->SetColor(*c);
}

void PlaySkeleton(Engine::SkeletonGraphic* skeleton, const std::string& key, const std::string& animation,
                  bool loop) {
    StaticHelper::SetSkeletonDataAssetAndPlay(skeleton, key, animation, loop);
}

void PlayOnce(Engine::SkeletonGraphic* skeleton, const std::string& animation) {
    if (!skeleton) return;
    skeleton->GetSceneObject()->SetActive(true);
    // The rebuild discards the previous playback, so the animation starts from its beginning each
    // time.
    skeleton->Initialize(true);
    StaticHelper::SkeletonGraphicPlayAnimationByName(skeleton, animation, false);
}

} // namespace Game::Runtime::ArtifactViewKit
