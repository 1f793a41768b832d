#include "startup/storage/SaveCipher.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/AES.h"

namespace Lumo::Game::Storage {
namespace {

constexpr size_t kPasswordLength = 32;
constexpr size_t kHeader = 64; // salt and vector

bool ValidPassword(const std::string& p) {
    if (p.size() != kPasswordLength) return false;
    for (char c : p)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

SaveCipher::SaveCipher(std::string password) : password_(std::move(password)) {
    if (!ValidPassword(password_))
        throw ArgumentError("the save password must be 32 ASCII letters and digits");
}

SaveCipher SaveCipher::FromSettings() {
    auto* asset = Engine::Resources::Load<Engine::SettingsAsset>("StorageSetting");
    if (!asset) throw InvalidOperationError("the settings asset \"StorageSetting\" is missing");
    auto it = asset->Data().find("savePassword");
    if (it == asset->Data().end() || !it->is_string() || !ValidPassword(it->get<std::string>()))
        throw InvalidOperationError(
            "the settings asset \"StorageSetting\" has no \"savePassword\" of 32 ASCII letters and digits");
    return SaveCipher(it->get<std::string>());
}

std::vector<uint8_t> SaveCipher::Encrypt(std::span<const uint8_t> plain) const {
    return Utils::Security::AES::Encrypt(plain, password_);
}

std::optional<std::vector<uint8_t>> SaveCipher::Decrypt(std::span<const uint8_t> bytes,
                                                        std::string* why) const {
    auto fail = [&](std::string reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() <= kHeader)
        return fail(std::to_string(bytes.size()) + " bytes, fewer than a salt, a vector and one block");
    if ((bytes.size() - kHeader) % 32 != 0)
        return fail("the cipher text is not a whole number of blocks (" + std::to_string(bytes.size()) +
                    " bytes)");
    try {
        return Utils::Security::AES::Decrypt(bytes, password_);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace Lumo::Game::Storage
