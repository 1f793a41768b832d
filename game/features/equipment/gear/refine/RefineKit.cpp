/*
 * Small null-tolerant helpers that stand between the refining views and the config tables, the
 * architecture and the scene objects. Lookups return null, zero or a blank string when a table or
 * row is absent, and the setters then leave the widget as it was, so views can chain them without
 * checks. Nothing is cached: each call asks the architecture or the tables again.
 */
#include "game/features/equipment/gear/refine/RefineKit.h"

#include <cmath>

#include "config/ConfigManager.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"

namespace Game::Runtime::RefineKit {

// Null when there is no architecture, so callers must test the result before using it; Model
// follows the same rule.
EquipSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<EquipSystem>() : nullptr;
}

EquipModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<EquipModel>() : nullptr;
}

void SetSprite(Engine::Image* image, const std::string& atlas, const std::string& sprite) {
    StaticHelper::SetImageSpriteByRes(image, atlas, sprite);
}

// A quality without a RankToRes row leaves the image's present frame in place instead of clearing
// it.
void SetCubeBg(Engine::Image* image, int32_t quality) {
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(static_cast<cfg::TypeQuality>(quality)))
        SetSprite(image, "Icon", res->CubeBgKye);
}

void SetItemIcon(Engine::Image* image, int32_t itemId) {
    if (const ItemCfg* item = ItemHelper::GetItemCfg(itemId)) SetSprite(image, item->AltasName, item->Icon);
}

// 0 stands for an item id without a config row, so a caller can't tell that from an item whose own
// quality is 0.
int32_t ItemQuality(int32_t itemId) {
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    return item ? static_cast<int32_t>(item->Quality) : 0;
}

// A string that doesn't parse as an HTML colour leaves the graphic's colour untouched.
void SetColor(Engine::Graphic* graphic, std::string_view hex) {
    if (!graphic) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) graphic->SetColor(*c);
}

std::string AttrName(int32_t type, int32_t quality) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Equipments::EquipAttrCfg* row = t && t->EquipAttr
                                                   ? t->EquipAttr->Get(static_cast<cfg::Role::AttrType>(type),
                                                                       static_cast<cfg::TypeQuality>(quality))
                                                   : nullptr;
    return row ? row->Name : std::string();
}

// The table is keyed by a 16-bit level, so the argument is narrowed; levels outside the int16_t
// range would look up a different key.
std::string SecondaryLevelIcon(int32_t level) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Equipments::SecondaryAttrLevelCfg* row =
        t && t->SecondaryAttrLevel ? t->SecondaryAttrLevel->GetOrDefault(static_cast<int16_t>(level))
                                   : nullptr;
    return row ? row->IconName : std::string();
}

// The sprite number is one less than the count: a count of 3 gives "Zhuangbei_Icon_2_2".
void SetSameAttrSprite(Engine::Image* image, int32_t count) {
    if (count >= 2 && count <= 4) SetSprite(image, "Icon", "Zhuangbei_Icon_2_" + std::to_string(count - 1));
}

// Visibility and sprite have different ranges. A count of 5 shows the mark but keeps its earlier
// sprite, because SetSameAttrSprite accepts 2 to 4.
void ShowSameAttr(Engine::Image* image, int32_t count) {
    if (!image) return;
    ViewKit::SetActive(image->GetSceneObject(), count > 1);
    if (count > 1) SetSameAttrSprite(image, count);
}

// The cast drops the decimals: 0.125 becomes 12.5 and then 12, and -0.125 becomes -12.
int32_t Percent(float fraction) {
    return static_cast<int32_t>(fraction * 100.0f);
}

// The copy is activated explicitly, so a row template can stay hidden in the scene.
Engine::SceneObject* Copy(const Engine::SceneObject* item, Engine::SceneObject* parent) {
    if (!item || !parent) return nullptr;
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(item, parent->GetTransform());
    copy->SetActive(true);
    return copy;
}

void DestroyChildren(Engine::SceneObject* parent) {
    if (!parent) return;
    // They go at the end of the frame; the copies made meanwhile come after them.
    Engine::Transform* t = parent->GetTransform();
    // Until the frame ends the old children still count, so ChildCount and child indexes taken
    // right after this call include them.
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(t->GetChild(i)->GetSceneObject());
}

Engine::SceneObject* ObjectAt(Engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    Engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetSceneObject() : nullptr;
}

// The popup's task is started and not awaited, so the call returns at once; without a UI manager
// nothing opens.
void ShowRules(std::string content) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(cfg::CodeI18NCfg::RuleDesc_Index);
    param->content = std::move(content);
    Lumo::Game::UI::UIManagerExtension::ShowMessage(ui, param).Forget();
}

} // namespace Game::Runtime::RefineKit
