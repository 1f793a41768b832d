/*
 * Draws the manual screen and carries out its buttons. The model's shown manual drives everything:
 * a click on a cell stores it there and calls Redraw, which copies it into _cheatsAttr, redraws
 * the details and refills the grid, whose cells compare themselves with that same shown manual.
 * Use and level-up leave as commands, and RefreshCheatsViewEvent leads back to Redraw.
 * CheatsLevelChangeEvent only raises a flag, which the next drawing of the skills uses up to play
 * the unlock effects. OnShow has to fetch the system and the model before Redraw can draw.
 */
#include "game/features/equipment/manuals/views/CheatsView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipScreens.h"
#include "game/features/equipment/gear/refine/RefineKit.h"
#include "game/features/equipment/manuals/CheatsCommands.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/equipment/manuals/views/CheatsSkillTipsView.h"
#include "game/features/growth/heroes/UpGradeModel.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using cfg::Role::AttrType;
using RefineKit::SetColor;
using RefineKit::SetItemIcon;
using RefineKit::SetSprite;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// Null when the tables are not there or the level has no row, so callers check the result before
// using it.
const cfg::Cheats::CheatsUpLevelCfg* LevelRow(int32_t level) {
    return T() && T()->CheatsUpLevel ? T()->CheatsUpLevel->GetOrDefault(level) : nullptr;
}

// Doubles as the top level in Redraw and in the cells, which relies on levels numbered from 1
// without gaps: 100 rows make level 100 the top. It is 0 without the table.
int32_t LevelCount() {
    return T() && T()->CheatsUpLevel ? static_cast<int32_t>(T()->CheatsUpLevel->DataList().size()) : 0;
}

// The bar's progress is shown by resizing its rectangle, so width carries the value and height is
// a constant from the caller.
void SetBar(Engine::Image* bar, float width, float height) {
    if (!bar) return;
    Engine::RectTransform* rt = bar->GetSceneObject()->EnsureRectTransform();
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
}

CheatsSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<CheatsSystem>() : nullptr;
}

// The command carries both the question and the answer: it points at the two rows, and its value
// can be read only after SendCommand has returned. Without an architecture the attribute counts as
// 0.
int32_t AttrOf(const cfg::Cheats::CheatsAttrCfg& manual, const cfg::Cheats::CheatsUpLevelCfg& row,
               AttrType type) {
    auto* a = ViewKit::Architecture();
    if (!a) return 0;
    GetAttrCommand command;
    command.cheatsAttrCfg = &manual;
    command.cheatsUpLevelCfg = &row;
    command.type = type;
    a->SendCommand(command);
    return command.GetValue();
}

// The plus sign is fixed, so this suits values of zero and above: 12 gives "+12%".
std::string Plus(int32_t value) {
    return "+" + std::to_string(value) + "%";
}

} // namespace

// ---- the grid -----------------------------------------------------------------------------------

float CheatsGridItemViewsHolder::BarWidth(int32_t books, int32_t level, float full) {
    // Keeps the division below away from a zero level.
    if (level <= 0) return 0;
    // The cast comes before the division, which would otherwise drop the fraction. With a full
    // width of 167, 3 books at level 4 give 0.75 * 167 = 125.25; 9 books at level 4 are capped to
    // 4 and give the full 167.
    return static_cast<float>(std::min(books, level)) / static_cast<float>(level) * full;
}

// Show calls this every time, but the search by path runs once per cell. The flag is raised before
// the search, so a part that was not found is not looked for again.
void CheatsGridItemViewsHolder::Collect() {
    if (collected_) return;
    collected_ = true;
    const Engine::SceneObject* root = GetSceneObject();
    QualityIcon = ViewKit::Child<Engine::Image>(root, "Views/QualityIcon");
    CheatsIcon = ViewKit::Child<Engine::Image>(root, "Views/CheatsIcon");
    UpLevelIcon = ViewKit::Child<Engine::Image>(root, "Views/UpLevelIcon");
    LevelText = ViewKit::Child<Engine::Text>(root, "Views/LevelText");
    Process = ViewKit::Child(root, "Views/Process");
    JinDuFg = ViewKit::Child<Engine::Image>(root, "Views/Process/JinDuFg");
    JinDuText = ViewKit::Child<Engine::Text>(root, "Views/Process/Text");
    NotGetText = ViewKit::Child<Engine::Text>(root, "Views/NotHaveText");
    SelectBg = ViewKit::Child<Engine::Image>(root, "Views/SelectBg");
    Mask = ViewKit::Child<Engine::Image>(root, "Views/Mask");
    PresentUseIcon = ViewKit::Child<Engine::Image>(root, "Views/PresentUseIcon");
    // The button sits on "Views" itself, the parent of the other parts.
    Btn = ViewKit::Child<Engine::Button>(root, "Views");
}

