#pragma once
// The battle's static tables (sorting orders, group numbers), the joystick model and the
// editor-set size of area-attacking templates.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/architecture/Architecture.h"

namespace Game::Battle {

// Sorting orders of the battle's sprites.
struct SpriteSortOrder {
    static constexpr int32_t Background = 50; // base of skill-spawned visuals and buff effects
    static constexpr int32_t WaringEffect = 51;
    static constexpr int32_t LowEffectBG = 52;
    static constexpr int32_t LowEffect = 55;
    static constexpr int32_t LowBuffEffect = 59;
    static constexpr int32_t Shadow = 60;
    static constexpr int32_t Normal = 65;
    static constexpr int32_t Hero = 66;
    static constexpr int32_t FlyEnemy = 67;
    static constexpr int32_t HighEffect = 70;
    static constexpr int32_t BuffEffect = 75;
    static constexpr int32_t HitEffect = 76;
    static constexpr int32_t HPBackground = 81; // above HPEffect on purpose
    static constexpr int32_t HPEffect = 80;
    static constexpr int32_t Debug = 100;
    static constexpr int32_t Top = 1000;
};

struct GroupSetting {
    static constexpr int32_t Invaild = 0;
    static constexpr int32_t Enemy = 1;
    static constexpr int32_t Hero = 2;
};

// Written by the on-screen joystick (zero when released), read by the wave process every frame.
class BattleModel : public Lumo::Architecture::AbstractModel {
public:
    Engine::Vector2 JoystickDir;

protected:
    void OnInit() override {}
};

// The logical box or circle that the area-attack components of a spawned object test.
class BattleSize : public Engine::Component {
public:
    template <class V> void Fields(V& v) {
        v("Offset", Offset);
        v("Size", Size);
    }
    Engine::Vector2 Offset;
    Engine::Vector2 Size;
};

} // namespace Game::Battle
