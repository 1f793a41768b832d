// The home screen: its start button, the chapter panel's tour, the idle box, the tasks, the
// profile and settings, and the gift-pack popups closed as they show.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/home/views/MainView.h"
#include "game/features/home/views/TaskView.h"
#include "game/features/home/views/UITaskFingerCueView.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// The home screen's start button, as a player presses it; false without the home screen.
bool PressHomeStart() {
    auto* c = ControllerOf<Game::Runtime::MainViewController>(Open<Game::Runtime::MainView>());
    if (!c || !Press(c->StartBtn.Get())) {
        Engine::Button* start = c ? c->StartBtn.Get() : nullptr;
        Engine::Transform* hidden = start ? start->GetTransform() : nullptr;
        while (hidden && hidden->GetSceneObject()->ActiveSelf())
            hidden = hidden->Parent();
        Say(std::string("MainView's start button: ") + (!start ? "missing"
                                                        : hidden
                                                            ? "hidden under " + hidden->GetSceneObject()->name
                                                        : !start->Interactable() ? "not interactable"
                                                                                 : "?"));
        return false;
    }
    Say("presses MainView's start button");
    return true;
}

namespace {

bool PressHome(Engine::Ref<Engine::Button> MainViewController::*button, const char* what) {
    auto* c = ControllerOf<MainViewController>(Open<MainView>());
    if (!c || !Press((c->*button).Get())) return false;
    Say(std::string("presses MainView's ") + what);
    return true;
}

std::string HomeChapter() {
    auto* c = ControllerOf<MainViewController>(Open<MainView>());
    return c && c->CurrentChapter ? c->CurrentChapter->GetText() : std::string("?");
}

// A pass-reward list left by its own back button.
template <class View, class Controller> Engine::Task<> LeaveByBack(const char* name) {
    if (auto* c = ControllerOf<Controller>(Open<View>()); c && Press(c->BackBtn.Get()))
        Say(std::string(name) + ": taps back");
    auto gone = FramesUntil([] { return !Open<View>(); }, 30);
    co_await gone;
    if (UIManager* ui = UIManager::Instance(); ui && Open<View>()) ui->CloseView<View>();
}

} // namespace

// The chapter panel's pass-reward lists through their own buttons: the main list's claim-all while
// it shows (its rewards popup tapped away), then back; the elite switch, the elite list (its
// rewards are granted with the passes) read and left, and the normal switch again.
Engine::Task<> PlayPassRewards() {
    if (!Open<MainView>()) co_return;
    if (PressHome(&MainViewController::PassRewardBoxBtn, "pass-reward box")) {
        auto shown = WaitForScreen<ChapterPassGainView>(60);
        auto* c = ControllerOf<ChapterPassGainViewController>(co_await shown);
        if (c && Press(c->GainAll.Get())) {
            Say("ChapterPassGainView: taps claim-all");
            auto rewards = TapRewardsAway(60, 10);
            co_await rewards;
        } else if (c) {
            Say("ChapterPassGainView: no reward to claim");
        }
        auto back = LeaveByBack<ChapterPassGainView, ChapterPassGainViewController>("ChapterPassGainView");
        co_await back;
    }
    if (!PressHome(&MainViewController::EliteChapterBtn, "elite switch")) co_return;
    auto wait = WaitFrames(5);
    co_await wait;
    Say("home shows " + HomeChapter());
    if (PressHome(&MainViewController::ElitePassRewardBoxBtn, "elite pass-reward box")) {
        auto shown = WaitForScreen<EliteChapterPassGainView>(60);
        auto* c = ControllerOf<EliteChapterPassGainViewController>(co_await shown);
        if (c && c->Adapter)
            Say("EliteChapterPassGainView: " + std::to_string(c->Adapter->Data.size()) +
                " elite chapter(s) listed");
        auto back = LeaveByBack<EliteChapterPassGainView, EliteChapterPassGainViewController>(
            "EliteChapterPassGainView");
        co_await back;
    }
    PressHome(&MainViewController::NormalChapterBtn, "normal switch");
    auto settle = WaitFrames(30);
    co_await settle;
}

