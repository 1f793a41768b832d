#pragma once
// What the artifact screens share: the artifact model and system of the game, the rows and items
// they read, star rows, the attribute value label and the usable or spent look of a button.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/tables/artifacts/ArtifactTables.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ItemHelper.h"

namespace Engine {
class SkeletonGraphic;
}

namespace Game::Runtime {

class ArtifactModel;
class ArtifactSystem;

namespace ArtifactViewKit {

inline constexpr const char* kLitStar = "Common_Icon_Star_1_1";
inline constexpr const char* kUnlitStar = "Common_Icon_Star_1_3";
inline constexpr const char* kUsableBtn = "Common_Btn_1_1_n";
inline constexpr const char* kSpentBtn = "Common_Btn_1_2_n";
// The idle loop every artifact's skeleton data holds.
inline constexpr const char* kIdleAnimation = "animation";

// Null before the game's models exist.
ArtifactModel* Model();
ArtifactSystem* System();
const cfg::Artifacts::ArtifactCfg* Row(int32_t id);
const ItemCfg* ItemOf(const cfg::Artifacts::ArtifactCfg* row);
cfg::TypeQuality QualityOf(int32_t itemId);

// Child i of `group` shows the lit star when i < lit, else the unlit one (atlas "Icon").
void DrawStars(Engine::Transform* group, int32_t lit);
// The attribute at an intensify level in single precision, in the order the hero formula adds it,
// cut to one decimal toward zero: base 7, 15 % a level, level 3 gives 10.1.
float AttrValueAt(const cfg::Artifacts::ArtifactCfg& row, int32_t level);
std::string AttrValueText(const cfg::Artifacts::ArtifactCfg& row, int32_t level);
// The item name in its quality's colour.
void SetName(Engine::Text* text, const ItemCfg* item);
// The cell background of the item's quality and its icon.
void SetItemImages(Engine::Image* qualityBg, Engine::Image* icon, const ItemCfg* item);
// A button that can be pressed, or one at its end: sprite, label, label colour and interactable.
void SetButton(Engine::Button* button, Engine::Image* icon, Engine::Text* label, bool usable,
               std::string text, std::string_view colorHex);
void SetColor(Engine::Graphic* graphic, std::string_view hex);
// Loads the skeleton data, puts it on the graphic and plays `animation` on track 0.
void PlaySkeleton(Engine::SkeletonGraphic* skeleton, const std::string& key, const std::string& animation,
                  bool loop);
// Shows the graphic's object and plays `animation` once on the data it already has.
void PlayOnce(Engine::SkeletonGraphic* skeleton, const std::string& animation);

} // namespace ArtifactViewKit
} // namespace Game::Runtime
