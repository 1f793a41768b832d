/*
 * Shakes one object at a time around its rest position. Start records that position and registers
 * Step, which the pump then calls once per pass until the time runs out or the object is gone.
 * Finish restores the position and unregisters; the destructor only unregisters.
 */
#include "game/battle/CameraSharkCtrl.h"

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleUpdateManager.h"

namespace Game::Battle {

CameraSharkCtrl::~CameraSharkCtrl() {
    if (!_isSharking) return;
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &CameraSharkCtrl::Step));
}

void CameraSharkCtrl::Start(const cfg::CameraSharkCfg* row, Engine::Transform* object) {
    if (!row) return;
    // An equal ID restarts the shake; Finish puts the level back to 0.
    if (row->ID < _lastLvl) return;
    _lastLvl = row->ID;
    Start(object, row->StrengthX, row->StrengthY, row->Duration);
}

void CameraSharkCtrl::Start(Engine::Transform* object, float strengthX, float strengthY, float duration) {
    if (!object) return;
    // The rest position must be restored before it is read again below, or a restart on the same
    // object would take a shaken position as rest.
    if (_isSharking && !_sharkObj.IsNull()) _sharkObj->SetLocalPosition(_initPos);
    _sharkObj = object;
    _sharkDuration = duration;
    _sharkStrengthX = strengthX;
    _sharkStrengthY = strengthY;
    _elapsedTime = 0;
    _initPos = object->LocalPosition();
    _curPos.z = _initPos.z;
    // Registering again would run Step twice per pass, and Finish removes one entry.
    if (!_isSharking)
        if (auto* pump = BattleUpdateManager::Get())
            pump->AddUpdateListener(Lumo::Action<>(this, &CameraSharkCtrl::Step));
    _isSharking = true;
}

void CameraSharkCtrl::Finish() {
    if (!_isSharking) return;
    _isSharking = false;
    _lastLvl = 0;
    if (!_sharkObj.IsNull()) _sharkObj->SetLocalPosition(_initPos);
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &CameraSharkCtrl::Step));
}

float CameraSharkCtrl::GetRand(float min, float max) {
    return min + (max - min) * Engine::Random::Value();
}

void CameraSharkCtrl::Step() {
    _elapsedTime += Engine::Time::DeltaTime();
    // A duration of 0 (or less, or not a number) ends on the first step without moving anything.
    float k = _sharkDuration > 0 ? (_sharkDuration - _elapsedTime) / _sharkDuration : -1.0f;
    if (!(k >= 0) || _sharkObj.IsNull()) {
        Finish();
        return;
    }
    float r1 = Engine::Random::Value();
    float r2 = Engine::Random::Value();
    // Strength 0.5 with 1.5 of 2 seconds left gives k 0.75, so x moves by at most 0.375 either
    // way.
    _curPos.x = _initPos.x + k * (2 * _sharkStrengthX * r1 - _sharkStrengthX);
    _curPos.y = _initPos.y + k * (2 * _sharkStrengthY * r2 - _sharkStrengthY);
    _sharkObj->SetLocalPosition(_curPos);
}

} // namespace Game::Battle