// The chapter panel as a returning player tries it: the arrows, then the pass-reward lists.
Engine::Task<> TourHome() {
    if (!Open<MainView>()) co_return;
    Say("home shows " + HomeChapter());
    if (PressHome(&MainViewController::LeftBtn, "left arrow")) Say("home shows " + HomeChapter());
    if (PressHome(&MainViewController::RightBtn, "right arrow")) Say("home shows " + HomeChapter());
    auto lists = PlayPassRewards();
    co_await lists;
}

// A gift pack that triggers (a passed chapter, a boss difficulty, a first artifact upgrade) shows
// its popup over whatever screen is up: the player reads it and closes it unbought, all session.
Engine::Task<> CloseGiftPopupsAsTheyShow() {
    using Game::Runtime::GiftTriggerView;
    using Game::Runtime::GiftTriggerViewController;
    while (!Engine::Application::IsQuitting()) {
        auto next = Engine::NextFrame();
        co_await next;
        GiftTriggerView* popup = Open<GiftTriggerView>();
        if (!popup || !popup->ViewObject || !popup->ViewObject->ActiveInHierarchy()) continue;
        auto shown = SettleFrames(2);
        co_await shown;
        popup = Open<GiftTriggerView>();
        auto* c = ControllerOf<GiftTriggerViewController>(popup);
        if (!c) continue;
        // A gift shown without its countdown (the time row hidden) says no time.
        const std::string left = TextOfChild(popup, "Root/Card/TimeRoot/TimeLengQue");
        Say("the gift pack popup (GiftTriggerView) shows \"" + TextOfChild(popup, "Root/Card/TitleText") +
            "\" for " + TextOfChild(popup, "Root/Card/ButtonBuy/BtnText") + ", " +
            TextOfChild(popup, "Root/Card/GoodValue/GoodValueText") +
            (left.empty() ? ", no time shown" : ", on offer for " + left));
        if (Press(c->ButtonClose.Get())) Say("closes GiftTriggerView without buying");
        auto closed = SettleFrames(10);
        co_await closed;
    }
}

// The task hint's finger (opened by itself after a while of quiet at home) is closed as a player
// closes it, by a tap beside the control it points at, all session.
Engine::Task<> CloseTaskFingerCuesAsTheyShow() {
    constexpr int kPointer = 0; // the primary pointer, which the overlay watches
    while (!Engine::Application::IsQuitting()) {
        auto next = Engine::NextFrame();
        co_await next;
        UITaskFingerCueView* cue = Open<UITaskFingerCueView>();
        if (!cue || !cue->ViewObject || !cue->ViewObject->ActiveInHierarchy()) continue;
        auto shown = SettleFrames(30);
        co_await shown;
        Engine::EventSystem* events = Engine::EventSystem::Current();
        if (!Open<UITaskFingerCueView>() || !events) continue;
        // A corner of the screen, away from any hole the overlay cuts.
        const Engine::Vector2 beside{8, 8};
        Say("the task hint's finger (UITaskFingerCueView) shows; taps beside it to close it");
        events->InjectPointerDown(kPointer, beside);
        auto lift = Engine::NextFrame();
        co_await lift;
        events->InjectPointerUp(kPointer, beside);
        auto closed = FramesUntil([] { return !Open<UITaskFingerCueView>(); }, 30);
        co_await closed;
        Say(Open<UITaskFingerCueView>() ? "UITaskFingerCueView is still open" : "UITaskFingerCueView closes");
    }
}

