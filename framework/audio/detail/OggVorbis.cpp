/*
 * Walks a byte buffer page by page, without decoding audio. The first page must hold the Vorbis
 * identification header, which gives channels and rate; later pages of the same stream supply the
 * end position. Every length is tested before the bytes it covers are read, and the first failure
 * ends the walk with a reason.
 */
#include "framework/audio/detail/OggVorbis.h"

#include <cstdint>

namespace Lumo::Manager::detail {

namespace {

uint64_t LittleEndian(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    // Starts at the highest byte, which comes last: 44 AC 00 00 (hex) gives 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::optional<OggVorbisInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

} // namespace

std::optional<OggVorbisInfo> ReadOggVorbis(std::string_view b, std::string* error) {
    constexpr size_t kHeader = 27; // "OggS", version, type, granule, serial, sequence, checksum, segments
    OggVorbisInfo info;
    uint32_t serial = 0;
    int64_t lastGranule = -1;
    size_t at = 0;
    bool first = true;
    while (at < b.size()) {
        // Compares what is left rather than adding to `at`, so the sum cannot overflow.
        if (b.size() - at < kHeader || b.substr(at, 4) != "OggS") return Fail(error, "not an Ogg stream");
        if (b[at + 4] != 0) return Fail(error, "an Ogg page of an unknown version");
        auto granule = static_cast<int64_t>(LittleEndian(b, at + 6, 8));
        auto pageSerial = static_cast<uint32_t>(LittleEndian(b, at + 14, 4));
        size_t segments = static_cast<uint8_t>(b[at + 26]);
        if (b.size() - at - kHeader < segments) return Fail(error, "a cut Ogg page");
        // The segment table holds one length byte per segment; their sum is the payload size.
        // Segments of 255, 255 and 10 make 520 bytes.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += static_cast<uint8_t>(b[at + kHeader + i]);
        size_t payload = at + kHeader + segments;
        if (b.size() - payload < body) return Fail(error, "a cut Ogg page");
        if (first) {
            // The identification header: type 1, "vorbis", version, channels, rate.
            if (body < 16 || b.substr(payload, 7) != std::string_view("\x01vorbis", 7))
                return Fail(error, "an Ogg stream that is not Vorbis");
            // The 16-byte minimum tested above covers this byte and the rate in bytes 12 to 15.
            info.channels = static_cast<uint8_t>(b[payload + 11]);
            info.sampleRate = static_cast<int>(LittleEndian(b, payload + 12, 4));
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule >= 0) {
            // Pages of other streams are skipped, as is a granule of -1, which marks a page where
            // no packet ends.
            lastGranule = granule;
        }
        at = payload + body;
    }
    if (first) return Fail(error, "no data");
    if (info.channels < 1 || info.sampleRate < 1)
        return Fail(error, "a Vorbis header without channels or rate");
    // Header pages carry granule 0, so a stream with nothing else ends here.
    if (lastGranule <= 0) return Fail(error, "a Vorbis stream without audio pages");
    // The granule counts samples per channel: 441000 at 44100 Hz is 10 seconds.
    info.seconds = static_cast<double>(lastGranule) / info.sampleRate;
    return info;
}

} // namespace Lumo::Manager::detail