// The grid reuses its cells, so the marks that depend on the manual are set both ways, on or off,
// and never just switched on; otherwise a cell would keep the marks of the manual it showed
// before.
void CheatsGridItemViewsHolder::Show(const std::shared_ptr<CheatsAtr>& manual) {
    Collect();
    CheatsSystem* system = System();
    CheatsModel* model = system ? system->Model() : nullptr;
    const cfg::Cheats::CheatsAttrCfg* row = manual ? manual->Cfg() : nullptr;
    if (!model || !row) return;
    const int32_t level = manual->Level, books = manual->BookNum;
    SetItemIcon(CheatsIcon, row->ItemID);
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(row->Type))
        SetSprite(QualityIcon, "Icon", res->CubeBgKye);
    ViewKit::SetText(LevelText, "Lv." + std::to_string(level));
    const auto [costId, cost] = system->GetUpLevelInfo(*manual);
    // The mark needs all four conditions. The books asked for equal the current level, so a manual
    // at level 4 needs 4 books, and it must also be owned, below the top level and affordable.
    ViewKit::SetActive(UpLevelIcon ? UpLevelIcon->GetSceneObject() : nullptr,
                       books >= level && manual->IsHave && level != LevelCount() &&
                           ItemHelper::IsEnough(costId, cost));
    ViewKit::SetActive(Process, manual->IsHave);
    ViewKit::SetActive(NotGetText ? NotGetText->GetSceneObject() : nullptr, !manual->IsHave);
    ViewKit::SetActive(Mask ? Mask->GetSceneObject() : nullptr, !manual->IsHave);
    if (manual->IsHave) {
        // The sprite changes at the same point where BarWidth reaches the full width, at books
        // equal to level.
        SetSprite(JinDuFg, "Icon", books < level ? "ProgressBar_4_3" : "ProgressBar_4_2");
        SetBar(JinDuFg, BarWidth(books, level, kCellBarWidth), kCellBarHeight);
        ViewKit::SetText(JinDuText, std::to_string(books) + "/" + std::to_string(level));
    }
    const std::shared_ptr<CheatsAtr>& shown = model->GetShowPresentAttr();
    // The shown manual may be null, in which case no cell is marked as selected.
    ViewKit::SetActive(SelectBg ? SelectBg->GetSceneObject() : nullptr, shown && shown->Id == manual->Id);
    ViewKit::SetActive(PresentUseIcon ? PresentUseIcon->GetSceneObject() : nullptr,
                       model->IsInUse(manual->Id));
    // The handler captures the manual and not the cell, since the cell may hold another manual
    // later. The weak pointer lets the record go if the model drops it, and the click then does
    // nothing.
    std::weak_ptr<CheatsAtr> weak = manual;
    ViewKit::Bind(Btn, [weak] {
        auto picked = weak.lock();
        auto* ui = Lumo::UI::UIManager::Instance();
        CheatsView* view = ui ? ui->GetSingletonView<CheatsView>() : nullptr;
        CheatsSystem* s = System();
        if (!picked || !view || !s) return;
        // The choice goes into the model before the redraw, because Redraw takes the manual from
        // there and is told nothing about the cell.
        s->Model()->SetShowPresentAttr(picked);
        view->Redraw();
    });
}

// ---- the screen ---------------------------------------------------------------------------------

