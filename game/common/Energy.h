#pragma once
// Stamina: the "TiLi" bag item, with the cap of the player's privilege level. Recovery adds up to
// the cap; rewards and purchases go through the ordinary grant path and may stand above it.
#include <cstdint>

namespace Game::Runtime {

class Energy {
public:
    int64_t Num() const;
    // The current privilege level's cap, read anew at every use.
    int32_t MAX() const;
    int32_t max() const { return MAX(); }
    void AddNum(int32_t num);
};

} // namespace Game::Runtime
