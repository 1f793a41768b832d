/*
 * Text, toast and task-report helpers for the stage flows. They keep no state of their own;
 * RefuseStamina builds on ReplaceAll and Toast.
 */
#include "game/features/stages/StageHelpers.h"

#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"

namespace Game::Runtime::StageHelpers {

std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (what.empty()) return s;
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

void Toast(const std::string& text) {
    StaticHelper::ShowToast(text);
}

void RefuseStamina() {
    // Without a stamina item row the dialog is skipped, but the toast still appears with an empty
    // name.
    const ItemCfg* tili = ItemHelper::GetItemCfgByFlag(ItemFlag::TiLi);
    if (tili) OpenCommonResouceAchivedOf(tili->ID);
    Toast(ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes1; }), "{}",
                     tili ? tili->Name : ""));
}

void RecordTask(int32_t conType, int32_t value, bool isJudgeMaxNum, bool isSaveData,
                std::optional<cfg::ConnectId> target) {
    RecordTaskProgressEvent e;
    e.ConType = conType;
    e.Value = value;
    e.IsJudgeMaxNum = isJudgeMaxNum;
    e.IsSaveData = isSaveData;
    e.ConnectTargetId = target;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

} // namespace Game::Runtime::StageHelpers