Engine::Task<> CheatsView::OnPreload() {
    auto atlas = Lumo::Manager::ResManager::LoadSpriteAtlasAsync(kSelfUseResKey);
    // Remembers whether the load succeeded, so that OnDestroy unloads the atlas only if it was
    // loaded.
    _atlasLoaded = (co_await atlas) != nullptr;
    // The base class's preload starts after the atlas load has ended, even when that load gave
    // null.
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void CheatsView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers below hold the view weakly: the view's own buttons would otherwise keep it
    // alive. self() gives null once the view is gone, and the listeners check for that.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<CheatsView>(weak.lock()); };
    ViewKit::BindMember(_controller->UseBtn.Get(), self, &CheatsView::OnUse);
    ViewKit::BindMember(_controller->UpBtn.Get(), self, &CheatsView::OnUpLevel);
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::BindMember(_controller->OneKeyUpBtn.Get(), self, &CheatsView::OnOneKeyUp);
    ViewKit::Listen<RefreshCheatsViewEvent>(_controller->GetSceneObject(),
                                            [self](const RefreshCheatsViewEvent&) {
                                                if (auto v = self()) v->Redraw();
                                            });
    ViewKit::Listen<CheatsLevelChangeEvent>(_controller->GetSceneObject(),
                                            [self](const CheatsLevelChangeEvent&) {
                                                // Only a note for later: the effects play when
                                                // DrawSkills next runs. The event has to arrive
                                                // before the refresh for them to appear in that same
                                                // redraw.
                                                if (auto v = self()) v->_isCheatsLevelChange = true;
                                            });
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller),
                                 "Root/CommenButtom/UpImage/Text",
                                 ViewKit::Text(CodeI18NCfg::UpgradeOneKey_Index));
}

void CheatsView::OnShow() {
    UIViewOf::OnShow();
    // Fetched anew each time the screen is shown. If either is null, Redraw returns at once and
    // the button handlers that need it do nothing.
    _system = System();
    _cheatsModel = _system ? _system->Model() : nullptr;
    Redraw();
}

void CheatsView::OnClose() {
    // The reset is sent before the base class closes the view; without an architecture only the
    // closing runs.
    if (auto* a = ViewKit::Architecture()) a->SendCommand(InitPresentAttrCommand{});
    UIViewOf::OnClose();
}

void CheatsView::OnDestroy() {
    if (_atlasLoaded) Lumo::Manager::ResManager::Unload(kSelfUseResKey);
    // Cleared so that a second call could not unload the atlas twice.
    _atlasLoaded = false;
    UIViewOf::OnDestroy();
}

// The full refresh, reached from OnShow, a cell click and RefreshCheatsViewEvent. It must set
// _cheatsAttr first, since the drawing helpers below read the manual from that field and not from
// the model.
void CheatsView::Redraw() {
    if (!_cheatsModel || !_system || !_controller) return;
    _cheatsAttr = _cheatsModel->GetShowPresentAttr();
    if (!_cheatsAttr) return;
    const int32_t level = _cheatsAttr->Level;
    const int32_t top = LevelCount();
    const cfg::Cheats::CheatsAttrCfg* manual = _cheatsAttr->Cfg();
    const cfg::Cheats::CheatsUpLevelCfg* current = LevelRow(level);
    // At the top there is no further row, so the preview falls back to the current one and both
    // columns show equal figures. With 100 levels, level 99 previews row 100 and level 100
    // previews itself.
    const cfg::Cheats::CheatsUpLevelCfg* next = level != top ? LevelRow(level + 1) : current;
    const cfg::RankToResCfg* quality = manual ? ViewKit::RankRes(manual->Type) : nullptr;
    // Checked before the first write, so a missing row leaves the earlier drawing whole and not
    // half replaced.
    if (!manual || !current || !next || !quality) return;

    SetSprite(_controller->TitleQualityBgIcon.Get(), "Icon", quality->RankBgKey);
    SetSprite(_controller->TitleQualityIcon.Get(), "Icon", quality->RankKey);
    const ItemCfg* item = ItemHelper::GetItemCfg(manual->ItemID);
    ViewKit::SetText(
        _controller->TitleNameText,
        ViewKit::Colored(item ? item->Name : std::string(), StaticHelper::GetColorByQuality(manual->Type)));
    SetSprite(_controller->MiJiQualityIcon.Get(), "Icon", quality->CubeBgKye);
    SetItemIcon(_controller->MiJiIcon.Get(), manual->ItemID);
    ViewKit::SetText(_controller->LevelText, std::to_string(level));
    ViewKit::SetText(_controller->ProcessText,
                     std::to_string(_cheatsAttr->BookNum) + "/" + std::to_string(level));
    ViewKit::SetActive(_controller->SSRSpine, manual->Type == cfg::TypeQuality::SSR);
    // Shares BarWidth with the cells, so both bars show the same proportion: 3 books at level 4
    // fill 0.75 * 267 = 200.25 here.
    SetBar(_controller->ProgressFg.Get(),
           CheatsGridItemViewsHolder::BarWidth(_cheatsAttr->BookNum, level,
                                               CheatsGridItemViewsHolder::kScreenBarWidth),
           CheatsGridItemViewsHolder::kScreenBarHeight);

    DrawSkills(level);

    // The Front texts come from the current level's row, the Back texts from the next one's.
    ViewKit::SetText(_controller->FrontAttkText, Plus(AttrOf(*manual, *current, AttrType::AttackP)));
    ViewKit::SetText(_controller->FrontHpText, Plus(AttrOf(*manual, *current, AttrType::HPP)));
    ViewKit::SetText(_controller->FrontShieldText, Plus(AttrOf(*manual, *current, AttrType::DefP)));
    ViewKit::SetText(_controller->BackAttkText, Plus(AttrOf(*manual, *next, AttrType::AttackP)));
    ViewKit::SetText(_controller->BackHpText, Plus(AttrOf(*manual, *next, AttrType::HPP)));
    ViewKit::SetText(_controller->BackShieldText, Plus(AttrOf(*manual, *next, AttrType::DefP)));

    auto* a = ViewKit::Architecture();
    const UpGradeModel* rank = a ? a->GetModel<UpGradeModel>() : nullptr;
    // T() needs no null check here: current was found in the tables, so they exist. Without a rank
    // model the lookup uses s_MinLevelId.
    const cfg::UpGrade::UpGradeCfg* rankRow =
        T()->UpGrad ? T()->UpGrad->GetOrDefault(rank ? rank->CurLevelId : UpGradeModel::s_MinLevelId)
                    : nullptr;
    // The table holds a fraction: 0.15 becomes 15 before the percent sign is appended. A missing
    // row shows as 0.
    const float share = rankRow ? rankRow->NotUseCheatsUpAttr * 100.0f : 0.0f;
    ViewKit::SetText(_controller->EffectNumText, ViewKit::Text(CodeI18NCfg::UpGradeDes2_Index) +
                                                     "<color=#50FF7D>" + Lumo::Game::FloatText(share) +
                                                     "%</color>");

    DrawLevelUp(level == top);
    DrawUse();
    RefillGrid();
}

