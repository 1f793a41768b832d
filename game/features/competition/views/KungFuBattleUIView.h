#pragma once
// The screen over a competition battle: both hero teams face to face with their cards, skill icons
// and team HP bars, the time left and the speed button; the VS plates slide in, then the start
// animation runs and its end starts the fight. Nobody steers, so there is no joystick. Bar changes
// are queued as they arrive and written once per frame, in the late update.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/battle/BattleEvents.h"
#include "game/common/ContentIds.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class SkeletonGraphic;
class Text;
class TrackEntry;
class Transform;
} // namespace Engine

namespace Game::Battle {
class BattleSystem;
class HeroTeamCtrl;
class TeamHeroSkill;
class TeamItemBattleVariantShow;
} // namespace Game::Battle

namespace Game::Runtime {

// One side's team panel.
struct KungFuTeamInfo {
    Engine::Ref<Engine::Image> HeroIcon, HeroQualityIcon, ProcessIcon;
    Engine::Ref<Engine::Text> NameText, ProcessText;
    Engine::Ref<Engine::Transform> HeroListRoot, HeroSkillListRoot;
};

// One side's plate of the VS layer.
struct KungFuMatchInfo {
    Engine::Ref<Engine::Transform> MatchItem, MoveDot;
    Engine::Ref<Engine::Image> VsHeroIcon, VsHeroQualityIcon;
    Engine::Ref<Engine::Text> VsNameText;
};

class KungFuBattleUIViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuBattleUIViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::SceneObject> HeroItem, HeroSkillItem; // card and skill-icon templates
    KungFuTeamInfo TeamInfo, EnemyTeamInfo;
    KungFuMatchInfo MatchInfo, EnemyMatchInfo;
    Engine::Ref<Engine::Button> EffectSpeedBtn;
    Engine::Ref<Engine::Image> EffectSpeedIcon;
    Engine::Ref<Engine::Text> RemainTimeText;
    Engine::Ref<Engine::SceneObject> StartTimeGo, FrontBattleRoot;
    Engine::Ref<Engine::SkeletonGraphic> VsSpnie, StarSpnie;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HeroItem", HeroItem);
        v.Ref("HeroSkillItem", HeroSkillItem);
        v.Ref("TeamInfo.HeroIcon", TeamInfo.HeroIcon);
        v.Ref("TeamInfo.HeroQualityIcon", TeamInfo.HeroQualityIcon);
        v.Ref("TeamInfo.NameText", TeamInfo.NameText);
        v.Ref("TeamInfo.ProcessIcon", TeamInfo.ProcessIcon);
        v.Ref("TeamInfo.ProcessText", TeamInfo.ProcessText);
        v.Ref("TeamInfo.HeroListRoot", TeamInfo.HeroListRoot);
        v.Ref("TeamInfo.HeroSkillListRoot", TeamInfo.HeroSkillListRoot);
        v.Ref("EnemyTeamInfo.HeroIcon", EnemyTeamInfo.HeroIcon);
        v.Ref("EnemyTeamInfo.HeroQualityIcon", EnemyTeamInfo.HeroQualityIcon);
        v.Ref("EnemyTeamInfo.NameText", EnemyTeamInfo.NameText);
        v.Ref("EnemyTeamInfo.ProcessIcon", EnemyTeamInfo.ProcessIcon);
        v.Ref("EnemyTeamInfo.ProcessText", EnemyTeamInfo.ProcessText);
        v.Ref("EnemyTeamInfo.HeroListRoot", EnemyTeamInfo.HeroListRoot);
        v.Ref("EnemyTeamInfo.HeroSkillListRoot", EnemyTeamInfo.HeroSkillListRoot);
        v.Ref("MatchInfo.MatchItem", MatchInfo.MatchItem);
        v.Ref("MatchInfo.MoveDot", MatchInfo.MoveDot);
        v.Ref("MatchInfo.VsHeroIcon", MatchInfo.VsHeroIcon);
        v.Ref("MatchInfo.VsHeroQualityIcon", MatchInfo.VsHeroQualityIcon);
        v.Ref("MatchInfo.VsNameText", MatchInfo.VsNameText);
        v.Ref("EnemyMatchInfo.MatchItem", EnemyMatchInfo.MatchItem);
        v.Ref("EnemyMatchInfo.MoveDot", EnemyMatchInfo.MoveDot);
        v.Ref("EnemyMatchInfo.VsHeroIcon", EnemyMatchInfo.VsHeroIcon);
        v.Ref("EnemyMatchInfo.VsHeroQualityIcon", EnemyMatchInfo.VsHeroQualityIcon);
        v.Ref("EnemyMatchInfo.VsNameText", EnemyMatchInfo.VsNameText);
        v.Ref("EffectSpeedBtn", EffectSpeedBtn);
        v.Ref("EffectSpeedIcon", EffectSpeedIcon);
        v.Ref("RemainTimeText", RemainTimeText);
        v.Ref("StartTimeGo", StartTimeGo);
        v.Ref("FrontBattleRoot", FrontBattleRoot);
        v.Ref("VsSpnie", VsSpnie);
        v.Ref("StarSpnie", StarSpnie);
    }
};

