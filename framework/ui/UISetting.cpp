/*
 * Fills one static UISetting from the asset on first use and hands out the same pointer until
 * Unload clears it. Unload is also registered as a process reset hook.
 */
#include "framework/ui/UISetting.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace Lumo::UI {

UISetting* UISetting::Instance() {
    if (_instance) return _instance;
    static UISetting setting;
    // The static object outlives Unload, so it goes back to the defaults first; otherwise a member
    // missing from the asset would keep its earlier value.
    setting = UISetting{};
    if (auto* asset = Engine::Resources::Load<Engine::SettingsAsset>("UISetting")) {
        const nlohmann::json& j = asset->Data();
        // A bad value ends the reading: members read before it stay, later ones keep their
        // defaults.
        try {
            if (auto it = j.find("referenceResolution"); it != j.end())
                setting.referenceResolution = Engine::TemplateFields::ToVector2(*it);
            Engine::TemplateFields::Read(j, "referencePixelsPerUnit", setting.referencePixelsPerUnit);
            Engine::TemplateFields::Read(j, "referenceOrthographicSize", setting.referenceOrthographicSize);
            if (auto it = j.find("maskColor"); it != j.end())
                setting.maskColor = Engine::TemplateFields::ToColor(*it);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("UISetting: ") + e.what());
        }
    }
    _instance = &setting;
    return _instance;
}

namespace {
const Engine::ProcessReset kReset(&UISetting::Unload);
} // namespace

} // namespace Lumo::UI
