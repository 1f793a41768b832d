#pragma once
// A texture as the UI sees it: a named image of some pixel size. Nothing is drawn here.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class Texture : public Object {
public:
    Texture() = default;
    Texture(std::string textureName, int w, int h) : name(std::move(textureName)), width(w), height(h) {}
    std::string name;
    int width = 0;  // pixels
    int height = 0; // pixels
};

} // namespace Engine
