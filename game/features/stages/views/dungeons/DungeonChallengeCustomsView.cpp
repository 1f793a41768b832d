/*
 * Builds the screen of one dungeon from its config row and the player's progress. OnPreload holds
 * the view back until two sprite atlases have reported in, OnShow fetches the model and system,
 * and ShowUI then destroys and recreates the difficulty rows and artifact entries. ShowUI runs
 * again on every RefreshDungeonUIEvent, so it must cope with a screen that is already filled.
 * Clicks go on to DungeonSystem or open the store.
 */
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"

#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "game/features/stages/views/DungeonStoreView.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

Engine::Task<> DungeonChallengeCustomsView::OnPreload() {
    // The callbacks capture this shared block instead of the view, so one that arrives after the
    // view is destroyed still has valid counters to change.
    std::shared_ptr<Pending> pending = pending_;
    *pending = Pending{};
    // The counters are reset before either load starts; done later, the reset could wipe out the
    // decrement of a callback that fires at once. The atlas argument is ignored, so a null result
    // also counts as finished.
    ResManager::LoadSpriteAtlasAsync("IconFetter",
                                     [pending](Engine::SpriteAtlas*) { --pending->_iconCareerNum; });
    ResManager::LoadSpriteAtlasAsync(_spriteAtlasName,
                                     [pending](Engine::SpriteAtlas*) { --pending->_spriteAtlasNameNum; });
    // Each counter goes from 1 to 0 in its callback, and the wait ends only when both are there,
    // in whichever order the loads finish.
    auto loaded = Engine::WaitUntil(
        [pending] { return pending->_spriteAtlasNameNum <= 0 && pending->_iconCareerNum <= 0; });
    co_await loaded;
    // The base preload starts only after both atlases have reported.
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void DungeonChallengeCustomsView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Looks the view up anew at each click or event and gives null once it is gone, so the stored
    // handlers do not own it.
    auto self = [weak] { return std::dynamic_pointer_cast<DungeonChallengeCustomsView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackBtn.Get(), self, &DungeonChallengeCustomsView::OnClickBackBtn);
    ViewKit::BindMember(_controller->StoreBtn.Get(), self, &DungeonChallengeCustomsView::OnClickStoreBtn);
    ViewKit::Listen<RefreshDungeonUIEvent>(_controller->GetSceneObject(),
                                           [self](const RefreshDungeonUIEvent&) {
                                               // A refresh redraws the whole screen instead of
                                               // patching single rows.
                                               if (auto v = self()) v->ShowUI();
                                           });
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "ArtifactGo/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::CustomsDes_Index));
    LanguageManager::SafeSetText(root, "ViewButtom/StoreBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::ExchangeShop_Index));
}

void DungeonChallengeCustomsView::OnShow() {
    UIViewOf::OnShow();
    // Both pointers must be set before ShowUI, which returns without drawing if either is null.
    if (auto* a = ViewKit::Architecture()) {
        _model = a->GetModel<DungeonModel>();
        _dungeonSystem = a->GetSystem<DungeonSystem>();
    }
    ShowUI();
}

// Rebuilds everything from current data. Without a config row, model or system it returns before
// touching the old content.
void DungeonChallengeCustomsView::ShowUI() {
    const cfg::DungeonCfg* d = _param ? _param->Cfg : nullptr;
    if (!d || !_model || !_dungeonSystem) return;
    _dungeonDifficultCfgList = _dungeonSystem->GetDungeonDifficultCfgList(*d);
    if (DungeonTopShowHelper* card = _controller->DungeonTopShowHelperRef.Get()) card->Show(d, false);
    if (Engine::Transform* root = _controller->ContentRoot.Get()) {
        // Runs backwards because DestroyImmediate shortens the child list at once. Counting up
        // over A, B, C would remove A, then find C at index 1 and leave B behind.
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(root->GetChild(i)->GetSceneObject());
        // The progress value for this dungeon, which serves as the highest difficulty number that
        // is open.
        const int32_t u = _model->ThroghIdGetValue(d->Id);
        for (const cfg::DungeonDifficultCfg* r : _dungeonDifficultCfgList) {
            // Without a row template the loop ends and the list stays empty.
            if (!_controller->ItemPre) break;
            Engine::SceneObject* row = Engine::SceneObject::Instantiate(_controller->ItemPre.Get(), root);
            // The copy is switched on explicitly, so the template itself may be kept inactive in
            // the scene.
            row->SetActive(true);
            // With u = 3, difficulties 1, 2 and 3 are open and 4 is locked.
            const bool open = r->DungeonDifCount <= u;
            _isUnLock = open;
            // A colour string that fails to parse falls back to white. The same colour goes to the
            // description and the icon below.
            const Engine::Color color = Engine::ColorUtility::TryParseHtmlString(open ? "#344258" : "#FD4441")
                                            .value_or(Engine::Color::White());
            ViewKit::SetActive(ViewKit::Child(row, "ChallengeBtn/UnLock"), open);
            ViewKit::SetActive(ViewKit::Child(row, "ChallengeBtn/Lock"), !open);
            // The label is written under whichever of the two nodes was just made visible.
            ViewKit::SetText(
                ViewKit::Child<Engine::Text>(row,
                                             open ? "ChallengeBtn/UnLock/Text" : "ChallengeBtn/Lock/Text"),
                ViewKit::Text(open ? CodeI18NCfg::ChallengeDes_Index : CodeI18NCfg::NotUnLockDesc_Index));
            auto* des = ViewKit::Child<Engine::Text>(row, "Icon/DesText");
            // Joins the difficulty word, the number and the description: number 2 with description
            // "X" ends in "2：X".
            ViewKit::SetText(
                des, ViewKit::FormatIndexed("{0}{1}：{2}", {ViewKit::Text(CodeI18NCfg::DifficountDes_Index),
                                                            std::to_string(r->DungeonDifCount), r->Des}));
            if (des) des->SetColor(color);
            if (auto* icon = ViewKit::Child<Engine::Image>(row, "Icon")) icon->SetColor(color);
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "Icon/BossLevel"),
                             "Lv." + std::to_string(r->BossLevel));
            _pathName = open ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n";
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(row, "ChallengeBtn"), "Icon",
                                              _pathName);
            // Only an open row gets its cost text and a click handler, so pressing a locked row's
            // button does not reach EnterChallenge from here.
            if (open) {
                ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "ChallengeBtn/UnLock/NumText"),
                                 std::to_string(r->TiLi));
                DungeonSystem* flow = _dungeonSystem;
                // The lambda captures the system and the config rows by pointer and not the view,
                // so those must outlive the button. Rows are created anew on each rebuild, so
                // handlers do not pile up on one button.
                ViewKit::Bind(ViewKit::Child<Engine::Button>(row, "ChallengeBtn"),
                              [flow, d, r] { flow->EnterChallenge(*d, *r); });
            }
            // The text supplies the bare number, as sign and percent are added here: "5" is shown
            // as "+5%". An empty text hides the whole badge.
            const bool bonus = !r->ArtifactProDesc.empty();
            ViewKit::SetActive(ViewKit::Child(row, "ValueDescIcon"), bonus);
            if (bonus)
                ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "ValueDescIcon/Text"),
                                 "+" + r->ArtifactProDesc + "%");
        }
    }
    if (Engine::Transform* artifacts = _controller->ArtifactContent.Get()) {
        // Cleared backwards for the same reason as the rows, and before the template check, so a
        // missing template leaves an empty list and not stale entries.
        for (int i = artifacts->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(artifacts->GetChild(i)->GetSceneObject());
        if (_controller->Item)
            for (const ItemCfg* item : _dungeonSystem->GetItemsCfg(*d)) {
                Engine::SceneObject* entry =
                    Engine::SceneObject::Instantiate(_controller->Item.Get(), artifacts);
                entry->SetActive(true);
                // If the quality has no rank row, the entry keeps the template's background.
                if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
                    StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(entry, "Views"), "Icon",
                                                      res->CubeBgKye);
                StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(entry, "Views/Icon"),
                                                  item->AltasName, item->Icon);
                // Copied by value so the click handler does not depend on the item row.
                const int32_t id = item->ID, type = item->Type;
                ViewKit::Bind(ViewKit::Child<Engine::Button>(entry, "Views"),
                              [id, type] { ItemHelper::ShowItem(id, type, 1); });
            }
    }
}

