/*
 * Runs the equipment screen: the worn slots, attribute totals, cheats panel, resonance and inherit
 * entries, scheme toggles and bag grid. Preload brings in the sprite atlas, creation caches the
 * system and model and wires buttons and events, and showing builds the slots and then draws
 * everything. Later events redraw the whole screen or just the parts they affect, reading current
 * values from the system and model. Bag cells and worn slots both lead to OpenEquipTips. Callbacks
 * that need the screen or a piece hold weak references, so a late call finds nothing and ends
 * quietly.
 */
#include "game/features/equipment/gear/views/EquipView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/views/EquipBadge.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"
#include "game/features/equipment/gear/views/GearViewKit.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using cfg::Role::AttrType;
using Lumo::Manager::ResManager;

// Null when there is no architecture or no such model, so the caller has to test the result.
CheatsModel* Cheats() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<CheatsModel>() : nullptr;
}

// The plus sign is unconditional: 12 gives "+12%" and 0 gives "+0%". ShowChangeAttr therefore
// builds the text for negative values itself.
std::string Percent(int64_t value) {
    return "+" + std::to_string(value) + "%";
}

} // namespace

// ---- bag cell -----------------------------------------------------------------------------------

void EquipGridItemViewsHolder::UpdateEquipInfo(const EquipPtr& equip) {
    Model = equip;
    EquipSystem* system = GearViewKit::System();
    // Model has already been replaced at this point, so it follows the argument even when nothing
    // gets drawn.
    if (!equip || !system) return;
    EquipBadge::Draw(GetSceneObject(), *equip, *system);
    // The button must not keep the piece alive. If the piece has been removed by the time of the
    // tap, the lock fails and nothing opens.
    std::weak_ptr<Equip> piece = equip;
    ViewKit::Bind(ViewKit::Child<Engine::Button>(GetSceneObject(), "Views"), [piece] {
        // The screen is looked up at tap time, since the cell stores no pointer to it and the
        // screen may be gone by then.
        auto* ui = Lumo::UI::UIManager::Instance();
        EquipView* view = ui ? ui->GetSingletonView<EquipView>() : nullptr;
        if (EquipPtr e = piece.lock(); e && view) view->OpenEquipTips(e);
    });
}

// ---- screen -------------------------------------------------------------------------------------

std::vector<Engine::Toggle*> EquipViewController::SchemeToggles() const {
    // Collects the toggles in child order, and the position in this list serves as the scheme
    // number. Children without a Toggle are skipped, so with the children toggle, label, toggle,
    // the third child gets index 1. Reordering the children changes which scheme each toggle
    // selects.
    std::vector<Engine::Toggle*> out;
    if (!SchemeToggleGroup) return out;
    for (int i = 0; i < SchemeToggleGroup->ChildCount(); ++i)
        if (auto* t = SchemeToggleGroup->GetChild(i)->GetSceneObject()->GetComponent<Engine::Toggle>())
            out.push_back(t);
    return out;
}

Engine::Task<> EquipView::OnPreload() {
    auto atlas = ResManager::LoadSpriteAtlasAsync(kAtlasName);
    co_await atlas;
    // Set only once the load has finished, so OnDestroy unloads the atlas exactly when this view
    // has loaded it.
    _atlasLoaded = true;
    auto base = UIView::OnPreload();
    co_await base;
}

void EquipView::OnDestroy() {
    if (_atlasLoaded) ResManager::Unload(kAtlasName);
    // Clearing the flag keeps a repeated call from unloading the same atlas twice.
    _atlasLoaded = false;
    UIView::OnDestroy();
}

