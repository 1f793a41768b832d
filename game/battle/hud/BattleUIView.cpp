/*
 * Builds the battle screen's hero and skill widgets from the team data and keeps them in step with
 * battle events. OnCreate binds buttons, listeners and the start gate, OnShow sets the opening
 * look and joins the late update, and OnClose leaves it. HP and charge events are queued and
 * progress events move a shared target value; UpdatePer then applies both. The fight begins when
 * the start animation completes or, in the first scripted battle, when the tips button is tapped.
 */
#include "game/battle/hud/BattleUIView.h"

#include <algorithm>
#include <cstdio>

#include "config/tables/enemies/EnemyTables.h"
#include "config/text/CodeI18N.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "framework/resources/ResManager.h"
#include "framework/update/UpdateManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/hud/BattleHudSource.h"
#include "game/battle/hud/RockerController.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Battle {

namespace {

// Used while g_source is null, so callers of Source() get a usable reference without a null check.
IBattleHudSource g_standInSource;
IBattleHudSource* g_source = nullptr;

void SetShown(Engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetShown(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}
void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

// The pointer is shared by all views and not owned: the caller must keep the source alive until it
// sets another one or null.
void BattleUIView::SetSource(IBattleHudSource* source) {
    g_source = source;
}
IBattleHudSource& BattleUIView::Source() {
    return g_source ? *g_source : g_standInSource;
}

// Waits for the atlas OnShow takes its icon from, so the preload task does not finish before that
// load does.
Engine::Task<> BattleUIView::OnPreload() {
    auto atlas = Lumo::Manager::ResManager::LoadSpriteAtlasAsync("BattleViewAltas");
    co_await atlas;
}

// Subscribes to the battle's own events. The handler holds a raw pointer to this view, so the
// subscription is tied to the owner object and ends when that is destroyed. Without a battle
// nothing is registered.
template <class T> void BattleUIView::Listen(Engine::SceneObject* owner, void (BattleUIView::*fn)(const T&)) {
    if (!_battleSystem) return;
    auto handle = _battleSystem->RegisterEvent<T>(Lumo::Action<const T&>(this, fn));
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(handle, owner);
}

// Same lifetime rule as Listen, but on the global event bus, so it works without a battle system.
template <class T>
void BattleUIView::ListenGlobal(Engine::SceneObject* owner, void (BattleUIView::*fn)(const T&)) {
    auto handle = Lumo::Event::TypeEventSystem::Global().Register<T>(Lumo::Action<const T&>(this, fn));
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(handle, owner);
}

void BattleUIView::OnCreate() {
    UIViewOf::OnCreate();
    BattleUIViewController& c = *_controller;
    _battleSystem = BattleSystem::Active();
    IBattleHudSource& source = Source();
    SetShown(c.PauseBtn.Get(), source.CurChapter() != 1);
    _isScreenRecording = false;

    if (Engine::Button* b = c.PauseBtn.Get()) {
        // Clearing first keeps a tap from running handlers that were already attached to the
        // button.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Lumo::Action<>([this] {
            SetShown(_controller->PauseView.Get(), true);
            OnPauseViewShow();
            if (_battleSystem) _battleSystem->Pause();
        }));
    }
    if (Engine::Button* b = c.BackBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(Lumo::Action<>([this] {
            SetShown(_controller->PauseView.Get(), false);
            if (_battleSystem) _battleSystem->Resume();
        }));
    }
    if (Engine::Button* b = c.GiveUpBtn.Get()) {
        b->onClick.RemoveAllListeners();
        // The source is fetched at the tap, not captured here, so a source set after creation is
        // the one that gets the call.
        b->onClick.AddListener(Lumo::Action<>([] { Source().BattleGiveUp(); }));
    }
    // Screen recording is a platform hook this build does not have: its button stays hidden.
    SetShown(c.ScreenRecordingBtn.Get(), false);

    Engine::SceneObject* self = ViewObject.Get();
    Listen<PlaySkillName>(self, &BattleUIView::OnPlaySkillName);
    ListenGlobal<HeroHPEvent>(self, &BattleUIView::OnHeroHP);
    ListenGlobal<HeroSkillProgressEvent>(self, &BattleUIView::OnHeroSkillProgress);
    ListenGlobal<HeroDeploySkilEvent>(self, &BattleUIView::OnHeroDeploySkill);
    const LevelType levelType = _battleSystem ? _battleSystem->LevelType() : LevelType::Normal;
    const bool isBoss =
        _battleSystem && _battleSystem->ArenaCtrl() && _battleSystem->ArenaCtrl()->IsBossLvl();
    // One progress feed is chosen per level, because all of them write the same slider target.
    // Sweep is tested first, so a sweep level with a boss still counts kills.
    if (levelType == LevelType::SweepEnemy) {
        Listen<KillEnemyCountChangeEvent>(self, &BattleUIView::OnKillCount);
        Listen<BattleLeftTime>(self, &BattleUIView::OnLeftTime);
    } else if (isBoss) {
        Listen<BossTotalHPEvent>(self, &BattleUIView::OnBossHP);
    } else {
        Listen<KillEnemyProcessEvent>(self, &BattleUIView::OnKillProcess);
    }

    // Team row.
    const std::vector<MakeHeroDataV2>* team = _battleSystem && _battleSystem->HeroTeamCtrl()
                                                  ? _battleSystem->HeroTeamCtrl()->GetMakeTeamData()
                                                  : nullptr;
    // Each team record gets a team-row item and a skill item. Either is left out when its template
    // or root is not assigned.
    if (team) {
        for (const MakeHeroDataV2& record : *team) {
            if (c.HeroItem && c.HeroRoot) {
                Engine::SceneObject* o = Engine::SceneObject::Instantiate(c.HeroItem.Get(), c.HeroRoot.Get());
                // Copies take over the template's active state, so an inactive template needs this
                // to give a visible item.
                o->SetActive(true);
                if (auto* show = o->GetComponent<TeamItemBattleVariantShow>()) {
                    // The first widget made for an ID stays the one that events reach. A repeated
                    // ID still gets its own drawn item but no second map entry.
                    if (!HeroShow(record.ID)) HeroShowMap.emplace_back(record.ID, show);
                    show->RefreshShow(record.ID, record.Star, false, source);
                }
            }
            if (c.HeroSkillItem && c.HeroSkillRoot) {
                Engine::SceneObject* o =
                    Engine::SceneObject::Instantiate(c.HeroSkillItem.Get(), c.HeroSkillRoot.Get());
                if (auto* skill = o->GetComponent<TeamHeroSkill>()) {
                    if (!HeroSkillShow(record.ID)) HeroSkillShowMap.emplace_back(record.ID, skill);
                    skill->RefreshShow(record.ID, source);
                }
            }
        }
    }

    // Start gate.
    if (levelType == LevelType::Custom && source.IsFirstScriptedBattle()) {
        SetShown(c.StartShield.Get(), false);
        if (Engine::Button* tip = c.ObjNewComeTips.Get()) {
            SetShown(tip, true);
            tip->onClick.RemoveAllListeners();
            tip->onClick.AddListener(Lumo::Action<>(this, &BattleUIView::OnBtnNewComeTipsClick));
        }
    } else {
        SetShown(c.ObjNewComeTips.Get(), false);
        SetShown(c.StartShield.Get(), true);
        Engine::SkeletonGraphic* star = c.StarAnim.Get();
        Engine::AnimationState* state = star ? star->GetAnimationState() : nullptr;
        Engine::TrackEntry* playing = state ? state->GetCurrent(0) : nullptr;
        // Completion is raised by a playing track, so the hook is added only if track 0 has an
        // entry. The flag tells OnClose whether there is a hook to remove.
        if (state && playing) {
            state->Complete.Add(Engine::Action<Engine::TrackEntry*>(this, &BattleUIView::StarFight));
            _starAnimHooked = true;
        }
    }
}

