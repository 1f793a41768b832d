#pragma once
// The HUD's widgets of one hero: its team widget (portrait, stars, HP and skill-charge bars, the
// dead cover) and its skill flash, shown each time the hero casts.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/standin/TeamSources.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Transform;
class TweenAnimation;
} // namespace Engine

namespace Game::Battle {

class IBattleHudSource;

class TeamItemBattleVariantShow final : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("Bg", Bg);
        v.Ref("Icon", Icon);
        v.Ref("Star", Star);
        v.Ref("StarItem", StarItem);
        v.Ref("StarItem2", StarItem2);
        v.Ref("HpSlider", HpSlider);
        v.Ref("AttackSlider", AttackSlider);
        v.Ref("HpBG", HpBG);
        v.Ref("AttackBG", AttackBG);
        v.Ref("Shadow", Shadow);
        v.Ref("Go", Go);
        v.Ref("Btn", Btn);
    }

    Engine::Ref<Engine::Image> Bg, Icon;
    Engine::Ref<Engine::Transform> Star;
    Engine::Ref<Engine::SceneObject> StarItem, StarItem2;
    Engine::Ref<Engine::Image> HpSlider, AttackSlider, HpBG, AttackBG;
    Engine::Ref<Engine::SceneObject> Shadow, Go;
    Engine::Ref<Engine::Button> Btn;
    CombatPrepareHero cashCombatHeroData;

    void RefreshShow(int32_t id, int32_t star, bool isEnemy, const IBattleHudSource& source);
    void RefreshHp(float per);
    void RefreshAttack(float per);
    // A copy under `parent` for the pause panel: bars hidden, its button live.
    TeamItemBattleVariantShow* ShowInPauseView(Engine::Transform* parent) const;
};

class TeamHeroSkill final : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("Bg", Bg);
        v.Ref("Icon", Icon);
        v.Ref("mainTween", mainTween);
        v.Ref("ColorTween", ColorTween);
        v.Ref("IconColorTween", IconColorTween);
    }

    Engine::Ref<Engine::Image> Bg, Icon;
    Engine::Ref<Engine::TweenAnimation> mainTween, ColorTween, IconColorTween;

    void RefreshShow(int32_t id, const IBattleHudSource& source);
    void Init();
    void DealSkillEvent();
    int32_t FlashCount() const { return _flashCount; }

private:
    bool _isInit = false;
    int32_t _flashCount = 0;
};

} // namespace Game::Battle
