/*
 * Replays a finished promotion: the old piece is drawn first, the stars then roll one after
 * another, and the new piece appears at the end. OnShow starts a coroutine that runs DrawBefore,
 * waits once per rolled star and finishes with DrawResult. The star objects made by DrawBefore are
 * shared with the later steps. A run number ties a replay to its show: showing again or closing
 * raises it, and the older replay stops after its current wait.
 */
#include "game/features/equipment/gear/refine/EquipPromotionView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/equips/EquipTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/tasks/Waits.h"
#include "game/common/CommonEvents.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/RefineKit.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Null when the tables or this one are not loaded. OnShow tests it before starting, which is why
// the replay steps use the result without a check.
const cfg::Equipments::RedStarRate* Stars() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t ? t->RedStarRate : nullptr;
}

// Turns an equipment id into the item id used for icon and quality, and falls back to the id
// itself when the system or the row is missing.
int32_t ItemOfRow(int32_t equipId) {
    EquipSystem* system = RefineKit::System();
    const cfg::Equipments::EquipCfg* row = system ? system->GetEquipCfg(equipId) : nullptr;
    return row ? row->ItemID : equipId;
}

// A missing spine is skipped. The object is activated first, since the replay switches star spines
// off again after their wait.
void Play(Engine::SkeletonGraphic* spine, const char* animation, bool loop) {
    if (!spine) return;
    spine->GetSceneObject()->SetActive(true);
    StaticHelper::SkeletonGraphicPlayAnimationByName(spine, animation, loop);
}

} // namespace

void EquipPromotionView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak_from_this());
}

void EquipPromotionView::OnShow() {
    UIViewOf::OnShow();
    _param = std::dynamic_pointer_cast<const EquipPromotionViewParam>(Param);
    _system = RefineKit::System();
    SetLabels();
    if (!_system || !_param || !_param->Equip || !Stars()) return;
    // The number is raised before the call, so this replay becomes the current one and one from an
    // earlier show ends. Forget lets OnShow return while it runs on.
    Replay(++_run).Forget();
}

void EquipPromotionView::OnClose() {
    ++_run; // a replay under way leaves the template alone from here on
    // Reports the star count on every close that has a piece, even if the replay was cut short.
    if (_param && _param->Equip)
        ViewKit::Send(RecordGiftProgressEvent{static_cast<int32_t>(GiftTouchEnum::EquipRedUpStart),
                                              _param->Equip->Star});
    UIViewOf::OnClose();
}

void EquipPromotionView::SetLabels() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "CloseBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc1_Index));
    LanguageManager::SafeSetText(owner, "Attrs/MainAttr/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc2_Index));
    LanguageManager::SafeSetText(owner, "Attrs/SecondaryAttr/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc3_Index));
    LanguageManager::SafeSetText(owner, "Attrs/Title",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc4_Index));
}

bool EquipPromotionView::Current(uint32_t run) const {
    return run == _run && _controller && !ViewObject.IsNull();
}

// The piece is already promoted at this point, so the old look comes from PrePromotionId, while
// level and star count are read from the piece itself.
void EquipPromotionView::DrawBefore(int32_t allowed, int32_t levels) {
    const Equip& piece = *_param->Equip;
    const int32_t before = ItemOfRow(_param->PrePromotionId);
    RefineKit::SetCubeBg(_controller->EquipBg.Get(), RefineKit::ItemQuality(before));
    RefineKit::SetItemIcon(_controller->EquipIcon.Get(), before);
    ViewKit::SetText(_controller->Level, "+" + std::to_string(piece.Level));
    ViewKit::SetText(_controller->StarNum, std::to_string(piece.Star));

    // With 6 star levels and 4 allowed, the hint names 4 as the maximum and takes the chapter from
    // the row for star 5. With all 6 allowed there is no next star and the hint is hidden.
    const bool limited = allowed < levels;
    if (limited) {
        ViewKit::SetText(_controller->MaxStarDesc,
                         "当前晋级最高星级：<color=#52FF8C>" + std::to_string(allowed) + "</color>");
        const cfg::Equipments::RedStarRateCfg* next = Stars()->GetOrDefault(allowed + 1);
        ViewKit::SetText(_controller->PassChapterDesc, "解锁下个星级需要通关章节：<color=#52FF8C>" +
                                                           std::to_string(next ? next->PassChapterNum : 0) +
                                                           "</color>");
    }
    ViewKit::SetActive(_controller->PromoteDescsTrans, limited);

    RefineKit::DestroyChildren(_controller->StarGroup.Get());
    // The pointers refer to the children just destroyed, so they must go before new ones are
    // collected.
    _stars.clear();
    for (int32_t i = 0; i < levels; ++i) {
        Engine::SceneObject* star =
            RefineKit::Copy(_controller->StarItem.Get(), _controller->StarGroup.Get());
        if (!star) break;
        // With 4 allowed, indexes 0 to 3 are open and 4 onwards carry the lock.
        ViewKit::SetActive(RefineKit::ObjectAt(star, "Lock"), i >= allowed);
        _stars.push_back(star);
    }
    DrawAttrs();
}

