#pragma once
// The widgets of the recruit screens: the header with the hero team and the fetters of the run
// (HeroRecruitItemHelper), an offer card (ItemHeroShow), a team place (ItemTeamHeroShow), a fetter
// entry (ItemCareerShow) and the two lists that carry places and entries.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "game/common/SmallItemWidgets.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/TeamList.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Runtime {

// A build recommendation was looked at: every header redraws its red dot.
struct RefreshRecommendRedDotEvent {};

// One fetter of the team: icon, name, count, thresholds with the reached ones coloured.
class ItemCareerShow final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ItemCareerShow"; }
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Num, Name, NumList;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::SceneObject> objLock;
    Engine::Ref<Engine::SkeletonGraphic> LevelUpAnim;
    template <class V> void Fields(V& v) {
        v.Ref("Icon", Icon);
        v.Ref("Num", Num);
        v.Ref("Name", Name);
        v.Ref("NumList", NumList);
        v.Ref("btn", btn);
        v.Ref("objLock", objLock);
        v.Ref("LevelUpAnim", LevelUpAnim);
    }
    // `data` is the team's own entry: reading its level-up mark consumes it.
    void RefreshShow(FetterItemData* data, int index);
    // The thresholds joined by "/", the reached ones inside one colour run.
    static std::string ThresholdText(const std::vector<int32_t>& thresholds, int32_t stayNum);

private:
    static std::string& sb(); // the text builder every entry shares
};

// One team place: a hero with its stars and copies, an empty place or a locked one.
class ItemTeamHeroShow final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ItemTeamHeroShow"; }
    Engine::Ref<Engine::Image> Bg, Icon, Lock;
    Engine::Ref<Engine::Text> Num;
    Engine::Ref<IconStarController> StarController;
    bool isCanInter = false;
    Engine::Ref<Engine::SkeletonGraphic> FullStarAnim, UpAnim;
    Engine::Ref<Engine::SceneObject> Go;
    bool IsShowDisband = true, IsDungeonDisband = false, IsKungFuDisband = false;
    template <class V> void Fields(V& v) {
        v.Ref("Bg", Bg);
        v.Ref("Icon", Icon);
        v.Ref("Lock", Lock);
        v.Ref("Num", Num);
        v.Ref("StarController", StarController);
        v("isCanInter", isCanInter);
        v.Ref("FullStarAnim", FullStarAnim);
        v.Ref("UpAnim", UpAnim);
        v.Ref("Go", Go);
        v("IsShowDisband", IsShowDisband);
        v("IsDungeonDisband", IsDungeonDisband);
        v("IsKungFuDisband", IsKungFuDisband);
    }
    // Clears the place's star-rise mark once it was shown.
    void RefreshShow(CombatPrepareHero& hero);
    // The hero shown; 0 for an empty or locked place.
    int32_t ShownHeroId() const { return shownId_; }

private:
    int32_t shownId_ = 0;
};

// One offer card of the recruit screen.
class ItemHeroShow final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ItemHeroShow"; }
    Engine::Ref<Engine::Image> RankBg, RankImage, RankBtm;
    Engine::Ref<Engine::Button> Buy, Hero;
    Engine::Ref<Engine::SkeletonGraphic> HeroAnim, HeroHasAnim, HeroAnimSSR, RefreshAnim1, RefreshAnim2;
    Engine::Ref<Engine::Text> HeroName, HeroCost;
    // The fetter slots are the children of this object, in order.
    Engine::Ref<Engine::Transform> Careers;
    Engine::Ref<Engine::SceneObject> View;
    template <class V> void Fields(V& v) {
        v.Ref("RankBg", RankBg);
        v.Ref("RankImage", RankImage);
        v.Ref("RankBtm", RankBtm);
        v.Ref("Buy", Buy);
        v.Ref("Hero", Hero);
        v.Ref("HeroAnim", HeroAnim);
        v.Ref("HeroName", HeroName);
        v.Ref("HeroCost", HeroCost);
        v.Ref("HeroHasAnim", HeroHasAnim);
        v.Ref("HeroAnimSSR", HeroAnimSSR);
        v.Ref("Careers", Careers);
        v.Ref("View", View);
        v.Ref("RefreshAnim1", RefreshAnim1);
        v.Ref("RefreshAnim2", RefreshAnim2);
    }
    const cfg::Heros::HeroCfg* heroCfg = nullptr;
    bool isShowAnim = false;

    // Fills the card from entry `index` of `list`; a purchase empties that entry of the list.
    void RefreshShow(std::vector<const cfg::Heros::HeroCfg*>* list, int index);
    void RefreshAnimPlay() { isShowAnim = true; }
    void RefreshCareerAndAnimNum() { ShowFettersInfo(heroCfg, true); }
    int32_t Price() const { return price_; }

protected:
    void Awake() override;

private:
    void BuyOffer(int32_t price, std::vector<const cfg::Heros::HeroCfg*>* list, int index);
    void ShowFettersInfo(const cfg::Heros::HeroCfg* cfg, bool isRefreshAllInfo);
    int32_t price_ = 0;
    // What a fetter slot of a fetter the team lacks sends when tapped.
    std::vector<std::unique_ptr<FetterItemData>> absentFetters_;
};

class HeroRecruiTeamItemListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    ItemTeamHeroShow* ItemHeroShowHandler = nullptr;

protected:
    void CollectViews() override { ItemHeroShowHandler = Object()->GetComponent<ItemTeamHeroShow>(); }
};

// The team places, locked and empty ones included.
class HeroRecruiTeamItemListAdapter final
    : public Engine::RecyclingAdapter<CombatPrepareHero, HeroRecruiTeamItemListItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "HeroRecruiTeamItemListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(HeroRecruiTeamItemListItemViewsHolder& holder, const CombatPrepareHero& item) override;
};

class HeroRecruitViewCareerListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    ItemCareerShow* ItemHeroShowHandler = nullptr;

protected:
    void CollectViews() override { ItemHeroShowHandler = Object()->GetComponent<ItemCareerShow>(); }
};

class HeroRecruitViewCareerListAdapter final
    : public Engine::RecyclingAdapter<std::pair<int32_t, FetterItemData>,
                                      HeroRecruitViewCareerListItemViewsHolder, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "HeroRecruitViewCareerListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(HeroRecruitViewCareerListItemViewsHolder& holder,
                  const std::pair<int32_t, FetterItemData>& item) override;
};

// The header of the recruit screens: team count and places, the fetters, the recommendation.
class HeroRecruitItemHelper final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "HeroRecruitItemHelper"; }
    Engine::Ref<HeroRecruiTeamItemListAdapter> TeamListAdapter;
    Engine::Ref<HeroRecruitViewCareerListAdapter> CareerListAdapter;
    Engine::Ref<Engine::Text> CurTeamNum;
    Engine::Ref<Engine::Button> RecommendBtn;
    Engine::Ref<Engine::SceneObject> RecommendRedDot;
    template <class V> void Fields(V& v) {
        v.Ref("TeamListAdapter", TeamListAdapter);
        v.Ref("CareerListAdapter", CareerListAdapter);
        v.Ref("CurTeamNum", CurTeamNum);
        v.Ref("RecommendBtn", RecommendBtn);
        v.Ref("RecommendRedDot", RecommendRedDot);
    }
    void ShowUI();

protected:
    void Start() override;

private:
    void RefreshRedDot();
    bool started_ = false;
};

} // namespace Game::Runtime