// Pairs the scene's slots with the manual's skills by index. The scene fixes the number of slots:
// with 5 slots and 3 skills, slots 3 and 4 are shown as empty, while skills beyond the last slot
// are not drawn.
void CheatsView::DrawSkills(int32_t level) {
    Engine::Transform* slots = _controller->SkillList ? _controller->SkillList->GetTransform() : nullptr;
    const cfg::Cheats::CheatsAttrCfg* manual = _cheatsAttr->Cfg();
    if (!slots || !manual) return;
    const auto& skills = manual->SkillItemList;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    for (int i = 0; i < slots->ChildCount(); ++i) {
        Engine::SceneObject* slot = slots->GetChild(i)->GetSceneObject();
        auto* button = slot->GetComponent<Engine::Button>();
        if (i >= static_cast<int>(skills.size())) {
            ViewKit::SetActive(ViewKit::Child(slot, "Skill"), false);
            ViewKit::SetActive(ViewKit::Child(slot, "Lock"), false);
            ViewKit::SetActive(ViewKit::Child(slot, "None"), true);
            // The slots are reused from manual to manual, so this one may still carry a handler
            // bound for an earlier manual; switching the button off keeps it from being pressed.
            if (button) button->SetInteractable(false);
            continue;
        }
        const cfg::Cheats::SkillItem& skill = skills[static_cast<size_t>(i)];
        if (const cfg::Skill::CheatSkillCfg* row = skill.SkillId_Ref.Get())
            SetSprite(ViewKit::Child<Engine::Image>(slot, "Skill"), row->AltasName, row->Icon);
        ViewKit::SetActive(ViewKit::Child(slot, "Skill"), true);
        // A locked slot keeps its icon and shows "Lock" and "None" along with it. Its button stays
        // usable, so the tips can tell which level unlocks the skill.
        const bool locked = level < skill.UnlockLevel;
        ViewKit::SetActive(ViewKit::Child(slot, "Lock"), locked);
        ViewKit::SetActive(ViewKit::Child(slot, "None"), locked);
        if (button) button->SetInteractable(true);
        // A copy of its own for the handler: _cheatsAttr moves on when another manual is chosen,
        // while the tips must belong to the manual drawn in this slot.
        std::shared_ptr<CheatsAtr> shown = _cheatsAttr;
        ViewKit::Bind(button, [shown, i] {
            const cfg::Cheats::CheatsAttrCfg* row = shown->Cfg();
            auto* ui = Lumo::UI::UIManager::Instance();
            if (!row || !ui || i >= static_cast<int>(row->SkillItemList.size())) return;
            auto param = std::make_shared<CheatsSkillTipsViewParam>();
            // Points into the config row and copies nothing; the index was checked again just
            // above because this runs long after the drawing.
            param->item = &row->SkillItemList[static_cast<size_t>(i)];
            param->cheatsAttr = shown;
            ui->OpenView<CheatsSkillTipsView>(param).Forget();
        });
    }
    if (!_isCheatsLevelChange) return;
    // Used up before the effects are worked out, so one level change plays them once at most,
    // however many redraws follow.
    _isCheatsLevelChange = false;
    const auto [changed, from, to] = _system->GetCanLockSkillInfo(*_cheatsAttr);
    if (!changed || to == from) return;
    // The range leaves out from and includes to: from 0 and to 2 play the effects of slots 1 and
    // 2. The second bound keeps the index within the scene's slots.
    for (int32_t i = from + 1; i <= to && i < slots->ChildCount(); ++i)
        if (auto* effect =
                ViewKit::Child<Engine::SkeletonGraphic>(slots->GetChild(i)->GetSceneObject(), "Effect")) {
            // The effect's object is switched on first, then its animation is started.
            effect->GetSceneObject()->SetActive(true);
            StaticHelper::SkeletonGraphicPlayAnimationByName(effect, "PGFX_306", false);
        }
}

