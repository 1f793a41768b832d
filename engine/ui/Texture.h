#pragma once
// A texture: a named image of some pixel size, shown by raw images. Nothing is drawn here, so
// pixels are kept only where they are made here (QR codes); an image received as encoded bytes
// (a download) keeps its size and leaves `pixels` empty.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Object.h"

namespace Engine {

class Texture : public Object {
public:
    Texture() = default;
    Texture(std::string textureName, int w, int h) : name(std::move(textureName)), width(w), height(h) {}
    std::string name;
    int width = 0;  // pixels
    int height = 0; // pixels
    // Row by row from the top-left, width * height of them; empty when the pixels are not known.
    std::vector<Color32> pixels;

    bool HasPixels() const { return !pixels.empty(); }
    // (0, 0) is the top-left pixel. Clear for a pixel outside or when the pixels are not known.
    Color32 GetPixel(int x, int y) const {
        if (!HasPixels() || x < 0 || y < 0 || x >= width || y >= height) return {};
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

} // namespace Engine
