#pragma once

namespace App {

// Makes every class that data names (component types, asset kinds, and views, storage models,
// skills and impacts as they land) known by name, module by module from the engine up. Each
// module has one entry point, `Register<Module>()` in `<module>/Register.h` (engine/ui:
// Engine::RegisterUI, framework/components: Lumo::Components::RegisterComponents); add a module's
// line here in layer order.
void RegisterModules();

} // namespace App