void EquipView::OnCreate() {
    UIViewOf::OnCreate();
    // Both pointers may be null, which is why the methods that use them test them first.
    _system = GearViewKit::System();
    _model = GearViewKit::Model();
    // Local copy of the selected scheme. OnSchemeToggle compares against it to tell a real change
    // from a toggle that merely reports its present state.
    _currSelectScheme = _model ? _model->CurrSelectEquipScheme : 0;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Locks and downcasts afresh on each call. The handlers store this lambda and not a strong
    // pointer, because a strong one would keep the view alive through its own buttons.
    auto self = [weak] { return std::dynamic_pointer_cast<EquipView>(weak.lock()); };
    ViewKit::BindMember(_controller->ResonanceBtn.Get(), self, &EquipView::OnResonanceBtn);
    ViewKit::BindMember(_controller->InheritBtn.Get(), self, &EquipView::OnInheritBtn);
    ViewKit::BindMember(_controller->RuleBtn.Get(), self, &EquipView::OnRuleBtn);
    ViewKit::BindMember(_controller->ReplaceOrUpgradeBtn.Get(), self, &EquipView::OnReplaceOrUpgradeBtn);
    ViewKit::BindMember(_controller->RapidDecompositionBtn.Get(), self, &EquipView::OnRapidDecompositionBtn);
    for (Engine::Toggle* toggle : _controller->SchemeToggles()) {
        // Old listeners go first, so that one toggle change leads to one call of OnSchemeToggle
        // and not several.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(Engine::Action<bool>([self](bool isOn) {
            if (auto v = self()) v->OnSchemeToggle(isOn);
        }));
    }

    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<RefreshEquipViewEvent>(owner, [self](const RefreshEquipViewEvent&) {
        if (auto v = self()) v->RefreshAll();
    });
    // Redraws the slots, totals and bag only; the top bar and the cheats panel are left as they
    // are.
    ViewKit::Listen<SuccessBaptizeEvent>(owner, [self](const SuccessBaptizeEvent&) {
        if (auto v = self()) {
            v->RefreshSlots();
            v->RefreshAttrs();
            v->RefreshPackage();
        }
    });
    ViewKit::Listen<ShowChangeAttrValueEvent>(owner, [self](const ShowChangeAttrValueEvent&) {
        if (auto v = self()) v->ShowChangeAttr();
    });
    // This handler and the next one use nothing but the event, so they capture no view.
    ViewKit::Listen<OpenRewardEvent>(owner, [](const OpenRewardEvent& e) {
        // The service is a replaceable function that may be empty, and calling an empty one would
        // fail, hence the test.
        if (auto& show = CommonServices::ShowRewardItems()) show(e.Rewards);
    });
    // Passes on the piece together with the promotion id from the event, so the opened view
    // receives both. Opening by name spares this file the header of that view.
    ViewKit::Listen<OpenEquipPromotionEvent>(owner, [](const OpenEquipPromotionEvent& e) {
        auto param = std::make_shared<EquipPromotionViewParam>();
        param->Equip = e.Equip;
        param->PrePromotionId = e.PrePromotionId;
        GearViewKit::OpenByName("EquipPromotionView", param);
    });
}

void EquipView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Center/CheatsBg/ReplaceOrUpgradeBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipVDesc2_Index));
    LanguageManager::SafeSetText(owner, "PackageBg/Top/RapidDecompositionBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::RapidDecomposition_Index));
    // Has to come before RefreshAll: RefreshSlots walks the map that CreateSlots fills, and on the
    // first show it would find it empty.
    CreateSlots();
    RefreshAll();
    const auto toggles = _controller->SchemeToggles();
    // The range check covers a stored scheme that has no toggle on screen. If switching the toggle
    // on raises its event, OnSchemeToggle finds the index equal to _currSelectScheme and sends no
    // command, so merely showing the screen does not change the scheme.
    if (_currSelectScheme >= 0 && static_cast<size_t>(_currSelectScheme) < toggles.size())
        toggles[static_cast<size_t>(_currSelectScheme)]->SetIsOn(true);
}

void EquipView::OnClose() {
    // Stops the fades before the base class closes the view and leaves the change popups invisible
    // for the next show.
    KillChangeTweens();
    UIViewOf::OnClose();
}

void EquipView::OpenEquipTips(const EquipPtr& equip) {
    // Shared entry for bag cells and worn slots. Without a piece or a UI manager nothing opens.
    // The open task is not awaited, so the popup may still be loading when this returns.
    if (!equip) return;
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    ui->OpenView<EquipTipsView>(std::make_shared<EquipTipsViewParam>(equip, EquipTipType::ShowBottomInfo))
        .Forget();
}

// Each part fetches its own data and needs no result from the others, which is what lets an event
// handler call just some of them.
void EquipView::RefreshAll() {
    RefreshTop();
    RefreshCheats();
    RefreshSlots();
    RefreshAttrs();
    RefreshPackage();
}

