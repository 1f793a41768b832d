/*
 * Runs the hero shopping step before a dungeon battle. OnShow calls Redraw, which refreshes the
 * team strip, the filtered hero grid and the cost text. A purchase in a grid cell changes the
 * dungeon model, charges Coppers and sends RefreshDungeonRecruitEvent; the view listens for it and
 * redraws, so cells never call the view directly. The difficulty arrives in the view's parameter
 * and supplies the budget that is displayed and later enforced when the battle is started.
 */
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/views/CombatPrepareTeamView.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using HeroCfg = cfg::Heros::HeroCfg;

namespace {

// This and the two lookups below give null when the architecture is not available, so each caller
// checks before use.
DungeonSystem* Dungeons() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<DungeonSystem>() : nullptr;
}
HeroModel* Roster() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<HeroModel>() : nullptr;
}
DungeonModel* DungeonState() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<DungeonModel>() : nullptr;
}
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// Text that does not parse as a colour falls back to white instead of failing.
Engine::Color Hex(const char* html) {
    return Engine::ColorUtility::TryParseHtmlString(html).value_or(Engine::Color::White());
}
// Takes the content by value so it can be moved into the popup's parameter. Without a UI manager
// nothing opens.
void OpenRules(std::string content) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = "规则";
    param->content = std::move(content);
    ui->OpenView<Lumo::Game::UI::UIMessageView>(param).Forget();
}

} // namespace

// ---- a hero cell -------------------------------------------------------------------------------

void DungeonRoleGridItemViewsHolder::CollectViews() {
    // The paths must match the cell's object hierarchy. "Views/QualityBg" is looked up twice,
    // since the same object carries both the tips button and the background image.
    Engine::SceneObject* o = Object();
    ShowTipsBtn = ViewKit::Child<Engine::Button>(o, "Views/QualityBg");
    BuyBtn = ViewKit::Child<Engine::Button>(o, "Views/BuyBtn");
    QualityBg = ViewKit::Child<Engine::Image>(o, "Views/QualityBg");
    Icon = ViewKit::Child<Engine::Image>(o, "Views/QualityBg/Icon");
    Level = ViewKit::Child<Engine::Text>(o, "Views/QualityBg/Level");
    CoinNum = ViewKit::Child<Engine::Text>(o, "Views/BuyBtn/CoinNum");
    LevelUpIcon = ViewKit::Child<Engine::Image>(o, "Views/QualityBg/LevelUpIcon");
    // Both handlers capture the holder itself, so it must outlive any click on its buttons. They
    // read _hero when clicked, which is why binding once is enough although the cell is reused for
    // other heroes.
    ViewKit::Bind(ShowTipsBtn, [this] { OnShowTips(); });
    ViewKit::Bind(BuyBtn, [this] { OnClickBuyBtn(); });
}

