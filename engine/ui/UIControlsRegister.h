#pragma once
// The controls, layouts, recycling views and masks by name: the second half of RegisterUI, which
// calls it, so the whole UI module is registered at once.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

void RegisterUIControls();

} // namespace Engine