void EquipView::CreateSlots() {
    Engine::Transform* group = _controller->EquipSlotGroup.Get();
    // The child count doubles as the "already built" mark, so later shows reuse the slots. The
    // group must therefore start out empty: a child already there would stop the build and leave
    // _showEquipSlot without entries.
    if (!group || group->ChildCount() > 0 || !_controller->SlotItem) return;
    const cfg::Tables* t = ConfigManager::Tables();
    // Goes by the members of the enum and not by the config rows, so a type with no row still gets
    // its slot and merely lacks the icon.
    for (const auto& member : cfg::Items::kEquipTypeMembers) {
        const auto type = static_cast<int32_t>(member.value);
        Engine::SceneObject* slot = Engine::SceneObject::Instantiate(_controller->SlotItem.Get(), group);
        slot->name = std::string("Slot") + std::string(member.name);
        const cfg::Equipments::EquipTypeCfg* row =
            t && t->EquipType ? t->EquipType->GetOrDefault(member.value) : nullptr;
        if (row)
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(slot, "EquipType"), kAtlasName,
                                              row->Icon);
        // Instantiated copies take over the active state of the template, so each slot is switched
        // on explicitly.
        slot->SetActive(true);
        // The key is the numeric enum value, the same number RefreshSlots later passes to the
        // model to look up the worn piece.
        _showEquipSlot.emplace(type, slot);
    }
}

void EquipView::RefreshTop() {
    if (!_system || !_model) return;
    const cfg::VerticalDefine* v = GearViewKit::Vertical();
    const std::string unlock = ViewKit::Text(CodeI18NCfg::PassChapterUnlock_Index);
    if (_system->EquipResonanceIsUnLock()) {
        const cfg::Tables* t = ConfigManager::Tables();
        const cfg::Equipments::EquipResonanceCfg* row =
            t && t->EquipResonance ? t->EquipResonance->GetOrDefault(_model->ResonanceLevel) : nullptr;
        // With no row for the current level the icon stays as it was, while the level text below
        // is still updated.
        if (row)
            StaticHelper::SetImageSpriteByRes(_controller->ResonanceIcon.Get(), row->AltalsName, row->Icon);
        ViewKit::SetActive(_controller->ResonanceLevel, true);
        ViewKit::SetText(_controller->ResonanceLevel, "Lv:" + std::to_string(_model->ResonanceLevel));
        ViewKit::SetActive(_controller->UnLockResonanceDesc, false);
    } else {
        StaticHelper::SetImageSpriteByRes(_controller->ResonanceIcon.Get(), kAtlasName,
                                          "Zhuangbei_Gongming_Rank_Icon_1_0");
        ViewKit::SetActive(_controller->ResonanceLevel, false);
        ViewKit::SetActive(_controller->UnLockResonanceDesc, true);
        // Fills the required chapter into the shared unlock text; without the config the number
        // reads 0.
        ViewKit::SetText(_controller->UnLockResonanceDesc,
                         GearViewKit::Format(unlock, std::to_string(v ? v->EquipResonanceChapter : 0)));
    }
    const bool inherit = _system->EquipInheritIsUnLock();
    // The hint is the opposite of the unlocked state, and its text is filled in only while it
    // shows.
    ViewKit::SetActive(_controller->UnLockInheritDesc, !inherit);
    if (!inherit)
        ViewKit::SetText(_controller->UnLockInheritDesc,
                         GearViewKit::Format(unlock, std::to_string(v ? v->EquipInheritChapter : 0)));
    ViewKit::SetText(_controller->InheritLevel, std::to_string(_model->InheritLevel));
}