// Rebinds a recycled cell. The hero is stored before the null check, so an empty cell also forgets
// its former hero and both of its click handlers return early.
void DungeonRoleGridItemViewsHolder::UpdateRoleInfo(const HeroCfg* hero) {
    _hero = hero;
    if (!hero) return;
    if (BuyBtn) ViewKit::SetActive(BuyBtn->GetSceneObject(), true);
    // The price is kept in the holder so that a click checks and charges the same amount the cell
    // displays.
    CoinConsumNum = HeroSystem::GetConsumNum(hero);
    if (const ItemCfg* item = hero->ItemID_Ref.Get()) {
        if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
            StaticHelper::SetImageSpriteByRes(QualityBg, "Icon", res->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(Icon, item->AltasName, item->Icon);
    }
    const HeroModel* roster = Roster();
    const Hero* entry = roster ? roster->GetHero(hero->ID) : nullptr;
    // A hero without a roster entry is shown as level 1.
    ViewKit::SetText(Level, "Lv." + std::to_string(entry ? entry->Level : 1));
    ViewKit::SetText(CoinNum, std::to_string(CoinConsumNum));
    DungeonSystem* flow = Dungeons();
    // The icon is switched in both directions, because a reused cell may still show it from the
    // previous hero.
    if (LevelUpIcon) ViewKit::SetActive(LevelUpIcon->GetSceneObject(), flow && flow->IsContainCarreer(*hero));
}

// In this use the popup has no sell button: heroes are sold from the team strip.
void DungeonRoleGridItemViewsHolder::OnShowTips() {
    HeroModel* roster = Roster();
    if (!_hero || !roster) return;
    HeroScreens::OpenRoleTipsView(
        RoleTipsViewParam(RoleTipsUserType::DungeonRecruit, roster->GetHero(_hero->ID)))
        .Forget();
}

// Buys one copy of the hero: first the balance check, then the team change, then the payment.
void DungeonRoleGridItemViewsHolder::OnClickBuyBtn() {
    DungeonModel* model = DungeonState();
    if (!_hero || !model) return;
    // Too few Coppers ends the purchase with a toast, in which the "{}" of the localized text is
    // replaced by the currency's name.
    if (!ItemHelper::IsEnough(ItemFlag::Coppers, CoinConsumNum)) {
        StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                                                    ViewKit::ItemNameOfFlag(ItemFlag::Coppers)));
        return;
    }
    // The model can refuse the hero. Charging comes only after it has accepted, so a refusal costs
    // nothing.
    if (!model->AddHeroInTeamDic(model->CurEnterDungeonId, _hero->ID)) return;
    ItemHelper::UseItem(ItemFlag::Coppers, static_cast<int64_t>(CoinConsumNum));
    // Sent last, so listeners redraw with the new team and the reduced balance already in place.
    ViewKit::Send(RefreshDungeonRecruitEvent{});
}

// ---- the view ----------------------------------------------------------------------------------

std::vector<Engine::Toggle*> DungeonHeroRecruitViewController::Qualities() const {
    std::vector<Engine::Toggle*> out;
    if (!AllQuality) return out;
    for (int i = 0; i < AllQuality->ChildCount(); ++i)
        if (auto* t = AllQuality->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

void DungeonHeroRecruitView::OnCreate() {
    UIViewOf::OnCreate();
    // Callbacks lock a weak pointer on each call, so a listener that fires after the view is gone
    // does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<DungeonHeroRecruitView>(weak.lock()); };
    for (Engine::Toggle* toggle : _controller->Qualities()) {
        // Old listeners are cleared first, so one change of a toggle leads to one call of
        // OnChangeQuality.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto v = self()) v->OnChangeQuality(on);
        });
    }
    ViewKit::BindMember(_controller->RecruitHelpBtn.Get(), self,
                        &DungeonHeroRecruitView::OnClickRecruitHelpBtn);
    ViewKit::BindMember(_controller->TeamBtn.Get(), self, &DungeonHeroRecruitView::OnTeamBtnClick);
    ViewKit::BindMember(_controller->TeamHeroListHelpBtn.Get(), self,
                        &DungeonHeroRecruitView::OnTeamHeroListHelpBtnClick);
    ViewKit::BindMember(_controller->GiveUpBtn.Get(), self, &DungeonHeroRecruitView::OnClickGiveUpBtn);
    ViewKit::BindMember(_controller->Chanllenge.Get(), self, &DungeonHeroRecruitView::EnterBattleAndCheck);
    ViewKit::Listen<RefreshDungeonRecruitEvent>(_controller->GetSceneObject(),
                                                [self](const RefreshDungeonRecruitEvent&) {
                                                    if (auto v = self()) v->Redraw();
                                                });
}

void DungeonHeroRecruitView::OnShow() {
    UIViewOf::OnShow();
    Redraw();
}

// Rebuilds everything that depends on the team or the balance while keeping the selected quality
// filter. It also fetches _dungeonSystem, which EnterBattleAndCheck needs, so the challenge button
// has no effect before the first redraw.
void DungeonHeroRecruitView::Redraw() {
    _dungeonSystem = Dungeons();
    if (HeroRecruitItemHelper* strip = _controller->HeroRecruitItemHelperRef.Get()) strip->ShowUI();
    ShowRoleByQuality(_roleQuality);
    // Without a parameter or difficulty the budget reads 0. The text is cost over budget, so a
    // team worth 300 against 500 shows "300/500".
    const int32_t budget = _param && _param->DungeonDifficultCfg ? _param->DungeonDifficultCfg->Coppers : 0;
    ViewKit::SetText(_controller->CoinNumText,
                     std::to_string(_dungeonSystem ? _dungeonSystem->GetAllConsumCoin() : 0) + "/" +
                         std::to_string(budget));
}

