/*
 * Runs the screen where owned heroes are put into the competition's defence team. The selected tab
 * decides which heroes the grid gets, and each recycled cell draws one hero and handles its own
 * presses. Whether a hero is deployed is not stored here: cells and the save button both ask
 * CombatPrepareModle. A press on a cell hands the hero to the competition system, and
 * RefreshKungFuRecruitEvent makes the view redraw the grid and the header.
 */
#include "game/features/competition/views/KungFuHeroRecruitView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/CompetitionViewKit.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/views/CombatPrepareTeamView.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Null when there is no architecture, so callers test one pointer instead of two.
template <class T> T* SystemOf() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<T>() : nullptr;
}
template <class T> T* ModelOf() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<T>() : nullptr;
}

} // namespace

// ---- a hero cell -------------------------------------------------------------------------------

void KungFuHeroGridItemViewsHolder::CollectViews() {
    // Finds the cell's parts once and binds its buttons once. The handlers read Model at the time
    // of the press, so a recycled cell acts on the hero it shows now without being bound again.
    Engine::SceneObject* o = Object();
    QualityBg = ViewKit::Child<Engine::Image>(o, "Views/QualityBg");
    ShowTipsBtn = ViewKit::Child<Engine::Button>(o, "Views/QualityBg");
    Icon = ViewKit::Child<Engine::Image>(o, "Views/QualityBg/Icon");
    Arrow = ViewKit::Child(o, "Views/QualityBg/LevelUpIcon");
    Level = ViewKit::Child<Engine::Text>(o, "Views/QualityBg/Level");
    SelectBtnIcon = ViewKit::Child<Engine::Image>(o, "Views/SelectBtn");
    SelectBtn = ViewKit::Child<Engine::Button>(o, "Views/SelectBtn");
    SelectBtnDesc = ViewKit::Child<Engine::Text>(o, "Views/SelectBtn/Text");
    ViewKit::Bind(ShowTipsBtn, [this] { OnShowTips(); });
    ViewKit::Bind(SelectBtn, [this] { OnSelect(); });
}

// Draws a hero into a cell that may have shown another one before, so the arrow, level and button
// are set in both their states and not only when they apply.
void KungFuHeroGridItemViewsHolder::UpdateInfo(Hero* hero) {
    // Set before the early return, so that the press handlers never act on the cell's previous
    // hero. With a null hero they do nothing.
    Model = hero;
    auto* heroes = SystemOf<HeroSystem>();
    const cfg::Heros::HeroCfg* row = hero && heroes ? heroes->GetHeroCfg(hero->Id) : nullptr;
    if (!row) return;
    // The reference already linked to the row is preferred; the lookup by id is the fallback when
    // it isn't set.
    const ItemCfg* item = row->ItemID_Ref ? row->ItemID_Ref.Get() : ItemHelper::GetItemCfg(row->ItemID);
    if (item) {
        if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
            StaticHelper::SetImageSpriteByRes(QualityBg, "Icon", res->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(Icon, item->AltasName, item->Icon);
    }
    auto* competition = SystemOf<KungFuCompetitionSystem>();
    ViewKit::SetActive(Arrow, competition && competition->IsHaveRecommendCareer(row->Careers));
    ViewKit::SetText(Level, "Lv." + std::to_string(hero->Level));
    auto* team = ModelOf<CombatPrepareModle>();
    // Picks both the button's picture and its label, so the two agree. The button stays active for
    // a deployed hero, and OnSelect answers that press with a toast.
    const bool deployed = team && team->IsHasHero(hero->Id);
    StaticHelper::SetImageSpriteByRes(SelectBtnIcon, "Icon",
                                      deployed ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    ViewKit::SetText(SelectBtnDesc, deployed ? kDeployedText : kDeployText);
    if (SelectBtn) ViewKit::SetActive(SelectBtn->GetSceneObject(), true);
}

void KungFuHeroGridItemViewsHolder::OnShowTips() {
    auto* heroes = SystemOf<HeroSystem>();
    if (!Model || !heroes) return;
    // The hero is fetched from the system by id for the tips instead of passing on the cell's own
    // pointer.
    HeroScreens::OpenRoleTipsView(
        RoleTipsViewParam(RoleTipsUserType::DungeonRecruit, heroes->GetHero(Model->Id)))
        .Forget();
}

void KungFuHeroGridItemViewsHolder::OnSelect() {
    auto* team = ModelOf<CombatPrepareModle>();
    auto* competition = SystemOf<KungFuCompetitionSystem>();
    if (!Model || !team || !competition) return;
    // Keeps a hero from being added twice. The team is asked at the time of the press, so the
    // check holds even if the cell was drawn before the hero joined.
    if (team->IsHasHero(Model->Id)) {
        CompetitionServices::Screens().ShowToast(ViewKit::Text(CodeI18NCfg::KungFuToastDes9_Index));
        return;
    }
    competition->AddHeroInCombatPrepareTeam(Model->Id);
}

// ---- the view ----------------------------------------------------------------------------------

std::vector<Engine::Toggle*> KungFuHeroRecruitViewController::TabToggles() const {
    // Children without a Toggle are skipped, so an index in the result counts toggles and not
    // children: toggle, plain image, toggle gives indexes 0 and 1. OnTabChanged depends on this
    // order.
    std::vector<Engine::Toggle*> out;
    if (!Toggles) return out;
    for (int i = 0; i < Toggles->ChildCount(); ++i)
        if (auto* t = Toggles->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

void KungFuHeroRecruitView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<KungFuHeroRecruitView>(weak.lock()); };
    for (Engine::Toggle* toggle : _controller->TabToggles()) {
        // Clears earlier listeners first, so that one change of a tab leads to one call of
        // OnTabChanged.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self](bool on) {
            // Changing tabs can report both the toggle going off and the one coming on. Only the
            // latter is acted on, so the grid isn't filled for the tab being left.
            if (auto v = self(); v && on) v->OnTabChanged();
        });
    }
    ViewKit::Bind(_controller->RecruitRuleBtn.Get(), [] {
        if (const cfg::VerticalDefine* v = CompetitionViewKit::Vertical())
            CompetitionViewKit::OpenRules(v->KungFuRecruitRule);
    });
    ViewKit::Bind(_controller->TeamRuleBtn.Get(), [] {
        if (const cfg::VerticalDefine* v = CompetitionViewKit::Vertical())
            CompetitionViewKit::OpenRules(v->KungFuHeroTeamRule);
    });
    ViewKit::Bind(_controller->ChangeTeamBtn.Get(), [] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<CombatPrepareTeamViewParam>();
        // Tells the team view which kind of battle the formation is for.
        param->HeroRecruitLevelType = Game::Battle::LevelType::HeroBattle;
        ui->OpenView<CombatPrepareTeamView>(param).Forget();
    });
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::BindMember(_controller->SaveTeamBtn.Get(), self, &KungFuHeroRecruitView::OnClickSave);
    ViewKit::Listen<RefreshKungFuRecruitEvent>(
        _controller->GetSceneObject(), [self](const RefreshKungFuRecruitEvent&) {
            auto v = self();
            if (!v) return;
            // Grid and header are refreshed together, since both reflect the team: the cells
            // through their deploy buttons, the header through its own list.
            v->ShowGrid();
            if (HeroRecruitItemHelper* header = v->_controller->HeroRecruitItemHelperRef.Get())
                header->ShowUI();
        });
}

