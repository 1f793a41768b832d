#pragma once
// The framework's UI settings: the built-in settings asset "UISetting" (not the asset content
// system), read on first use and kept for the life of the process. A missing asset or member keeps
// the defaults of a new asset.
#include "engine/core/Math.h"
#include "framework/ui/ISetting.h"

namespace Lumo::UI {

class UISetting : public Interface::ISetting {
public:
    Engine::Vector2 referenceResolution{1080, 2160};
    float referencePixelsPerUnit = 100;
    float referenceOrthographicSize = 10.8f;
    Engine::Color maskColor{0, 0, 0, 0.7f};

    void Apply() override {}

    static UISetting* Instance();
    // The next Instance reads the asset again.
    static void Unload() { _instance = nullptr; }

private:
    static inline UISetting* _instance = nullptr;
};

} // namespace Lumo::UI
