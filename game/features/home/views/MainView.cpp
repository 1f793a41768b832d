/*
 * Drives the home screen: wires its buttons, listens to game events and redraws the chapter panel,
 * idle box and feature entries from tables, models and systems. OnCreate fetches the collaborators
 * and binds the handlers, OnShow fills the widgets, and afterwards events, a timer callback and an
 * update listener call the same redraw methods. Chapter data comes through ChapterCtrl, while
 * CombatPrepareModle holds the elite flag. Event, timer and load callbacks hold the view weakly
 * and do nothing once it is gone; the update listener is bound to the view itself, so it is
 * removed on close and again in the destructor.
 */
#include "game/features/home/views/MainView.h"

#include <cstdio>
#include <memory>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/views/UIMessageView.h"
#include "framework/update/UpdateManager.h"
#include "game/battle/BattleDefines.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/advice/StrengthenAssistantView.h"
#include "game/features/home/HomeGuideTerms.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/home/TaskFingerCueModel.h"
#include "game/features/home/TaskFingerCueSystem.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/profile/AddDeskRewardView.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/home/reddot/RedDotSystem.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/prepare/BattleFlow.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"
#include "game/features/stages/chapters/EliteChapterSystem.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "game/features/stages/views/EliteChapterPassGainView.h"
#include "startup/backend/CloudService.h"
#include "startup/platform/PluginBridgeService.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using Game::Battle::LevelType;
using Lumo::Manager::UpdateManager;

// Null until the config tables and their Vertical table exist. Callers cope one by one: cost
// labels fall back to 0, and entries that need a threshold from it stay hidden.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// Yields null when there is no architecture yet, so callers test the result before use; Mod does
// the same for models.
template <class T> T* Sys() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<T>() : nullptr;
}
template <class T> T* Mod() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<T>() : nullptr;
}
std::string Txt(size_t index) {
    return ViewKit::Text(index);
}
void ShowObj(const Engine::Ref<Engine::SceneObject>& o, bool on) {
    ViewKit::SetActive(o.Get(), on);
}
// Takes a component and toggles the whole scene object it sits on; an empty reference is skipped,
// because the object is reached through the component.
template <class C> void ShowOf(const Engine::Ref<C>& c, bool on) {
    if (c) ViewKit::SetActive(c->GetSceneObject(), on);
}

// Opens the screen of a feature by its view name; a screen this build does not have only logs.
void OpenByName(const char* viewName, std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // The registry turns the name into the type UIManager opens by, so callers need neither the
    // view's class nor its header. The lookup runs at each click, not when the button is bound.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(viewName);
    if (!ui || !entry) {
        Engine::Log::Info(std::string("MainView: ") + viewName +
                          " is not part of this build yet; nothing opens");
        return;
    }
    Engine::Log::Info(std::string("MainView opens ") + viewName);
    // Forget starts the opening without waiting for it, so a click handler returns at once and
    // learns nothing of the result.
    ui->OpenView(entry->type, std::move(param)).Forget();
}

// Fetches the notice and shows it in a message view. The coroutine uses no member of MainView, so
// it can finish after the home screen has closed.
Engine::Task<> ShowNotice() {
    auto request = Lumo::Service::CloudService::GetNotice();
    auto answer = co_await request;
    // A successful answer without info counts as a failure too, since title and content are read
    // from it below.
    if (!answer.IsSuccess() || !answer.info) {
        StaticHelper::ShowToast(Txt(CodeI18NCfg::NoticeLoadFailDesc_Index));
        co_return;
    }
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = answer.info->title;
    param->content = answer.info->content;
    OpenByName("UIMessageView", param);
}

} // namespace

Engine::Task<> OpenMainView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // Asking the registry first keeps an unregistered view apart from a failed opening: the former
    // is logged as information and ends here, the latter is logged as an error after the await.
    if (!ui || !Lumo::UI::UIViewRegistry::Find(typeid(MainView))) {
        Engine::Log::Info("home: MainView is not part of this build; the tab bar stays");
        co_return;
    }
    Engine::Log::Info("home: MainView opens");
    auto open = ui->OpenView<MainView>();
    MainView* view = co_await open;
    if (!view) Engine::Log::Error("MainView could not be opened");
}

// Covers a view destroyed without OnClose; after a normal close the call finds _checking false and
// does nothing.
MainView::~MainView() {
    RemoveCelebrationCheck();
}

