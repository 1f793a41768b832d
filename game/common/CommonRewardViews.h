#pragma once
// The popups that show what the player has just received. The caller grants first and passes the
// granted items; the doubling popup grants once more, after a rewarded ad, the currency and token
// kinds of the list.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetLoad.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"

namespace Engine {
class SkeletonDataAsset;
class TemplateContext;
class TrackEntry;
} // namespace Engine
namespace Game::Battle {
enum class LevelType : int32_t;
}

namespace Game::Runtime {

// The reward sound of the reward popups, once.
void PlayRewardSound();
// "name xN, ..." of a granted list, for the log.
std::string RewardListText(const std::vector<ItemExtend>& list);

struct CommonFinalAchiveRewardViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CommonFinalAchiveRewardViewParam";
    std::vector<ItemExtend> RewardList;
    std::function<void()> MiddleAction;
    std::function<void()> FinalOkAction;
};

class CommonFinalAchiveRewardViewController : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CommonFinalAchiveRewardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommonItemGridAdapter> Adapter;
    Engine::Ref<Engine::Button> OKBtn, DoubleBtn;
    Engine::Ref<Engine::SkeletonGraphic> TitleSkeleton;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Adapter", Adapter);
        v.Ref("OKBtn", OKBtn);
        v.Ref("DoubleBtn", DoubleBtn);
        v.Ref("TitleSkeleton", TitleSkeleton);
    }
};

class CommonFinalAchiveRewardView
    : public Lumo::UI::UIViewOf<CommonFinalAchiveRewardViewController, CommonFinalAchiveRewardViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonFinalAchiveRewardView"};
    void ShowList();

protected:
    void OnCreate() override;
    void OnShow() override;
};

class CommonAchiveRewardView : public CommonFinalAchiveRewardView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonAchiveRewardView"};
    void GetDouble();
    // Grants again every entry above kind 80 that is not a first reward, then leaves.
    void DoGetDoubleReward();
    void ShowCurLanguage();

protected:
    void OnCreate() override;
    void OnShow() override;
};

// A progress bar of the battle result: "level/max", the fill, and the pass or fail fill sprite.
class BattaleProcessSliderShow final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "BattaleProcessSliderShow"; }
    Engine::Ref<Engine::Text> ChapterText;
    // Sprite names of the atlas "Icon".
    std::string Pass, Fail;
    Engine::Ref<Engine::Image> Fill;
    template <class V> void Fields(V& v) {
        v.Ref("ChapterText", ChapterText);
        v("Pass", Pass);
        v("Fail", Fail);
        v.Ref("Fill", Fill);
    }
    void Show(int32_t level, int32_t max);
};

struct CommonBattleOverAchiveRewardViewParam : CommonFinalAchiveRewardViewParam {
    static constexpr const char* ClassName = "CommonBattleOverAchiveRewardViewParam";
    int32_t Level = 0;    // levels cleared in this run
    int32_t MaxLevel = 0; // levels of the chapter, dungeon or sweep
    int32_t CurLevelKillEnemyCount = 0;
    int32_t CurTargetKillEnemyCount = 0;
    bool IsDone = false;                  // lost, or the sweep finished
    Game::Battle::LevelType LevelType{0}; // Normal
};

class CommonBattleOverAchiveRewardViewController final : public CommonFinalAchiveRewardViewController {
public:
    static constexpr const char* ClassName = "CommonBattleOverAchiveRewardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<BattaleProcessSliderShow> slider, Sweepslider;
    Engine::Ref<Engine::Text> ForeverCarText, Label, BtnText;
    Engine::Ref<Engine::SkeletonGraphic> ResultSkeleton;
    Engine::AssetLoad<Engine::SkeletonDataAsset> Win, Pass, Fail; // by content key
    Engine::Ref<Engine::SceneObject> CopperReward;
    Engine::Ref<Engine::Text> CopperBase, CopperInter, CopperDarp;
    Engine::Ref<Engine::Button> DamageStatisticsBtn;
    template <class V> void Fields(V& v) {
        CommonFinalAchiveRewardViewController::Fields(v);
        v.Ref("slider", slider);
        v.Ref("Sweepslider", Sweepslider);
        v.Ref("ForeverCarText", ForeverCarText);
        v.Ref("Label", Label);
        v.Ref("BtnText", BtnText);
        v.Ref("ResultSkeleton", ResultSkeleton);
        v.Custom("Win", &ReadWin, Win);
        v.Custom("Pass", &ReadPass, Pass);
        v.Custom("Fail", &ReadFail, Fail);
        v.Ref("CopperReward", CopperReward);
        v.Ref("CopperBase", CopperBase);
        v.Ref("CopperInter", CopperInter);
        v.Ref("CopperDarp", CopperDarp);
        v.Ref("DamageStatisticsBtn", DamageStatisticsBtn);
    }
    static void ReadWin(CommonBattleOverAchiveRewardViewController& c, const nlohmann::json& f,
                        Engine::TemplateContext& ctx);
    static void ReadPass(CommonBattleOverAchiveRewardViewController& c, const nlohmann::json& f,
                         Engine::TemplateContext& ctx);
    static void ReadFail(CommonBattleOverAchiveRewardViewController& c, const nlohmann::json& f,
                         Engine::TemplateContext& ctx);
};

// The result popup at the end of a battle level or a run.
class CommonBattleOverAchiveRewardView final : public CommonAchiveRewardView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CommonBattleOverAchiveRewardView"};
    void ShowCurLanguage();
    void ShowSlider(BattaleProcessSliderShow* bar, int32_t cur, int32_t target);
    void SetSekelton(Engine::SkeletonDataAsset* asset);
    void HideLabelAndDouble();
    void OnShowDamageClick();
    void OnAnimationComplete(Engine::TrackEntry* entry);
    // The permanent-card bonus line of a finished sweep.
    static std::string PermanentCardLine(bool haveCard, float liftPercent);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    CommonBattleOverAchiveRewardViewController* _battleController = nullptr;
    CommonBattleOverAchiveRewardViewParam* _battleParam = nullptr;
    Lumo::Action<Engine::TrackEntry*> onComplete_;
    int32_t skeletonGeneration_ = 0;
};

} // namespace Game::Runtime
