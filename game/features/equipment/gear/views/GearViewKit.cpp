/*
 * Small helpers for the equipment views that turn a missing manager, architecture or table into a
 * log line or a null result, so callers must check the pointers they get back.
 */
#include "game/features/equipment/gear/views/GearViewKit.h"

#include <utility>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"

namespace Game::Runtime::GearViewKit {

void OpenByName(const std::string& viewName, std::shared_ptr<Lumo::UI::UIViewParam> param) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(viewName);
    if (!ui || !entry) {
        Engine::Log::Info("equipment: " + viewName + " is not part of this build yet; nothing opens");
        return;
    }
    // Forget drops the task, so the caller goes on before the view has opened and gets no result
    // from it.
    ui->OpenView(entry->type, std::move(param)).Forget();
}

void Tint(Engine::Graphic* graphic, const char* hex) {
    if (!graphic) return;
    // A string that does not parse leaves the graphic's current colour in place.
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) graphic->SetColor(*c);
}

EquipSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<EquipSystem>() : nullptr;
}

EquipModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<EquipModel>() : nullptr;
}

const cfg::VerticalDefine* Vertical() {
    const cfg::Tables* t = ConfigManager::Tables();
    // The result points into the loaded table, so it must not be kept across a reload of the
    // configuration.
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

std::string Format(std::string text, const std::string& value) {
    // For example, "Lv {0}" with the value "12" gives "Lv 12".
    return ViewKit::ReplaceAll(std::move(text), "{0}", value);
}

} // namespace Game::Runtime::GearViewKit
