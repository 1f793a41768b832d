#pragma once
// The behaviour components of a skill-spawned object. A component is an engine behaviour on the
// object's scene object, one per class, made once and reused each time the pooled object is spawned
// again: only what InitData and OnInit set is fresh for a new flight. The object drives them, in its
// list's order: InitData when taken from the pool, OnInit once placed, OnUpdate every battle frame,
// OnRecycle when it ends.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Game::Battle {

class BattleGenerateObject;

class BattleComponent : public Engine::Behaviour {
public:
    // Nothing is read from templates: a pooled copy starts from the class's defaults.
    template <class V> void Fields(V& /*v*/) {}

    // Whether the component is live; contact callbacks do nothing while it is false.
    bool IsEnable = false;

    // Reads the entry's parameters; a class reads only when the list is long enough.
    virtual void InitData(const std::vector<int32_t>& /*arges*/) {}
    // Registers what the entry needs loaded; called on a prototype that is never initialised, so it
    // must use its arguments only.
    virtual void PreLoadRes(const std::vector<int32_t>& /*arges*/) {}
    virtual void OnInit(BattleGenerateObject* owner);
    virtual void OnUpdate() {}
    virtual void OnRecycle();
    virtual void OnDispose();

    BattleGenerateObject* Owner() const { return _owner; }

protected:
    BattleGenerateObject* _owner = nullptr;
};

// Runs an action `_times` times (negative: without end), `_interal` seconds apart, after
// `_delayTime` seconds; at most one run per frame, so a short interval catches up one per frame.
// Parameters (read when at least 3): 0 interval ms, 1 run count, 2 delay ms; subclasses read from 3.
class CycleRunComp : public BattleComponent {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;

    virtual void ExeRun() {}
    virtual void AfterRun();
    void Run();
    void Stop() { _isRun = false; }

    int32_t CurTimes() const { return _curTimes; }
    bool IsRun() const { return _isRun; }

protected:
    int32_t _times = 0;
    float _interal = 0; // seconds
    float _delayTime = 0;
    int32_t _curTimes = 0;
    float _curSpendTime = 0;
    float _nextEffectTime = 0;
    bool _isRun = false;
};

} // namespace Game::Battle
