#pragma once
// The camera shake: the shaken object's offset on each axis is uniform in [-s, +s] scaled by the
// share of time left, shrinking linearly to 0. A running stronger shake is not replaced by a
// weaker one. The step runs on the battle pump, so a paused battle freezes the shake.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace cfg {
struct CameraSharkCfg;
}
namespace Engine {
class Transform;
}

namespace Game::Battle {

// A shake's three values.
struct SharkData {
    float StrengthX = 0;
    float StrengthY = 0;
    float Duration = 0;
    SharkData& Set(float x, float y, float duration) {
        StrengthX = x;
        StrengthY = y;
        Duration = duration;
        return *this;
    }
};

class CameraSharkCtrl {
public:
    ~CameraSharkCtrl();

    // Nothing for no row; a row whose ID is below the running shake's is ignored.
    void Start(const cfg::CameraSharkCfg* row, Engine::Transform* object);
    void Start(Engine::Transform* object, float strengthX, float strengthY, float duration);
    // Puts the object back at its rest position and stops the step.
    void Finish();
    void Interrupt() { Finish(); }
    bool IsSharking() const { return _isSharking; }
    int32_t LastLvl() const { return _lastLvl; }
    // min + (max - min) x a uniform number in [0, 1].
    static float GetRand(float min, float max);

private:
    void Step();

    float _sharkDuration = 0;
    float _sharkStrengthX = 0;
    float _sharkStrengthY = 0;
    bool _isSharking = false;
    Engine::Vector3 _initPos;
    Engine::Vector3 _curPos;
    Engine::Ref<Engine::Transform> _sharkObj;
    float _elapsedTime = 0;
    int32_t _lastLvl = 0;
};

} // namespace Game::Battle