// Splits the span by integer division and drops the hour part below one hour. 2703 seconds give 0
// hours, 45 minutes and 3 seconds, so "45:03"; 7507 give "2:05:07".
std::string MainView::FormatBoxTime(int64_t seconds) {
    // A negative span, which would print minus signs inside the fields, shows as "00:00".
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    // Even the largest int64_t span has 16 digits of hours, so with ":mm:ss" and the terminator it
    // takes 23 of the 32 bytes.
    char buf[32];
    // Hours are printed without padding and are not cut at a day: 3600 seconds read "1:00:00" and
    // 90000 read "25:00:00".
    if (hours < 1)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

// Awaits the icon atlas before the base preload, so the atlas request has been answered by the
// time this step completes. A failed load only leaves the flag false and does not stop the view.
// OnDestroy unloads the same key.
Engine::Task<> MainView::OnPreload() {
    auto atlas = Lumo::Manager::ResManager::LoadSpriteAtlasAsync(kSelfResKeyName);
    _atlasLoaded = (co_await atlas) != nullptr;
    auto base = UIViewOf::OnPreload();
    co_await base;
}

// Asks the system on each call instead of keeping the pointer, so a redraw works with the
// controller that CombatPrepareSystem holds at that moment. Null without the system; callers then
// skip their work or use 0.
IChapterDataCtrl* MainView::ChapterCtrl() const {
    auto* prepare = Sys<CombatPrepareSystem>();
    return prepare ? prepare->ChapterDataCtrl() : nullptr;
}

// Sets the view up in an order that matters: collaborators first, then the list of lockable
// buttons, then handlers and lock conditions, and only then the first lock check and the automatic
// opening of the seven-day login.
void MainView::OnCreate() {
    UIViewOf::OnCreate();
    _lastTime = Engine::Time::GameTime();
    model = Mod<MainViewModel>();
    _mainViewSystem = Sys<MainViewSystem>();
    _taskGuideSystem = Sys<TaskFingerCueSystem>();
    _combatPrepareModle = Mod<CombatPrepareModle>();
    _guideSystem = HomeGuideInstance();
    _lockButtons.clear();
    // With no RefreshUnLockCallBacks object set, the search starts at the controller's own object
    // and so covers the whole view.
    Engine::Transform* list = _controller->RefreshUnLockCallBacks.Get();
    Engine::SceneObject* from = list ? list->GetSceneObject() : _controller->GetSceneObject();
    // The list is gathered once and holds plain pointers. A lockable button added below that
    // object later would not take part in RunRefreshUnLock.
    _lockButtons = from->GetComponentsInChildren<CanLockBtn>(true);
    // Has to come before RunRefreshUnLock, because it installs the CheackFunc conditions of the
    // lockable entries.
    BindButtons();
    if (auto* dots = Sys<RedDotSystem>()) dots->InitRefresh();
    RegisterEvents();
    RunRefreshUnLock();
    CheckSevenLogin();
    // The picture stays off until ChapterImageAndSpineRefresh has a sprite for it; the sprite
    // callback there switches it on again.
    if (auto* image = _controller->CurrentChapterIamge.Get()) image->SetEnabled(false);
    ShowOf(_controller->MoreGameBtn, false);
    // The action is kept in a member because RemoveUpdateListener is later given the same one.
    // _checking is set only if the manager took the listener, which tells RemoveCelebrationCheck
    // whether there is anything to undo.
    _celebrationCheck = Lumo::Action<>(this, &MainView::CelebrationCheck);
    if (auto* update = UpdateManager::Instance()) {
        update->AddUpdateListener(_celebrationCheck);
        _checking = true;
    }
}

// Connects each button with its action, called once from OnCreate. Entries that merely open a
// screen go through the open helper; those with a parameter, a condition or a model change have
// their own handler.
void MainView::BindButtons() {
    MainViewController& c = *_controller;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Locks the weak pointer at the moment of the click. Capturing a shared pointer instead would
    // let the buttons, which belong to the view, keep that view alive.
    auto self = [weak] { return std::dynamic_pointer_cast<MainView>(weak.lock()); };
    // Captures the name as a raw pointer, which works because callers pass string literals that
    // exist for the whole run. A name built at run time would dangle by the time of the click.
    auto open = [](Engine::Button* b, const char* viewName) {
        ViewKit::Bind(b, [viewName] { OpenByName(viewName); });
    };
    open(c.Task.Get(), "TaskView");
    open(c.FirstBuy.Get(), "FirstRechargeView");
    open(c.GrowthGold.Get(), "GrowthUpView");
    open(c.Activey.Get(), "ActivityView");
    open(c.SevenLoginBtn.Get(), "SevenLoginView");
    open(c.GiftPack.Get(), "GiftShowView");
    open(c.SevenDayCelBtn.Get(), "SevenDayCelebrationView");
    open(c.EverydayGiftBtn.Get(), "EverydayGiftView");
    open(c.CustomerFocusedBtn.Get(), "CustomerFocusedView");
    open(c.UpGradeBtn.Get(), "UpGradeView");
    open(c.ShangPuBtn.Get(), "StoreView");
    open(c.ArtifactBtn.Get(), "ArtifactView");
    open(c.JueXueBtn.Get(), "ExcellentLearnBottomView");
    open(c.VeinBtn.Get(), "VeinMainView");
    ViewKit::Bind(c.StrengthenBtn.Get(), [] {
        OpenByName("StrengthenAssistantView", std::make_shared<StrengthenAssistantViewParam>());
    });
    if (c.IndividuationBtn) c.IndividuationBtn->onClick.AddListener([] { OpenByName("IndividuationView"); });
    open(c.settingBtn.Get(), "UITempSettingView");
    ViewKit::Bind(c.AddDeskBtn.Get(), [] {
        // The parameter is built at click time, so it uses the tables as they are then; without
        // them the view still opens, with Rewards left at its default.
        auto param = std::make_shared<AddDeskRewardViewParam>();
        if (const cfg::VerticalDefine* v = V())
            param->Rewards = StaticHelper::ItemSimpleToItemExtend(v->AddDeskReward);
        OpenByName("AddDeskRewardView", param);
    });
    open(c.MoreGameBtn.Get(), "GamePushView");
    ViewKit::Bind(c.ServiceBtn.Get(), [] { Lumo::PluginBridgeService::OpenCustomerServiceConversation(); });
    ViewKit::BindMember(c.noticeBtn.Get(), self, &MainView::OnClickNotice);
    ViewKit::BindMember(c.TaskGuideBtn.Get(), self, &MainView::OnClickTaskGuide);
    ViewKit::Bind(c.TaskGuideTipsBtn.Get(), [] {
        if (auto* hints = Sys<TaskFingerCueSystem>()) hints->ShowRewardTips();
    });
    // The chapter panel.
    ViewKit::Bind(c.NormalChapterBtn.Get(), [] {
        // Only the model changes here. The panel itself is redrawn when ChapterChangeModelEvent
        // reaches the handler in RegisterEvents.
        if (auto* run = Mod<CombatPrepareModle>()) run->SetElite(false);
    });
    ViewKit::BindMember(c.EliteChapterBtn.Get(), self, &MainView::OnClickElite);
    ViewKit::Bind(c.LeftBtn.Get(), [self] {
        // The arrows pass a step of -1 or 1 and test no bound themselves; RefreshChapterShow hides
        // the left one at chapter 1 and the right one when there is nothing later to browse to.
        if (auto v = self())
            if (IChapterDataCtrl* ctrl = v->ChapterCtrl()) ctrl->AddCurChapter(-1);
    });
    ViewKit::Bind(c.RightBtn.Get(), [self] {
        if (auto v = self())
            if (IChapterDataCtrl* ctrl = v->ChapterCtrl()) ctrl->AddCurChapter(1);
    });
    ViewKit::Bind(c.PassRewardBoxBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) {
            Engine::Log::Info("MainView opens ChapterPassGainView");
            ui->OpenView<ChapterPassGainView>().Forget();
        }
    });
    ViewKit::Bind(c.ElitePassRewardBoxBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) {
            Engine::Log::Info("MainView opens EliteChapterPassGainView");
            ui->OpenView<EliteChapterPassGainView>().Forget();
        }
    });
    ViewKit::Bind(c.WipeOutBtn.Get(), [] {
        if (auto* chapters = Sys<ChapterSystem>()) {
            Engine::Log::Info("MainView: mop-up of the highest passed chapter");
            chapters->ChapterSlapReward();
        }
    });
    ViewKit::BindMember(c.Box.Get(), self, &MainView::OnClickBox);
    // The extra checks of the lockable entries.
    if (c.SevenLoginBtn) c.SevenLoginBtn->CheackFunc = [] { return HomeNeighbours::NotSevenCelDayTime(); };
    if (c.TaskGuideCanLockBtn)
        c.TaskGuideCanLockBtn->CheackFunc = [] {
            // Without the hint system the condition is false, the same answer as when all hint
            // tasks are finished.
            auto* hints = Sys<TaskFingerCueSystem>();
            return hints && hints->IsNotFinishAllTaskFingerCue();
        };
    if (c.FirstBuy) c.FirstBuy->CheackFunc = [] { return HomeNeighbours::FirstRechargeNotGetAll(); };
    if (c.GrowthGold) c.GrowthGold->CheackFunc = [] { return HomeNeighbours::GrowthUpNotGetAll(); };
    // These hooks are static members of the two settings views and outlive this screen, so the
    // lambda captures nothing of it. Both views get the same function, whichever of them is
    // opened.
    View::UITempSettingView::onUseRedeemCode = [](const std::string& code) {
        StaticHelper::OnUseRedeemCode(code);
    };
    Lumo::Game::UI::UISettingView::onUseRedeemCode = View::UITempSettingView::onUseRedeemCode;
}