void BattleUIView::OnShow() {
    UIViewOf::OnShow();
    BattleUIViewController& c = *_controller;
    IBattleHudSource& source = Source();
    const LevelType levelType = _battleSystem ? _battleSystem->LevelType() : LevelType::Normal;
    const bool isBoss =
        _battleSystem && _battleSystem->ArenaCtrl() && _battleSystem->ArenaCtrl()->IsBossLvl();
    // Boss levels use entry 0 of the icon and colour lists, others entry 1. The size checks leave
    // the widget's own look in place when a list is too short.
    const size_t look = isBoss ? 0 : 1;
    if (look < c.IconTextures.size() && c.ImgIcon)
        Game::Runtime::StaticHelper::SetImageSpriteByRes(c.ImgIcon.Get(), "BattleViewAltas",
                                                         c.IconTextures[look]);
    if (look < c.ProcessColors.size())
        if (Engine::Image* fill = c.ImgProcess.Get()) fill->SetColor(c.ProcessColors[look]);
    SetShown(c.NumText.Get(), levelType == LevelType::SweepEnemy);
    // Skill items start hidden; this runs after OnCreate has filled the skill map it walks.
    DeactiveHeroSkillChild();
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio
            ->PlayBGM(std::string(Game::Runtime::AudioPathHelper::ZhanDouBGM),
                      Lumo::Manager::AudioLoadType::AA)
            .Forget();

    const std::string title = source.GetLevelTitle();
    // Boss challenge and custom levels use the single title line. The rest use two lines: a fixed
    // caption above the level title or, in a sweep, the title above the remaining time.
    if (levelType == LevelType::BossChallenge || levelType == LevelType::Custom) {
        SetShown(c.OneTitle.Get(), true);
        SetShown(c.TwoTitle.Get(), false);
        SetShown(c.TwoLevel.Get(), false);
        SetText(c.OneTitle.Get(), title);
    } else {
        SetShown(c.OneTitle.Get(), false);
        SetShown(c.TwoTitle.Get(), true);
        SetShown(c.TwoLevel.Get(), true);
        if (levelType == LevelType::SweepEnemy) {
            SetText(c.TwoTitle.Get(), title);
        } else {
            SetText(c.TwoTitle.Get(),
                    Game::Runtime::StaticHelper::Text(cfg::CodeI18NCfg::BattleLevelTitle_Index));
            SetText(c.TwoLevel.Get(), title);
        }
    }
    SetShown(c.PauseView.Get(), false);

    if (levelType == LevelType::SweepEnemy) {
        EnemyBattleProcessCtrl* process = _battleSystem && _battleSystem->ArenaCtrl()
                                              ? _battleSystem->ArenaCtrl()->GetEnemyBattleProcessCtrl()
                                              : nullptr;
        // Reads the clock directly so that the time line is filled before the first BattleLeftTime
        // event arrives.
        RefreshLeftTime(process ? static_cast<int32_t>(process->CurLvlLeftTime()) : 0);
        SetSweepSliderValue(0);
    } else {
        // A boss bar starts full and follows the boss's HP down, while a kill bar starts empty and
        // fills.
        _sliderTargetValue = isBoss ? 1.0f : 0.0f;
    }
    // Sets the bar at once; easing here would show it sliding from its previous value to the
    // opening one.
    RefreshProcess(_sliderTargetValue, true);

    // Listeners exist since OnCreate, so changes may already be queued; they are dropped before
    // the per-frame update begins.
    _heroHPUpdateList.clear();
    _heroAttackUpdateList.clear();
    Hook(true);
}

