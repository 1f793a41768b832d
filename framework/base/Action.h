#pragma once
// The framework's comparable callback is the engine's: one delegate type everywhere.
#include "engine/core/Action.h"

namespace Lumo {

template <class... Args> using Action = Engine::Action<Args...>;
template <class... Args> using ActionList = Engine::ActionList<Args...>;
using Engine::Bind;

} // namespace Lumo
