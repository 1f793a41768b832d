#pragma once
// Small readers shared by the stage flows: the configuration, its texts, toasts and task reports.
#include <cstdint>
#include <optional>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"

namespace Game::Runtime::StageHelpers {

inline const cfg::Tables* T() {
    return ConfigManager::Tables();
}
inline const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
template <class F> std::string Text(F text) {
    const cfg::Tables* t = T();
    return t && t->CodeI18N ? std::string(text(*t->CodeI18N)) : std::string();
}
std::string ReplaceAll(std::string s, const std::string& what, const std::string& with);
void Toast(const std::string& text);
// The stamina refusal: the item's source dialog and the toast naming it.
void RefuseStamina();
// Task progress on the global bus.
void RecordTask(int32_t conType, int32_t value, bool isJudgeMaxNum, bool isSaveData,
                std::optional<cfg::ConnectId> target = std::nullopt);

} // namespace Game::Runtime::StageHelpers
