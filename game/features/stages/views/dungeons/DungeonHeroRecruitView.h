#pragma once
// The recruit phase of a dungeon run: every hero the player owns (filtered by quality), each with
// its price in Coppers and a buy button that adds one copy to the dungeon's hero team and the
// run's team; the run's team strip; the team's value against the difficulty's budget; the
// formation, two rules texts, give-up and challenge.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

namespace cfg {
struct DungeonDifficultCfg;
namespace Heros {
struct HeroCfg;
}
} // namespace cfg

namespace Game::Runtime {

class DungeonSystem;

struct DungeonHeroRecruitViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "DungeonHeroRecruitViewParam";
    const cfg::DungeonDifficultCfg* DungeonDifficultCfg = nullptr;
};

// One owned hero of the grid with its price and buy button.
class DungeonRoleGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Button* ShowTipsBtn = nullptr;
    Engine::Button* BuyBtn = nullptr;
    Engine::Image* QualityBg = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Text* Level = nullptr;
    Engine::Text* CoinNum = nullptr;
    const cfg::Heros::HeroCfg* _hero = nullptr;
    int32_t CoinConsumNum = 0;
    Engine::Image* LevelUpIcon = nullptr;

    void UpdateRoleInfo(const cfg::Heros::HeroCfg* hero);
    void OnShowTips();
    void OnClickBuyBtn();

protected:
    void CollectViews() override;
};

class DungeonRoleGridAdapter final
    : public Engine::RecyclingAdapter<const cfg::Heros::HeroCfg*, DungeonRoleGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "DungeonRoleGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(DungeonRoleGridItemViewsHolder& holder, const cfg::Heros::HeroCfg* const& item) override {
        holder.UpdateRoleInfo(item);
    }
};

class DungeonHeroRecruitViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonHeroRecruitViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<HeroRecruitItemHelper> HeroRecruitItemHelperRef;
    Engine::Ref<DungeonRoleGridAdapter> DungeonRoleGridAdapterRef;
    // The quality filters are the toggles among this object's children, in index order.
    Engine::Ref<Engine::Transform> AllQuality;
    Engine::Ref<Engine::Button> RecruitHelpBtn;
    Engine::Ref<Engine::Text> CoinNumText;
    Engine::Ref<Engine::Button> TeamBtn, Chanllenge, TeamHeroListHelpBtn, GiveUpBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HeroRecruitItemHelper", HeroRecruitItemHelperRef);
        v.Ref("DungeonRoleGridAdapter", DungeonRoleGridAdapterRef);
        v.Ref("AllQuality", AllQuality);
        v.Ref("RecruitHelpBtn", RecruitHelpBtn);
        v.Ref("CoinNumText", CoinNumText);
        v.Ref("TeamBtn", TeamBtn);
        v.Ref("Chanllenge", Chanllenge);
        v.Ref("TeamHeroListHelpBtn", TeamHeroListHelpBtn);
        v.Ref("GiveUpBtn", GiveUpBtn);
    }
    std::vector<Engine::Toggle*> Qualities() const;
};

class DungeonHeroRecruitView final
    : public Lumo::UI::UIViewOf<DungeonHeroRecruitViewController, DungeonHeroRecruitViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonHeroRecruitView"};

    void ShowRoleByQuality(int quality);
    void OnChangeQuality(bool on);
    void OnClickRecruitHelpBtn();
    void OnTeamHeroListHelpBtnClick();
    void OnTeamBtnClick();
    void OnClickGiveUpBtn();
    void EnterBattleAndCheck();
    int RoleQuality() const { return _roleQuality; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Redraw();

    int _roleQuality = 0;
    DungeonSystem* _dungeonSystem = nullptr;
};

} // namespace Game::Runtime