// Back home after the chapter-1 run, once a whole minute of idle time has accrued: the idle box
// pays the idle earnings in their popup, taken with its receive button.
Engine::Task<> IdleBoxAtHome(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::GuajiGainView;
    using Game::Runtime::GuajiGainViewController;
    using Game::Runtime::MainViewController;
    auto shown = [](Lumo::UI::UIView* v) { return v && v->ViewObject && v->ViewObject->ActiveInHierarchy(); };
    auto gifts = SettleFrames(30); // the chapter gift's popup comes and goes first
    co_await gifts;
    auto* idle = arch ? arch->GetModel<Game::Runtime::MainViewModel>() : nullptr;
    if (idle && idle->GuaJiSpan().TotalMinutes() < 1.0) {
        Say("waits at home for a whole minute of idle time");
        auto minute = WaitForOpen([idle] { return idle->GuaJiSpan().TotalMinutes() >= 1.0; }, 60 * 70);
        co_await minute;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    if (!home || !Press(home->Box.Get())) {
        Say("MainView's idle box cannot be pressed");
        co_return;
    }
    Say("presses MainView's idle box");
    auto gainOpen = WaitForOpen([shown] { return shown(Open<GuajiGainView>()); }, 120);
    if (!co_await gainOpen) {
        Say("the idle earnings popup (GuajiGainView) did not open");
        co_return;
    }
    auto* gain = Open<GuajiGainView>();
    auto* gc = ControllerOf<GuajiGainViewController>(gain);
    Say("the idle earnings popup (GuajiGainView) shows " +
        (gc && gc->CurGuaJiTimeSpan ? gc->CurGuaJiTimeSpan->GetText() : "?") + ", " +
        (gc && gc->VipAboutGuaJi ? gc->VipAboutGuaJi->GetText() : "?"));
    if (!gc || !Press(gc->Receive.Get())) co_return;
    Say("takes the earnings with GuajiGainView's receive button");
    auto rewards = WaitForOpen([shown] { return shown(Open<CommonFinalAchiveRewardView>()); }, 60);
    if (co_await rewards)
        Press(ControllerOf<CommonFinalAchiveRewardViewController>(Open<CommonFinalAchiveRewardView>())
                  ->OKBtn.Get());
    auto settle = SettleFrames(30);
    co_await settle;
}

// Back home after the chapter-1 run: the task button opens the task screen; on each tab every row
// that can be claimed is claimed and its rewards popup tapped away; the back button closes it.
// The home panel's mop-up, once the chapters open it: the passed chapter's level rewards for its
// stamina, shown in the rewards popup, which is tapped away.
Engine::Task<> MopUpAtHome() {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !home->WipeParent || !home->WipeParent->ActiveInHierarchy()) co_return;
    const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    const int64_t before = stamina ? stamina->LeftNum : 0;
    const std::string toastBefore = LastToast();
    if (!Press(home->WipeOutBtn.Get())) {
        Say("mop-up: MainView's mop-up button cannot be pressed");
        co_return;
    }
    auto shown = WaitForOpen([] { return Open<CommonAchiveRewardView>() != nullptr; }, 60);
    const bool rewarded = co_await shown;
    stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    if (!rewarded) {
        Say("mop-up: MainView's mop-up button brings nothing" +
            (LastToast() != toastBefore ? ": toast \"" + LastToast() + "\"" : std::string()));
        co_return;
    }
    auto* popup = ControllerOf<CommonFinalAchiveRewardViewController>(Open<CommonAchiveRewardView>());
    Say("mop-up: MainView's mop-up button for " + std::to_string(before - (stamina ? stamina->LeftNum : 0)) +
        " stamina brings the rewards popup (CommonAchiveRewardView); taps OK");
    if (popup) Press(popup->OKBtn.Get());
    auto settle = WaitFrames(10);
    co_await settle;
}

Engine::Task<> ClaimTasksAtHome() {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::TaskItem;
    using Game::Runtime::TaskView;
    using Game::Runtime::TaskViewController;
    for (int frame = 0; frame < 60 && !Open<MainView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->Task.Get())) {
        Say(std::string("the task screen cannot be opened: ") +
            (home ? "MainView's task button is not pressable" : "MainView is not open"));
        co_return;
    }
    Say("presses MainView's task button");
    for (int frame = 0; frame < 60 && !Open<TaskView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    auto* c = ControllerOf<TaskViewController>(Open<TaskView>());
    if (!c) {
        Say("the task screen (TaskView) did not open");
        co_return;
    }
    const char* tabs[] = {"daily", "main-line"};
    const std::vector<Engine::Toggle*> toggles = c->Toggles();
    for (size_t tab = 0; tab < toggles.size() && tab < 2; ++tab) {
        toggles[tab]->SetIsOn(true);
        auto settle = WaitFrames(5);
        co_await settle;
        int claimed = 0;
        // One claim at a time: the list redraws in a new order after each.
        for (int round = 0; round < 20; ++round) {
            c = ControllerOf<TaskViewController>(Open<TaskView>());
            Game::Runtime::TaskListAdapter* list = c ? c->TaskListAdapter.Get() : nullptr;
            TaskItem* row = nullptr;
            for (Engine::ItemViewsHolder* h :
                 list ? list->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{})
                if (auto* item = static_cast<Game::Runtime::ShowViewsHolder<TaskItem>*>(h)->Shown;
                    item && item->Model && item->ReceiveRewardBtn && item->ReceiveRewardBtn->Interactable() &&
                    item->ReceiveRewardBtn->GetSceneObject()->ActiveInHierarchy()) {
                    row = item;
                    break;
                }
            if (!row) break;
            Say(std::string("TaskView: claims the ") + tabs[tab] + " task \"" +
                (row->Des ? row->Des->GetText() : std::string()) + "\" (" +
                (row->TargetValue ? row->TargetValue->GetText() : std::string()) + ")");
            Press(row->ReceiveRewardBtn.Get());
            ++claimed;
            for (int frame = 0; frame < 30 && !Open<RewardItemView>(); ++frame) {
                auto next = WaitFrames(1);
                co_await next;
            }
            if (auto* popup = Open<RewardItemView>()) {
                auto shown = WaitFrames(10);
                co_await shown;
                Say("taps the rewards popup (RewardItemView) away");
                popup->OnClickMaskArea();
                auto gone = WaitFrames(5);
                co_await gone;
            }
        }
        if (claimed == 0) Say(std::string("TaskView: no ") + tabs[tab] + " task to claim");
    }
    c = ControllerOf<TaskViewController>(Open<TaskView>());
    if (c && Press(c->BackBtn.Get())) Say("TaskView: back to MainView");
    auto back = WaitFrames(10);
    co_await back;
}

