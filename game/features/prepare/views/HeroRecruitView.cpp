/*
 * Shows the run's hero offers, sells refreshes of them and starts the next battle. OnCreate closes
 * the home screen and wires buttons and listeners; OnShow then fills in the texts and starts the
 * offer display. Offers reach the cards through DoShowRefreshHero, which waits for the skeletons
 * before SetHeroItems hands each card the list and an index. The offers and the refresh lock live
 * in the CombatPrepareModle, not here, while _isInitRefreshHero keeps the display started by a
 * show and one started by the guide from running together. Callbacks that need the view hold it
 * weakly and do nothing once it is gone.
 */
#include "game/features/prepare/views/HeroRecruitView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/audio/AudioManager.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/views/MainView.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/PrepareSkills.h"
#include "game/features/prepare/views/CombatPrepareTeamView.h"
#include "game/features/prepare/views/GenRefreshView.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

namespace {

// Null until the config tables and their Vertical table exist, so callers check the result before
// reading a field.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
// Read from the table on each call; a missing table gives 0.
int32_t CopperRefreshCost() {
    const cfg::VerticalDefine* v = V();
    return v ? v->HeroRecruitRefreshCost : 0;
}
// Does nothing if the item table has no row flagged JiangHuLing.
void OpenJiangHuLingSource() {
    if (const ItemCfg* row = ItemHelper::GetItemCfgByFlag(ItemFlag::JiangHuLing))
        OpenCommonResouceAchivedOf(row->ID);
}

} // namespace

// Children without an ItemHeroShow are skipped, so an index in the result counts cards, not
// children: with card, spacer, card, index 1 is the third child. SetHeroItems pairs offers with
// cards by this index.
std::vector<ItemHeroShow*> HeroRecruitViewController::Cards() const {
    std::vector<ItemHeroShow*> out;
    if (!ItemHeroShowList) return out;
    for (int i = 0; i < ItemHeroShowList->ChildCount(); ++i)
        if (auto* card = ItemHeroShowList->GetChild(i)->GetSceneObject()->GetComponent<ItemHeroShow>())
            out.push_back(card);
    return out;
}

// Covers a view that goes away without OnDestroy; after OnDestroy the listener is already null and
// this does nothing.
HeroRecruitView::~HeroRecruitView() {
    ReleaseJHLListener();
}

// The fetter icon atlas is awaited before the base preload, so both have finished when this task
// ends.
Engine::Task<> HeroRecruitView::OnPreload() {
    auto atlas = ResManager::LoadSpriteAtlasAsync("IconFetter");
    co_await atlas;
    auto base = UIView::OnPreload();
    co_await base;
}

void HeroRecruitView::OnCreate() {
    UIView::OnCreate();
    _combatPrepareSystem = ViewKit::System();
    // The run takes the place of the home screen.
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView<MainView>();
    // With a controller of another type nothing gets wired, and OnShow stops early on the same
    // null pointer.
    _controller = dynamic_cast<HeroRecruitViewController*>(Controller.Get());
    if (!_controller) return;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // DoShowRefreshHero runs this when a display is ready, to undo its disabling of RefreshBtn.
    // The view stores the function itself, so capturing a shared pointer here would form a cycle
    // that keeps the view alive.
    callback = [weak] {
        auto v = std::dynamic_pointer_cast<HeroRecruitView>(weak.lock());
        if (v && v->_controller && v->_controller->RefreshBtn)
            v->_controller->RefreshBtn->SetInteractable(true);
    };
    // The mask starts up; DealShowGen takes it down if the gen is already picked, otherwise the
    // opened gen offers do.
    ViewKit::SetActive(_controller->Mask, true);
    WireControls();
    ListenEvents();
}