// Subscribes the redraws to the events that change their data, with the controller's scene object
// as owner of the listeners. Each handler locks the view first, so an event that arrives after its
// end is ignored.
void MainView::RegisterEvents() {
    Engine::SceneObject* owner = _controller->GetSceneObject();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<MainView>(weak.lock()); };
    ViewKit::Listen<RefreshShowGuideTaskInfoEvent>(owner, [self](const RefreshShowGuideTaskInfoEvent&) {
        if (auto v = self()) v->ShowGuideTaskInfo();
    });
    ViewKit::Listen<RefreshUpGradeNameIconEvent>(owner, [self](const RefreshUpGradeNameIconEvent&) {
        if (auto v = self()) v->ShowUpGradeNameIcon();
    });
    ViewKit::Listen<GameLogic::Player::IsShowAddDeskEvent>(
        owner, [self](const GameLogic::Player::IsShowAddDeskEvent& e) {
            // The event alone decides whether this button shows; OnShow hides it, so it needs a
            // new event after each show.
            if (auto v = self()) ShowOf(v->_controller->AddDeskBtn, e.IsShow);
        });
    ViewKit::Listen<RefreshGiftRechargeEvent>(owner, [self](const RefreshGiftRechargeEvent&) {
        if (auto v = self()) {
            // Lock checks run again along with the gift entry, because the conditions of FirstBuy
            // and GrowthGold ask about recharge and growth rewards, which a purchase can change.
            v->RunRefreshUnLock();
            v->ShowGiftEntry();
        }
    });
    ViewKit::Listen<RefreshCustomerFocusedUIEvent>(owner, [self](const RefreshCustomerFocusedUIEvent&) {
        if (auto v = self()) v->ShowCustomerFocusedEntry();
    });
    ViewKit::Listen<RefreshMainViewChapterEvent>(owner, [self](const RefreshMainViewChapterEvent&) {
        if (auto v = self()) {
            // The first call redraws number, arrows and start texts, the second locks, silver rate
            // and picture; neither covers the other's widgets.
            v->RefreshChapterShow();
            v->ChapterAboutRefresh();
        }
    });
    ViewKit::Listen<ChapterChangeModelEvent>(owner, [self](const ChapterChangeModelEvent& e) {
        if (auto v = self()) v->ShowCurChapterModle(e.IsElite);
    });
    ViewKit::Listen<NormalChapterOverEvent>(owner, [self](const NormalChapterOverEvent&) {
        if (auto v = self()) v->ChapterAboutRefresh();
    });
    ViewKit::Listen<EliteChapterOverEvent>(owner, [self](const EliteChapterOverEvent&) {
        // The end of an elite chapter refreshes the picture only, while the end of a normal one
        // also repeats the lock checks and the silver rate.
        if (auto v = self()) v->ChapterImageAndSpineRefresh();
    });
    ViewKit::Listen<MainViewRefreshTimeEvent>(owner, [self](const MainViewRefreshTimeEvent&) {
        if (auto v = self()) v->RefreshBoxShow();
    });
}

