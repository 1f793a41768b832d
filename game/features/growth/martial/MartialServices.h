#pragma once
// What the martial studies need of screens and features outside them: the book detail popup
// (the martial-studies screens put theirs in place when they are registered), the toasts, the
// confirm dialog and the rewards popup, the shop's privilege level and month card, and the gift
// triggers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/martial/ExcellentLearnModelData.h"

namespace Lumo::Game::UI {
struct UIAlertViewParam;
}

namespace Game::Runtime {

// The book detail popup's input: the book and where it lives.
struct JueXueTipsViewParam : Lumo::UI::UIViewParam {
    Game::Runtime::JueXueItem JueXueItem;
    Game::Runtime::ElEquipType ElEquipType = Game::Runtime::ElEquipType::Study;
};

class IMartialScreens {
public:
    virtual ~IMartialScreens() = default;
    // Opens JueXueTipsView; completes once it is shown. Without the screens nothing opens.
    virtual Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param);
    // The rest go to the common screens unless a case records them.
    virtual void ShowToast(const std::string& text);
    // The two-button confirm dialog.
    virtual void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param);
    // The rewards-obtained popup; nothing for an empty list.
    virtual void OpenRewards(const std::vector<ItemExtend>& rewards);
};

struct MartialNeighbours {
    // The shop model's privilege level, set while the shop model lives; without it the daily
    // refresh grants no tier jumps.
    std::function<std::optional<int32_t>()> TeQuanLevel;
    // Whether a month card is active; without it there is none.
    std::function<bool()> IsHaveMonthCard;
    // Whether a one-time gift pack of the trigger kind would show now; set while the gift packs'
    // system lives, and without it no gift pack shows.
    std::function<bool(int32_t giftTouch)> IsHaveOnlyGiftShow;
};

struct MartialServices {
    static IMartialScreens& Screens();
    static void SetScreens(std::shared_ptr<IMartialScreens> screens);
    static MartialNeighbours& Neighbours();
    // The player's privilege level; none while no shop answers.
    static std::optional<int32_t> TeQuanLevel();
    static bool IsHaveMonthCard();
    static bool IsHaveOnlyGiftShow(int32_t giftTouch);
    static void Reset();
};

} // namespace Game::Runtime
