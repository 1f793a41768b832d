#pragma once
// The player's public profile and skin collection in the save archive
// ("Game.Runtime.Model.PlayerModelData"); the fields and their order are the stored form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Runtime::GameLogic::Player {

struct PlayerModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.PlayerModelData";

    int32_t HeadPortraitId = 0; // 0: the profile was never created
    std::optional<std::string> UserName;
    int32_t SkinId = 0;
    bool IsInitlized = false; // uploaded successfully at least once
    std::vector<int32_t> HaveSkins;
    int32_t Exp = 0;
    bool IsGetAddDeskReward = false;
    bool IsHaveNewSkin = false;
    bool IsHasShowStory = false;

    template <class V> void Fields(V& v) {
        v("HeadPortraitId", HeadPortraitId);
        v("UserName", UserName);
        v("SkinId", SkinId);
        v("IsInitlized", IsInitlized);
        v("HaveSkins", HaveSkins);
        v("Exp", Exp);
        v("IsGetAddDeskReward", IsGetAddDeskReward);
        v("IsHaveNewSkin", IsHaveNewSkin);
        v("IsHasShowStory", IsHasShowStory);
    }
};

} // namespace Game::Runtime::GameLogic::Player