void EquipView::RefreshCheats() {
    CheatsModel* cheats = Cheats();
    const std::shared_ptr<CheatsAtr> use = cheats ? cheats->GetCheatsUse() : nullptr;
    // Three misses end the same way: no model, no cheats in use, or no item config for its id.
    // Each leaves item null, and the panel is hidden.
    const ItemCfg* item = use ? ItemHelper::GetItemCfg(use->Id) : nullptr;
    const bool shown = item != nullptr;
    // The image and text references are tested before asking for their objects, because calling
    // through an empty reference would fail; an absent control becomes a null entry in the list.
    for (Engine::SceneObject* o :
         {_controller->CheatsQualityBg ? _controller->CheatsQualityBg->GetSceneObject() : nullptr,
          _controller->CheatsQualityIcon ? _controller->CheatsQualityIcon->GetSceneObject() : nullptr,
          _controller->CheatsName ? _controller->CheatsName->GetSceneObject() : nullptr,
          _controller->CheatsRoot.Get(), _controller->LevelRoot.Get()})
        ViewKit::SetActive(o, shown);
    // The test of shown comes first because item is null when nothing is in use.
    const bool ssr = shown && item->Quality == cfg::TypeQuality::SSR;
    // Done before the early return, so the effect of an SSR item is switched off when that item is
    // no longer in use.
    ViewKit::SetActive(_controller->CheatsSpine, ssr);
    if (!shown) return;
    // Started only after the spine object has been switched on above.
    if (ssr)
        StaticHelper::SkeletonGraphicPlayAnimationByName(_controller->CheatsSpine.Get(), "animation", true);
    // A quality without a row keeps the frames drawn before; the icon, name and level below are
    // set either way.
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality)) {
        StaticHelper::SetImageSpriteByRes(_controller->CheatsQualityBg.Get(), "Icon", res->RankBgKey);
        StaticHelper::SetImageSpriteByRes(_controller->CheatsQualityIcon.Get(), "Icon", res->RankKey);
        StaticHelper::SetImageSpriteByRes(_controller->CheatsBg.Get(), "Icon", res->CubeBgKye);
    }
    StaticHelper::SetImageSpriteByRes(_controller->CheatsIcon.Get(), item->AltasName, item->Icon);
    ViewKit::SetText(_controller->CheatsName, item->Name);
    if (_controller->CheatsName)
        _controller->CheatsName->SetColor(StaticHelper::GetColorByQuality(item->Quality));
    ViewKit::SetText(_controller->CheatsLevel, std::to_string(use->Level));
    // Sets the bar without raising its change event, as this is a redraw and not user input. With
    // BookNum 3 and Level 4 the bar stands at 0.75 and the text reads "3/4". Level 0 would divide
    // by zero, so the bar is put at 0.
    if (_controller->Progress)
        _controller->Progress->SetValueWithoutNotify(
            use->Level > 0 ? static_cast<float>(use->BookNum) / static_cast<float>(use->Level) : 0.0f);
    ViewKit::SetText(_controller->CheatsNum, std::to_string(use->BookNum) + "/" + std::to_string(use->Level));
}

void EquipView::RefreshSlots() {
    if (!_system || !_model) return;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    for (auto& [type, slot] : _showEquipSlot) {
        Engine::SceneObject* item = ViewKit::Child(slot, "EquipItem");
        // A slot is drawn only if the model reports it as filled and also returns the piece. If
        // either check fails the item is hidden, so a piece that was taken off does not stay on
        // display.
        if (!_model->CurrSlotsHasEquip(type)) {
            ViewKit::SetActive(item, false);
            continue;
        }
        EquipPtr piece = _model->GetEquipFromSlot(type);
        if (!piece) {
            ViewKit::SetActive(item, false);
            continue;
        }
        EquipBadge::Draw(item, *piece, *_system);
        ViewKit::SetActive(item, true);
        // Bound again on each refresh, so the tap opens the piece now in the slot and not the one
        // worn at the previous refresh.
        std::weak_ptr<Equip> p = piece;
        ViewKit::Bind(ViewKit::Child<Engine::Button>(item, "Views"), [weak, p] {
            auto v = std::dynamic_pointer_cast<EquipView>(weak.lock());
            if (EquipPtr e = p.lock(); e && v) v->OpenEquipTips(e);
        });
    }
}

// The three totals are taken from the system, so they are current only as of the last call; events
// that change equipment have to trigger it again.
void EquipView::RefreshAttrs() {
    if (!_system) return;
    ViewKit::SetText(_controller->Attack, Percent(_system->GetFinalAttrsValueByType(AttrType::AttackP)));
    ViewKit::SetText(_controller->Def, Percent(_system->GetFinalAttrsValueByType(AttrType::DefP)));
    ViewKit::SetText(_controller->Hp, Percent(_system->GetFinalAttrsValueByType(AttrType::HPP)));
}