// Each handler that needs the view locks the weak pointer when it fires. The others capture
// nothing and look up the UI manager or the run at click time.
void HeroRecruitView::WireControls() {
    HeroRecruitViewController* c = _controller;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<HeroRecruitView>(weak.lock()); };
    ViewKit::BindMember(c->RefreshBtn.Get(), self, &HeroRecruitView::RefreshHero);
    if (Engine::Toggle* toggle = c->IsUseJHLTog.Get()) {
        // The toggle is set to off silently and before OnToggle is attached, so wiring runs no
        // currency switch.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto v = self()) v->OnToggle(on);
        });
    }
    ViewKit::Bind(c->LockRefreshBtn.Get(), [self] {
        auto v = self();
        CombatPrepareModle* run = ViewKit::Modle();
        if (!v || !run) return;
        // The flag is kept in the run model, so the lock outlasts this view; the view just redraws
        // the icon from it.
        run->HeroRefreshLocked = !run->HeroRefreshLocked;
        v->RefreshLockImage();
    });
    ViewKit::Bind(c->TeamBtn.Get(), [] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<CombatPrepareTeamViewParam>();
        param->HeroRecruitLevelType = Game::Battle::LevelType::Normal;
        ui->OpenView<CombatPrepareTeamView>(param).Forget();
    });
    ViewKit::BindMember(c->Chanllenge.Get(), self, &HeroRecruitView::EnterBattleAndCheck);
    ViewKit::Bind(c->FreeAttachJiangHuBtn.Get(), [] { OpenJiangHuLingSource(); });
    ViewKit::Bind(c->TeamHeroListHelpBtn.Get(), [] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
        param->title = "规则";
        if (const cfg::VerticalDefine* v = V()) param->content = v->HeroRecruitTeamHeroListRule;
        ui->OpenView<Lumo::Game::UI::UIMessageView>(param).Forget();
    });
    ViewKit::Bind(c->StoneBagBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<GenView>().Forget();
    });
    ViewKit::Bind(c->GiveUpBtn.Get(), [] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
        param->title = ViewKit::Text(CodeI18NCfg::TipDesc_Index);
        param->content = ViewKit::Text(CodeI18NCfg::AlertDes5_Index);
        param->btnConfirmText = ViewKit::Text(CodeI18NCfg::SureDesc_Index);
        param->btnCancelText = ViewKit::Text(CodeI18NCfg::CancelDesc_Index);
        // The chapter is ended from the confirm callback, so pressing GiveUpBtn by itself changes
        // nothing in the run.
        param->btnConfirmCallback = [] {
            if (CombatPrepareSystem* prepare = ViewKit::System()) prepare->ChapterOver(true);
        };
        ui->OpenView<Lumo::Game::UI::UIAlertView>(param).Forget();
    });
}

void HeroRecruitView::ListenEvents() {
    Engine::SceneObject* owner = _controller->GetSceneObject();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<HeroRecruitView>(weak.lock()); };
    ViewKit::Listen<RecruitTeamListRefreshEvent>(owner, [self](const RecruitTeamListRefreshEvent&) {
        if (auto v = self()) v->RefreshHeroTeamAndCareer();
    });
    // Dropping the mask also redraws the whole screen. OnShow can raise Mask through DealShowGen,
    // and since the event's value is applied after it, that value wins.
    ViewKit::Listen<ActiveHeroRecruitMask>(owner, [self](const ActiveHeroRecruitMask& e) {
        auto v = self();
        if (!v) return;
        if (!e.IsActive) v->OnShow();
        ViewKit::SetActive(v->_controller->Mask, e.IsActive);
    });
    ViewKit::Listen<ShowGenView>(owner, [self](const ShowGenView&) {
        if (auto v = self()) v->DealShowGen();
    });
    // This event and the two GenRefreshView events below undo, piece by piece, what DealShowGen
    // hid or covered: MiddleGo here, the two masks once the gen offers are open, LastButton once
    // they are closed.
    ViewKit::Listen<GenRefrenCloseEvent>(owner, [self](const GenRefrenCloseEvent&) {
        if (auto v = self()) ViewKit::SetActive(v->_controller->MiddleGo, true);
    });
    ViewKit::Listen<ShowRefreshEvent>(owner, [self](const ShowRefreshEvent& e) {
        auto v = self();
        if (!v || !v->_controller->RefreshObjList) return;
        Engine::Transform* list = v->_controller->RefreshObjList.Get();
        for (int i = 0; i < list->ChildCount(); ++i)
            ViewKit::SetActive(list->GetChild(i)->GetSceneObject(), e.IsShow);
    });
    // Carries offers that the guide wants shown in place of the run's own.
    ViewKit::Listen<ChangeRecruitHerosEvent>(owner, [self](const ChangeRecruitHerosEvent& e) {
        if (auto v = self()) v->OnGuideOffers(e.HeroCfgList);
    });
    ViewKit::Listen<GenRefreshViewOpenCompleteEvent>(owner, [self](const GenRefreshViewOpenCompleteEvent&) {
        auto v = self();
        if (!v) return;
        ViewKit::SetActive(v->_controller->Mask, false);
        ViewKit::SetActive(v->_controller->ForGenShowMask, false);
    });
    ViewKit::Listen<GenRefreshViewCloseCompleteEvent>(owner, [self](const GenRefreshViewCloseCompleteEvent&) {
        if (auto v = self()) ViewKit::SetActive(v->_controller->LastButton, true);
    });
}