void MainView::RunRefreshUnLock() {
    for (CanLockBtn* b : _lockButtons)
        b->DoUnlock();
}

// Opens the seven-day login by itself when the view is created. Each test can veto it: the reward
// is already taken, the table row or chapter model is absent, progress is too low, the next reward
// waits for another day, or NotSevenCelDayTime is false. UnlockYear is compared with the highest
// chapter, so with 3 in the row a player at chapter 2 sees nothing.
void MainView::CheckSevenLogin() {
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* row =
        t && t->MainViewLockBtn ? t->MainViewLockBtn->GetOrDefault(_sevenLoginUnlockId) : nullptr;
    auto* chapters = Mod<ChapterModle>();
    if (HomeNeighbours::SevenLoginGet() || !row || !chapters ||
        chapters->HighestChapter() < row->UnlockYear || HomeNeighbours::SevenLoginNextDay() ||
        !HomeNeighbours::NotSevenCelDayTime())
        return;
    OpenByName("SevenLoginView");
}

// Refills every time the view is shown what may have changed while it was away: costs, entries,
// hint strip and chapter panel. It ends with a log of the chapter, the box labels and the entries
// that can be used.
void MainView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Middle/ElitePassReward/PassLevelText ",
                                 Txt(CodeI18NCfg::EliteChapterPassGainTitle_Index));
    LanguageManager::SafeSetText(owner, "Middle/MiddleTop/Center/Text", Txt(CodeI18NCfg::Grow_Index) + ": ");
    ShowWipeOutCost();
    if (_mainViewSystem) {
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        // Starts the timer whose callback redraws the idle box; OnClose stops it. The callback
        // locks the view on each tick, so a late tick after its end does nothing.
        _mainViewSystem->StarRecordTime([weak] {
            if (auto v = std::dynamic_pointer_cast<MainView>(weak.lock())) v->RefreshBoxShow();
        });
    }
    ShowGiftEntry();
    ShowSevenDayCelEntry();
    ShowCustomerFocusedEntry();
    ShowUpGradeNameIcon();
    ShowEverydayGiftEntry();
    ShowGuideTaskInfo();
    ShowOf(_controller->ServiceBtn, false);
    // Hidden as the starting state; the IsShowAddDeskEvent handler brings the button back when the
    // event says so.
    ShowOf(_controller->AddDeskBtn, false);
    ViewKit::Send(RefreshMainViewChapterEvent{});
    if (auto& touch = HomeNeighbours::Get().ChapterGiftTouch) touch();
    // The daily gift is triggered only while no guide is showing, so the two do not compete for
    // the player's attention. An unset hook is skipped.
    if (!IsHomeGuideShowing(_guideSystem))
        if (auto& daily = HomeNeighbours::Get().TriggerEveryDayGift) daily();
    // Comes after the event above, so the parts that differ between normal and elite mode are
    // settled last, by the flag in the model. A missing model counts as normal mode.
    ShowCurChapterModle(_combatPrepareModle && _combatPrepareModle->IsElite());
    IChapterDataCtrl* ctrl = ChapterCtrl();
    Engine::Log::Info("MainView: chapter " + std::to_string(ctrl ? ctrl->GetCurChapter() : 0) +
                      (_combatPrepareModle && _combatPrepareModle->IsElite() ? " (elite)" : "") +
                      ", idle box [" + (_controller->BoxTime ? _controller->BoxTime->GetText() : "") +
                      "], silver rate [" + (_controller->BoxGain ? _controller->BoxGain->GetText() : "") +
                      "]");
    std::string entries;
    // Adds a name to the log line only if the player could use the entry: its object must be
    // active together with all its parents, and a lockable button must also pass Check. The first
    // name goes in bare, later ones after ", ".
    auto entry = [&](const char* name, Engine::Component* b) {
        if (!b || !b->GetSceneObject()->ActiveInHierarchy()) return;
        if (auto* lock = dynamic_cast<CanLockBtn*>(b); lock && !lock->Check()) return;
        entries += entries.empty() ? name : std::string(", ") + name;
    };
    MainViewController& c = *_controller;
    entry("Task", c.Task.Get());
    entry("FirstBuy", c.FirstBuy.Get());
    entry("GrowthGold", c.GrowthGold.Get());
    entry("Activey", c.Activey.Get());
    entry("SevenLoginBtn", c.SevenLoginBtn.Get());
    entry("GiftPack", c.GiftPack.Get());
    entry("SevenDayCelBtn", c.SevenDayCelBtn.Get());
    entry("EverydayGiftBtn", c.EverydayGiftBtn.Get());
    entry("CustomerFocusedBtn", c.CustomerFocusedBtn.Get());
    entry("TaskGuide", c.TaskGuideCanLockBtn.Get());
    entry("WipeOutBtn", c.WipeOutBtn.Get());
    entry("UpGradeBtn", c.UpGradeBtn.Get());
    entry("ShangPuBtn", c.ShangPuBtn.Get());
    entry("ArtifactBtn", c.ArtifactBtn.Get());
    entry("JueXueBtn", c.JueXueBtn.Get());
    entry("VeinBtn", c.VeinBtn.Get());
    entry("StrengthenBtn", c.StrengthenBtn.Get());
    entry("IndividuationBtn", c.IndividuationBtn.Get());
    entry("settingBtn", c.settingBtn.Get());
    entry("noticeBtn", c.noticeBtn.Get());
    Engine::Log::Info("MainView: entries [" + entries + "]");
}