// The first visit of the profile and the settings from the home screen after a chapter run: the
// personalisation hub and its screens, the settings dialog's redeem code and account binding, then
// the notice. Once a session.
Engine::Task<> VisitProfileAndSettings(Lumo::Architecture::IArchitecture* arch) {
    static bool visited = false;
    if (visited) co_return;
    visited = true;
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    namespace Player = Game::Runtime::GameLogic::Player;
    if (auto* profile = arch ? arch->GetModel<Player::PlayerModel>() : nullptr)
        Say("the profile: name " + profile->UserName + ", skin " + std::to_string(profile->SkinId) + " at " +
            std::to_string(profile->Exp()) + " experience");
    if (!Open<MainView>()) {
        CommenButtomView* bar = TabBar();
        if (bar && Press(bar->Star.Get())) Say("taps the tab bar's home tab");
    }
    for (int i = 0; i < 300 && !Open<MainView>() && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->IndividuationBtn.Get())) {
        Say(home ? "MainView's personalisation button does not react" : "the home screen is not open");
        co_return;
    }
    Say("presses MainView's personalisation button");
    auto shown = WaitFrames(20);
    co_await shown;
    if (auto* hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>())) {
        Say("IndividuationView shows " + (hub->Name ? hub->Name->GetText() : std::string("?")));
        auto screens = UseProfileHub(arch);
        co_await screens;
        if ((hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>())))
            Press(hub->CloseBtn.Get());
    }
    auto closed = WaitFrames(20);
    co_await closed;
    home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->settingBtn.Get())) {
        Say("MainView's settings button does not react");
        co_return;
    }
    Say("presses MainView's settings button");
    auto answered = WaitFrames(60);
    co_await answered;
    using Game::Runtime::View::UITempSettingView;
    using Game::Runtime::View::UITempSettingViewController;
    auto* dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>());
    if (!dialog) co_return;
    Say("UITempSettingView shows " + (dialog->txtID ? dialog->txtID->GetText() : std::string("?")));
    const bool redeemRow = dialog->inputField && dialog->btnRedeemUse &&
                           dialog->btnRedeemUse->GetSceneObject()->ActiveInHierarchy();
    if (!redeemRow) {
        Say("UITempSettingView has no redeem row");
    } else {
        dialog->inputField->SetText(" WELCOME2024 ");
        Say("UITempSettingView redeems " + dialog->inputField->GetText());
        Press(dialog->btnRedeemUse.Get());
        auto redeemed = WaitFrames(120);
        co_await redeemed;
        if (UIManager* ui = UIManager::Instance()) ui->CloseView<Game::Runtime::RewardItemView>();
    }
    auto bind = BindInSettings();
    co_await bind;
    if ((dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>())))
        Press(dialog->btnClose.Get());
    auto settle = WaitFrames(20);
    co_await settle;
    auto notice = ReadNotice();
    co_await notice;
}

} // namespace App::Play
