#include "startup/storage/StorageModelJson.h"

namespace Lumo::Game::Storage::detail {

void AppendString(std::string& out, std::string_view text) {
    // Plain text (the common case) goes in one piece; anything else through the library's own
    // escaping, so the bytes are the same as its dump.
    bool plain = true;
    for (unsigned char c : text)
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
            plain = false;
            break;
        }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::json(std::string(text)).dump();
}

void AppendDouble(std::string& out, double value) {
    out += nlohmann::json(value).dump();
}

} // namespace Lumo::Game::Storage::detail
