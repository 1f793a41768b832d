#pragma once
// The screen over every wave battle: the hero team with HP and skill-charge bars and a skill flash
// per hero, the level title, the progress bar (kills, boss HP or the sweep's kill target), the time
// left of timed levels, pause with give-up, the start animation that starts the fight, the intro
// banner and the skill-name banner. Bar changes are queued as they arrive and written once per
// frame, in the late update. The HUD only reads the battle; the one thing it sends is the start.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/battle/BattleEvents.h"

namespace Engine {
class Button;
class Image;
class LayoutGroup;
class SceneObject;
class SkeletonGraphic;
class Slider;
class Text;
class TrackEntry;
class Transform;
} // namespace Engine

namespace Game::Battle {

class BattleSystem;
class IBattleHudSource;
class RockerController;
class TeamHeroSkill;
class TeamItemBattleVariantShow;
struct PlaySkillName;

class BattleUIViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "BattleUIViewController";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::Text> TwoTitle, TwoLevel, OneTitle, NumText;
    Engine::Ref<Engine::Transform> HeroRoot, HeroSkillRoot, PauseViewHeroListRoot;
    // Where the run's fetter list and owned-gen grid go on the pause panel.
    Engine::Ref<Engine::Transform> CareerListRoot, GenItemGridRoot;
    Engine::Ref<Engine::SceneObject> HeroItem, HeroSkillItem, PauseView, StartShield;
    Engine::Ref<Engine::Button> PauseBtn, BackBtn, GiveUpBtn, ObjNewComeTips, ScreenRecordingBtn;
    Engine::Ref<Engine::SkeletonGraphic> StarAnim, UIAnim, SkillEffectName;
    Engine::Ref<Engine::LayoutGroup> HeroListHorizontalLayoutGroup, HeroSkillLayout;
    Engine::Ref<Engine::Slider> ProcessSlider;
    Engine::Ref<Engine::Image> ImgIcon, ImgProcess;
    Engine::Ref<RockerController> Rocker;
    // Skeleton data keys of the three intro banners.
    std::string BossCome, GenGet, MonsterCrowd;
    // Index 0 on boss levels, 1 otherwise: sprites of the atlas "BattleViewAltas", fill colours.
    std::vector<std::string> IconTextures;
    std::vector<Engine::Color> ProcessColors;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TwoTitle", TwoTitle);
        v.Ref("TwoLevel", TwoLevel);
        v.Ref("OneTitle", OneTitle);
        v.Ref("NumText", NumText);
        v.Ref("HeroRoot", HeroRoot);
        v.Ref("HeroItem", HeroItem);
        v.Ref("HeroSkillRoot", HeroSkillRoot);
        v.Ref("HeroSkillItem", HeroSkillItem);
        v.Ref("HeroSkillLayout", HeroSkillLayout);
        v.Ref("PauseView", PauseView);
        v.Ref("PauseBtn", PauseBtn);
        v.Ref("PauseViewHeroListRoot", PauseViewHeroListRoot);
        v.Ref("CareerListRoot", CareerListRoot);
        v.Ref("GenItemGridRoot", GenItemGridRoot);
        v.Ref("BackBtn", BackBtn);
        v.Ref("GiveUpBtn", GiveUpBtn);
        v.Ref("StarAnim", StarAnim);
        v.Ref("UIAnim", UIAnim);
        v.Ref("SkillEffectName", SkillEffectName);
        v.Ref("StartShield", StartShield);
        v.Ref("ObjNewComeTips", ObjNewComeTips);
        v.Ref("HeroListHorizontalLayoutGroup", HeroListHorizontalLayoutGroup);
        v.Ref("ScreenRecordingBtn", ScreenRecordingBtn);
        v.Ref("ProcessSlider", ProcessSlider);
        v.Ref("ImgIcon", ImgIcon);
        v.Ref("ImgProcess", ImgProcess);
        v.Ref("Rocker", Rocker);
        v("BossCome", BossCome);
        v("GenGet", GenGet);
        v("MonsterCrowd", MonsterCrowd);
        v("IconTextures", IconTextures);
        v("ProcessColors", ProcessColors);
    }
};

class BattleUIView : public Lumo::UI::UIViewOf<BattleUIViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"BattleUIView"};

    struct HeroUpdate {
        int32_t ID = 0;
        float Per = 0;
    };

    // What the HUD reads of the run (not owned; null: a stand-in with neutral answers).
    static void SetSource(IBattleHudSource* source);
    static IBattleHudSource& Source();

    void UpdatePer();
    void RefreshProcess(float per, bool isImmediately);
    void SetSweepSliderValue(int32_t killCount);
    void RefreshLeftTime(int32_t time);
    void OnPauseViewShow();
    void OnBtnNewComeTipsClick();

    TeamItemBattleVariantShow* HeroShow(int32_t heroId) const;
    TeamHeroSkill* HeroSkillShow(int32_t heroId) const;
    float SliderTargetValue() const { return _sliderTargetValue; }
    bool IsFightStarted() const { return _fightStarted; }

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    template <class T> void Listen(Engine::SceneObject* owner, void (BattleUIView::*fn)(const T&));
    template <class T> void ListenGlobal(Engine::SceneObject* owner, void (BattleUIView::*fn)(const T&));
    void OnHeroHP(const HeroHPEvent& e);
    void OnHeroSkillProgress(const HeroSkillProgressEvent& e);
    void OnHeroDeploySkill(const HeroDeploySkilEvent& e);
    void OnPlaySkillName(const PlaySkillName& e);
    void OnKillCount(const KillEnemyCountChangeEvent& e);
    void OnLeftTime(const BattleLeftTime& e);
    void OnBossHP(const BossTotalHPEvent& e);
    void OnKillProcess(const KillEnemyProcessEvent& e);
    void StarFight(Engine::TrackEntry* entry);
    void ShowUIAnim(const std::string& skeletonKey, const std::string& skeletonName);
    void OnUIAnimShowFinish(Engine::TrackEntry* entry);
    void DeactiveHeroSkillChild();
    void Hook(bool on);

    BattleSystem* _battleSystem = nullptr;
    std::vector<std::pair<int32_t, TeamItemBattleVariantShow*>> HeroShowMap;
    std::vector<std::pair<int32_t, TeamHeroSkill*>> HeroSkillShowMap;
    bool _isScreenRecording = false;
    float _sliderTargetValue = 0;
    std::string _lastSkillName;
    std::vector<HeroUpdate> _heroHPUpdateList;
    std::vector<HeroUpdate> _heroAttackUpdateList;
    bool _hooked = false;
    bool _fightStarted = false;
    bool _starAnimHooked = false;
};

} // namespace Game::Battle
