#pragma once

namespace App {

// Makes every component type known by name, module by module from the engine up, so templates
// and content can create them.
void RegisterComponentTypes();

} // namespace App
