#pragma once
// Lets plain objects (systems, models, views) run code in the frame loop without being components:
// three lists of callbacks called each frame, in the late phase and in each physics step. A pass
// runs the list as it was when the pass began, so listeners added during a pass first run in the
// next one, and listeners removed during a pass still run in it when they come later.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/base/Action.h"
#include "framework/singleton/MonoSingleton.h"
#include "framework/update/SnapshotList.h"

namespace Lumo::Manager {

class UpdateManager : public Singleton::MonoSingleton<UpdateManager> {
public:
    static constexpr std::string_view ClassName = "UpdateManager";
    static constexpr std::string_view FullClassName = "Lumo.Manager.UpdateManager";

    using Callback = Lumo::Action<>;

    // Add appends (an empty callback adds nothing; one added twice runs twice). Remove takes out
    // the last equal entry and leaves the list alone when there is none.
    void AddUpdateListener(const Callback& fn);
    void RemoveUpdateListener(const Callback& fn);
    void AddLateUpdateListener(const Callback& fn);
    void RemoveLateUpdateListener(const Callback& fn);
    void AddFixedUpdateListener(const Callback& fn);
    void RemoveFixedUpdateListener(const Callback& fn);

    const char* TypeName() const override { return "UpdateManager"; }

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    // Immutable once made: add and remove build a new list, a pass only holds a reference to the
    // current one, so passes allocate nothing and see a fixed snapshot. Null when empty.
    using List = Lumo::Manager::SnapshotList<Callback>;
    static void Add(List& list, const Callback& fn);
    static void Remove(List& list, const Callback& fn);
    // A throwing callback ends the pass; the engine logs the error.
    static void Run(const List& list);

    List _updateList;
    List _lateUpdateList;
    List _fixedUpdateList;
};

} // namespace Lumo::Manager
