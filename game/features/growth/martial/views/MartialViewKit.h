#pragma once
// What the martial-study screens share: the models and the system they draw from, book icons and
// quality effects, the fill line of the study list and the package, and the dialogs both pages open.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "config/records/Enums.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ItemHelper.h"

namespace cfg {
struct ExcellentLearnCfg;
struct ExcellentLearnGainCfg;
} // namespace cfg

namespace Game::Runtime {

class ExcellentLearnModel;
class ExcellentLearnSystem;
class ShopModel;
class EliteChapterModel;

namespace MartialViewKit {

ExcellentLearnSystem* System();
ExcellentLearnModel* Model();
ShopModel* Shop();
EliteChapterModel* Elite();

// The gain row of a tier or a book quality; null when none.
const cfg::ExcellentLearnGainCfg* Gain(cfg::TypeQuality quality);
// The book row of an id and its item row; null when either is missing.
const cfg::ExcellentLearnCfg* Book(int32_t id);
const ItemCfg* BookItem(int32_t id);

void SetColor(Engine::Graphic* graphic, std::string_view hex);
void ShowItemIcon(Engine::Image* image, const ItemCfg* item);
// The item's name in its quality's colour.
void ShowItemName(Engine::Text* text, const ItemCfg* item);
// "Lv.{0}".
std::string LevelText(int32_t level);
// Hides the object for an empty key; otherwise shows it and plays `animation` looped from the
// skeleton `key` on the widget on it or under it.
void PlayQualityEffect(Engine::SceneObject* holder, const std::string& key, const std::string& animation);
// "<label>：count/capacity" in `belowHex` below the capacity, in "#FE4343" at or above it.
void ShowFill(Engine::Text* text, const std::string& label, int64_t count, int64_t capacity,
              std::string_view belowHex);

// The rules popup with the given content.
void OpenRule(const std::string& content);
// The quick-decomposition dialog on the books' ticks, decomposing with `decompose`.
void OpenRapidDecomposition(std::function<void()> decompose);

} // namespace MartialViewKit
} // namespace Game::Runtime
