#include "startup/backend/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <cstring>

namespace Lumo::Service::Base64 {

std::string Encode(std::span<const uint8_t> bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

namespace {

// The value of each alphabet character; 64 for anything else.
constexpr std::array<uint8_t, 256> kValues = [] {
    std::array<uint8_t, 256> v{};
    v.fill(64);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i)
        v[static_cast<uint8_t>(kAlphabet[i])] = i;
    return v;
}();

// Set in a quad's union by a character outside the alphabet; no decoded byte lands there.
constexpr uint32_t kOutside = 0xff000000u;

// For each of a quad's four places, each character's value where it lands in the quad's three
// bytes as a little-endian word stores them in order; kOutside for anything else.
constexpr std::array<std::array<uint32_t, 256>, 4> kPlaced = [] {
    std::array<std::array<uint32_t, 256>, 4> t{};
    for (int place = 0; place < 4; ++place)
        for (int ch = 0; ch < 256; ++ch) {
            const uint32_t v = kValues[static_cast<size_t>(ch)];
            if (v == 64) {
                t[static_cast<size_t>(place)][static_cast<size_t>(ch)] = kOutside;
                continue;
            }
            // The quad's 24 bits, first byte highest, then byte-swapped.
            const uint32_t bits = v << (18 - 6 * place);
            t[static_cast<size_t>(place)][static_cast<size_t>(ch)] =
                ((bits >> 16) & 0xff) | (bits & 0xff00) | ((bits & 0xff) << 16);
        }
    return t;
}();

} // namespace

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    if (text.empty()) return out;
    const size_t pad = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(text.size() / 4 * 3 - pad);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    size_t whole = text.size() / 4 - (pad ? 1 : 0);
    uint8_t* o = out.data();
    // One pass: a character outside the alphabet (padding included) sets kOutside in the union of
    // the placed words, or bit 6 in that of the values.
    uint32_t placed = 0, values = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // A quad's three bytes in one store of four; the fourth is written over by the next quad,
        // so the last quad is left to the loop below.
        for (; whole > 1; --whole, in += 4, o += 3) {
            const uint32_t w = kPlaced[0][in[0]] | kPlaced[1][in[1]] | kPlaced[2][in[2]] | kPlaced[3][in[3]];
            placed |= w;
            std::memcpy(o, &w, 4);
        }
    }
    for (; whole > 0; --whole, in += 4, o += 3) {
        const uint32_t a = kValues[in[0]], b = kValues[in[1]], c = kValues[in[2]], d = kValues[in[3]];
        values |= a | b | c | d;
        const uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
    }
    if (pad) {
        const uint32_t a = kValues[in[0]], b = kValues[in[1]];
        const uint32_t c = pad == 1 ? kValues[in[2]] : 0;
        values |= a | b | c;
        // Unused low bits before the padding must be zero ("aR==" and "aQ==" would both give 0x69):
        // only the one text that encodes these bytes is taken, so a stored hash of it stays true.
        if (pad == 2 && (b & 0x0f) != 0) return std::nullopt;
        if (pad == 1 && (c & 0x03) != 0) return std::nullopt;
        const uint32_t v = (a << 18) | (b << 12) | (c << 6);
        o[0] = static_cast<uint8_t>(v >> 16);
        if (pad == 1) o[1] = static_cast<uint8_t>(v >> 8);
    }
    if ((placed & kOutside) || (values & 64)) return std::nullopt;
    return out;
}

} // namespace Lumo::Service::Base64