// Also called by the ActiveHeroRecruitMask listener, so it can run several times on one view and
// must stay repeatable. UIOnShowRefreshHero guards itself against a second start.
void HeroRecruitView::OnShow() {
    UIView::OnShow();
    _param = std::dynamic_pointer_cast<HeroRecruitViewParam>(Param);
    if (!_controller) return;
    ViewKit::Send(GuideChapterFetterEvent{});
    ViewKit::SetActive(_controller->ForGenShowMask, false);
    // Each show starts with Coppers as the currency; the cost text written further down matches
    // that.
    if (Engine::Toggle* toggle = _controller->IsUseJHLTog.Get()) toggle->SetIsOn(false);
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run || !_combatPrepareSystem) return;
    // Null when there is no chapter data or no row for this level; the odds texts then keep what
    // they had.
    const cfg::Chapter::ChapterRewardCfg* row =
        _combatPrepareSystem->ChapterDataCtrl()
            ? _combatPrepareSystem->ChapterDataCtrl()->GetChapterCfgByChapterAndLevel(run->CurChapter,
                                                                                      run->CurLevel)
            : nullptr;
    DealShowGen();
    if (row && _controller->RankProbilityTexts) {
        Engine::Transform* texts = _controller->RankProbilityTexts.Get();
        // Stops at the shorter of the two, so extra odds or extra text children are left alone.
        // The cast drops any fraction: 12.5 would read "=12%".
        for (size_t i = 0; i < row->RankProbability.size() && static_cast<int>(i) < texts->ChildCount(); ++i)
            ViewKit::SetText(
                texts->GetChild(static_cast<int>(i))->GetSceneObject()->GetComponent<Engine::Text>(),
                "=" + std::to_string(static_cast<int64_t>(row->RankProbability[i])) + "%");
    }
    ViewKit::SetText(_controller->RefreshCost, std::to_string(CopperRefreshCost()));
    const int32_t maxLevel = _combatPrepareSystem->BattleFlowCtrl()
                                 ? _combatPrepareSystem->BattleFlowCtrl()->GetCurChapterMaxLevel()
                                 : 0;
    // Reads as current level over last level, for example "3/10"; without a battle flow the second
    // number is 0.
    ViewKit::SetText(_controller->CurLevel, std::to_string(run->CurLevel) + "/" + std::to_string(maxLevel));
    // Not awaited: the rest of the screen is filled in while the skeletons load.
    auto display = UIOnShowRefreshHero();
    display.Forget();
    RefreshHeroTeamAndCareer();
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA).Forget();
}

// Decides whether the player must pick a gen first. If the pick is done the screen is opened up;
// if not, it is covered, MiddleGo and LastButton are hidden, and GenRefreshView is opened. Its
// open and close events, handled in ListenEvents, bring the parts back.
void HeroRecruitView::DealShowGen() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run || !_controller) return;
    if (run->IsGenAchived) {
        ViewKit::SetActive(_controller->Mask, false);
        ViewKit::SetActive(_controller->LastButton, true);
        return;
    }
    ViewKit::SetActive(_controller->Mask, true);
    ViewKit::SetActive(_controller->LastButton, false);
    ViewKit::SetActive(_controller->ForGenShowMask, true);
    ViewKit::SetActive(_controller->MiddleGo, false);
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<GenRefreshView>().Forget();
}

Engine::Task<> HeroRecruitView::UIOnShowRefreshHero() {
    // A show that arrives while a display is under way is dropped here. The flag is also set by
    // OnGuideOffers, so a running guide display blocks this one too.
    if (_isInitRefreshHero) co_return;
    _isInitRefreshHero = true;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    CombatPrepareModle* run = ViewKit::Modle();
    // Without a run the list is null and DoShowRefreshHero returns at once.
    auto show = DoShowRefreshHero(run ? &run->TempHeroList : nullptr);
    co_await show;
    // The view may be destroyed during the wait, so the weak pointer is tested before any member
    // is used again.
    if (weak.expired()) co_return;
    // Runs second so that guide offers which arrived during the first display replace the run's
    // offers on the cards.
    auto guide = GuideRefreshHero();
    co_await guide;
    if (weak.expired()) co_return;
    _isInitRefreshHero = false;
}

