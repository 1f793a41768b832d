#pragma once

namespace Lumo::EditorProperty {

// Marks an integer setting as a sorting-layer choice for an editor. It does nothing at run time.
struct SortingLayerAttribute {};

} // namespace Lumo::EditorProperty
