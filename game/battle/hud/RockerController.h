#pragma once
// The on-screen joystick: one touch at a time holds it; the stick jumps under the finger when it
// goes down, the knob follows the drag within the ring, and the drag's direction steers the leader
// of the hero chain through BattleModel.JoystickDir. Any touch-up frees it and zeroes the direction.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {
class RectTransform;
}

namespace Game::Battle {

class BattleModel;

class RockerController final : public Engine::Behaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IDragHandler,
                               public Engine::IPointerUpHandler {
public:
    template <class V> void Fields(V& v) {
        v.Ref("joyCon", joyCon);
        v.Ref("joyConBG", joyConBG);
    }

    Engine::Ref<Engine::RectTransform> joyCon;   // the knob
    Engine::Ref<Engine::RectTransform> joyConBG; // the ring

    // The model the direction goes to (the battle's when not set).
    void SetBattleModel(BattleModel* model) { _battleModel = model; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    int32_t CurPointerID() const { return curPointerID; }
    float Radian() const { return radian; }
    Engine::Vector2 InitPoint() const { return _initPoint; }
    Engine::Vector2 OverComeVec2() const { return overComeVec2; }

protected:
    void Awake() override;

private:
    void SetDir(Engine::Vector2 dir);
    // Places the rect's pivot at a screen point.
    void PlaceAt(Engine::RectTransform* rect, Engine::Vector2 screenPoint) const;

    int32_t curPointerID = -1;
    Engine::Vector2 starPoint;
    Engine::Vector2 overComeVec2;
    float radian = 0;
    Engine::Vector2 _initPoint;
    BattleModel* _battleModel = nullptr;
};

} // namespace Game::Battle
