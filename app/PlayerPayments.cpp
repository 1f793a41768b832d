// Paid paths: the dungeon pass's first track and the growth fund.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/BuyRun.h"
#include "config/ConfigManager.h"
#include "config/tables/passes/PassTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/views/MainView.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/GrowthUpSystem.h"
#include "game/features/payment/views/GrowthUpView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// The dungeon pass from the dungeon list: the pass view, its first paid track's buy button, the
// buy-order dialog's confirmation, the payment through the mall and the track's bought mark, each
// screen named by its view class. `done` is set at the end, however it ends.
Engine::Task<> BuyFirstPassTrack(Lumo::Architecture::IArchitecture* arch, std::shared_ptr<bool> done) {
    auto frames = [](int n) -> Engine::Task<> {
        auto wait = Engine::DelayFrame(n);
        co_await wait;
    };
    // Holds its own copy of the shared flag, so the early exits release a caller waiting on it
    // just as the normal end does.
    auto finish = [done](const std::string& line) {
        Say(line);
        *done = true;
    };
    auto* list = Open<DungeonChallengeView>();
    auto* lc = ControllerOf<DungeonChallengeViewController>(list);
    // The hierarchy check also covers hidden parents, so a button whose panel is switched off ends
    // the run here before anything is pressed.
    if (!lc || !lc->ChallengeOrderBtn || !lc->ChallengeOrderBtn->GetSceneObject()->ActiveInHierarchy()) {
        finish("DungeonChallengeView: no pass button (payments are off)");
        co_return;
    }
    Say("DungeonChallengeView: opens the dungeon pass");
    Press(lc->ChallengeOrderBtn.Get());
    DungeonChallengeOrderView* pass = nullptr;
    // The view is looked up before each wait, so one that is open already costs no frame. After
    // 120 frames without it, pass stays null and the controller check below ends the run.
    for (int i = 0; i < 120 && !(pass = Open<DungeonChallengeOrderView>()); ++i) {
        auto next = frames(1);
        co_await next;
    }
    auto* pc = ControllerOf<DungeonChallengeOrderViewController>(pass);
    if (!pc) {
        finish("DungeonChallengeOrderView did not open");
        co_return;
    }
    auto settle = frames(10);
    co_await settle;
    auto* dungeons = arch ? arch->GetModel<DungeonModel>() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* tracks = t && t->ChallengeOrderLevel ? &t->ChallengeOrderLevel->DataList() : nullptr;
    // Zero stands for "no track": missing tables, a missing level table and an empty list all give
    // it. The front entry of the list is the track whose buy button is pressed further down and
    // whose mark is then watched.
    const int32_t first = tracks && !tracks->empty() ? tracks->front()->Id : 0;
    // Without the model or a track id there would be no mark to tell a finished payment by, so
    // those cases take this branch too and no order is started.
    if (!dungeons || !first || dungeons->GetUnLockDicValue(first)) {
        finish("DungeonChallengeOrderView: the first track is bought already");
    } else {
        Say("DungeonChallengeOrderView: taps the first track's \"" +
            (pc->LowUnlockBtnText ? pc->LowUnlockBtnText->GetText() : std::string()) + "\"");
        // Binding comes before the press because the order is placed on the account as it stands
        // at that moment.
        auto bind = App::BindDemoAccount("player-demo-");
        co_await bind;
        Press(pc->LowUnlockBtn.Get());
        Lumo::UI::UIView* dialog = nullptr;
        const auto* entry = Lumo::UI::UIViewRegistry::FindByName("OrderBuyView");
        // This dialog is found through its registered name. The last view in the list is taken,
        // and only once it is initialised. Without a registry entry the loop does not run, and the
        // null dialog is reported below.
        for (int i = 0; i < 120 && entry && !dialog; ++i) {
            auto next = frames(1);
            co_await next;
            auto views = UIManager::Instance()->GetViews(entry->type);
            if (views && !views->empty() && views->back()->IsInitialized) dialog = views->back();
        }
        auto* dc = dialog ? ControllerOf<OrderBuyViewController>(dialog) : nullptr;
        if (!dc) {
            finish("OrderBuyView did not open");
            co_return;
        }
        auto read = frames(10);
        co_await read;
        Say("OrderBuyView: \"" + (dc->TxtTitle ? dc->TxtTitle->GetText() : std::string()) + "\", " +
            std::to_string(dc->ContentRewardRoot ? dc->ContentRewardRoot->ChildCount() : 0) +
            " rewards; confirms \"" +
            (dc->BtnBuyConfirmText ? dc->BtnBuyConfirmText->GetText() : std::string()) + "\"");
        Press(dc->BtnBuyConfirm.Get());
        int shown = 0;
        // The wait ends on the model's bought mark, not on a dialog closing, so it covers the
        // whole way from confirmation to grant. 600 frames is the limit for an order that is
        // cancelled or gets no answer.
        for (int i = 0; i < 600 && !dungeons->GetUnLockDicValue(first); ++i) {
            auto next = frames(1);
            co_await next;
            // The pay-channel choice, once it has been on screen for a moment: WeChat Pay.
            auto* choice =
                ControllerOf<Game::Runtime::PaySelectViewController>(Open<Game::Runtime::PaySelectView>());
            // The count moves only while the choice is open, and the test is for exactly 10.
            // Frames 1 to 9 do nothing, frame 10 taps, and from 11 on the condition stays false,
            // so the payment is not chosen twice.
            if (choice && ++shown == 10 && Press(choice->WXPayBtn.Get()))
                Say("PaySelectView: taps WeChat Pay");
        }
        // The mark is read again instead of inferring the outcome from the loop, so a grant that
        // arrives in the last frame still counts as bought.
        Say(std::string("DungeonChallengeOrderView: the first track is ") +
            (dungeons->GetUnLockDicValue(first) ? "bought" : "not bought (the payment did not complete)"));
    }
    auto back = frames(30);
    co_await back;
    // The controller was fetched before the long waits, so it is used only after checking that its
    // view is still open.
    if (Open<DungeonChallengeOrderView>()) Press(pc->BackBtn.Get());
    for (int i = 0; i < 120 && Open<DungeonChallengeOrderView>(); ++i) {
        auto next = frames(1);
        co_await next;
    }
    *done = true;
}

