#pragma once
// The controls, layouts, recycling views and masks by name, with their template field readers.
// RegisterUIComponents calls it, so the whole UI module is registered at once.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class RecyclingView;
class TemplateContext;

void RegisterUIControls();

// The fields every recycling list or grid reads, for the field readers of game adapters derived
// from them: "itemTemplate" and "scrollRect" (paths), "padding", "spacing", "bufferLines",
// "keepVelocityOnCountChange", "cellSize", and "orientation" (lists) or "cellsPerLine",
// "columnSpacing", "childAlignment" (grids).
void ReadRecyclingViewFields(RecyclingView& view, const nlohmann::json& j, TemplateContext& ctx);

} // namespace Engine
