/*
 * Draws the sweep challenge around one number, _difCount, the index of the chosen tier. It is set
 * from the system in ShowStep or from the toggles in OnToggleChanged, and the recommended chapter,
 * the sweep button and the reward list all follow from it. Progress is read from the model and
 * clicks are passed to the system; a RefreshSweepUI event triggers a full redraw. Each reward row
 * is a SweepRewardItem, which must collect its child widgets before it can show a config row.
 */
#include "game/features/stages/views/SweepChallengeView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "game/features/stages/sweep/SweepChallengeSystem.h"
#include "game/features/stages/views/MainDungeonView.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Null until the tables and their vertical part are there, so each use needs a fallback.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// Returns a reference, so the fallback is a static empty list that stays valid after the call;
// callers can loop without a null check.
const std::vector<const cfg::SweepDungeonCfg*>& Tiers() {
    static const std::vector<const cfg::SweepDungeonCfg*> none;
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->SweepDungeon ? t->SweepDungeon->DataList() : none;
}
SweepChallengeModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<SweepChallengeModel>() : nullptr;
}
SweepChallengeSystem* Flow() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<SweepChallengeSystem>() : nullptr;
}
// A string that does not parse as a colour leaves the text's colour unchanged.
void SetTextColor(Engine::Text* text, std::string_view hex) {
    if (!text) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

} // namespace

