/*
 * Recognises PNG and JPEG data by its leading bytes and reads the pixel size from the headers
 * without decompressing anything. Decode tries PNG, then JPEG, and copies the bytes only once a
 * size is found.
 */
#include "framework/resources/Texture2D.h"

#include <array>
#include <cstring>

namespace Lumo::Manager {

namespace {

// Does no bounds check: the caller ensures that at + bytes stays inside b. The bytes 0x01 0x02
// give 258; the cast keeps values from 0x80 up from being sign-extended.
uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The signature, then the IHDR chunk with width and height.
bool ReadPng(std::string_view b, int& w, int& h) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4).
    if (b.size() < 24 || std::memcmp(b.data(), kSignature.data(), kSignature.size()) != 0) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    w = static_cast<int>(BigEndian(b, 16, 4));
    h = static_cast<int>(BigEndian(b, 20, 4));
    return true;
}

// Segments up to the first start-of-frame marker, which holds the size.
bool ReadJpeg(std::string_view b, int& w, int& h) {
    if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return false;
        uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return false;
        // C4, C8 and CC lie inside the range but do not start a frame.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size()) return false;
            // Height comes before width, after the marker, the length and one precision byte.
            h = static_cast<int>(BigEndian(b, at + 5, 2));
            w = static_cast<int>(BigEndian(b, at + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + length;
    }
    return false;
}

} // namespace

std::unique_ptr<Texture2D> Texture2D::Decode(std::string_view bytes) {
    int w = 0, h = 0;
    Format format;
    if (ReadPng(bytes, w, h))
        format = Format::Png;
    else if (ReadJpeg(bytes, w, h))
        format = Format::Jpeg;
    else
        return nullptr;
    // A PNG dimension above the int range turns negative in the cast and is rejected here along
    // with zero.
    if (w <= 0 || h <= 0) return nullptr;
    auto t = std::make_unique<Texture2D>();
    t->width = w;
    t->height = h;
    t->format = format;
    t->data.assign(bytes);
    return t;
}

} // namespace Lumo::Manager
