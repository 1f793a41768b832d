#pragma once
// The player profile's events (architecture bus).

namespace Game::Runtime::GameLogic::Player {

struct SuccessRenameEvent {};
struct SuccessPreSelectHeadPortraitEvent {};
struct SuccessSelectHeadPortraitEvent {};
struct SuccessPreSelectSkinEvent {};
struct SuccessSelectSkinEvent {};
// Sent each time PlayerModel.IsHaveNewSkin is set, changed or not: the skin's red dot follows it.
struct NewSKinStatusChangeEvent {};
// The home screen shows or hides its add-to-desktop button.
struct IsShowAddDeskEvent {
    bool IsShow = false;
};

} // namespace Game::Runtime::GameLogic::Player