// The position in this list serves as the tier index throughout the view, so the toggles must
// stand in the scene in the same order as the tiers in the config table. Children without a Toggle
// are skipped and take up no index.
std::vector<Engine::Toggle*> SweepChallengeViewcController::Toggles() const {
    std::vector<Engine::Toggle*> out;
    if (!AllDifToggles) return out;
    for (int i = 0; i < AllDifToggles->ChildCount(); ++i)
        if (auto* t = AllDifToggles->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

// Finds the row's parts by path below its root object. UpdateTaskStatus works on the fields filled
// here, so this has to run first.
void SweepRewardItem::CollectViews() {
    Engine::SceneObject* root = Object();
    NumText = ViewKit::Child<Engine::Text>(root, "NumDes");
    ItemPre = ViewKit::Child(root, "CommonItem");
    Engine::SceneObject* content = ViewKit::Child(root, "Content");
    Content = content ? content->GetTransform() : nullptr;
    GetRewardBtn = ViewKit::Child<Engine::Button>(root, "RewardStatus/GetRewardBtn");
    // The button and its image sit on the same object, which is why the path is the same as above.
    GetRewardBtnIcon = ViewKit::Child<Engine::Image>(root, "RewardStatus/GetRewardBtn");
    GetRewardBtnText = ViewKit::Child<Engine::Text>(root, "RewardStatus/GetRewardBtn/Text");
    FocusBtnText1 = GetRewardBtnText;
    CheckIcon = ViewKit::Child(root, "RewardStatus/Check");
    FocusText1 = ViewKit::Child<Engine::Text>(root, "Desc");
}

// Shows one kill-count goal: progress, reward icons, and either the claim button or the check
// mark. The button handler keeps a pointer to row, so the row must be the long-lived config entry
// and not a temporary copy.
void SweepRewardItem::UpdateTaskStatus(const cfg::SweepFirstPassRewardsCfg& row) {
    SweepChallengeModel* model = Model();
    if (!model) return;
    ViewKit::SetText(FocusText1, ViewKit::Text(CodeI18NCfg::SweepDes1_Index));
    ViewKit::SetText(GetRewardBtnText, ViewKit::Text(CodeI18NCfg::GetDesc_Index));
    const int32_t best = model->GetKillEnenmyCountDicValue(row.DungeonId);
    const bool claimed = model->GetFirstPassRewardDicDicValue(row.Id);
    const auto [c1, c2] = SweepChallengeSystem::GetColorStr(best, row.DefeatEnemyCount);
    // Two coloured pieces form one text: with a best of 3 and a goal of 10 it reads "3/10", the 3
    // in the first colour and "/10" in the second.
    ViewKit::SetText(NumText, "<color=#" + c1 + ">" + std::to_string(best) + "</color>" + "<color=#" + c2 +
                                  ">/" + std::to_string(row.DefeatEnemyCount) + "</color>");

    if (Content) {
        // Icons from an earlier call are removed first, or they would pile up on each refresh. The
        // loop runs backwards because every DestroyImmediate shortens the child list.
        for (int i = Content->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(Content->GetChild(i)->GetSceneObject());
        if (ItemPre)
            for (const cfg::item::Simple& reward : row.FirstPassRewards) {
                Engine::SceneObject* icon = Engine::SceneObject::Instantiate(ItemPre, Content);
                icon->SetActive(true);
                if (const ItemCfg* item = ItemHelper::GetItemCfg(reward.Id)) {
                    StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(icon, "Views/Icon"),
                                                      item->AltasName, item->Icon);
                    StaticHelper::SetQualityImage(ViewKit::Child<Engine::Image>(icon, "Views"), item->Quality,
                                                  "Icon");
                }
                ViewKit::SetText(ViewKit::Child<Engine::Text>(icon, "Views/Num"), std::to_string(reward.Num));
                // The handler outlives the loop, so it takes a copy of the id and not the
                // reference to the reward.
                const int32_t id = reward.Id;
                ViewKit::Bind(ViewKit::Child<Engine::Button>(icon, "Views"),
                              [id] { ItemHelper::ShowTips(id); });
            }
    }

    ViewKit::SetActive(GetRewardBtn ? GetRewardBtn->GetSceneObject() : nullptr, !claimed);
    ViewKit::SetActive(CheckIcon, claimed);
    // The claim button is hidden by now, so its look and handler need no update.
    if (claimed) return;
    // Meeting the goal exactly is enough: a best of 10 against a goal of 10 can be claimed, 9
    // cannot.
    const bool reached = best >= row.DefeatEnemyCount;
    StaticHelper::SetImageSpriteByRes(GetRewardBtnIcon, "Icon",
                                      reached ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    SetTextColor(GetRewardBtnText, reached ? "#534220" : "#454239");
    if (GetRewardBtn) GetRewardBtn->SetInteractable(reached);
    const cfg::SweepFirstPassRewardsCfg* rowPtr = &row;
    // Only a reached goal gets a handler that claims; otherwise an empty function is passed. The
    // system is looked up at click time.
    ViewKit::Bind(GetRewardBtn, reached ? std::function<void()>([rowPtr] {
                      if (SweepChallengeSystem* flow = Flow()) flow->OnClickGetRewardBtn(*rowPtr);
                  })
                                        : std::function<void()>());
}

void SweepChallengeView::OnCreate() {
    UIViewOf::OnCreate();
    _system = Flow();
    _model = Model();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Gives the view back only while it still exists, so the handlers neither keep it alive nor
    // touch it after it is gone.
    auto self = [weak] { return std::dynamic_pointer_cast<SweepChallengeView>(weak.lock()); };
    // Closes this view first, then asks the dungeon system to go back to the top interface. The
    // second step does not need the view.
    ViewKit::Bind(_controller->BackBtn.Get(), [weak] {
        if (auto v = weak.lock()) v->Close();
        auto* a = ViewKit::Architecture();
        if (auto* dungeons = a ? a->GetSystem<DungeonSystem>() : nullptr) dungeons->BackToTopInterface();
    });
    ViewKit::Bind(_controller->LevelGetBtn.Get(), [self] {
        // The tier is read from the view at the moment of the click, so the handler follows later
        // toggle changes without being bound again.
        if (auto v = self(); v && v->_system) v->_system->OnClickLevelGetBtn(v->_difCount);
    });
    ViewKit::Bind(_controller->ChallengeBtn.Get(), [self] {
        if (auto v = self(); v && v->_system) v->_system->EnterHeroRecruitView(v->_difCount);
    });
    ViewKit::Bind(_controller->HelpBtn.Get(), [] {
        const cfg::VerticalDefine* v = V();
        auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
        param->title = ViewKit::Text(CodeI18NCfg::RuleDesc_Index);
        param->content = v ? v->SweepRule : std::string();
        if (auto* ui = Lumo::UI::UIManager::Instance())
            Lumo::Game::UI::UIManagerExtension::ShowMessage(ui, param).Forget();
    });
    ViewKit::Listen<RefreshSweepUI>(_controller->GetSceneObject(), [self](const RefreshSweepUI&) {
        if (auto v = self()) v->ShowStep();
    });
    const auto toggles = _controller->Toggles();
    const auto& tiers = Tiers();
    // Labels are set once here, tier by tier, up to the shorter of the two lists.
    for (size_t i = 0; i < toggles.size() && i < tiers.size(); ++i)
        ViewKit::SetText(ViewKit::Child<Engine::Text>(toggles[i]->GetSceneObject(), "Des/Text"),
                         tiers[i]->Des);
}

void SweepChallengeView::OnShow() {
    UIViewOf::OnShow();
    ShowStep();
}

// Redraws everything for the current tier. The check for _model also covers ShowLevelGetBtn and
// ShowToggles, which use it without testing; toggle listeners are only added after this point, so
// OnToggleChanged relies on it as well.
void SweepChallengeView::ShowStep() {
    if (!_system || !_model) return;
    auto* ui = Lumo::UI::UIManager::Instance();
    // The tier goes back to the system's index unless the manager returns a MainDungeonView; in
    // that case the player's current choice is kept through a refresh.
    if (!ui || !ui->GetSingletonView<MainDungeonView>()) _difCount = _system->GetDifCountIndex();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Root/LevelGetBg/Btn/Des",
                                 ViewKit::Text(CodeI18NCfg::CheckPointSweep_Index));
    const cfg::VerticalDefine* v = V();
    const std::string plays = std::to_string(_model->PlayReaminCount);
    // Without the config the daily limit shows as 0. With 2 plays left of 5, the first text reads
    // 2/5 in brackets and the second without them.
    const std::string perDay = std::to_string(v ? v->SweepEveryDayPlayNum : 0);
    ViewKit::SetText(_controller->RemainLevelGetNumText, "（" + plays + "/" + perDay + "）");
    ViewKit::SetText(_controller->RemainPlayNumText, plays + "/" + perDay);
    ShowChapterNum();
    ShowLevelGetBtn();
    ShowToggles();
    ShowList();
}

void SweepChallengeView::ShowChapterNum() {
    const auto& tiers = Tiers();
    // The negative case is tested before the cast, since -1 as size_t would become a huge index.
    // Outside the table the number shown is 0.
    const int32_t recommend = _difCount >= 0 && static_cast<size_t>(_difCount) < tiers.size()
                                  ? tiers[static_cast<size_t>(_difCount)]->RecommendChapter
                                  : 0;
    ViewKit::SetText(_controller->ChapterNumText, ViewKit::Text(CodeI18NCfg::SweepDes2_Index) + "：" +
                                                      "<color=#A9462E>" + std::to_string(recommend) +
                                                      "</color>");
}

void SweepChallengeView::ShowLevelGetBtn() {
    // With an unlocked index of 2, the button shows for tiers 0 to 2 and is hidden from tier 3 on.
    ViewKit::SetActive(_controller->LevelGetBtn, _model->GetPassUnLockDifCountIndex() >= _difCount);
}

void SweepChallengeView::ShowToggles() {
    const auto toggles = _controller->Toggles();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    for (size_t i = 0; i < toggles.size(); ++i) {
        Engine::Toggle* toggle = toggles[i];
        // UnLockDifCount is compared as the highest open index, not as a number of tiers: at 1,
        // toggles 0 and 1 can be used and 2 cannot. Locked toggles skip the rest, so their lock
        // mark is left as it is.
        if (static_cast<int32_t>(i) > _model->UnLockDifCount) {
            toggle->SetInteractable(false);
            continue;
        }
        toggle->SetInteractable(true);
        // This runs on every refresh, so old listeners are cleared first; otherwise one change
        // would call OnToggleChanged several times.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(Engine::Action<bool>([weak](bool) {
            if (auto v = std::dynamic_pointer_cast<SweepChallengeView>(weak.lock())) v->OnToggleChanged();
        }));
        ViewKit::SetActive(ViewKit::Child(toggle->GetSceneObject(), "Des/Lock"), false);
        if (auto* layout = ViewKit::Child<Engine::LayoutGroup>(toggle->GetSceneObject(), "Des")) {
            // The padding is read, changed on the left and written back, which keeps the other
            // three sides.
            Engine::RectOffset padding = layout->Padding();
            padding.left = 3;
            layout->SetPadding(padding);
        }
        // Done after the listener is attached, so a change event raised by it reaches
        // OnToggleChanged.
        if (static_cast<int32_t>(i) == _difCount) toggle->SetIsOn(true);
    }
}