void KungFuHeroRecruitView::OnShow() {
    UIViewOf::OnShow();
    ShowGrid();
    if (HeroRecruitItemHelper* header = _controller->HeroRecruitItemHelperRef.Get()) header->ShowUI();
}

// Tab 0 lists every owned hero. Later tabs are shifted by one because qualities start at 0: tab 1
// asks for quality 0 and tab 3 for quality 2.
void KungFuHeroRecruitView::ShowGrid() {
    KungFuHeroGridAdapter* grid = _controller->HeroGridAdapter.Get();
    auto* roster = ModelOf<HeroModel>();
    if (!grid || !roster) return;
    grid->SetItems(_currSelectQuality == 0 ? roster->GetAllAlreadyHaveHeros()
                                           : roster->GetHaveHerosByQuality(_currSelectQuality - 1));
}

// Reads the selection from the toggles themselves rather than from the event. If more than one is
// on at that moment, the last one in order wins.
void KungFuHeroRecruitView::OnTabChanged() {
    const std::vector<Engine::Toggle*> toggles = _controller->TabToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->IsOn()) _currSelectQuality = static_cast<int>(i);
    ShowGrid();
}

void KungFuHeroRecruitView::OnClickSave() {
    auto* team = ModelOf<CombatPrepareModle>();
    auto* arch = ViewKit::Architecture();
    if (!team || !arch) return;
    // An empty team is never sent for saving; the player gets a toast instead.
    if (team->GetTeamListNumNow() > 0) {
        arch->SendCommand(SaveKungFuRecruitTeamCommand{});
        return;
    }
    CompetitionServices::Screens().ShowToast(ViewKit::Text(CodeI18NCfg::KungFuToastDes10_Index));
}

// Returns to the first tab while the controller is still in use, before the base class closes the
// view.
void KungFuHeroRecruitView::OnClose() {
    _currSelectQuality = 0;
    const std::vector<Engine::Toggle*> toggles = _controller->TabToggles();
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
    // Called directly because setting a toggle that is already on may report no change, and the
    // grid has to match the reset selection either way.
    ShowGrid();
    UIViewOf::OnClose();
}

} // namespace Game::Runtime
