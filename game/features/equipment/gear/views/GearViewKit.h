#pragma once
// What the equipment views share beside the badge: opening a view another module supplies by its
// name, text colours from "#RRGGBB", the architecture's equipment system and the rule constants.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct VerticalDefine;
}

namespace Game::Runtime {

class EquipSystem;
class EquipModel;

namespace GearViewKit {

// Opens the registered view of that name without waiting; logs and does nothing when this build
// has none.
void OpenByName(const std::string& viewName, std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr);
void Tint(Engine::Graphic* graphic, const char* hex);
EquipSystem* System();
EquipModel* Model();
// Null before the configuration is loaded.
const cfg::VerticalDefine* Vertical();
// "{0}" of the text replaced by the value.
std::string Format(std::string text, const std::string& value);

} // namespace GearViewKit
} // namespace Game::Runtime