void MainView::OnFocus() {
    UIViewOf::OnFocus();
    Lumo::PluginBridgeService::ShowWXGameClubButton();
    // Another view may have changed the chapter state while this one was covered, so regaining
    // focus asks for the same chapter redraw as OnShow.
    ViewKit::Send(RefreshMainViewChapterEvent{});
}

void MainView::OnBlur() {
    // Hidden before the base class handles the loss of focus, the reverse of OnFocus, which shows
    // it after its base call.
    Lumo::PluginBridgeService::HideWXGameClubButton();
    UIViewOf::OnBlur();
}

void MainView::OnClose() {
    UIViewOf::OnClose();
    if (_mainViewSystem) _mainViewSystem->StopRecordTime();
    RemoveCelebrationCheck();
}

// Unloads the keys gathered by ChapterImageAndSpineRefresh and the icon atlas of OnPreload. This
// waits for the end of the view because its images and skeletons use these assets until then.
void MainView::OnDestroy() {
    for (const std::string& key : chapterResList)
        Lumo::Manager::ResManager::Unload(key);
    chapterResList.clear();
    Lumo::Manager::ResManager::Unload(kSelfResKeyName);
    UIViewOf::OnDestroy();
}

void MainView::RemoveCelebrationCheck() {
    // Makes the call repeatable: OnClose and the destructor both come here, and only the first one
    // with a registered listener does any work.
    if (!_checking) return;
    _checking = false;
    // During application shutdown the update manager is not asked for at all, as it may already be
    // gone.
    if (!UpdateManager::IsApplicationQuit())
        if (auto* update = UpdateManager::Instance()) update->RemoveUpdateListener(_celebrationCheck);
}

// Watches for the end of the seven-day celebration while the screen is open. Updates less than 5
// after _lastTime return at once: with a last check at 10.0, one at 14.9 is skipped and one at
// 15.0 goes through. Once NotSevenCelDayTime is true, ShowSevenDayCelEntry evaluates to false and
// hides the button.
void MainView::CelebrationCheck() {
    const double now = Engine::Time::GameTime();
    if (now - _lastTime < 5.0) return;
    if (HomeNeighbours::NotSevenCelDayTime()) ShowSevenDayCelEntry();
    _lastTime = now;
}

void MainView::ShowGiftEntry() {
    ShowObj(_controller->GiftPacksRoot, HomeNeighbours::GiftTriggerShow());
}

void MainView::ShowSevenDayCelEntry() {
    ShowOf(_controller->SevenDayCelBtn, StaticHelper::IsCanPay && !HomeNeighbours::NotSevenCelDayTime());
}

// The threshold is inclusive: with an unlock count of 100, an amount of 99 hides the entry and 100
// shows it. Without the table it stays hidden.
void MainView::ShowCustomerFocusedEntry() {
    const cfg::VerticalDefine* v = V();
    ShowOf(_controller->CustomerFocusedBtn,
           v && HomeNeighbours::CumulativeRechargeAmount() >= v->CustomerFocusedUnLockCount);
}

// Shows the entry only if payment is possible, the login day has reached the table's value (day 3
// is enough for a value of 3) and a gift is left today. Missing config or a missing task model
// hides it.
void MainView::ShowEverydayGiftEntry() {
    const cfg::VerticalDefine* v = V();
    auto* tasks = Mod<TaskModel>();
    ShowOf(_controller->EverydayGiftBtn, StaticHelper::IsCanPay && v && tasks &&
                                             tasks->GetLoginDay() >= v->EverydayGiftUnlockDays &&
                                             HomeNeighbours::EverydayGiftLeftToday());
}

