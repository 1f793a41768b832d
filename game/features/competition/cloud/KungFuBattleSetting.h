#pragma once
// The competition's upload secret, shared with the backend ("KungFuBattleSetting"). A secret:
// never logged or shown.
#include <string>

namespace Game::Runtime {

struct KungFuBattleSetting {
    static constexpr size_t kSecretLength = 16;
    std::string battleCodeSecret; // 16 ASCII characters: the cipher's key and vector

    template <class V> void Fields(V& v) { v("battleCodeSecret", battleCodeSecret); }
    bool IsUsable() const;

    static const KungFuBattleSetting& Instance();
    static void Replace(const KungFuBattleSetting& s);
    static void Unload();
};

} // namespace Game::Runtime
