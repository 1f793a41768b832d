/*
 * Fills the hero list and its cells, and turns clicks into popups or commands. A redraw writes the
 * owned and total counts, then gives the grid the heroes that match the chosen quality; the grid's
 * adapter passes each hero to a cell, which draws itself in UpdateRoleInfo. Showing the view and
 * receiving a RefreshRoleEvent both lead to the same redraw, while a change of toggle replaces
 * only the grid's items. Clicking a cell opens the details popup for the hero last bound to it.
 */
#include "game/features/growth/heroes/views/RoleView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroCommands.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/views/HeroViewKit.h"
#include "game/features/prepare/views/CareerTipsView.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using namespace HeroViewKit;

// ---- a hero cell --------------------------------------------------------------------------------

void RoleGridItemViewsHolder::CollectViews() {
    // The paths start at the cell's own object and must match its hierarchy, as each widget is
    // found by name.
    Engine::SceneObject* o = Object();
    ShowTipsBtn = ViewKit::Child<Engine::Button>(o, "Views");
    SelectBg = ViewKit::Child(o, "Views/SelectBg");
    QualityBg = ViewKit::Child<Engine::Image>(o, "Views/QualityBg");
    Icon = ViewKit::Child<Engine::Image>(o, "Views/QualityBg/Icon");
    UpgradeIcon = ViewKit::Child(o, "Views/QualityBg/UpgradeIcon");
    Level = ViewKit::Child<Engine::Text>(o, "Views/QualityBg/Level");
    Mask = ViewKit::Child(o, "Views/QualityBg/Mask");
    ProgressTrans = ViewKit::Child(o, "Views/ProgressRoot");
    Progress = ViewKit::Child<Engine::Image>(o, "Views/ProgressRoot/Progress");
    Num = ViewKit::Child<Engine::Text>(o, "Views/ProgressRoot/Text");
    NotHave = ViewKit::Child(o, "Views/NotHaveText");
    // Bound once per cell, not once per hero: the handler reads Model at the moment of the click,
    // so a reused cell opens its current hero. It captures the holder itself, which must therefore
    // outlive the binding.
    ViewKit::Bind(ShowTipsBtn, [this] { OnShowTips(); });
}

void RoleGridItemViewsHolder::UpdateRoleInfo(Hero* hero) {
    // Stored before the null check, so a cell given no hero also stops reacting to clicks,
    // although its widgets stay as they were.
    Model = hero;
    if (!hero) return;
    // With no config or item the frame and icon are skipped, but the level, counts and cover below
    // are still set.
    const ItemCfg* item = hero->Cfg ? hero->Cfg->ItemID_Ref.Get() : nullptr;
    if (item) {
        if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
            SetIconSprite(QualityBg, res->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(Icon, item->AltasName, item->Icon);
    }
    // The hint counts the copies only; the upgrade item decides the bar's colour.
    const cfg::Tables* t = ConfigManager::Tables();
    // Falls back to 0 when the tables are not there, which keeps the hint hidden for any level of
    // 0 or more.
    const int32_t levels = t && t->HeroUpgradeCost ? t->HeroUpgradeCost->MaxLevel() : 0;
    // The current level doubles as the number of copies needed. With a maximum of 10, a level 3
    // hero with 3 copies shows the hint, one with 2 copies does not, and a level 10 hero never
    // does.
    ViewKit::SetActive(UpgradeIcon, hero->Num >= hero->Level && hero->Level < levels);
    const HeroSystem* heroes = System<HeroSystem>();
    // For a hero not owned, the bar and count keep what the cell showed before; that is not
    // visible because their parent, ProgressTrans, is switched off below.
    if (hero->IsHave) {
        SetIconSprite(Progress, heroes && heroes->CanUpgrade(hero) ? "ProgressBar_4_2" : "ProgressBar_4_3");
        // The cast avoids integer division: 2 copies at level 4 fill 0.5 of the bar. Level 0 gives
        // an empty bar instead of a division by zero. The ratio is not capped here, so 6 copies at
        // level 4 pass 1.5.
        if (Progress)
            Progress->SetFillAmount(hero->Level > 0 ? static_cast<float>(hero->Num) / hero->Level : 0.0f);
        ViewKit::SetText(Num, std::to_string(hero->Num) + "/" + std::to_string(hero->Level));
    }
    ViewKit::SetText(Level, "Lv." + std::to_string(hero->Level));
    // Cells are reused, so each of these objects is set for both the owned and the not-owned case;
    // setting only one would leave the previous hero's state behind.
    if (Level) ViewKit::SetActive(Level->GetSceneObject(), hero->IsHave);
    ViewKit::SetActive(ProgressTrans, hero->IsHave);
    ViewKit::SetActive(Mask, !hero->IsHave);
    ViewKit::SetActive(NotHave, !hero->IsHave);
}

void RoleGridItemViewsHolder::OnShowTips() {
    if (!Model) return;
    HeroScreens::OpenRoleTipsView(RoleTipsViewParam(RoleTipsUserType::HeroSys, Model)).Forget();
}

// ---- the view -----------------------------------------------------------------------------------

std::vector<Engine::Toggle*> RoleViewController::Qualities() const {
    // The position in the result carries meaning: 0 is the unfiltered list and i stands for
    // quality i - 1. Children without a toggle are skipped and take no index. Reordering the
    // toggles in the scene therefore changes what they filter.
    std::vector<Engine::Toggle*> out;
    if (!AllQuality) return out;
    for (int i = 0; i < AllQuality->ChildCount(); ++i)
        if (auto* toggle = AllQuality->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(toggle);
    return out;
}

void RoleView::OnCreate() {
    UIViewOf::OnCreate();
    // The callbacks hold the view weakly, so they do not keep it alive, and one that fires after
    // the view is gone finds null and does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<RoleView>(weak.lock()); };
    for (Engine::Toggle* toggle : _controller->Qualities()) {
        // Clears listeners added earlier in code, so one change of the toggle is not handled
        // twice.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto v = self()) v->OnChangeQuality(on);
        });
    }
    ViewKit::BindMember(_controller->CareerCorrelationBtn.Get(), self, &RoleView::OnClickCareerCorrelation);
    ViewKit::BindMember(_controller->OneKeyUpgradeBtn.Get(), self, &RoleView::OnClickOneKeyUpgrade);
    const Engine::Ref<const Engine::Component> root(_controller);
    // These labels are written once at creation; OnShow does not write them again.
    LanguageManager::SafeSetText(root, "Top/Title", ViewKit::Text(CodeI18NCfg::RoleVDes1_Index));
    LanguageManager::SafeSetText(root, "Top/Career/Text", ViewKit::Text(CodeI18NCfg::RoleVDes2_Index));
    LanguageManager::SafeSetText(root, "Desc/Text", ViewKit::Text(CodeI18NCfg::RoleVDes3_Index));
    LanguageManager::SafeSetText(root, "Top/OneKeyUpgrade/Text",
                                 ViewKit::Text(CodeI18NCfg::UpgradeOneKey_Index));
    LanguageManager::SafeSetText(root, "QualityToggleGroup/All/Text",
                                 ViewKit::Text(CodeI18NCfg::AllDes_Index));
    ViewKit::Listen<RefreshRoleEvent>(_controller->GetSceneObject(), [self](const RefreshRoleEvent&) {
        if (auto v = self()) v->Redraw();
    });
}

