#pragma once
// What the null output device needs of a downloaded Ogg Vorbis stream: its sample rate, channels
// and length, read from the identification header and the granule position of the last page.
#include <optional>
#include <string>
#include <string_view>

namespace Lumo::Manager::detail {

struct OggVorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0;
};

// Empty (with the reason in `error`) when the bytes are no readable Ogg Vorbis stream.
std::optional<OggVorbisInfo> ReadOggVorbis(std::string_view bytes, std::string* error);

} // namespace Lumo::Manager::detail
