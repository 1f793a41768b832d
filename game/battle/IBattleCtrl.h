#pragma once
// A battle-wide controller kept by BattleSystem; its hooks run in the order the controllers were
// registered.
#include <string_view>

namespace Game::Battle {

class BattleSystem;

class IBattleCtrl {
public:
    virtual ~IBattleCtrl() = default;
    // The controller's class name: the key BattleSystem keeps it under.
    virtual std::string_view CtrlName() const = 0;
    virtual void Init(BattleSystem& battleSystem) = 0;
    virtual void AddLoadRes() = 0;
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
};

} // namespace Game::Battle
