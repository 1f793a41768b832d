/*
 * Draws a confirmation popup for one equipment piece and sends the decomposition command when the
 * player agrees. OnCreate wires the buttons once; OnShow then takes the piece from the view
 * parameter, fills the badge, the list of gains and the rule text, and finally rebuilds the
 * layout. The parameter is kept in the view after OnShow because the button handler needs the
 * piece later.
 */
#include "game/features/equipment/gear/views/DecompositionView.h"

#include <memory>
#include <string>

#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/base/Exceptions.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/views/EquipBadge.h"
#include "game/features/equipment/gear/views/GearViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void DecompositionView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The handlers hold a weak pointer and lock it at click time, so the buttons don't keep the
    // view alive and the cast restores the concrete type for the member call.
    auto self = [weak] { return std::dynamic_pointer_cast<DecompositionView>(weak.lock()); };
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    ViewKit::BindMember(_controller->DecompositionBtn.Get(), self, &DecompositionView::OnDecomposition);
}

// A parameter of another type or one without a piece throws before anything is drawn. Without an
// equipment system the labels are set but the piece and its gains are not.
void DecompositionView::OnShow() {
    UIViewOf::OnShow();
    auto* param = dynamic_cast<DecompositionViewParam*>(Param.get());
    if (!param || !param->Equip) throw Lumo::NullReferenceError("DecompositionViewParam not found");
    _param = param;
    // _param is a raw pointer into this object; holding the shared pointer next to it keeps it
    // valid for later clicks.
    keepParam_ = Param;
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Bg/Top/Title/Text",
                                 ViewKit::Text(CodeI18NCfg::DecompositionVDesc1_Index));
    LanguageManager::SafeSetText(owner, "Bg/Buttom/DecompositionBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::Decomposition_Index));

    EquipSystem* system = GearViewKit::System();
    if (!system) return;
    const Equip& piece = *param->Equip;
    // Draws the piece's own level in white, and stars for exactly UR.
    EquipBadge::Draw(_controller->Badge.Get(), piece, *system, {.starsOnlyForUR = true, .ownLevel = true});

    Engine::Transform* group = _controller->DecompositionItemGroup.Get();
    if (group && _controller->DecompositionItem) {
        // DestroyImmediate shortens the child list at once, so the loop runs from the last index
        // down; counting up would skip every second child. It also clears rows left from an
        // earlier showing.
        for (int i = group->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(group->GetChild(i)->GetSceneObject());
        for (const auto& [id, num] : system->GetDecompositionItems(piece)) {
            Engine::SceneObject* gain =
                Engine::SceneObject::Instantiate(_controller->DecompositionItem.Get(), group);
            // An id without an item row still gets a cell with its number, with the template's own
            // frame and icon.
            if (const ItemCfg* item = ItemHelper::GetItemCfg(id)) {
                if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
                    StaticHelper::SetImageSpriteByRes(gain->GetComponent<Engine::Image>(), "Icon",
                                                      res->CubeBgKye);
                StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(gain, "Icon"),
                                                  item->AltasName, item->Icon);
            }
            ViewKit::SetText(ViewKit::Child<Engine::Text>(gain, "Num"), StaticHelper::LongFormat(num));
            gain->SetActive(true);
        }
    }
    const cfg::VerticalDefine* v = GearViewKit::Vertical();
    ViewKit::SetText(_controller->Des, v ? v->EquipDecompositionRule : std::string());
    // Runs after the rows and the rule text are in place, since the sizes depend on them; Bg is
    // rebuilt before Center.
    if (_controller->Bg) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->Bg);
    if (_controller->Center) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->Center);
}

// The command goes out before Close, and the popup closes without waiting for an outcome.
void DecompositionView::OnDecomposition() {
    if (!_param || !_param->Equip) return;
    if (auto* a = ViewKit::Architecture()) a->SendCommand(DecompositionEquipCommand{_param->Equip});
    Close();
}

} // namespace Game::Runtime