// Undoes what outlasts a single call: the late-update listener and, if the view closes before the
// start animation completes, the StarFight hook. Otherwise either could still call into a closed
// view.
void BattleUIView::OnClose() {
    Hook(false);
    if (_starAnimHooked)
        if (Engine::SkeletonGraphic* star = _controller ? _controller->StarAnim.Get() : nullptr)
            if (Engine::AnimationState* state = star->GetAnimationState())
                state->Complete.Remove(Engine::Action<Engine::TrackEntry*>(this, &BattleUIView::StarFight));
    _starAnimHooked = false;
    UIViewOf::OnClose();
}

// Repeated calls with the same value do nothing, so the listener is never added twice. The flag
// changes only once the update manager was found, so a call made without one can be repeated
// later.
void BattleUIView::Hook(bool on) {
    if (on == _hooked) return;
    auto* hub = Lumo::Manager::UpdateManager::Instance();
    if (!hub) return;
    // Adding and removing use an action built from the same object and method, which is how the
    // listener is matched on removal.
    const Lumo::Action<> late(this, &BattleUIView::UpdatePer);
    if (on)
        hub->AddLateUpdateListener(late);
    else
        hub->RemoveLateUpdateListener(late);
    _hooked = on;
}

// A linear search through the pairs; null means the ID has no widget, and callers must check for
// it.
TeamItemBattleVariantShow* BattleUIView::HeroShow(int32_t heroId) const {
    for (const auto& [id, show] : HeroShowMap)
        if (id == heroId) return show;
    return nullptr;
}

