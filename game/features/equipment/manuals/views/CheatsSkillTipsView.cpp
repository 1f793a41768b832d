/*
 * Fills the skill tips from the skill item and the manual handed over in the view's parameter,
 * with the manual's level deciding whether the lock parts show.
 */
#include "game/features/equipment/manuals/views/CheatsSkillTipsView.h"

#include <string>

#include "config/tables/cheats/CheatsTables.h"
#include "config/text/CodeI18N.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

void CheatsSkillTipsView::OnShow() {
    UIViewOf::OnShow();
    // Nothing has been written yet at this point, so an incomplete parameter leaves the parts as
    // they were.
    if (!_param || !_param->item || !_param->cheatsAttr) return;
    const cfg::Skill::CheatSkillCfg* skill = _param->item->SkillId_Ref.Get();
    if (!skill) return;
    // Strictly below: with UnlockLevel 5, a manual at level 4 is locked and one at level 5 is not.
    const bool locked = _param->cheatsAttr->Level < _param->item->UnlockLevel;
    StaticHelper::SetImageSpriteByRes(_controller->TipIcon.Get(), skill->AltasName, skill->Icon);
    ViewKit::SetActive(_controller->TipMask, locked);
    ViewKit::SetActive(_controller->TipLockIcon, locked);
    ViewKit::SetActive(_controller->TipLockText, locked);
    ViewKit::SetText(_controller->TipName, skill->Name);
    if (locked)
        ViewKit::SetText(_controller->TipLockText,
                         ViewKit::ReplaceAll(ViewKit::Text(cfg::CodeI18NCfg::CheateLevelUnlock_Index), "{}",
                                             std::to_string(_param->item->UnlockLevel)));
    ViewKit::SetText(_controller->TipContent,
                     ViewKit::ReplaceAll(skill->Des, "{}", std::to_string(skill->SkillValue)));
}

} // namespace Game::Runtime