void MainView::ShowUpGradeNameIcon() {
    const std::optional<int32_t> id = HomeNeighbours::UpGradeLevelId();
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::UpGrade::UpGradeCfg* row = id && t && t->UpGrad ? t->UpGrad->GetOrDefault(*id) : nullptr;
    // Without a level or a table row nothing is touched, so the icon keeps its last state.
    if (!row) return;
    StaticHelper::SetImageSpriteByRes(_controller->UpGradeNameIcon.Get(), row->AltasName, row->Icon);
    Engine::SkeletonGraphic* spine = _controller->UpGradeNameSpine.Get();
    if (!spine) return;
    const bool common = row->Type == cfg::UpGrade::UpGradeType::Common;
    // Common ranks have only the still icon. Other types add the looping animation, "red" for Red
    // and "rainbow" for whatever else the table holds.
    ViewKit::SetActive(spine->GetSceneObject(), !common);
    if (!common)
        spine->PlayAnimation(0, row->Type == cfg::UpGrade::UpGradeType::Red ? "red" : "rainbow", true);
}

void MainView::ShowGuideTaskInfo() {
    TaskFingerCueSystem* hints = _taskGuideSystem;
    const cfg::TaskFingerCueCfg* cue = hints ? hints->GetCurShowTaskFingerCueCfg() : nullptr;
    // With no current task the strip keeps what it showed before; hiding it is left to the lock
    // condition of TaskGuideCanLockBtn.
    if (!cue) return;
    MainViewController& c = *_controller;
    if (const ItemCfg* item = ItemHelper::GetItemCfg(cue->Reward.Id)) {
        StaticHelper::SetImageSpriteByRes(c.TaskGuideRewardIcon.Get(), item->AltasName, item->Icon);
        if (const cfg::RankToResCfg* rank = ViewKit::RankRes(item->Quality))
            StaticHelper::SetImageSpriteByRes(c.TaskGuideRewardQualityIcon.Get(), "Icon", rank->CubeBgKye);
    }
    ViewKit::SetText(c.TaskGuideRewardNum, std::to_string(cue->Reward.Num));
    const std::string target = std::to_string(cue->TaskTarget);
    // The task's description is a template whose "{}" is replaced by the coloured target: with a
    // target of 10, the marker becomes a green 10. A task without this row keeps the earlier text.
    if (const cfg::TaskCueFocusCfg* focus = cue->TaskCueFocusId_Ref.Get())
        ViewKit::SetText(c.TaskGuideDes,
                         ViewKit::ReplaceAll(focus->Desc, "{}", "<color=#22935B>" + target + "</color>"));
    const int32_t progress = hints->GetCurTaskProcess();
    ViewKit::SetText(c.TaskGuideProcessNum, std::to_string(progress) + "/" + target);
    // The casts keep the division from truncating: progress 3 of 10 fills 0.3 where integers would
    // give 0. A target of 0 or less shows a full bar and avoids dividing by zero.
    if (auto* bar = c.TaskGuideProcessIcon.Get())
        bar->SetFillAmount(
            cue->TaskTarget > 0 ? static_cast<float>(progress) / static_cast<float>(cue->TaskTarget) : 1.0f);
    ShowObj(c.TaskFiniShSpine, hints->IsFinishCurTask());
}

void MainView::OnClickTaskGuide() {
    TaskFingerCueSystem* hints = _taskGuideSystem;
    if (!hints) return;
    const cfg::TaskFingerCueCfg* cue = hints->GetCurShowTaskFingerCueCfg();
    // An unfinished PassChapter task clicked in elite mode first switches back to normal mode, so
    // the hint system acts on the normal panel. Other tasks, and a finished one, leave the mode
    // alone.
    if (_combatPrepareModle && _combatPrepareModle->IsElite() && cue &&
        cue->TaskCondition == cfg::Tasks::TaskConType::PassChapter && !hints->IsFinishCurTask())
        _combatPrepareModle->SetElite(false);
    hints->OnClickTaskFingerCueBtn();
}

void MainView::OnClickNotice() {
    ShowNotice().Forget();
}

// Switches to elite mode if it is unlocked; otherwise a toast names the chapter required, or 0
// when the table is absent. A missing elite system counts as locked.
void MainView::OnClickElite() {
    auto* elite = Sys<EliteChapterSystem>();
    if (elite && elite->IsUnlock()) {
        if (_combatPrepareModle) _combatPrepareModle->SetElite(true);
        return;
    }
    const cfg::VerticalDefine* v = V();
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->ShowToast(ViewKit::FormatIndexed(Txt(CodeI18NCfg::NorChapterReq_Index),
                                             {std::to_string(v ? v->EliteUnLockChapterReq : 0)}));
}

void MainView::OnClickStart() {
    auto* prepare = Sys<CombatPrepareSystem>();
    if (!prepare) return;
    const bool elite = _combatPrepareModle && _combatPrepareModle->IsElite();
    // The flow controller has to be chosen before BattleFlowCtrl is read on the next line,
    // otherwise Enter would run on the one selected earlier.
    prepare->SetCurBattleFlowCtrl(elite ? LevelType::Elite : LevelType::Normal);
    if (IBattleFlowCtrl* flow = prepare->BattleFlowCtrl()) {
        IChapterDataCtrl* ctrl = ChapterCtrl();
        Engine::Log::Info(std::string("MainView: the start button enters ") + (elite ? "elite " : "") +
                          "chapter " + std::to_string(ctrl ? ctrl->GetCurChapter() : 0));
        flow->Enter();
    }
}