// The same entry point the rows use, with a guard for a call made before OnShow has set the
// system.
void DungeonChallengeCustomsView::OnClickChallengeBtn(const cfg::DungeonCfg& dungeon,
                                                      const cfg::DungeonDifficultCfg& difficulty) {
    if (_dungeonSystem) _dungeonSystem->EnterChallenge(dungeon, difficulty);
}

void DungeonChallengeCustomsView::OnClickBackBtn() {
    // Taken into a local first, because Close may start tearing the view down; after it only the
    // local is used.
    DungeonSystem* flow = _dungeonSystem;
    Close();
    if (flow) flow->GetOutcome().Forget();
}

// Passes this dungeon's config row on in a new param for each click. Without a UI manager or a
// param the click does nothing.
void DungeonChallengeCustomsView::OnClickStoreBtn() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui || !_param) return;
    auto param = std::make_shared<DungeonStoreParam>();
    param->Cfg = _param->Cfg;
    ui->OpenView<DungeonStoreView>(param).Forget();
}

void DungeonChallengeCustomsView::OnDestroy() {
    // The controller may be null here, so it is tested first. The card gets its own cleanup call
    // before the base class tears the view down.
    if (DungeonTopShowHelper* card = _controller ? _controller->DungeonTopShowHelperRef.Get() : nullptr)
        card->OnBeforeDestroy();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