TeamHeroSkill* BattleUIView::HeroSkillShow(int32_t heroId) const {
    for (const auto& [id, skill] : HeroSkillShowMap)
        if (id == heroId) return skill;
    return nullptr;
}

// ---- events ----------------------------------------------------------------------------------------

void BattleUIView::OnHeroHP(const HeroHPEvent& e) {
    // Enemy heroes are filtered out here because an ID alone does not tell the sides apart, and an
    // enemy with the same ID would change the player's bar.
    if (!e.IsEnemy) _heroHPUpdateList.push_back({e.HeroId, e.CurPer});
}

void BattleUIView::OnHeroSkillProgress(const HeroSkillProgressEvent& e) {
    if (!e.IsEnemy) _heroAttackUpdateList.push_back({e.HeroId, e.CurPer});
}

void BattleUIView::OnHeroDeploySkill(const HeroDeploySkilEvent& e) {
    if (e.IsEnemy) return;
    // The skill flash is a single event rather than a value, so it is passed on at once instead of
    // being queued.
    if (TeamHeroSkill* skill = HeroSkillShow(e.HeroId)) skill->DealSkillEvent();
}

void BattleUIView::OnKillCount(const KillEnemyCountChangeEvent& e) {
    SetSweepSliderValue(e.Count);
}
void BattleUIView::OnLeftTime(const BattleLeftTime& e) {
    // The cast drops the fraction: 59.9 seconds is shown as 00:59.
    RefreshLeftTime(static_cast<int32_t>(e.Time));
}
void BattleUIView::OnBossHP(const BossTotalHPEvent& e) {
    _sliderTargetValue = e.Per;
}
void BattleUIView::OnKillProcess(const KillEnemyProcessEvent& e) {
    _sliderTargetValue = e.Per;
}

void BattleUIView::UpdatePer() {
    for (const HeroUpdate& u : _heroHPUpdateList)
        if (TeamItemBattleVariantShow* show = HeroShow(u.ID)) show->RefreshHp(u.Per);
    _heroHPUpdateList.clear();
    for (const HeroUpdate& u : _heroAttackUpdateList)
        if (TeamItemBattleVariantShow* show = HeroShow(u.ID)) show->RefreshAttack(u.Per);
    _heroAttackUpdateList.clear();
    RefreshProcess(_sliderTargetValue, false);
}

// Both paths set the value without notifying, so the slider's change listeners do not run.
void BattleUIView::RefreshProcess(float per, bool isImmediately) {
    Engine::Slider* slider = _controller ? _controller->ProcessSlider.Get() : nullptr;
    if (!slider) return;
    if (isImmediately) {
        slider->SetValueWithoutNotify(per);
        return;
    }
    const float v = slider->Value();
    // Closes a fifth of the remaining gap per call: from 0 towards 1 the bar reads 0.2, 0.36, then
    // 0.488. The step depends on the number of calls, not on elapsed time.
    slider->SetValueWithoutNotify(v + (per - v) * 0.2f);
}

