/*
 * Runs the screen of a competition battle from the VS layer to the start of the fight and keeps
 * its bars, cards and clock up to date. OnCreate subscribes to the battle's events, builds both
 * sides' cards and hooks LateStep into the frame update; OnShow fills in the present state and
 * listens for the end of the VS animation. That end leads to OnVsComplete, then OnStartComplete,
 * which sends StartBattleEvent. HP and skill progress events only store targets or queue entries,
 * which LateStep writes to the widgets. Listeners bound to this view are tracked by flags, so
 * OnClose removes just those that were added.
 */
#include "game/features/competition/views/KungFuBattleUIView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "config/tables/heros/HeroTables.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "framework/update/UpdateManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"

namespace Game::Runtime {

using Game::Battle::BattleSystem;
using Game::Battle::HeroTeamCtrl;
using Game::Battle::TeamHeroSkill;
using Game::Battle::TeamItemBattleVariantShow;

namespace {

// A linear search that returns the first match, or null for an unknown hero; callers rely on that
// null to skip heroes without a widget.
template <class W> W* Find(const std::vector<std::pair<int32_t, W*>>& map, int32_t heroId) {
    for (const auto& [id, w] : map)
        if (id == heroId) return w;
    return nullptr;
}

// Null while there is no battle or the battle has no arena.
Game::Battle::HeroBattleProcessCtrl* Process(BattleSystem* system) {
    return system && system->ArenaCtrl() ? system->ArenaCtrl()->GetHeroBattleProcessCtrl() : nullptr;
}

} // namespace

// Minutes are not carried into hours: 75 gives "01:15" and 3600 gives "60:00".
std::string KungFuBattleUIView::FormatTime(int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// A share of 0.004 is raised to 0.01, while 0 stays 0 and 0.5 passes unchanged, so only a team
// with nothing left reaches an empty bar.
float KungFuBattleUIView::TeamBarTarget(double per) {
    auto target = static_cast<float>(per);
    return target > 0 && target <= 0.01f ? 0.01f : target;
}

int32_t KungFuBattleUIView::HeadItemId(const std::string& icon) {
    int32_t id = 0;
    const char* end = icon.data() + icon.size();
    // Parsing has to use up the whole text: an empty one reports an error, and one such as "12x"
    // stops short of the end.
    const auto [at, error] = std::from_chars(icon.data(), end, id);
    // The icon comes from other players' uploads: anything but an item id shows the default head.
    if (error != std::errc() || at != end || !ItemHelper::GetItemCfg(id)) return kDefaultHeadItemId;
    return id;
}

TeamItemBattleVariantShow* KungFuBattleUIView::HeroShow(int32_t heroId, bool isEnemy) const {
    return Find(isEnemy ? _heroShowMapEnemy : _heroShowMap, heroId);
}

TeamHeroSkill* KungFuBattleUIView::HeroSkillShow(int32_t heroId, bool isEnemy) const {
    return Find(isEnemy ? _heroSkillShowMapEnemy : _heroSkillShowMap, heroId);
}

void KungFuBattleUIView::OnCreate() {
    UIViewOf::OnCreate();
    KungFuBattleUIViewController& c = *_controller;
    // Looked up once and kept for the life of the view. It may be null, so each use below tests
    // it.
    _battleSystem = BattleSystem::Active();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindMember(
        c.EffectSpeedBtn.Get(), [weak] { return std::dynamic_pointer_cast<KungFuBattleUIView>(weak.lock()); },
        &KungFuBattleUIView::OnClickSpeed);

    Engine::SceneObject* self = ViewObject.Get();
    if (_battleSystem) {
        // Two event sources are used: local registers with this battle's own events, global with
        // the system shared by the whole program. T is deduced from the handler's signature. Both
        // tie the registration to the view object's destruction, which is why OnClose does not
        // remove these handlers.
        auto local = [&]<class T>(void (KungFuBattleUIView::*fn)(const T&)) {
            auto handle = _battleSystem->RegisterEvent<T>(Lumo::Action<const T&>(this, fn));
            Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(handle, self);
        };
        local(&KungFuBattleUIView::OnLeftTime);
        local(&KungFuBattleUIView::OnTimeScale);
        local(&KungFuBattleUIView::OnTotalHP);
    }
    auto global = [&]<class T>(void (KungFuBattleUIView::*fn)(const T&)) {
        auto handle = Lumo::Event::TypeEventSystem::Global().Register<T>(Lumo::Action<const T&>(this, fn));
        Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(handle, self);
    };
    global(&KungFuBattleUIView::OnHeroHP);
    global(&KungFuBattleUIView::OnHeroSkillProgress);
    global(&KungFuBattleUIView::OnHeroDeploySkill);

    BuildSide(c.TeamInfo, _battleSystem ? _battleSystem->HeroTeamCtrl() : nullptr, false);
    Game::Battle::HeroBattleProcessCtrl* process = Process(_battleSystem);
    // The enemy team comes from the arena's process controller, not from the battle system as the
    // player's does. It is kept because OnShow needs it again for the plates.
    _enemyHeroTeamCtrl = process ? process->EnemyHeroTeamCtrl() : nullptr;
    BuildSide(c.EnemyTeamInfo, _enemyHeroTeamCtrl, true);
    Hook(true);
}

// Makes one card and one skill icon per team member under the side's roots and records them by
// hero id, which is how later events find their widget. Without a team or its data the side stays
// empty, and updates for its heroes are dropped.
void KungFuBattleUIView::BuildSide(const KungFuTeamInfo& info, HeroTeamCtrl* team, bool isEnemy) {
    const std::vector<Game::Battle::MakeHeroDataV2>* members = team ? team->GetMakeTeamData() : nullptr;
    if (!members) return;
    KungFuBattleUIViewController& c = *_controller;
    const Game::Battle::IBattleHudSource& source = Game::Battle::BattleUIView::Source();
    ShowMap& shows = isEnemy ? _heroShowMapEnemy : _heroShowMap;
    SkillMap& skills = isEnemy ? _heroSkillShowMapEnemy : _heroSkillShowMap;
    for (const Game::Battle::MakeHeroDataV2& member : *members) {
        if (c.HeroItem && info.HeroListRoot) {
            Engine::SceneObject* o =
                Engine::SceneObject::Instantiate(c.HeroItem.Get(), info.HeroListRoot.Get());
            o->SetActive(true);
            if (auto* show = o->GetComponent<TeamItemBattleVariantShow>()) {
                // A hero twice in a team gets two cards; its updates reach the first.
                if (!Find(shows, member.ID)) shows.emplace_back(member.ID, show);
                show->RefreshShow(member.ID, member.Star, isEnemy, source);
            }
        }
        if (c.HeroSkillItem && info.HeroSkillListRoot) {
            Engine::SceneObject* o =
                Engine::SceneObject::Instantiate(c.HeroSkillItem.Get(), info.HeroSkillListRoot.Get());
            // Unlike the card above, the icon is not activated here; OnShow switches off
            // everything under this root.
            if (auto* skill = o->GetComponent<TeamHeroSkill>()) {
                if (!Find(skills, member.ID)) skills.emplace_back(member.ID, skill);
                skill->RefreshShow(member.ID, source);
            }
        }
    }
}

void KungFuBattleUIView::OnShow() {
    UIViewOf::OnShow();
    KungFuBattleUIViewController& c = *_controller;
    // Skill icons show only while their hero casts.
    for (const KungFuTeamInfo* info : {&c.TeamInfo, &c.EnemyTeamInfo}) {
        Engine::Transform* root = info->HeroSkillListRoot.Get();
        if (!root) continue;
        // With the layout group off, icons that are switched on and off during the fight do not
        // push each other around.
        if (auto* layout = root->GetSceneObject()->GetComponent<Engine::LayoutGroup>())
            layout->SetEnabled(false);
        for (Engine::Transform* child : root->Children())
            child->GetSceneObject()->SetActive(false);
    }
    if (Engine::SkeletonGraphic* vs = c.VsSpnie.Get()) {
        // The lower bound of 1 keeps both divisions below away from zero.
        const float w = static_cast<float>(std::max(1, Engine::Screen::Width()));
        const float h = static_cast<float>(std::max(1, Engine::Screen::Height()));
        const float r = w / h;
        // Stretches the VS animation from a 1080 by 2160 reference to the screen, along one axis
        // only. At 1080 by 1920 r is 0.5625 and the x scale 1.125; at 1080 by 2400 the y scale is
        // about 1.11; at exactly 0.5 both stay 1.
        vs->GetSceneObject()->GetTransform()->SetLocalScale(
            r > 0.5f ? Engine::Vector3{r / 1080.0f * 2160.0f, 1, 1}
                     : Engine::Vector3{1, (h / w) / 2160.0f * 1080.0f, 1});
    }
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayBGM(std::string(AudioPathHelper::ZhanDouBGM), Lumo::Manager::AudioLoadType::AA).Forget();

    ShowPlates(c.TeamInfo, c.MatchInfo, _battleSystem ? _battleSystem->HeroTeamCtrl() : nullptr);
    ShowPlates(c.EnemyTeamInfo, c.EnemyMatchInfo, _enemyHeroTeamCtrl);
    // Speed and time are read once here, because the event handlers redraw them only when an event
    // arrives. Without a battle they show normal speed and 00:00.
    RefreshSpeedIcon(_battleSystem ? _battleSystem->GetTimeScale() : 1.0f);
    Game::Battle::HeroBattleProcessCtrl* process = Process(_battleSystem);
    RefreshTime(process ? static_cast<int32_t>(process->CurLvlLeftTime()) : 0);

    ViewKit::SetActive(c.FrontBattleRoot, true);
    ViewKit::SetActive(c.StartTimeGo, false);
    // The start of the fight hangs on this listener: it leads to OnVsComplete, which hooks the
    // start animation, whose end sends StartBattleEvent.
    if (Engine::SkeletonGraphic* vs = c.VsSpnie.Get())
        if (Engine::AnimationState* state = vs->GetAnimationState()) {
            state->Complete.Add(Engine::Action<Engine::TrackEntry*>(this, &KungFuBattleUIView::OnVsComplete));
            // Set only when a listener was really added, so OnClose knows whether there is one to
            // remove.
            _vsHooked = true;
        }
}

void KungFuBattleUIView::ShowPlates(const KungFuTeamInfo& info, const KungFuMatchInfo& match,
                                    HeroTeamCtrl* team) {
    if (!team) return;
    const ItemCfg* item = ItemHelper::GetItemCfg(HeadItemId(team->HeadIcon));
    // The frame follows from the head item's quality; with no item or no frame row the images keep
    // what they already show.
    const cfg::RankToResCfg* frame = item ? ViewKit::RankRes(item->Quality) : nullptr;
    // Names are other players' texts: shown as they are, never read as markup.
    for (Engine::Text* name : {info.NameText.Get(), match.VsNameText.Get()})
        if (name) {
            name->SetSupportRichText(false);
            name->SetText(team->Name);
        }
    for (Engine::Image* icon : {info.HeroIcon.Get(), match.VsHeroIcon.Get()})
        if (icon && item) StaticHelper::SetImageSpriteByRes(icon, item->AltasName, item->Icon);
    for (Engine::Image* quality : {info.HeroQualityIcon.Get(), match.VsHeroQualityIcon.Get()})
        if (quality && frame) StaticHelper::SetImageSpriteByRes(quality, "Icon", frame->CubeBgKye);
}

void KungFuBattleUIView::OnClose() {
    // The frame update and the animations hold callbacks bound to this view, so they are removed
    // before the base class closes it.
    Hook(false);
    if (_controller) {
        if (_vsHooked) Unhook(_controller->VsSpnie.Get(), &KungFuBattleUIView::OnVsComplete);
        if (_startHooked) Unhook(_controller->StarSpnie.Get(), &KungFuBattleUIView::OnStartComplete);
    }
    _vsHooked = _startHooked = false;
    UIViewOf::OnClose();
}

void KungFuBattleUIView::Hook(bool on) {
    // Makes repeated calls harmless: the listener is never added twice, nor removed when it is not
    // there.
    if (on == _hooked) return;
    auto* hub = Lumo::Manager::UpdateManager::Instance();
    // Returning before _hooked changes leaves the state true to what is registered, so a later
    // call can try again.
    if (!hub) return;
    // Built anew on each call; removal works because an action for the same object and method
    // matches the one added earlier.
    const Lumo::Action<> late(this, &KungFuBattleUIView::LateStep);
    if (on)
        hub->AddLateUpdateListener(late);
    else
        hub->RemoveLateUpdateListener(late);
    _hooked = on;
}

void KungFuBattleUIView::Unhook(Engine::SkeletonGraphic* skeleton,
                                void (KungFuBattleUIView::*fn)(Engine::TrackEntry*)) {
    if (Engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr)
        state->Complete.Remove(Engine::Action<Engine::TrackEntry*>(this, fn));
}

// ---- speed and time -------------------------------------------------------------------------------

void KungFuBattleUIView::OnClickSpeed() {
    // At normal speed the click asks for 2; at 1.5 the scale is above 1, so the next click returns
    // to 1. A test against 2 would never see the faster setting. The icon is not touched here but
    // follows through OnTimeScale.
    if (!_battleSystem) return;
    // The battle runs the setting 2 at 1.5.
    _battleSystem->SetGameSpeed(_battleSystem->GetTimeScale() > 1 ? 1.0f : 2.0f);
}

// Only a scale of exactly 1 shows the first sprite; every other value shows the second.
void KungFuBattleUIView::RefreshSpeedIcon(float timeScale) {
    if (Engine::Image* icon = _controller->EffectSpeedIcon.Get())
        StaticHelper::SetImageSpriteByRes(icon, "Icon",
                                          timeScale == 1 ? "Challenge_PvP_Btn_1_1" : "Challenge_PvP_Btn_1_2");
}

void KungFuBattleUIView::RefreshTime(int32_t seconds) {
    ViewKit::SetText(_controller->RemainTimeText, FormatTime(seconds));
}

// ---- events ----------------------------------------------------------------------------------------

void KungFuBattleUIView::OnLeftTime(const Game::Battle::BattleLeftTime& e) {
    // The fraction is cut off, so 59.9 seconds read 00:59.
    RefreshTime(static_cast<int32_t>(e.Time));
}

void KungFuBattleUIView::OnTimeScale(const Game::Battle::TimeScaleChangeEvent& e) {
    RefreshSpeedIcon(e.TimeScale);
}

// Stores just the target; StepBar moves the bar towards it over the next frames.
void KungFuBattleUIView::OnTotalHP(const Game::Battle::TotalHPPerChangeEvent& e) {
    (e.IsEnemy ? _fillProcessValueEnemy : _fillProcessValue) = TeamBarTarget(e.Per);
}

// Entries are queued in order of arrival, so if a hero is hit several times within a frame, the
// last value is the one left on the card.
void KungFuBattleUIView::OnHeroHP(const Game::Battle::HeroHPEvent& e) {
    (e.IsEnemy ? _heroHPUpdateListEnemy : _heroHPUpdateList).push_back({e.HeroId, e.CurPer});
}

void KungFuBattleUIView::OnHeroSkillProgress(const Game::Battle::HeroSkillProgressEvent& e) {
    (e.IsEnemy ? _heroAttackUpdateListEnemy : _heroAttackUpdateList).push_back({e.HeroId, e.CurPer});
}

void KungFuBattleUIView::OnHeroDeploySkill(const Game::Battle::HeroDeploySkilEvent& e) {
    // Passed on at once instead of being queued; a hero without an icon is ignored.
    if (TeamHeroSkill* skill = HeroSkillShow(e.HeroId, e.IsEnemy)) skill->DealSkillEvent();
}

// ---- per frame ---------------------------------------------------------------------------------------

void KungFuBattleUIView::LateStep() {
    KungFuBattleUIViewController& c = *_controller;
    // Plates move only until the VS animation ends.
    if (!_isVsSpineComplete) {
        // Eases the duration from 0.06 towards 0.4. With a frame of 1/60 second the factor is
        // 0.03, so the first step gives 0.06 + 0.34 * 0.03, about 0.07. The clamp to 0..1 keeps a
        // long frame from overshooting 0.4.
        _moveDuration +=
            (0.4f - _moveDuration) * std::min(1.0f, std::max(0.0f, Engine::Time::DeltaTime() * 1.8f));
        MovePlate(c.MatchInfo);
        MovePlate(c.EnemyMatchInfo);
    }
    StepBar(c.TeamInfo, _fillProcessValue);
    StepBar(c.EnemyTeamInfo, _fillProcessValueEnemy);
    ApplyUpdates(_heroShowMap, _heroAttackUpdateList, _heroHPUpdateList);
    ApplyUpdates(_heroShowMapEnemy, _heroAttackUpdateListEnemy, _heroHPUpdateListEnemy);
}

void KungFuBattleUIView::MovePlate(const KungFuMatchInfo& match) {
    Engine::Transform* item = match.MatchItem.Get();
    Engine::Transform* dot = match.MoveDot.Get();
    if (!item || !dot) return;
    // Read again every frame, so the plate follows the dot if it moves; within 0.01 of it no
    // further move is issued.
    const Engine::Vector3 target = dot->Position();
    if (Engine::Vector3::Distance(item->Position(), target) > 0.01f)
        Engine::Tweens::Move(item, target, _moveDuration);
}

void KungFuBattleUIView::StepBar(const KungFuTeamInfo& info, float target) {
    if (Engine::Image* bar = info.ProcessIcon.Get()) {
        const float fill = bar->FillAmount();
        // Closes a fifth of the gap per frame: from 1 towards 0.5 the bar goes to 0.9, then 0.82.
        // The step does not depend on the frame's length.
        bar->SetFillAmount(fill + (target - fill) * 0.2f);
    }
    // The text shows the target at once while the bar still glides, and drops the fraction: 0.756
    // reads 75%.
    ViewKit::SetText(info.ProcessText, std::to_string(static_cast<int32_t>(target * 100)) + "%");
}

void KungFuBattleUIView::ApplyUpdates(const ShowMap& shows, std::vector<HeroUpdate>& skill,
                                      std::vector<HeroUpdate>& hp) {
    for (const HeroUpdate& u : skill)
        if (TeamItemBattleVariantShow* show = Find(shows, u.ID)) show->RefreshAttack(u.Per);
    // Cleared even when some entries found no card; otherwise they would be applied again each
    // frame and the list would keep growing.
    skill.clear();
    for (const HeroUpdate& u : hp)
        if (TeamItemBattleVariantShow* show = Find(shows, u.ID)) show->RefreshHp(u.Per);
    hp.clear();
}

// ---- VS and start ------------------------------------------------------------------------------------

void KungFuBattleUIView::OnVsComplete(Engine::TrackEntry*) {
    KungFuBattleUIViewController& c = *_controller;
    // Stops LateStep from moving the plates, whose layer is hidden next.
    _isVsSpineComplete = true;
    ViewKit::SetActive(c.FrontBattleRoot, false);
    ViewKit::SetActive(c.StartTimeGo, true);
    // Makes this a one-time step: a further completion of the VS animation would otherwise show
    // the start layer again.
    Unhook(c.VsSpnie.Get(), &KungFuBattleUIView::OnVsComplete);
    _vsHooked = false;
    if (Engine::SkeletonGraphic* start = c.StarSpnie.Get())
        if (Engine::AnimationState* state = start->GetAnimationState()) {
            state->Complete.Add(
                Engine::Action<Engine::TrackEntry*>(this, &KungFuBattleUIView::OnStartComplete));
            // Lets OnClose remove this listener if the view closes before the start animation
            // ends.
            _startHooked = true;
        }
}

void KungFuBattleUIView::OnStartComplete(Engine::TrackEntry*) {
    KungFuBattleUIViewController& c = *_controller;
    ViewKit::SetActive(c.StartTimeGo, false);
    Unhook(c.StarSpnie.Get(), &KungFuBattleUIView::OnStartComplete);
    _startHooked = false;
    // Sent last, when the start layer is hidden and its listener is gone, so handlers of the event
    // find the screen ready for the fight.
    if (_battleSystem) _battleSystem->SendEvent(Game::Battle::StartBattleEvent{});
}

} // namespace Game::Runtime
