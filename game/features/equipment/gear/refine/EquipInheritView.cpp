/*
 * Lists the pieces behind the player's inherit level, or a notice when nothing is inherited. The
 * work happens in OnShow, which rebuilds the list from the equipment model on every show; nothing
 * listens for changes while the view is open.
 */
#include "game/features/equipment/gear/refine/EquipInheritView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/refine/RefineKit.h"
#include "game/features/equipment/gear/views/EquipBadge.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void EquipInheritView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak_from_this());
}

void EquipInheritView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Bg/Top/Title", ViewKit::Text(CodeI18NCfg::EquipInheritVDec1_Index));
    LanguageManager::SafeSetText(owner, "Bg/Center/Title",
                                 ViewKit::Text(CodeI18NCfg::EquipInheritVDec2_Index));
    LanguageManager::SafeSetText(owner, "Bg/Center/NotCanInheritDesc",
                                 ViewKit::Text(CodeI18NCfg::EquipInheritVDec3_Index));
    LanguageManager::SafeSetText(owner, "Bg/Buttom/Title",
                                 ViewKit::Text(CodeI18NCfg::EquipInheritVDec4_Index));
    // Clears the cells of an earlier show before new ones are added, and also when nothing is
    // inherited this time.
    RefineKit::DestroyChildren(_controller->Equips.Get());

    EquipModel* model = RefineKit::Model();
    // Without a model the level counts as 0, which leads to the notice.
    const int32_t level = model ? model->InheritLevel : 0;
    // Both a positive level and at least one piece are needed. A level of 3 with an empty list
    // still shows the notice, though the number 3 is written below.
    const bool inherits = model && !model->InheritEquips.empty() && level > 0;
    // The notice and the rule text exclude each other.
    ViewKit::SetActive(_controller->NotCanInheritDesc, !inherits);
    ViewKit::SetActive(_controller->Rule, inherits);
    EquipSystem* system = RefineKit::System();
    // Template and container are tested here because the loop uses them directly to instantiate.
    if (inherits && system && _controller->EquipItem && _controller->Equips)
        for (const EquipPtr& piece : model->InheritEquips) {
            // An empty entry is skipped and takes up no cell.
            if (!piece) continue;
            // The copies keep the template's own visibility.
            Engine::SceneObject* cell = Engine::SceneObject::Instantiate(_controller->EquipItem.Get(),
                                                                         _controller->Equips->GetTransform());
            EquipBadge::Draw(cell, *piece, *system);
        }
    const cfg::Tables* t = ConfigManager::Tables();
    // Written even while the rule is hidden; missing tables give an empty text.
    ViewKit::SetText(_controller->Rule,
                     t && t->Vertical ? t->Vertical->Data().EquipInheritRule : std::string());
    ViewKit::SetText(_controller->InheritLevel, std::to_string(level));
}

} // namespace Game::Runtime
