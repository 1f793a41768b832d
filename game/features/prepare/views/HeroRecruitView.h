#pragma once
// The recruit phase between two levels of a run: the offers with purchase, paid refreshes for
// Coppers or JiangHuLing, the offer lock, the level's rank odds, the team and its fetters, the
// formation, the owned gens, give-up and the next battle. A pending gen pick masks it and opens
// the gen offers on top.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/events/IUnregister.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/battle/BattleEvents.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

namespace Game::Runtime {

class CombatPrepareSystem;

struct HeroRecruitViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "HeroRecruitViewParam";
    Game::Battle::LevelType LevelType = Game::Battle::LevelType::Normal;
};

class HeroRecruitViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "HeroRecruitViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<HeroRecruitItemHelper> HeroRecruitItemHelperRef;
    // The offer cards, the odds texts and the guide-hidden refresh controls are the children of
    // these objects, in order.
    Engine::Ref<Engine::Transform> ItemHeroShowList, RankProbilityTexts, RefreshObjList;
    Engine::Ref<Engine::Button> RefreshBtn, LockRefreshBtn, TeamBtn, Chanllenge, FreeAttachJiangHuBtn,
        TeamHeroListHelpBtn, StoneBagBtn, GiveUpBtn;
    Engine::Ref<Engine::Toggle> IsUseJHLTog;
    std::string LockSprite, UnlockSprite; // sprites of the atlas "Icon"
    Engine::Ref<Engine::Text> RefreshCost, CurLevel;
    Engine::Ref<Engine::SceneObject> RefreshJHLIcon, RefreshTbIcon, Mask, ForGenShowMask, LastButton,
        MiddleGo;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HeroRecruitItemHelper", HeroRecruitItemHelperRef);
        v.Ref("ItemHeroShowList", ItemHeroShowList);
        v.Ref("RankProbilityTexts", RankProbilityTexts);
        v.Ref("RefreshObjList", RefreshObjList);
        v.Ref("RefreshBtn", RefreshBtn);
        v.Ref("IsUseJHLTog", IsUseJHLTog);
        v.Ref("LockRefreshBtn", LockRefreshBtn);
        v("LockSprite", LockSprite);
        v("UnlockSprite", UnlockSprite);
        v.Ref("TeamBtn", TeamBtn);
        v.Ref("Chanllenge", Chanllenge);
        v.Ref("FreeAttachJiangHuBtn", FreeAttachJiangHuBtn);
        v.Ref("TeamHeroListHelpBtn", TeamHeroListHelpBtn);
        v.Ref("StoneBagBtn", StoneBagBtn);
        v.Ref("GiveUpBtn", GiveUpBtn);
        v.Ref("RefreshCost", RefreshCost);
        v.Ref("CurLevel", CurLevel);
        v.Ref("RefreshJHLIcon", RefreshJHLIcon);
        v.Ref("RefreshTbIcon", RefreshTbIcon);
        v.Ref("Mask", Mask);
        v.Ref("ForGenShowMask", ForGenShowMask);
        v.Ref("LastButton", LastButton);
        v.Ref("MiddleGo", MiddleGo);
    }
    std::vector<ItemHeroShow*> Cards() const;
};

class HeroRecruitView final : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"HeroRecruitView"};
    ~HeroRecruitView() override;

    // Paid refresh with the currency the toggle chooses.
    void RefreshHero();
    void EnterBattleAndCheck();
    // Whether a display of offers is waiting for its hero skeletons.
    bool IsDisplayingOffers() const { return displaying_ > 0; }
    const HeroRecruitViewParam* LastParam() const { return _param.get(); }

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    using HeroList = std::vector<const cfg::Heros::HeroCfg*>;
    void WireControls();
    void ListenEvents();
    void DealShowGen();
    Engine::Task<> UIOnShowRefreshHero();
    Engine::Task<> DoShowRefreshHero(HeroList* list);
    Engine::Task<> GuideRefreshHero();
    void ShowRefreshHero();
    void SetHeroItems(HeroList* list);
    void OnGuideOffers(const HeroList& list);
    void RefreshHeroByWhat(bool jhl, int32_t cost, const std::string& name);
    void OnToggle(bool on);
    void ChangeJHLCost();
    void RefreshHeroTeamAndCareer();
    void RefreshLockImage();
    void ReleaseJHLListener();

    HeroRecruitViewController* _controller = nullptr;
    std::vector<bool> temSkeletonDataAssetList;
    std::function<void()> callback;
    std::shared_ptr<HeroRecruitViewParam> _param;
    CombatPrepareSystem* _combatPrepareSystem = nullptr;
    std::optional<HeroList> _guideHeroCfgList;
    // The guide offers last displayed: the cards empty entries of this list on purchase.
    HeroList guideShown_;
    bool _isInitRefreshHero = false;
    std::multiset<std::string> heroAnimResNameList; // one entry per load: each is unloaded once
    Lumo::Event::UnregisterPtr jhlListener_;
    int displaying_ = 0;
};

} // namespace Game::Runtime