// Draws the level-up part for the shown manual; the caller passes whether it stands at the top
// level.
void CheatsView::DrawLevelUp(bool top) {
    const auto [costId, cost] = _system->GetUpLevelInfo(*_cheatsAttr);
    const bool books = _cheatsAttr->IsHave && _cheatsAttr->BookNum >= _cheatsAttr->Level;
    // Only the look changes: the button is not disabled, so a press in the dull state still
    // reaches OnUpLevel, which checks the same conditions and says what is lacking.
    SetSprite(_controller->UpBtn ? _controller->UpBtn->GetSceneObject()->GetComponent<Engine::Image>()
                                 : nullptr,
              "Icon",
              !top && books && ItemHelper::IsEnough(costId, cost) ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    // Exactly one of the two is active: the level-up part below the top, the other one at it.
    ViewKit::SetActive(_controller->LevelUpGo, !top);
    ViewKit::SetActive(_controller->LevelManJi, top);
    if (top) return;
    ViewKit::SetText(_controller->UpBtnText,
                     ViewKit::Text(CodeI18NCfg::UpGrade_Index) + "        " + StaticHelper::LongFormat(cost));
    // The text follows ownership and books alone, the sprite also the cost. With enough books but
    // too few coins, the dull sprite therefore carries the "#5B421E" text.
    SetColor(_controller->UpBtnText.Get(), books ? "#5B421E" : "#444138");
    SetItemIcon(_controller->ConsumIcon.Get(), costId);
}

// The dull look covers both cases in which OnUse would change nothing, a manual in use and one not
// owned. The wording tells them apart: HasUseDesc appears only for one that is owned and in use.
void CheatsView::DrawUse() {
    const bool inUse = _cheatsModel->IsInUse(_cheatsAttr->Id);
    const bool owned = _cheatsAttr->IsHave;
    SetSprite(_controller->UseBtn ? _controller->UseBtn->GetSceneObject()->GetComponent<Engine::Image>()
                                  : nullptr,
              "Icon", inUse || !owned ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    ViewKit::SetText(_controller->UseBtnText, ViewKit::Text(inUse && owned ? CodeI18NCfg::HasUseDesc_Index
                                                                           : CodeI18NCfg::UseDesc_Index));
    SetColor(_controller->UseBtnText.Get(), inUse || !owned ? "#444138" : "#5B421E");
}

// Hands the adapter a fresh list that shares the model's records, in the order of the model's
// dictionary; no sorting happens here. Each cell then reads its marks from the model again.
void CheatsView::RefillGrid() {
    if (!_controller->cheatsGridAdapter) return;
    std::vector<std::shared_ptr<CheatsAtr>> all;
    for (const auto& [id, record] : _cheatsModel->GetAllCheatsDic())
        all.push_back(record);
    _controller->cheatsGridAdapter->SetItems(std::move(all));
}

void CheatsView::OnUse() {
    if (!_cheatsAttr || !_cheatsModel) return;
    if (!_cheatsAttr->IsHave) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CheatsToastDes1_Index));
        return;
    }
    // The manual in use needs no command, so pressing again is silent.
    if (_cheatsModel->IsInUse(_cheatsAttr->Id)) return;
    if (auto* a = ViewKit::Architecture()) a->SendCommand(ChangeIdCommand{_cheatsAttr});
    // The choice in use affects only this button and the cells' marks, so the details are not
    // redrawn. Both read IsInUse, hence they come after the command.
    DrawUse();
    RefillGrid();
}