// Also called straight from a toggle change, which is why it updates the recommended chapter
// itself.
void SweepChallengeView::ShowList() {
    ShowChapterNum();
    if (!_controller->SweepRewardListAdapter || !_system) return;
    const auto* rows = _system->GetShowRewardsCfg(_difCount);
    // A tier without rows gets an empty list, so the rows of the previous tier do not stay on
    // screen.
    _controller->SweepRewardListAdapter->SetItems(rows ? *rows
                                                       : std::vector<const cfg::SweepFirstPassRewardsCfg*>{});
}

// The event's bool is ignored and every toggle's state is read afresh. After a switch from tier 0
// to 2, index 2 is the one that is on, so _difCount becomes 2 and the button and list are redrawn.
// If no toggle is on, the last tier is kept.
void SweepChallengeView::OnToggleChanged() {
    const auto toggles = _controller->Toggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        Engine::Toggle* toggle = toggles[i];
        if (toggle->IsOn()) {
            _difCount = static_cast<int32_t>(i);
            ShowLevelGetBtn();
            ShowList();
        }
        // Runs for all toggles, so the label that was just switched off also loses its highlight
        // colour.
        SetTextColor(ViewKit::Child<Engine::Text>(toggle->GetSceneObject(), "Des/Text"),
                     toggle->IsOn() ? "#862E1A" : "#6C5952");
    }
}

} // namespace Game::Runtime
