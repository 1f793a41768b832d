#pragma once
// What ShowToast shows and how it moves. A new param starts at the screen's centre of the moment.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "framework/ui/UIDefines.h"

namespace Engine {
class Sprite;
}

namespace Lumo::UI {

struct UIToastParam {
    std::string assetName = "UIToast"; // template key and pool key
    std::string content;
    Engine::Vector2 screenPoint{Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f}; // pixels
    Engine::Color color{1, 1, 1, 1};
    float fadeinDuration = 0.5f;  // seconds
    float fadeinOffset = 90;      // UI units above the start at the end of the fade-in
    float fadeoutDuration = 0.5f; // seconds
    float fadeoutOffset = 180;    // UI units above the start at the end of the fade-out
    float stay = 1;               // seconds between the two
    bool bgShow = true;
    Engine::Ref<Engine::Sprite> bgSprite; // none: the template's picture stays
    Engine::Color bgColor{0, 0, 0, 0.78431374f};
    UILayer sortingLayer = UILayer::UITips;
    int32_t sortingOrder = 0;
};

} // namespace Lumo::UI
