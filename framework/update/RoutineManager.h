#pragma once
// Runs timed routines on its own component under text ids, so a routine can be replaced or
// stopped by id. Starting under an id in use starts the new routine first, then stops the old one.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/tasks/Routines.h"
#include "framework/singleton/MonoSingleton.h"

namespace Lumo::Manager {

class RoutineManager : public Singleton::MonoSingleton<RoutineManager> {
public:
    static constexpr std::string_view ClassName = "RoutineManager";
    static constexpr std::string_view FullClassName = "Lumo.Manager.RoutineManager";

    // `routine()` returns a Task; its first step runs now.
    template <class F> Engine::RoutineHandle StartRoutineById(F&& routine, const std::string& id) {
        Engine::RoutineHandle handle = Engine::Routines::Start(this, std::forward<F>(routine));
        File(id, handle);
        return handle;
    }
    // Warns when the id is not filed. A routine that already ended is only forgotten.
    void StopRoutineById(const std::string& id);

    const char* TypeName() const override { return "RoutineManager"; }

private:
    void File(const std::string& id, const Engine::RoutineHandle& handle);

    // An entry stays after its routine ended on its own, until the id is reused or stopped.
    std::unordered_map<std::string, Engine::RoutineHandle> _routines;
};

} // namespace Lumo::Manager
