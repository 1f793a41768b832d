#pragma once
// The battle's update pump: hundreds of battle objects run from three lists, and one flag stops
// them all while the battle is paused. A pass runs the list as it stood when the pass began:
// callbacks added or removed during a pass take effect from the next pass.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/base/Action.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/update/SnapshotList.h"

namespace Game::Battle {

class BattleUpdateManager : public Lumo::Singleton::MonoSingleton<BattleUpdateManager> {
public:
    static constexpr std::string_view ClassName = "BattleUpdateManager";
    static constexpr std::string_view FullClassName = "Game.Battle.BattleUpdateManager";
    using Callback = Lumo::Action<>;

    // The pump when one exists or can be made; null while the application quits.
    static BattleUpdateManager* Get() { return IsApplicationQuit() ? nullptr : Instance(); }
    // The pump when one lives, never a new one: what takes a callback out needs no pump that has
    // none, and one made while the world is being torn down would join the objects being freed.
    static BattleUpdateManager* Existing() { return HasInstance() ? Instance() : nullptr; }

    // Appending the same callback twice runs it twice per pass; removing takes out the most
    // recently added equal entry and does nothing when there is none.
    void AddUpdateListener(const Callback& fn) { Add(_updateList, fn); }
    void RemoveUpdateListener(const Callback& fn) { Remove(_updateList, fn); }
    void AddLateUpdateListener(const Callback& fn) { Add(_lateUpdateList, fn); }
    void RemoveLateUpdateListener(const Callback& fn) { Remove(_lateUpdateList, fn); }
    void AddFixedUpdateListener(const Callback& fn) { Add(_fixedUpdateList, fn); }
    void RemoveFixedUpdateListener(const Callback& fn) { Remove(_fixedUpdateList, fn); }

    void Pause() { _isPause = true; }
    void Resume() { _isPause = false; }
    bool IsPause() const { return _isPause; }

    // One pass of each list, as the engine's frame, after-frame and physics step run them.
    void RunUpdate() const { Run(_updateList); }
    void RunLateUpdate() const { Run(_lateUpdateList); }
    void RunFixedUpdate() const { Run(_fixedUpdateList); }

    const char* TypeName() const override { return "BattleUpdateManager"; }

protected:
    void Update() override { RunUpdate(); }
    void LateUpdate() override { RunLateUpdate(); }
    void FixedUpdate() override { RunFixedUpdate(); }

private:
    // Immutable once made: add and remove build a new list, a pass holds the one it began with,
    // so a pass with no change in between allocates nothing. Null when empty.
    using List = Lumo::Manager::SnapshotList<Callback>;
    static void Add(List& list, const Callback& fn);
    static void Remove(List& list, const Callback& fn);
    void Run(const List& list) const;

    List _updateList;
    List _lateUpdateList;
    List _fixedUpdateList;
    bool _isPause = false;
};

} // namespace Game::Battle
