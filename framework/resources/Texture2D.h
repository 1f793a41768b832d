#pragma once
// An image received as bytes. Nothing is drawn here, so decoding reads what layout and a later
// window need (the pixel size and the format) and keeps the encoded bytes.
// FIXME: move to the engine once it has textures of its own (raw images, QR codes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Lumo::Manager {

class Texture2D final : public Engine::Object {
public:
    enum class Format { Png, Jpeg };

    int width = 0;  // pixels
    int height = 0; // pixels
    Format format = Format::Png;
    std::string data; // the encoded image

    // Null when the bytes are not a PNG or JPEG image with a readable size.
    static std::unique_ptr<Texture2D> Decode(std::string_view bytes);
};

} // namespace Lumo::Manager
