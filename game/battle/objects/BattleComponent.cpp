/*
 * Gives spawned-object components their enable and recycle cycle, and adds a timed component that
 * runs its effect after a delay and then at intervals.
 */
#include "game/battle/objects/BattleComponent.h"

#include "engine/core/Time.h"

namespace Game::Battle {

void BattleComponent::OnInit(BattleGenerateObject* owner) {
    _owner = owner;
    SetEnabled(true);
    IsEnable = true;
}

void BattleComponent::OnRecycle() {
    SetEnabled(false);
    IsEnable = false;
}

void BattleComponent::OnDispose() {
    _owner = nullptr;
}

// Times come in milliseconds: {500, 3, 1000} waits 1 s, then runs three times, 0.5 s apart. Fewer
// than three values change nothing.
void CycleRunComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() < 3) return;
    _interal = static_cast<float>(arges[0]) / 1000.0f;
    _times = arges[1];
    _delayTime = static_cast<float>(arges[2]) / 1000.0f;
}

void CycleRunComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    _curTimes = 0;
    _curSpendTime = 0;
    _isRun = true;
    _nextEffectTime = _delayTime;
}

void CycleRunComp::OnUpdate() {
    if (!_isRun) return;
    _curSpendTime += Engine::Time::DeltaTime();
    // At most one run per update, so a long frame is caught up over later updates.
    if (_nextEffectTime < _curSpendTime) Run();
}

void CycleRunComp::Run() {
    ExeRun();
    AfterRun();
}

void CycleRunComp::AfterRun() {
    ++_curTimes;
    // A negative count never stops the cycle.
    if (_times >= 0 && _curTimes >= _times) _isRun = false;
    // Adds to the planned time, not the current one, so frame delays do not accumulate.
    _nextEffectTime += _interal;
}

void CycleRunComp::OnRecycle() {
    _isRun = false;
    BattleComponent::OnRecycle();
}

void CycleRunComp::OnDispose() {
    _isRun = false;
}

} // namespace Game::Battle