void MainView::OnClickBox() {
    if (!model) return;
    // Less than one full minute of idling gives only a toast: 59 seconds are about 0.98 minutes
    // and are refused, 60 seconds open the gain view.
    if (model->GuaJiSpan().TotalMinutes() < 1.0) {
        StaticHelper::ShowToast(Txt(CodeI18NCfg::HangUpTimeNoEnough_Index));
        return;
    }
    OpenByName("GuajiGainView");
}

// Switches the panel between the normal and elite sets of objects, then lets the elite lock
// override them, and finally redraws the chapter texts and picture for the chosen mode.
void MainView::ShowCurChapterModle(bool isElite) {
    MainViewController& c = *_controller;
    if (c.StartTLtext) {
        // The object toggled is the grandparent of the cost text, so the group around the cost
        // disappears in elite mode. If either parent is missing, nothing is switched.
        Engine::Transform* group = c.StartTLtext->GetTransform()->Parent();
        if (group) group = group->Parent();
        if (group) ViewKit::SetActive(group->GetSceneObject(), !isElite);
    }
    ShowObj(c.NormalChapterParent, !isElite);
    ShowObj(c.NormalSelect, !isElite);
    ShowObj(c.NormalPassRewardParent, !isElite);
    ShowObj(c.EliteNotSelect, !isElite);
    ShowObj(c.EliteChapterParent, isElite);
    ShowObj(c.EliteSelect, isElite);
    ShowObj(c.ElitePassRewardParent, isElite);
    ShowObj(c.NormalNotSelect, isElite);
    if (!isElite) {
        auto* chapters = Sys<ChapterSystem>();
        // A true result shows the mop-up group, so the value acts as "may be shown" here whatever
        // the method's name suggests. In elite mode the group is left as it was.
        ShowObj(c.WipeParent, chapters && c.WipeOutBtn && chapters->CheckMainViewBtnIsLock(c.WipeOutBtn->ID));
    }
    auto* elite = Sys<EliteChapterSystem>();
    // Runs after the mode switch above on purpose: while elite is locked, the lock replaces both
    // the selected and the unselected mark that were just set.
    if (!elite || !elite->IsUnlock()) {
        ShowObj(c.EliteLock, true);
        ShowObj(c.EliteSelect, false);
        ShowObj(c.EliteNotSelect, false);
    } else {
        ShowObj(c.EliteLock, false);
    }
    RefreshChapterShow();
    ChapterImageAndSpineRefresh();
}

// Redraws the number, arrows, pass-reward line and start texts. Without a chapter controller it
// returns early, so the widgets keep their last content.
void MainView::RefreshChapterShow() {
    IChapterDataCtrl* ctrl = ChapterCtrl();
    if (!ctrl) return;
    MainViewController& c = *_controller;
    const int32_t chapter = ctrl->GetCurChapter();
    ViewKit::SetText(c.CurrentChapter,
                     ViewKit::FormatIndexed(Txt(CodeI18NCfg::ChapterDesc_Index), {std::to_string(chapter)}));
    ShowOf(c.LeftBtn, chapter > 1);
    auto* chapters = Mod<ChapterModle>();
    const cfg::Chapter::ChapterRewardCfg* next = chapters ? chapters->GetNextPassReward() : nullptr;
    // The next reward comes from ChapterModle and not from the chapter on display, so browsing
    // with the arrows does not change it. No further reward gives the "all taken" text.
    ViewKit::SetText(c.PassLevelText, next ? ViewKit::FormatIndexed(Txt(CodeI18NCfg::PassChapterDesc_Index),
                                                                    {std::to_string(next->ChapterID),
                                                                     std::to_string(next->Level)})
                                           : Txt(CodeI18NCfg::HasGetAllPassReward_Index));
    // One answer serves two uses: an earlier chapter shows the right arrow, and it makes the
    // progress label count as complete. Having passed the last chapter also completes the label
    // but does not bring the arrow back.
    const bool earlier = ctrl->CheckCurIsNotHightestAndNotPass();
    ShowOf(c.RightBtn, earlier);
    SetStarBtn(*ctrl, earlier || ctrl->IsOverMaxChapter());
}

void MainView::SetStarBtn(IChapterDataCtrl& ctrl, bool earlierOrAllPassed) {
    MainViewController& c = *_controller;
    auto* prepare = Sys<CombatPrepareSystem>();
    const int32_t levels = prepare ? prepare->GetCurChapterMaxLevel(LevelType::Normal) : 0;
    const cfg::VerticalDefine* v = V();
    ViewKit::SetText(c.StartTLtext, "x" + std::to_string(v ? v->ChanllengeTiLiCost : 0));
    if (auto* image = c.StartTextImage.Get()) image->SetEnabled(true);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The start button gets its handler here and not in BindButtons, so it reacts only after a
    // first redraw that found a chapter controller.
    ViewKit::BindMember(
        c.StartBtn.Get(), [weak] { return std::dynamic_pointer_cast<MainView>(weak.lock()); },
        &MainView::OnClickStart);
    // For 30 levels, an earlier or fully passed chapter reads "30/30" in colour, while the current
    // one reads, for example, "12/30" from the controller's highest level.
    const std::string n = std::to_string(levels);
    ViewKit::SetText(c.HightestInChapter,
                     Txt(CodeI18NCfg::HighestWaveTimes_Index) +
                         (earlierOrAllPassed ? "：<color=#FF841F>" + n + "/" + n + "</color>"
                                             : "：" + std::to_string(ctrl.GetHighestLevel()) + "/" + n));
}