// Adds this level's kills to those of earlier sweep levels. With 5 kills now, 20 before and a
// target of 50, the text is 25/50 and the bar heads for 0.5. Only the target value is set;
// UpdatePer or RefreshProcess moves the bar.
void BattleUIView::SetSweepSliderValue(int32_t killCount) {
    IBattleHudSource& source = Source();
    const int32_t total = killCount + source.SweepTotalKillEnemyCount();
    const int32_t target = source.SweepDefeatTargetEnemyCount();
    // A level without a target counts as done rather than dividing by zero.
    _sliderTargetValue = target > 0 ? static_cast<float>(total) / static_cast<float>(target) : 1.0f;
    SetText(_controller ? _controller->NumText.Get() : nullptr,
            std::to_string(total) + "/" + std::to_string(target));
}

// Formats whole seconds as minutes and seconds, so 125 gives 02:05. It writes to the second title
// line, which in other level types holds the level title; call it for sweep levels only.
void BattleUIView::RefreshLeftTime(int32_t time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", time / 60, time % 60);
    SetText(_controller ? _controller->TwoLevel.Get() : nullptr, text);
}

// The layout group is switched off before its items are hidden, so hiding or showing one item does
// not make the others move.
void BattleUIView::DeactiveHeroSkillChild() {
    if (!_controller) return;
    if (Engine::LayoutGroup* layout = _controller->HeroSkillLayout.Get()) layout->SetEnabled(false);
    for (const auto& [id, skill] : HeroSkillShowMap)
        skill->GetSceneObject()->SetActive(false);
}

// ---- skill-name banner, pause panel, start -------------------------------------------------------

void BattleUIView::OnPlaySkillName(const PlaySkillName& e) {
    Engine::SkeletonGraphic* banner = _controller ? _controller->SkillEffectName.Get() : nullptr;
    if (!banner || e.ResName.empty()) return;
    // The skeleton asset for this name was already requested, so the animation is replayed without
    // another load.
    if (e.ResName == _lastSkillName) {
        banner->PlayAnimation(0, _lastSkillName, false);
        return;
    }
    _lastSkillName = e.ResName;
    // Loading is asynchronous and the banner may be destroyed meanwhile. The Ref then yields null,
    // where a raw pointer would dangle.
    Engine::Ref<Engine::SkeletonGraphic> ref(banner);
    // The callback needs its own copy because _lastSkillName may change before the load ends. The
    // same string is both the asset key and the animation name.
    const std::string name = _lastSkillName;
    Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
        name, std::function<void(Engine::SkeletonDataAsset*)>([ref, name](Engine::SkeletonDataAsset* data) {
            Engine::SkeletonGraphic* g = ref.Get();
            if (!g || !data) return;
            g->SetSkeletonDataAsset(data);
            g->GetSceneObject()->SetActive(true);
            // Rebuilds the graphic from the new skeleton data; it must come before PlayAnimation,
            // which looks the name up in that data.
            g->Initialize(true);
            g->PlayAnimation(0, name, false);
        }));
}

// Rebuilds the pause panel's hero list each time it opens, so the copies show the team widgets as
// they are now.
void BattleUIView::OnPauseViewShow() {
    Engine::Transform* root = _controller ? _controller->PauseViewHeroListRoot.Get() : nullptr;
    if (!root) return;
    // Iterates over a copy of the child list, since destroying a child changes the root's own
    // list. Immediate destruction means the old items are gone before new ones are added.
    for (Engine::Transform* old : std::vector<Engine::Transform*>(root->Children()))
        Engine::Object::DestroyImmediate(old->GetSceneObject());
    for (const auto& [id, show] : HeroShowMap) {
        TeamItemBattleVariantShow* copy = show->ShowInPauseView(root);
        Engine::Button* button = copy ? copy->Btn.Get() : nullptr;
        if (!button) continue;
        // Copied by value into the tap handler, which then does not depend on the widget staying
        // alive.
        const CombatPrepareHero hero = copy->cashCombatHeroData;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Lumo::Action<>([hero] { Source().OpenHeroTips(hero.ID, hero.Star); }));
    }
    Source().ShowPauseLists(_controller->CareerListRoot.Get(), _controller->GenItemGridRoot.Get());
}

// Start of the scripted battle: the tips button is hidden and the start event sent, with no start
// animation or intro banner involved.
void BattleUIView::OnBtnNewComeTipsClick() {
    SetShown(_controller ? _controller->ObjNewComeTips.Get() : nullptr, false);
    _fightStarted = true;
    if (_battleSystem) _battleSystem->SendEvent(StartBattleEvent{});
}

