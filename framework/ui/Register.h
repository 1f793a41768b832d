#pragma once
// Registers the view framework: its UI components for templates and its own views (the common
// dialogs). app/ calls it once at start, after the engine's UI components.
namespace Lumo::UI {

void RegisterUIFramework();

} // namespace Lumo::UI