// Loads the skeleton of each offer, waits for all of them, then fills the cards. The list is read
// again after the wait and its pointer is passed on to the cards, so it must outlive this
// coroutine: callers pass the run's TempHeroList or guideShown_, never a local.
Engine::Task<> HeroRecruitView::DoShowRefreshHero(HeroList* list) {
    if (!list || !_controller) co_return;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (_controller->RefreshBtn) _controller->RefreshBtn->SetInteractable(false);
    ++displaying_;
    // Each display has its own flags, so an earlier one still loading cannot end this one.
    auto flags = std::make_shared<std::vector<bool>>(list->size(), false);
    temSkeletonDataAssetList.assign(list->size(), false);
    for (size_t i = 0; i < list->size(); ++i) {
        const cfg::Heros::HeroCfg* hero = (*list)[i];
        // An empty slot or a hero without a resource name has nothing to load, so it is marked
        // done; otherwise the wait would not end.
        if (!hero || hero->ResName.empty()) {
            (*flags)[i] = true;
            continue;
        }
        // Recorded before the load starts, so OnDestroy also unloads a skeleton still on its way.
        heroAnimResNameList.insert(hero->ResName);
        // A failed load counts as done: the card shows without its figure instead of waiting.
        ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
            hero->ResName, [flags, i](Engine::SkeletonDataAsset*) { (*flags)[i] = true; });
    }
    // Captures the flags and not the view, so the check stays valid if the view is destroyed
    // meanwhile. An empty list passes straight away.
    auto all = Engine::WaitUntil([flags] {
        for (bool f : *flags)
            if (!f) return false;
        return true;
    });
    co_await all;
    // The order matters: _controller is a member and may be read only after the weak pointer shows
    // that the view still exists.
    if (weak.expired() || !_controller) co_return;
    --displaying_;
    temSkeletonDataAssetList = *flags;
    if (callback) callback();
    SetHeroItems(list);
    RefreshLockImage();
}

Engine::Task<> HeroRecruitView::GuideRefreshHero() {
    if (!_guideHeroCfgList) co_return;
    // Copied because the optional is reset after the display, while the cards keep working on the
    // list they were given.
    guideShown_ = *_guideHeroCfgList;
    auto show = DoShowRefreshHero(&guideShown_);
    co_await show;
    _guideHeroCfgList.reset();
}

void HeroRecruitView::OnGuideOffers(const HeroList& list) {
    // Stored before the flag is tested, so a display under way finds it. A newer set replaces one
    // not yet shown.
    _guideHeroCfgList = list;
    if (_isInitRefreshHero) return; // the running display shows them after its own
    _isInitRefreshHero = true;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The weak pointer is a parameter, not a capture: parameters are copied into the coroutine
    // frame, whereas captures die with this temporary lambda at the first suspension.
    [](std::weak_ptr<Lumo::UI::UIView> weak) -> Engine::Task<> {
        auto v = std::dynamic_pointer_cast<HeroRecruitView>(weak.lock());
        if (!v) co_return;
        auto guide = v->GuideRefreshHero();
        // Drops the strong reference so that the wait does not keep the view alive.
        v.reset();
        co_await guide;
        // Cleared here too: a later show of this (cached) view must display its level's offers.
        if (auto again = std::dynamic_pointer_cast<HeroRecruitView>(weak.lock()))
            again->_isInitRefreshHero = false;
    }(weak)
                                                    .Forget();
}

// Skips the _isInitRefreshHero test, so a paid refresh is displayed even if a show display is
// still marked as running.
void HeroRecruitView::ShowRefreshHero() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run) return;
    auto show = DoShowRefreshHero(&run->TempHeroList);
    show.Forget();
}

void HeroRecruitView::SetHeroItems(HeroList* list) {
    std::vector<ItemHeroShow*> cards = _controller->Cards();
    // Pairs by position up to the shorter side: with five offers and three cards, offers 0 to 2
    // are shown. A card beyond the list is not touched.
    for (size_t i = 0; i < list->size() && i < cards.size(); ++i)
        cards[i]->RefreshShow(list, static_cast<int>(i));
}

void HeroRecruitView::RefreshHero() {
    // A missing toggle counts as off and means Coppers. The fallback cost in the JiangHuLing
    // branch is not compared with anything, since RefreshHeroByWhat returns first when the system
    // is null.
    const bool jhl = _controller && _controller->IsUseJHLTog && _controller->IsUseJHLTog->IsOn();
    if (jhl)
        RefreshHeroByWhat(true, _combatPrepareSystem ? _combatPrepareSystem->GetJHLCost() : 9999, "江湖令");
    else
        RefreshHeroByWhat(false, CopperRefreshCost(), "铜币");
}