class KungFuBattleUIView final : public Lumo::UI::UIViewOf<KungFuBattleUIViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuBattleUIView"};
    // The item shown for a team whose head icon names no item.
    static constexpr int32_t kDefaultHeadItemId = ContentIds::kUnknownHeadItem;

    struct HeroUpdate {
        int32_t ID = 0;
        float Per = 0;
    };

    // "mm:ss" of whole seconds.
    static std::string FormatTime(int32_t seconds);
    // The bar target of a team HP share: a living team never shows an empty bar.
    static float TeamBarTarget(double per);
    // The item id a head icon text names, or the default head's.
    static int32_t HeadItemId(const std::string& icon);

    Game::Battle::TeamItemBattleVariantShow* HeroShow(int32_t heroId, bool isEnemy) const;
    Game::Battle::TeamHeroSkill* HeroSkillShow(int32_t heroId, bool isEnemy) const;
    float FillTarget(bool isEnemy) const { return isEnemy ? _fillProcessValueEnemy : _fillProcessValue; }
    bool IsVsSpineComplete() const { return _isVsSpineComplete; }
    float MoveDuration() const { return _moveDuration; }
    void OnClickSpeed();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    using ShowMap = std::vector<std::pair<int32_t, Game::Battle::TeamItemBattleVariantShow*>>;
    using SkillMap = std::vector<std::pair<int32_t, Game::Battle::TeamHeroSkill*>>;

    void BuildSide(const KungFuTeamInfo& info, Game::Battle::HeroTeamCtrl* team, bool isEnemy);
    void ShowPlates(const KungFuTeamInfo& info, const KungFuMatchInfo& match,
                    Game::Battle::HeroTeamCtrl* team);
    void OnLeftTime(const Game::Battle::BattleLeftTime& e);
    void OnTimeScale(const Game::Battle::TimeScaleChangeEvent& e);
    void OnTotalHP(const Game::Battle::TotalHPPerChangeEvent& e);
    void OnHeroHP(const Game::Battle::HeroHPEvent& e);
    void OnHeroSkillProgress(const Game::Battle::HeroSkillProgressEvent& e);
    void OnHeroDeploySkill(const Game::Battle::HeroDeploySkilEvent& e);
    void RefreshSpeedIcon(float timeScale);
    void RefreshTime(int32_t seconds);
    void LateStep();
    void MovePlate(const KungFuMatchInfo& match);
    void StepBar(const KungFuTeamInfo& info, float target);
    void ApplyUpdates(const ShowMap& shows, std::vector<HeroUpdate>& skill, std::vector<HeroUpdate>& hp);
    void OnVsComplete(Engine::TrackEntry* entry);
    void OnStartComplete(Engine::TrackEntry* entry);
    void Hook(bool on);
    void Unhook(Engine::SkeletonGraphic* skeleton, void (KungFuBattleUIView::*fn)(Engine::TrackEntry*));

    Game::Battle::BattleSystem* _battleSystem = nullptr;
    Game::Battle::HeroTeamCtrl* _enemyHeroTeamCtrl = nullptr;
    ShowMap _heroShowMap, _heroShowMapEnemy;
    SkillMap _heroSkillShowMap, _heroSkillShowMapEnemy;
    std::vector<HeroUpdate> _heroHPUpdateList, _heroAttackUpdateList;
    std::vector<HeroUpdate> _heroHPUpdateListEnemy, _heroAttackUpdateListEnemy;
    float _moveDuration = 0.06f;
    float _fillProcessValue = 1;
    float _fillProcessValueEnemy = 1;
    bool _isVsSpineComplete = false;
    bool _vsHooked = false;
    bool _startHooked = false;
    bool _hooked = false;
};

} // namespace Game::Runtime