void EquipPromotionView::DrawAttrs() {
    const Equip& piece = *_param->Equip;
    ViewKit::SetText(_controller->MainAttrName, RefineKit::AttrName(piece.MainAttr.Type, piece.Quality));
    ViewKit::SetText(
        _controller->MainAttrValue,
        "+" + std::to_string(RefineKit::Percent(piece.MainAttr.BaseValue + piece.MainAttr.AdditionalValue)) +
            "%");
    // Emptied before the early return, so a piece without secondary attributes leaves no rows from
    // an earlier show.
    RefineKit::DestroyChildren(_controller->SecondaryAttrGroup.Get());
    if (!piece.SecondaryAttrs) return;
    for (const EquipAttr& attr : *piece.SecondaryAttrs) {
        Engine::SceneObject* row =
            RefineKit::Copy(_controller->SecondaryAttrItem.Get(), _controller->SecondaryAttrGroup.Get());
        if (!row) return;
        RefineKit::SetSprite(RefineKit::At<Engine::Image>(row, "Icon"), "Icon",
                             RefineKit::SecondaryLevelIcon(attr.AttrQualityLevel));
        ViewKit::SetText(RefineKit::At<Engine::Text>(row, "Name"),
                         RefineKit::AttrName(attr.Type, piece.Quality));
        ViewKit::SetText(RefineKit::At<Engine::Text>(row, "Value"),
                         "+" + std::to_string(RefineKit::Percent(attr.BaseValue + attr.AdditionalValue)) +
                             "%");
    }
}

Engine::Task<> EquipPromotionView::Replay(uint32_t run) {
    // One row of the rate table stands for one star, so the table's size is the number of stars
    // drawn.
    const auto levels = static_cast<int32_t>(Stars()->DataList().size());
    const int32_t allowed = _system->GetEquipCurrCanPromoteMaxStar();
    // The view may close during a wait: it is looked up weakly after each one.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    DrawBefore(allowed, levels);
    const int32_t stars = _param->Equip->Star;
    // Runs one step past the stars won, to show the failed roll. With 2 stars and 4 allowed,
    // indexes 0 and 1 succeed and 2 fails, 6 seconds in all; with 4 stars and 4 allowed there are
    // four successes and no failure.
    for (int32_t i = 0; i <= stars && i < allowed && i < static_cast<int32_t>(_stars.size()); ++i) {
        auto* spine = RefineKit::At<Engine::SkeletonGraphic>(_stars[i], "StarSpine");
        Play(spine, i < stars ? "chenggong" : "shibai", false);
        auto wait = Engine::Delay(kStarSeconds);
        co_await wait;
        auto self = weak.lock();
        // The weak pointer comes first, because Current reads members and the view may be gone.
        // The run check then catches a view that is alive but closed or shown again, whose star
        // objects may have been destroyed.
        if (!self || !Current(run)) co_return;
        ViewKit::SetActive(RefineKit::ObjectAt(_stars[i], "StarSpine"), false);
        // The failed star keeps its unlit picture.
        if (i < stars)
            RefineKit::SetSprite(_stars[i]->GetComponent<Engine::Image>(), "Icon", "Common_Icon_Star_2_1");
    }
    DrawResult(allowed, levels);
}

// Final state, reached when the replay was not interrupted. The locks come off, the won stars play
// their success animation again together, and frame and icon change to the promoted piece.
void EquipPromotionView::DrawResult(int32_t allowed, int32_t levels) {
    const Equip& piece = *_param->Equip;
    for (int32_t i = allowed; i < levels && i < static_cast<int32_t>(_stars.size()); ++i)
        ViewKit::SetActive(RefineKit::ObjectAt(_stars[i], "Lock"), false);
    for (int32_t i = 0; i < piece.Star && i < static_cast<int32_t>(_stars.size()); ++i)
        Play(RefineKit::At<Engine::SkeletonGraphic>(_stars[i], "StarSpine"), "chenggong", false);
    const int32_t after = ItemOfRow(piece.Id);
    RefineKit::SetCubeBg(_controller->EquipBg.Get(), RefineKit::ItemQuality(after));
    RefineKit::SetItemIcon(_controller->EquipIcon.Get(), after);
    ViewKit::SetActive(_controller->PromoteDescsTrans, false);
    ViewKit::SetActive(_controller->Star, true);
    Play(_controller->RoundStarSpine.Get(), "Jinji2", true);
    ViewKit::SetActive(_controller->Attrs, true);
    ViewKit::SetActive(_controller->Title, false);
    Play(_controller->Success.Get(), "Jinji", false);
    // Switched on as the last step, once the result is in place.
    ViewKit::SetActive(_controller->CloseBtn, true);
}

} // namespace Game::Runtime
