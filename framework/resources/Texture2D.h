#pragma once
// An image received as bytes: an engine texture, so a raw image shows it. Nothing is drawn here, so
// decoding reads what layout and a later window need (the pixel size and the format) and keeps the
// encoded bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Texture.h"

namespace Lumo::Manager {

class Texture2D final : public Engine::Texture {
public:
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    std::string data; // the encoded image

    // Null when the bytes are not a PNG or JPEG image with a readable size.
    static std::unique_ptr<Texture2D> Decode(std::string_view bytes);
};

} // namespace Lumo::Manager