void CheatsView::OnUpLevel() {
    if (!_cheatsAttr || !_system) return;
    const std::vector<const cfg::Cheats::CheatsUpLevelCfg*>& rows = T()->CheatsUpLevel->DataList();
    // Takes the last row as the top level, which needs the rows in ascending order of level.
    if (!rows.empty() && _cheatsAttr->Level == rows.back()->Level) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CommonToastDes4_Index));
        return;
    }
    const auto [costId, cost] = _system->GetUpLevelInfo(*_cheatsAttr);
    const bool owned = _cheatsAttr->IsHave;
    // The price in books is the current level: going from level 4 to 5 takes 4 books.
    const bool books = owned && _cheatsAttr->BookNum >= _cheatsAttr->Level;
    const bool coins = ItemHelper::IsEnough(costId, cost);
    // Holds a "{}" that the cases below fill with the name of what is lacking.
    const std::string short_ = ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index);
    const std::string topped = ViewKit::Text(CodeI18NCfg::CheatsToastDes2_Index);
    if (books && coins) {
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio
                ->PlayOneShot(std::string(AudioPathHelper::ShengJiFX), nullptr,
                              Lumo::Manager::AudioLoadType::AA)
                .Forget();
        // No Redraw follows the command here; the full refresh hangs on the RefreshCheatsViewEvent
        // listener set up in OnCreate.
        if (auto* a = ViewKit::Architecture()) a->SendCommand(CheatsUpLevelCommand{_cheatsAttr});
        if (auto* spine = _controller ? _controller->UpEffectSpine.Get() : nullptr) {
            spine->GetSceneObject()->SetActive(true);
            StaticHelper::SkeletonGraphicPlayAnimationByName(spine, "miji", false);
        }
    } else if (owned && !coins) {
        // Coins are tested before books, so a manual short of both is reported as short of coins.
        // This case also calls OpenResouceAchived with the id of the lacking item.
        const ItemCfg* coin = ItemHelper::GetItemCfg(costId);
        StaticHelper::ShowToast(ViewKit::ReplaceAll(short_, "{}", coin ? coin->Name : std::string()) + "," +
                                topped);
        EquipScreens::Get().OpenResouceAchived(costId);
    } else if (owned) {
        // The manual is owned and the coins suffice, so books are what is lacking.
        StaticHelper::ShowToast(
            ViewKit::ReplaceAll(short_, "{}", ViewKit::Text(CodeI18NCfg::CheatsName_Index)) + "," + topped);
    } else {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CheatsToastDes1_Index) + topped);
    }
}

// Upgrades nothing by itself: it only asks, and the work starts from the confirm callback.
void CheatsView::OnOneKeyUp() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = ViewKit::Text(CodeI18NCfg::UpgradeOneKey_Index);
    param->content = "<size=43>" +
                     ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::UpgradeOneKeyDes_Index), "{}",
                                         ViewKit::Text(CodeI18NCfg::CheatsName_Index)) +
                     "</size>";
    param->btnCancelText = ViewKit::Text(CodeI18NCfg::CancelDesc_Index);
    param->btnConfirmText = ViewKit::Text(CodeI18NCfg::SureDesc_Index);
    // Captures nothing and looks the system up when pressed, so it does not depend on this view
    // still being there.
    param->btnConfirmCallback = [] {
        if (CheatsSystem* system = System()) system->OnOneKeyUpgrade();
    };
    Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
}

} // namespace Game::Runtime
