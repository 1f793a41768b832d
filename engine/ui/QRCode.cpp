/*
 * Turns text into a square two-colour texture: the arguments are checked, libqrencode computes the
 * module grid, and each dark module is painted as a block of pixels over a light background. Each
 * failure is logged and returns null before a texture is created.
 */
#include "engine/ui/QRCode.h"

#include <cerrno>
#include <cstring>
#include <qrencode.h>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<Texture> QRCode::Generate(std::string_view content, int pixelsPerModule, QRErrorLevel level) {
    if (pixelsPerModule < 1 || pixelsPerModule > 64) {
        Log::Error("QRCode.Generate: pixels per module must be 1..64, not " +
                   std::to_string(pixelsPerModule));
        return nullptr;
    }
    // Indexed by the numeric value of QRErrorLevel, so the order here must match that enum.
    static constexpr QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    // The encoder takes a C string and would stop at the first NUL, silently encoding only part of
    // the content.
    if (content.find('\0') != std::string_view::npos) {
        Log::Error("QRCode.Generate: the content holds a NUL byte");
        return nullptr;
    }
    std::string text(content);
    // Digits and capitals go in their compact modes, the rest as bytes as they are (no UTF-8 mark);
    // version 0 picks the smallest that fits.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, kLevels[static_cast<int>(level)], QR_MODE_8, 1);
    if (!code) {
        Log::Error("QRCode.Generate: the content (" + std::to_string(content.size()) +
                   " bytes) cannot be encoded: " + std::strerror(errno));
        return nullptr;
    }
    int modules = code->width;
    // The smallest symbol has 21 modules a side, so 4 pixels per module give an 84 x 84 texture.
    int size = modules * pixelsPerModule;
    auto tex = std::make_unique<Texture>("QRCode", size, size);
    tex->pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), kLight);
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx) {
            // The other bits of each byte describe the module's role in the symbol and must not
            // affect its colour.
            if (!(code->data[my * modules + mx] & 1)) continue; // bit 0: dark module
            for (int y = my * pixelsPerModule; y < (my + 1) * pixelsPerModule; ++y)
                for (int x = mx * pixelsPerModule; x < (mx + 1) * pixelsPerModule; ++x)
                    tex->pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                        kDark;
        }
    // The grid belongs to the library and is released only after its last read; the texture has
    // its own pixels.
    QRcode_free(code);
    return tex;
}

} // namespace Engine
