#pragma once
// QR codes (ISO/IEC 18004) as textures, for paying by scanning a code.
#include <memory>
#include <string_view>

#include "engine/ui/Texture.h"

namespace Engine {

enum class QRErrorLevel { L = 0, M = 1, Q = 2, H = 3 };

class QRCode {
public:
    // The code of `content` (its bytes as they are: no forced UTF-8 mode, no byte-order mark) in the
    // smallest version that holds it, drawn with `pixelsPerModule` pixels per module, dark modules
    // black and light ones white, without a quiet zone. Null (and a logged error) when the content
    // does not fit in a QR code or `pixelsPerModule` is not 1..64.
    static std::unique_ptr<Texture> Generate(std::string_view content, int pixelsPerModule,
                                             QRErrorLevel level);

    static constexpr Color32 kDark{0, 0, 0, 255};
    static constexpr Color32 kLight{255, 255, 255, 255};
};

} // namespace Engine