void EquipView::RefreshPackage() {
    if (!_system || !_model) return;
    const cfg::Shop::TeQuanLevelCfg* row = _system->PrivilegeRow();
    // Shows used places against the capacity from the privilege row. With 37 pieces and an
    // EquipPlaceNum of 200 the text ends in "37/200"; without a row the capacity reads 0.
    ViewKit::SetText(_controller->SlotUseNum, ViewKit::Text(CodeI18NCfg::EquipVDesc1_Index) + "：" +
                                                  std::to_string(_model->PackageUseVolum()) + "/" +
                                                  std::to_string(row ? row->EquipPlaceNum : 0));
    if (_controller->GridAdapter) _controller->GridAdapter->SetItems(_model->GetPackage());
}

void EquipView::OnSchemeToggle(bool isOn) {
    // Changing scheme can raise one event for the toggle going off and one for the toggle going
    // on. Only the second is handled, and it updates all the toggles in one pass.
    if (!isOn) return;
    const auto toggles = _controller->SchemeToggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        auto* text = ViewKit::Child<Engine::Text>(toggles[i]->GetSceneObject(), "Text");
        if (!toggles[i]->IsOn()) {
            GearViewKit::Tint(text, "#8F8D87");
            continue;
        }
        // The scheme already in use sends no command and keeps its text colour.
        if (static_cast<int32_t>(i) == _currSelectScheme) continue;
        // Stored before the command goes out, so code that runs in response and comes back here
        // sees the new scheme and does not send it again. Going from 0 to 2 greys toggles 0 and 1,
        // stores 2, sends the command with 2 and brightens toggle 2.
        _currSelectScheme = static_cast<int32_t>(i);
        if (auto* a = ViewKit::Architecture()) a->SendCommand(ChangeSchemeCommand{static_cast<int16_t>(i)});
        GearViewKit::Tint(text, "#FFFBFF");
    }
}

void EquipView::ShowChangeAttr() {
    if (!_system) return;
    // Gathers the controls of one attribute so that a single loop can serve attack, defence and
    // health.
    struct Popup {
        AttrType type;
        Engine::CanvasGroup* group;
        Engine::Image* icon;
        Engine::Text* value;
        Engine::Image* arrow;
    };
    const Popup popups[] = {
        {AttrType::AttackP, _controller->ChangeAttackCanvasGroup.Get(), _controller->ChangeAttackIcon.Get(),
         _controller->ChangeAttackValue.Get(), _controller->ChangeAttackArrow.Get()},
        {AttrType::DefP, _controller->ChangeDefCanvasGroup.Get(), _controller->ChangeDefIcon.Get(),
         _controller->ChangeDefValue.Get(), _controller->ChangeDefArrow.Get()},
        {AttrType::HPP, _controller->ChangeHpCanvasGroup.Get(), _controller->ChangeHpIcon.Get(),
         _controller->ChangeHpValue.Get(), _controller->ChangeHpArrow.Get()},
    };
    // The index also selects the entry in _changeTweens, so that array needs at least as many
    // entries as this table, and the order must stay fixed while fades are running.
    for (size_t i = 0; i < std::size(popups); ++i) {
        const Popup& p = popups[i];
        const int64_t d = _system->GetChangeAttrDifferenceValueByType(p.type);
        // Zero counts as a rise: it gets the colour and arrow of an increase and reads "+0%".
        const bool down = d < 0;
        const char* colour = down ? "#FF4C4D" : "#42CE63";
        GearViewKit::Tint(p.icon, colour);
        GearViewKit::Tint(p.value, colour);
        // A negative number brings its own minus sign, so -5 becomes "-5%" and 5 becomes "+5%".
        ViewKit::SetText(p.value, down ? std::to_string(d) + "%" : Percent(d));
        StaticHelper::SetImageSpriteByRes(p.arrow, "Icon", down ? "Common_Arrow_2_2" : "Common_Arrow_2_1");
        // A new change stops the running fade where it is (a stopped fade never resumes, so it goes).
        _changeTweens[i].Kill();
        // Without a canvas group the text, colours and arrow are still updated; only the fade is
        // left out.
        if (!p.group) continue;
        // The fades hold an engine reference and not the raw pointer, so the getter and setter can
        // tell when the group has been destroyed.
        Engine::Ref<Engine::CanvasGroup> group(p.group);
        auto getter = [group] { return group.IsNull() ? 0.0f : group->Alpha(); };
        auto setter = [group](float a) {
            if (!group.IsNull()) group->SetAlpha(a);
        };
        // Points into this view's own array. It may be written only while the view exists, which
        // is why the completion handler tests the weak reference first.
        Engine::TweenHandle* slot = &_changeTweens[i];
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        // Fades in from the present alpha to 1 over one second, then out to 0 over half a second.
        // Starting from the present alpha avoids a jump when a new change interrupts a fade.
        _changeTweens[i] = Engine::Tweens::To<float>(p.group, getter, setter, 1.0f, 1.0f)
                               .OnComplete([weak, slot, group, getter, setter] {
                                   // The fade-out replaces the finished handle in the same entry,
                                   // so a later kill reaches whichever half is running.
                                   if (weak.expired() || group.IsNull()) return;
                                   *slot = Engine::Tweens::To<float>(group.Get(), getter, setter, 0.0f, 0.5f);
                               });
    }
    // The new texts may differ in width, so the three layouts are recomputed at once and not left
    // until the next layout pass.
    for (Engine::RectTransform* rect :
         {_controller->ChangeAttack.Get(), _controller->ChangeDef.Get(), _controller->ChangeHp.Get()})
        if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void EquipView::KillChangeTweens() {
    for (Engine::TweenHandle& tween : _changeTweens)
        tween.Kill();
    // The handles are stopped even if the controller is gone; only the steps below need it.
    if (!_controller) return;
    for (Engine::CanvasGroup* group :
         {_controller->ChangeAttackCanvasGroup.Get(), _controller->ChangeDefCanvasGroup.Get(),
          _controller->ChangeHpCanvasGroup.Get()})
        if (group) {
            // Kills by target as well, to catch a fade on this group that the stored handles do
            // not cover.
            Engine::Tweens::Kill(group);
            // A killed fade stops wherever it is, so without this a popup could stay half visible.
            group->SetAlpha(0);
        }
}

void EquipView::OnResonanceBtn() {
    if (!_system) return;
    // While locked, the button answers with a toast and opens nothing. OnInheritBtn follows the
    // same pattern with the same toast text.
    if (!_system->EquipResonanceIsUnLock()) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes6_Index));
        return;
    }
    GearViewKit::OpenByName("EquipResonanceView");
}

