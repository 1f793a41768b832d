/*
 * Turns pointer events into a joystick direction stored in the battle model. Awake records the
 * ring's resting place and radius; a press then claims the stick and fixes the origin, drags
 * measure their offset from that origin, and a release restores the resting state. Awake must
 * therefore come first, or the radius is still zero.
 */
#include "game/battle/hud/RockerController.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"

namespace Game::Battle {

void RockerController::Awake() {
    // -1 marks the stick as free; a press is accepted only in that state.
    curPointerID = -1;
    if (Engine::RectTransform* bg = joyConBG.Get()) {
        radian = bg->GetRect().width / 2;
        _initPoint = bg->AnchoredPosition();
    }
    // A model set before Awake is kept; otherwise the active battle's is used, and with neither
    // the direction is dropped in SetDir.
    if (!_battleModel)
        if (BattleSystem* system = BattleSystem::Active()) _battleModel = system->GetModel<BattleModel>();
}

void RockerController::SetDir(Engine::Vector2 dir) {
    if (_battleModel) _battleModel->JoystickDir = dir;
}

void RockerController::PlaceAt(Engine::RectTransform* rect, Engine::Vector2 screenPoint) const {
    if (!rect) return;
    auto* parent = dynamic_cast<Engine::RectTransform*>(rect->Parent());
    if (!parent) return;
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    // The camera the canvas's pointer events come through (none on an overlay canvas).
    const Engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    Engine::Vector3 world;
    if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, screenPoint, camera, world))
        rect->SetPosition(world);
}

void RockerController::OnPointerDown(Engine::PointerEventData& eventData) {
    if (curPointerID != -1) return;
    curPointerID = eventData.pointerId;
    starPoint = eventData.pressPosition;
    PlaceAt(joyConBG.Get(), starPoint);
    PlaceAt(joyCon.Get(), starPoint);
}

void RockerController::OnDrag(Engine::PointerEventData& eventData) {
    if (eventData.pointerId != curPointerID) return;
    overComeVec2 = eventData.position - starPoint;
    // Within a hundredth of the origin on both axes the direction is zero and the knob stays where
    // it was.
    if (std::fabs(overComeVec2.x) < 0.01f && std::fabs(overComeVec2.y) < 0.01f) {
        SetDir(Engine::Vector2(0, 0));
        return;
    }
    const float length = overComeVec2.Magnitude();
    // With a ring 200 wide the limit is 100: a drag of (300, 0) is scaled by 100/300, which puts
    // the knob 100 from the origin.
    if (length >= radian) {
        const float ring = joyConBG.Get() ? joyConBG->GetRect().width / 2 : radian;
        PlaceAt(joyCon.Get(), starPoint + overComeVec2 * (ring / length));
    } else {
        PlaceAt(joyCon.Get(), starPoint + overComeVec2);
    }
    // The direction has unit length however far the drag goes: (3, 4) becomes (0.6, 0.8).
    SetDir(length > 0.00001f ? overComeVec2 * (1.0f / length) : Engine::Vector2(0, 0));
}

void RockerController::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    curPointerID = -1;
    if (Engine::RectTransform* bg = joyConBG.Get()) bg->SetAnchoredPosition(_initPoint);
    // The knob takes the ring's saved position, so both rest at the same anchored coordinates.
    if (Engine::RectTransform* knob = joyCon.Get()) knob->SetAnchoredPosition(_initPoint);
    overComeVec2 = Engine::Vector2(0, 0);
    SetDir(Engine::Vector2(0, 0));
}

} // namespace Game::Battle