// Checks the balance, rolls new offers, displays them, then takes the payment. The cost is a value
// fixed by the caller, so the amount charged is the amount checked even if the refresh changes the
// price. The name is used just for the toast.
void HeroRecruitView::RefreshHeroByWhat(bool jhl, int32_t cost, const std::string& name) {
    const std::string_view flag = jhl ? ItemFlag::JiangHuLing : ItemFlag::Coppers;
    if (!_combatPrepareSystem) return;
    if (!ItemHelper::IsEnough(flag, cost)) {
        // Too little JiangHuLing also opens the place to get more; too few Coppers gives the toast
        // alone.
        if (jhl) OpenJiangHuLingSource();
        StaticHelper::ShowToast(
            ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index), "{}", name));
        return;
    }
    // Comes before ShowRefreshHero, which displays the run's TempHeroList as it stands at that
    // moment.
    _combatPrepareSystem->RefreshHeros(jhl);
    ShowRefreshHero();
    // Null when this skill is not active in the run; otherwise a paid refresh grants its reward.
    if (auto* three = _combatPrepareSystem->GetActivityCombatPreSkill<WeiXiaoBaoSkillThree>())
        three->GetReward();
    ViewKit::Send(RecruitHeroBuyRefreshEvent{});
    ItemHelper::UseItem(flag, cost);
}

void HeroRecruitView::OnToggle(bool on) {
    if (!_controller) return;
    if (on) {
        ViewKit::SetActive(_controller->RefreshJHLIcon, true);
        ViewKit::SetActive(_controller->RefreshTbIcon, false);
        ViewKit::SetText(_controller->RefreshCost,
                         std::to_string(_combatPrepareSystem ? _combatPrepareSystem->GetJHLCost() : 0));
        // Drops an earlier registration first, so at most one listener is held.
        ReleaseJHLListener();
        if (_combatPrepareSystem) {
            std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
            // While JiangHuLing is chosen, a change in its price rewrites the cost text through
            // ChangeJHLCost.
            jhlListener_ = _combatPrepareSystem->RefreshJHLNumChangeAction->Register(Lumo::Action<>([weak] {
                if (auto v = std::dynamic_pointer_cast<HeroRecruitView>(weak.lock())) v->ChangeJHLCost();
            }));
        }
        return;
    }
    // Released before the text changes, so a later JiangHuLing price cannot overwrite the Coppers
    // cost.
    ReleaseJHLListener();
    ViewKit::SetActive(_controller->RefreshJHLIcon, false);
    ViewKit::SetActive(_controller->RefreshTbIcon, true);
    ViewKit::SetText(_controller->RefreshCost, std::to_string(CopperRefreshCost()));
}

void HeroRecruitView::ChangeJHLCost() {
    if (_controller && _combatPrepareSystem)
        ViewKit::SetText(_controller->RefreshCost, std::to_string(_combatPrepareSystem->GetJHLCost()));
}

// Can be called repeatedly: the pointer is cleared, so a second call finds nothing to unregister.
void HeroRecruitView::ReleaseJHLListener() {
    if (jhlListener_) jhlListener_->Unregister();
    jhlListener_.reset();
}

void HeroRecruitView::EnterBattleAndCheck() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run || !_combatPrepareSystem) return;
    // A battle needs at least one hero in the team; an empty team gets a toast and stays here.
    if (run->GetTeamListNumNow() == 0) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CommonToastDes5_Index));
        return;
    }
    ViewKit::SetActive(_controller->Mask, true);
    _combatPrepareSystem->EnterBattle();
}

void HeroRecruitView::RefreshHeroTeamAndCareer() {
    if (!_controller) return;
    if (HeroRecruitItemHelper* header = _controller->HeroRecruitItemHelperRef.Get()) header->ShowUI();
    if (_combatPrepareSystem) _combatPrepareSystem->RefreshHeroPlace();
    RefreshLockImage();
}

// The icon is drawn from the run's flag, so it is right after a click, a new display or a team
// change alike.
void HeroRecruitView::RefreshLockImage() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!_controller || !run || !_controller->LockRefreshBtn) return;
    auto* image = _controller->LockRefreshBtn->GetSceneObject()->GetComponent<Engine::Image>();
    StaticHelper::SetImageSpriteByRes(
        image, "Icon", run->HeroRefreshLocked ? _controller->LockSprite : _controller->UnlockSprite);
}

void HeroRecruitView::OnDestroy() {
    ReleaseJHLListener();
    // A name loaded twice is in the multiset twice and is unloaded twice, which balances the
    // loads.
    for (const std::string& key : heroAnimResNameList)
        ResManager::Unload(key);
    heroAnimResNameList.clear();
    UIView::OnDestroy();
}

} // namespace Game::Runtime