// Runs when the start animation completes: it lifts the shield, starts the fight and then picks an
// intro banner.
void BattleUIView::StarFight(Engine::TrackEntry* /*entry*/) {
    BattleUIViewController& c = *_controller;
    SetShown(c.StartShield.Get(), false);
    if (Engine::LayoutGroup* layout = c.HeroListHorizontalLayoutGroup.Get()) layout->SetEnabled(false);
    _fightStarted = true;
    if (_battleSystem) _battleSystem->SendEvent(StartBattleEvent{});
    // Complete is raised at the end of every loop, so the hook is removed to keep a looping
    // animation from sending the start event again.
    if (Engine::SkeletonGraphic* star = c.StarAnim.Get())
        if (Engine::AnimationState* state = star->GetAnimationState())
            state->Complete.Remove(Engine::Action<Engine::TrackEntry*>(this, &BattleUIView::StarFight));
    _starAnimHooked = false;

    const bool isBoss =
        _battleSystem && _battleSystem->ArenaCtrl() && _battleSystem->ArenaCtrl()->IsBossLvl();
    const cfg::EnemyLevelCfg* level = _battleSystem ? _battleSystem->EnemyLevelCfg() : nullptr;
    // At most one banner is shown, in the order boss, IsGenRefresh, IsCrowd. A non-boss level with
    // both flags set gets the GenGet banner.
    if (isBoss)
        ShowUIAnim(c.BossCome, "PGFX_211");
    else if (level && level->IsGenRefresh == 1)
        ShowUIAnim(c.GenGet, "PGFX_411");
    else if (level && level->IsCrowd == 1)
        ShowUIAnim(c.MonsterCrowd, "PGFX_412");
}

// Loads the skeleton by its key, then plays the named animation once. An empty key, a missing
// banner or a failed load shows nothing.
void BattleUIView::ShowUIAnim(const std::string& skeletonKey, const std::string& skeletonName) {
    Engine::SkeletonGraphic* banner = _controller ? _controller->UIAnim.Get() : nullptr;
    if (!banner || skeletonKey.empty()) return;
    Engine::Ref<Engine::SkeletonGraphic> ref(banner);
    auto* self = this;
    // The callback uses the raw self pointer for the completion hook, so it first checks through
    // this weak pointer that the view still exists.
    std::weak_ptr<UIView> life = weak_from_this();
    Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
        skeletonKey, std::function<void(Engine::SkeletonDataAsset*)>(
                         [ref, self, life, skeletonName](Engine::SkeletonDataAsset* data) {
                             Engine::SkeletonGraphic* g = ref.Get();
                             if (!g || !data || life.expired()) return;
                             g->SetSkeletonDataAsset(data);
                             g->Initialize(true);
                             g->GetSceneObject()->SetActive(true);
                             // Hooked after Initialize, which rebuilds the animation state and
                             // would discard an earlier hook, and before PlayAnimation, so that
                             // the completion is not missed.
                             if (Engine::AnimationState* state = g->GetAnimationState())
                                 state->Complete.Add(Engine::Action<Engine::TrackEntry*>(
                                     self, &BattleUIView::OnUIAnimShowFinish));
                             g->PlayAnimation(0, skeletonName, false);
                         }));
}

// Hides the banner and removes its own hook; otherwise hooks could pile up on a state that is used
// again.
void BattleUIView::OnUIAnimShowFinish(Engine::TrackEntry* /*entry*/) {
    Engine::SkeletonGraphic* banner = _controller ? _controller->UIAnim.Get() : nullptr;
    if (!banner) return;
    banner->GetSceneObject()->SetActive(false);
    if (Engine::AnimationState* state = banner->GetAnimationState())
        state->Complete.Remove(Engine::Action<Engine::TrackEntry*>(this, &BattleUIView::OnUIAnimShowFinish));
}

namespace {
const Engine::ProcessReset kReset([] { g_source = nullptr; });
} // namespace

} // namespace Game::Battle