void EquipView::OnInheritBtn() {
    if (!_system) return;
    if (!_system->EquipInheritIsUnLock()) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes6_Index));
        return;
    }
    GearViewKit::OpenByName("EquipInheritView");
}

void EquipView::OnRuleBtn() {
    const cfg::VerticalDefine* v = GearViewKit::Vertical();
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(CodeI18NCfg::RuleDesc_Index);
    // Without the config the message opens with an empty body.
    param->content = v ? v->EquipSystemRule : std::string();
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowMessage(ui, param).Forget();
}

void EquipView::OnReplaceOrUpgradeBtn() {
    GearViewKit::OpenByName("CheatsView");
    // Sent right after the request to open, without waiting for the view, so whatever handles the
    // command cannot count on that view being ready.
    if (auto* a = ViewKit::Architecture()) a->SendCommand(SelectCheatsCommand{});
}

void EquipView::OnRapidDecompositionBtn() {
    // The local copy lets the callbacks capture the system pointer and not this, so they keep
    // working if the screen closes before the popup. The system itself has to outlive the popup.
    EquipSystem* system = _system;
    if (!system) return;
    auto param = std::make_shared<RapidDecompositionViewParam>();
    // The popup reaches the equipment rules only through these four callbacks: two read the label
    // and check state of a quality, one changes that state, and the last starts the decomposition.
    param->GetColorAndDesByQualityFunc = [system](int32_t q) { return system->GetColorAndDesByQuality(q); };
    param->GetCheckStatusByQualityFunc = [system](int32_t q) { return system->GetCheckStatusByQuality(q); };
    param->SetQualityStatusAct = [system](int32_t q) { system->SetQualityStatus(q); };
    param->OnRapidDecompositionAct = [system] { system->OnRapidDecomposition(); };
    param->RapidDecomposType = RapidDecomposType::EquipRapidDecom;
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<RapidDecompositionView>(param).Forget();
}

} // namespace Game::Runtime