// Fills the grid with owned heroes in roster order; ids that have no config row are dropped. A
// missing roster gives an empty grid.
void DungeonHeroRecruitView::ShowRoleByQuality(int quality) {
    DungeonRoleGridAdapter* grid = _controller->DungeonRoleGridAdapterRef.Get();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!grid || !t || !t->Hero) return;
    std::vector<const HeroCfg*> heroes;
    const HeroModel* roster = Roster();
    for (int32_t id : roster ? roster->AlreadyHaveHeros : std::vector<int32_t>{}) {
        const HeroCfg* hero = t->Hero->GetOrDefault(id);
        if (!hero) continue;
        const ItemCfg* item = hero->ItemID_Ref.Get();
        // Filter 0 lets every hero through, and filter n keeps item quality n - 1, so the toggle
        // at index 3 shows quality value 2. A hero without an item appears only under filter 0.
        if (quality != 0 && (!item || static_cast<int>(item->Quality) != quality - 1)) continue;
        heroes.push_back(hero);
    }
    grid->SetItems(std::move(heroes));
}

// The argument is ignored because the event may come from a toggle going on or off. All toggles
// are read again instead, which recolours each label and picks the index of the one that is on. If
// none is on, the former filter stays; if several are, the last one wins.
void DungeonHeroRecruitView::OnChangeQuality(bool) {
    const std::vector<Engine::Toggle*> toggles = _controller->Qualities();
    for (size_t i = 0; i < toggles.size(); ++i) {
        auto* label = ViewKit::Child<Engine::Text>(toggles[i]->GetSceneObject(), "Text");
        if (toggles[i]->IsOn()) {
            _roleQuality = static_cast<int>(i);
            if (label) label->SetColor(Hex("#5A4118"));
        } else if (label) {
            label->SetColor(Hex("#3B3A33"));
        }
    }
    ShowRoleByQuality(_roleQuality);
}

void DungeonHeroRecruitView::OnClickRecruitHelpBtn() {
    if (const cfg::VerticalDefine* v = V()) OpenRules(v->DungeonHreoRecruitRule);
}

void DungeonHeroRecruitView::OnTeamHeroListHelpBtnClick() {
    if (const cfg::VerticalDefine* v = V()) OpenRules(v->DungeoonTeamListRule);
}

void DungeonHeroRecruitView::OnTeamBtnClick() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<CombatPrepareTeamViewParam>();
    // Tells the team view which kind of level it is opened for.
    param->HeroRecruitLevelType = Game::Battle::LevelType::BossChallenge;
    ui->OpenView<CombatPrepareTeamView>(param).Forget();
}

void DungeonHeroRecruitView::OnClickGiveUpBtn() {
    Close();
}

// Starts the battle only when the team has at least one member, the network check passes and the
// team's cost fits the budget. Each failed test ends the attempt before any battle state is
// touched.
void DungeonHeroRecruitView::EnterBattleAndCheck() {
    CombatPrepareModle* run = ViewKit::Modle();
    const cfg::DungeonDifficultCfg* difficulty = _param ? _param->DungeonDifficultCfg : nullptr;
    if (!run || !_dungeonSystem || !difficulty) return;
    if (run->GetTeamListNumNow() == 0) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CommonToastDes5_Index));
        return;
    }
    if (!StaticHelper::checkNetCan()) return;
    // Spending the budget exactly is allowed: with 500 Coppers a team worth 500 enters, and one
    // worth 501 gets the toast.
    if (_dungeonSystem->GetAllConsumCoin() > difficulty->Coppers) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::DunHeroReToastDes1_Index));
        return;
    }
    _dungeonSystem->EnterDungeonBattle(*difficulty);
}

} // namespace Game::Runtime