void RoleView::OnShow() {
    UIViewOf::OnShow();
    Redraw();
    // Comes after Redraw so that the layout is rebuilt with the new count text and grid items in
    // place.
    Rebuild(_controller->Role.Get());
}

void RoleView::Redraw() {
    const HeroSystem* heroes = System<HeroSystem>();
    const HeroModel* roster = Model<HeroModel>();
    // A missing system or model shows as 0. With 12 of 40 owned the text reads 12/40, with only
    // the 12 coloured.
    ViewKit::SetText(_controller->RoleNum,
                     "<color=#48FF89>" + std::to_string(heroes ? heroes->GetAlreadyHeroNum() : 0) +
                         "</color>/" + std::to_string(roster ? roster->GetTotalHeroNum() : 0));
    ShowRoleByQuality();
}

void RoleView::ShowRoleByQuality() {
    RoleGridAdapter* grid = _controller->RoleGridAdapterRef.Get();
    const HeroModel* roster = Model<HeroModel>();
    if (!grid || !roster) return;
    // Shifts the toggle index to a quality: toggle 0 takes all heroes, toggle 3 asks for quality
    // 2.
    grid->SetItems(_roleQuality == 0 ? roster->GetAllHeros() : roster->GetHerosByQuality(_roleQuality - 1));
}

// Ignores its argument and reads every toggle again, since switching within a group can report
// both the toggle going off and the one going on. If none is on, the last choice stays; if several
// are, the highest index wins.
void RoleView::OnChangeQuality(bool) {
    const std::vector<Engine::Toggle*> toggles = _controller->Qualities();
    for (size_t i = 0; i < toggles.size(); ++i) {
        auto* label = ViewKit::Child<Engine::Text>(toggles[i]->GetSceneObject(), "Text");
        if (toggles[i]->IsOn()) _roleQuality = static_cast<int>(i);
        SetColor(label, toggles[i]->IsOn() ? "#5A4118" : "#3B3A33");
    }
    ShowRoleByQuality();
}

void RoleView::OnClickOneKeyUpgrade() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = ViewKit::Text(CodeI18NCfg::UpgradeOneKey_Index);
    // The shared text has a {} placeholder, filled here with the word for heroes.
    param->content = ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::UpgradeOneKeyDes_Index), "{}",
                                         ViewKit::Text(CodeI18NCfg::Hero_Index));
    param->btnCancelText = ViewKit::Text(CodeI18NCfg::CancelDesc_Index);
    param->btnConfirmText = ViewKit::Text(CodeI18NCfg::SureDesc_Index);
    // Captures nothing from the view, so confirming works whatever has happened to the view since.
    // Nothing is sent until the player confirms.
    param->btnConfirmCallback = [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand(OneKeyUpgradeCommand());
    };
    ui->OpenView<Lumo::Game::UI::UIAlertView>(param).Forget();
}

void RoleView::OnClickCareerCorrelation() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<CareerCorrelationView>().Forget();
}

} // namespace Game::Runtime