// The growth fund from the home screen's growth-fund button: the shown track's tabs, levels and
// cells read, a reached free reward claimed, the screen closed.
Engine::Task<> VisitGrowthFund(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::GrowthUpView;
    auto* home = ControllerOf<Game::Runtime::MainViewController>(Open<Game::Runtime::MainView>());
    auto* fund = arch ? arch->GetSystem<Game::Runtime::GrowthUpSystem>() : nullptr;
    auto* model = arch ? arch->GetModel<Game::Runtime::GrowthUpModel>() : nullptr;
    // All three are needed: the home controller for the button, the system for progress and the
    // level list, the model for the track and the claim states. Leaving here touches nothing on
    // screen.
    if (!home || !fund || !model) {
        Say("the growth fund is not reachable from the home screen");
        co_return;
    }
    Engine::Button* button = home->GrowthGold.Get();
    // The press stands last in the condition, so it happens only on a button that is there and
    // visible, and a refused press is reported the same way as a hidden button.
    if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !Press(button)) {
        Say("MainView shows no growth-fund button");
        co_return;
    }
    Say("presses MainView's growth-fund button");
    auto opened = WaitForScreen<GrowthUpView>(60);
    GrowthUpView* view = co_await opened;
    auto* c = ControllerOf<Game::Runtime::GrowthUpViewController>(view);
    if (!c) {
        Say("GrowthUpView did not open");
        co_return;
    }
    auto settle = WaitFrames(3);
    co_await settle;
    Game::Runtime::GrowthUpBottomController* tabs = c->GrowthUpBottomControllerRef.Get();
    const bool tabsShown =
        tabs && tabs->HolyFireTokenBottomItem && tabs->HolyFireTokenBottomItem->ActiveSelf();
    Say(std::string("GrowthUpView: ") +
        (model->CurGUOrderType == cfg::GUOrderType::HolyFireToken ? "main" : "elite") + " track, tabs " +
        (tabsShown ? "shown" : "hidden (elite chapters locked)") + ", buy button " +
        (c->ActiveBtn && c->ActiveBtn->GetSceneObject()->ActiveSelf() ? "shown" : "hidden"));
    // The highest chapter passed on the shown track decides what is reached. With 10 passed,
    // levels at chapters 5 and 10 are reached and one at 15 is not.
    const int32_t passed = fund->GetMaxPassChapter(model->CurGUOrderType);
    const cfg::GrowthUpCfg* claim = nullptr;
    for (const cfg::GrowthUpCfg* level : fund->GetShowList()) {
        const bool reached = passed >= level->ChapterLevel;
        const bool free = model->GetNoPayItemTypeInDic(level->ID) == Game::Runtime::GuItemType::CanGetReward;
        Say("GrowthUpView level at chapter " + std::to_string(level->ChapterLevel) + ": " +
            (reached ? "reached" : "not reached") + ", GrowthUpItemHelper cells: free " +
            (free ? "claimable" : "shows tips") + ", paid " +
            (model->IsCanPayItemUnLock(model->CurGUOrderType, *level) ? "unlocked" : "locked"));
        // Keeps the first level in list order that is both reached and claimable. The loop runs on
        // without a break so that the remaining levels are still reported.
        if (reached && free && !claim) claim = level;
    }
    if (claim && !claim->FreeItem.empty()) {
        // The free cell of that level's row, where a finger would tap.
        Engine::Transform* rows =
            view->ViewObject->GetTransform()->Find("Root/Bg/Content/List/Viewport/Content");
        Engine::Button* cell = nullptr;
        // The row is recognised by the chapter number it displays: a claim at chapter 15 needs a
        // row reading exactly "15". Inactive rows get no number text and so cannot match. The
        // search stops at the first matching row that yields a button.
        for (int i = 0; rows && !cell && i < rows->ChildCount(); ++i) {
            Engine::Transform* row = rows->GetChild(i);
            Engine::Transform* num =
                row->GetSceneObject()->ActiveSelf() ? row->Find("Views/ChapterIcon/TextNum") : nullptr;
            auto* text = num ? num->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
            Engine::Transform* item = row->Find("Views/NoPayItemRoot/Item");
            if (text && item && text->GetText() == std::to_string(claim->ChapterLevel))
                cell = item->GetSceneObject()->GetComponent<Engine::Button>();
        }
        Say("GrowthUpView: taps the free GrowthUpItemHelper cell at chapter " +
            std::to_string(claim->ChapterLevel));
        Press(cell);
        auto shown = WaitFrames(3);
        co_await shown;
        // The popup is closed before the fund's own close button is pressed below. When no popup
        // has opened by now, this step is skipped.
        if (auto* rewards = Open<Game::Runtime::RewardItemView>()) {
            Say("RewardItemView shows the growth-fund reward; closes it");
            rewards->Close();
        }
    }
    Press(c->ButtonClose.Get());
    auto gone = FramesUntil([] { return !Open<GrowthUpView>(); }, 60);
    co_await gone;
    Say("GrowthUpView closed");
}

} // namespace App::Play