void MainView::ChapterAboutRefresh() {
    RunRefreshUnLock();
    // Without the system the rate reads 0 instead of leaving an old number on the label.
    const int64_t rate = _mainViewSystem ? _mainViewSystem->GetCurGJSY() : 0;
    ViewKit::SetText(_controller->BoxGain, Txt(CodeI18NCfg::HookReward_Index) + ":<color=#4AFD8B>" +
                                               StaticHelper::LongFormat(rate) + "/分</color>");
    ChapterImageAndSpineRefresh();
}

// Brings picture and skeleton in line with the chapter's table row. Both loads are asynchronous,
// so the row is remembered first and a skeleton's answer is checked against it.
void MainView::ChapterImageAndSpineRefresh() {
    IChapterDataCtrl* ctrl = ChapterCtrl();
    const cfg::Chapter::UnLockByChapterCfg* row = ctrl ? ctrl->GetCurUnLockByChapterCfgByChapter() : nullptr;
    if (row) {
        // Keys are noted before the loads begin, so OnDestroy unloads them even if the view ends
        // before an answer comes. The set holds a key shared by several chapters once.
        chapterResList.insert(row->MainViewChapterImageRes);
        chapterResList.insert(row->ChapterSkeletonRes);
    }
    // Rows are compared by address. Several events can ask for the same chapter in a row, and
    // without this test each would reload the picture and restart the animation.
    if (!row || row == _curChapterCfg) return;
    _curChapterCfg = row;
    StaticHelper::SetImageSpriteByRes(_controller->CurrentChapterIamge.Get(), row->MainViewChapterImageRes,
                                      [](Engine::Image* image) {
                                          if (image) image->SetEnabled(true);
                                      });
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The key is copied into the callback, because by the time of the answer _curChapterCfg may
    // point at another row.
    const std::string key = row->ChapterSkeletonRes;
    Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
        key, [weak, key](Engine::SkeletonDataAsset* data) {
            auto v = std::dynamic_pointer_cast<MainView>(weak.lock());
            // A late answer for a chapter no longer on display is dropped.
            if (!v || !data || v->ViewObject.IsNull() || !v->_curChapterCfg ||
                v->_curChapterCfg->ChapterSkeletonRes != key)
                return;
            Engine::SkeletonGraphic* spine = v->_controller->CurrentChapterSpine.Get();
            if (!spine) return;
            spine->SetSkeletonDataAsset(data);
            spine->SetEnabled(true);
            // Runs after the new data is set, so the graphic is rebuilt from it before the
            // animation named in the row is started on it.
            spine->Initialize(true);
            spine->PlayAnimation(0, v->_curChapterCfg->ChapterSkeletonAnimName, true);
        });
}

void MainView::ShowWipeOutCost() {
    // Without the TiLi item both the icon and the cost text stay as they are. The cost itself is
    // the same table value that the start button shows.
    if (!ItemHelper::GetItemByFlag("TiLi")) return;
    if (const ItemCfg* item = ItemHelper::GetItemCfgByFlag("TiLi"))
        StaticHelper::SetImageSpriteByRes(_controller->WipeOutImage.Get(), item->AltasName, item->Icon);
    const cfg::VerticalDefine* v = V();
    ViewKit::SetText(_controller->WipeOutText, std::to_string(v ? v->ChanllengeTiLiCost : 0));
}

void MainView::RefreshBoxShow() {
    // The timer may still tick while the view exists but its scene object is already gone, hence
    // the test on ViewObject as well.
    if (ViewObject.IsNull() || !model) return;
    const cfg::VerticalDefine* v = V();
    const double minutes = model->GuaJiSpan().TotalMinutes();
    if (v) {
        const auto& stages = v->GuaJiGainBoxResouceList;
        // Searches from the last stage down for the first whose Time is already reached, which
        // relies on ascending times. With times 0, 30 and 120 and 45 minutes idle, index 2 is
        // skipped and index 1 wins. The signed index lets the loop end below 0 and pass over an
        // empty list.
        for (int32_t i = static_cast<int32_t>(stages.size()) - 1; i >= 0; --i) {
            if (stages[static_cast<size_t>(i)].Time > minutes) continue;
            // The animation is started only when the stage changes; otherwise each refresh would
            // throw it back to its first frame.
            if (i != SpinedirtyNum) {
                SpinedirtyNum = i;
                if (auto* spine = _controller->BoxSpine.Get())
                    spine->PlayAnimation(0, stages[static_cast<size_t>(i)].Resouce, true);
            }
            break;
        }
    }
    // Whole seconds only: the integer division of the ticks drops the fraction. Without the system
    // the timer shows "00:00".
    const int64_t seconds = _mainViewSystem ? _mainViewSystem->GetAndCheckGuaJiSpan().Ticks /
                                                  Lumo::Utils::TimeSpan::TicksPerSecond
                                            : 0;
    ViewKit::SetText(_controller->BoxTime, Txt(CodeI18NCfg::HookTimes_Index) + ":<color=#4AFD8B>" +
                                               FormatBoxTime(seconds) + "</color>");
}

} // namespace Game::Runtime
