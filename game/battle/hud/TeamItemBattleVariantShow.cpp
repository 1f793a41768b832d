/*
 * Drives one hero's HUD widgets: the team widget and the skill flash. RefreshShow looks up the
 * hero's art in the HUD source and rebuilds the stars, after which the HP and attack refreshes
 * only move the bars. The pause panel gets a separate copy of the team widget, with its own
 * references to adjust. Unset references are skipped, so a prefab may leave parts out.
 */
#include "game/battle/hud/TeamItemBattleVariantShow.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenAnimation.h"
#include "game/battle/hud/BattleHudSource.h"
#include "game/common/StaticHelper.h"

namespace Game::Battle {

namespace {

void SetShown(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}

// An empty sprite name keeps the image's current picture.
void SetSprite(Engine::Image* image, const std::string& atlas, const std::string& sprite) {
    if (image && !sprite.empty()) Game::Runtime::StaticHelper::SetImageSpriteByRes(image, atlas, sprite);
}

} // namespace

void TeamItemBattleVariantShow::RefreshShow(int32_t id, int32_t star, bool isEnemy,
                                            const IBattleHudSource& source) {
    cashCombatHeroData.ID = id;
    cashCombatHeroData.Star = star;
    // Undoes the cover that RefreshHp shows at zero HP, so a reused widget starts uncovered.
    if (Engine::SceneObject* s = Shadow.Get()) s->SetActive(false);
    if (Engine::Button* b = Btn.Get()) b->SetInteractable(false);
    const HudHeroLook look = source.GetHeroLook(id);
    SetSprite(Icon.Get(), look.IconAtlas, look.Icon);
    SetSprite(Bg.Get(), "Icon", look.FrameSprite);
    if (Engine::Transform* row = Star.Get()) {
        // Walks a copy of the child list, because destroying a child changes the row's own list.
        // Immediate destruction clears the old stars before new ones are added.
        for (Engine::Transform* old : std::vector<Engine::Transform*>(row->Children()))
            Engine::Object::DestroyImmediate(old->GetSceneObject());
        // Picks the star template by threshold: if the source returns 5, five stars use StarItem
        // and six use StarItem2, each making as many copies as the star count.
        Engine::SceneObject* item = star <= source.HeroUpStarNeedCount() ? StarItem.Get() : StarItem2.Get();
        for (int32_t i = 0; item && i < star; ++i) {
            Engine::SceneObject* copy = Engine::SceneObject::Instantiate(item, row);
            copy->SetActive(true);
        }
        row->GetSceneObject()->SetActive(true);
    }
    if (Engine::SceneObject* go = Go.Get()) go->SetActive(true);
    // Only enemies get this bar sprite; for others the image is not changed, so the widget keeps
    // whatever it had.
    if (isEnemy) SetSprite(HpSlider.Get(), "Icon", "ProgressBar_1_4");
}

// Zero or less counts as dead: both bars are emptied and the cover is shown. A positive value only
// sets the HP bar and does not lift the cover.
void TeamItemBattleVariantShow::RefreshHp(float per) {
    if (per <= 0) {
        if (Engine::Image* hp = HpSlider.Get()) hp->SetFillAmount(0);
        if (Engine::Image* attack = AttackSlider.Get()) attack->SetFillAmount(0);
        if (Engine::SceneObject* s = Shadow.Get()) s->SetActive(true);
        return;
    }
    if (Engine::Image* hp = HpSlider.Get()) hp->SetFillAmount(per);
}

void TeamItemBattleVariantShow::RefreshAttack(float per) {
    if (Engine::Image* attack = AttackSlider.Get()) attack->SetFillAmount(per);
}

TeamItemBattleVariantShow* TeamItemBattleVariantShow::ShowInPauseView(Engine::Transform* parent) const {
    if (!parent) return nullptr;
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(GetSceneObject(), parent);
    auto* shown = copy->GetComponent<TeamItemBattleVariantShow>();
    if (!shown) return nullptr;
    // Assigned explicitly so the copy carries the hero's ID and star without a RefreshShow call.
    shown->cashCombatHeroData = cashCombatHeroData;
    SetShown(shown->HpSlider.Get(), false);
    SetShown(shown->AttackSlider.Get(), false);
    SetShown(shown->HpBG.Get(), false);
    SetShown(shown->AttackBG.Get(), false);
    // RefreshShow made the source button non-interactable, so the copy has to enable its own.
    if (Engine::Button* b = shown->Btn.Get()) b->SetInteractable(true);
    return shown;
}

// ---- TeamHeroSkill -------------------------------------------------------------------------------

void TeamHeroSkill::RefreshShow(int32_t id, const IBattleHudSource& source) {
    const HudHeroLook look = source.GetHeroLook(id);
    SetSprite(Bg.Get(), "Icon", look.FrameSprite);
    SetSprite(Icon.Get(), look.IconAtlas, look.Icon);
}

// Creates the tweens once; later calls return at the flag.
void TeamHeroSkill::Init() {
    if (_isInit) return;
    _isInit = true;
    for (Engine::TweenAnimation* t : {mainTween.Get(), ColorTween.Get(), IconColorTween.Get()})
        if (t) t->CreateTween();
}

// Activates the object and makes sure the tweens exist before restarting them, so a cast during a
// running flash starts it over. The counter goes up once per call, whether or not tweens are set.
void TeamHeroSkill::DealSkillEvent() {
    GetSceneObject()->SetActive(true);
    Init();
    ++_flashCount;
    for (Engine::TweenAnimation* t : {mainTween.Get(), ColorTween.Get(), IconColorTween.Get()})
        if (t) t->Restart();
}

} // namespace Game::Battle
