/*
 * Plays one level without a player and prints what the HUD and the fight show. RunLevel sets up
 * the engine and the content, enters the level by event through a small architecture, then steers
 * the HUD's joystick frame by frame until a result event arrives or the frame limit is reached.
 * After each frame HudWatch and FightWatch compare the state with what they saw before and print
 * the changes. The end state is then hashed, so that two runs can be compared by one number. The
 * exit code is 0 for a finished battle, won or lost, 2 for an unusable level id and 1 for other
 * failures.
 */
#include "app/LevelRun.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "app/ScriptedStick.h"
#include "config/ConfigManager.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/hud/BattleHudSource.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/hud/RockerController.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/team/HeroTeamSources.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"

namespace App {

namespace {

using namespace Game::Battle;

// The reduced architecture of this run: the battle with the hero and manual parts that its team
// values come from. The models are registered before the systems, as in the order of the full
// game.
class LevelArchitecture final : public Lumo::Architecture::Architecture<LevelArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<BattleModel>());
        RegisterModel(std::make_shared<Game::Runtime::HeroModel>());
        RegisterModel(std::make_shared<Game::Runtime::CheatsModel>());
        auto battle = std::make_shared<BattleSystem>();
        // The views are a member, so the address given here stays valid as long as the
        // architecture exists.
        battle->SetViews(&hudViews_);
        RegisterSystem(battle);
        RegisterSystem(std::make_shared<Game::Runtime::HeroSystem>());
        RegisterSystem(std::make_shared<Game::Runtime::CheatsSystem>());
    }

private:
    BattleHudViews hudViews_;
};

// The demo team: the first three heroes of the hero table at one star.
std::vector<CombatPrepareHero> DemoTeam() {
    return {{30001, 1}, {30002, 1}, {30003, 1}};
}

// The demo team with a new player's values from the hero roster and the manuals (level 1, no
// manual owned: no bonus).
class LevelTeamSources final : public IHeroTeamSources {
public:
    LevelTeamSources(std::vector<CombatPrepareHero> team, const IHeroSystem* heroes,
                     const ICheatsSystem* manuals)
        : team_(std::move(team)), heroes_(heroes), manuals_(manuals) {}
    std::vector<CombatPrepareHero> GetTeamListNow() const override { return team_; }
    // Gives the same team as the normal list, so the battle finds the demo heroes whichever of the
    // two it asks for.
    std::vector<CombatPrepareHero> GetKungFuTeamList() const override { return team_; }
    const IHeroSystem* HeroSystem() const override { return heroes_; }
    const ICheatsSystem* CheatsSystem() const override { return manuals_; }

private:
    std::vector<CombatPrepareHero> team_;
    // Borrowed from the architecture and not owned, so this object must not be used after the
    // architecture is gone.
    const IHeroSystem* heroes_;
    const ICheatsSystem* manuals_;
};

// What the HUD shows of this battle: chapter and level from the level's rows; there is no run to
// give up and no scripted first battle.
class LevelHudSource final : public IBattleHudSource {
public:
    LevelHudSource(int32_t chapter, int32_t level) : chapter_(chapter), level_(level) {}
    int32_t CurChapter() const override { return chapter_; }
    std::string GetLevelTitle() const override { return std::to_string(level_); }

private:
    int32_t chapter_;
    int32_t level_;
};

// Reports what a player sees on the HUD when it changes: the intro banner, the skill-name banner, a
// hero's dead cover; and the bars when asked.
class HudWatch {
public:
    explicit HudWatch(BattleUIView& view) : view_(view) {}

    const BattleUIViewController* Refs() const {
        // The cast gives null when there is no controller or when it is of another type. The
        // callers then print nothing instead of failing.
        return dynamic_cast<const BattleUIViewController*>(view_.Controller.Get());
    }

    void PrintOpened() const {
        const BattleUIViewController* c = Refs();
        if (!c) return;
        // A label in an inactive branch counts as empty, because the player cannot see the text it
        // may still hold.
        auto shownText = [](const Engine::Ref<Engine::Text>& t) {
            return t && t->GetSceneObject()->ActiveInHierarchy() ? t->GetText() : std::string();
        };
        std::printf("hud: title \"%s\" \"%s\", %zu heroes in the team row, pause %s, the start cover is %s\n",
                    shownText(c->TwoTitle).c_str(), shownText(c->TwoLevel).c_str(),
                    c->HeroRoot ? static_cast<size_t>(c->HeroRoot->ChildCount()) : 0u,
                    c->PauseBtn && c->PauseBtn->GetSceneObject()->ActiveSelf() ? "shown" : "hidden",
                    c->StartShield && c->StartShield->ActiveSelf() ? "up" : "down");
    }

    // Meant to be called once after each frame. It prints only on the step from hidden to shown: a
    // banner visible from frame 10 to frame 40 gives one line at frame 10, and another one if it
    // comes back later.
    void Poll() {
        const BattleUIViewController* c = Refs();
        if (!c) return;
        const bool banner = c->UIAnim && c->UIAnim->GetSceneObject()->ActiveInHierarchy();
        if (banner && !banner_) {
            // The name comes from track 0. The banner can be visible before an animation plays
            // there, and then an empty name is printed.
            const Engine::TrackEntry* entry =
                c->UIAnim->GetAnimationState() ? c->UIAnim->GetAnimationState()->GetCurrent(0) : nullptr;
            std::printf("hud: intro banner %s\n", entry ? entry->AnimationName().c_str() : "");
        }
        banner_ = banner;
        const bool skillBanner =
            c->SkillEffectName && c->SkillEffectName->GetSceneObject()->ActiveInHierarchy();
        if (skillBanner && !skillBanner_) std::printf("hud: the skill-name banner shows\n");
        skillBanner_ = skillBanner;
        if (!c->HeroRoot) return;
        for (Engine::Transform* item : c->HeroRoot->Children()) {
            auto* show = item->GetSceneObject()->GetComponent<TeamItemBattleVariantShow>();
            if (!show || !show->Shadow) continue;
            const int32_t id = show->cashCombatHeroData.ID;
            // The insert succeeds only for an id not yet in the set, so a cover that stays up is
            // reported once. The test of the cover has to stay on the left, otherwise living
            // heroes would be entered and their deaths never reported.
            if (show->Shadow->ActiveSelf() && dead_.insert(id).second)
                std::printf("hud: hero %d shows the dead cover\n", id);
        }
    }

    // The top bar by what it shows (a boss level's bar is the bosses' health); the value is the one
    // the bar is easing to, which the last frame of a battle leaves it short of.
    void PrintBars(bool bossLevel) const {
        const BattleUIViewController* c = Refs();
        if (!c) return;
        std::printf("hud: %s %.2f", bossLevel ? "boss HP" : "kill progress", view_.SliderTargetValue());
        if (c->HeroRoot)
            for (Engine::Transform* item : c->HeroRoot->Children())
                if (auto* show = item->GetSceneObject()->GetComponent<TeamItemBattleVariantShow>())
                    std::printf(", hero %d HP %.2f skill %.2f", show->cashCombatHeroData.ID,
                                show->HpSlider ? show->HpSlider->FillAmount() : 0.0f,
                                show->AttackSlider ? show->AttackSlider->FillAmount() : 0.0f);
        std::printf("\n");
    }

private:
    BattleUIView& view_;
    bool banner_ = false;
    bool skillBanner_ = false;
    std::set<int32_t> dead_;
};

// One line per hero of the damage statistics, as its rows show them, with the damage behind them.
void PrintDamageStatistics(const DamageStatisticsView& view, const HeroTeamCtrl& team) {
    const auto* c = dynamic_cast<const DamageStatisticsViewController*>(view.Controller.Get());
    const std::optional<std::vector<HeroHurtInfo>> list = BattleSystem::Active()->GetHeroHurtInfo();
    if (!c || !c->Content || !list) return;
    // Row i is taken to show entry i of the list, so both must be in the same order. The loop
    // stops at the shorter of the two: three heroes with two rows built give two lines.
    for (size_t i = 0; i < list->size() && i < static_cast<size_t>(c->Content->ChildCount()); ++i) {
        Engine::Transform* row = c->Content->GetChild(static_cast<int>(i));
        auto text = [&](const char* path) {
            Engine::Transform* t = row->Find(path);
            Engine::Text* label = t ? t->GetComponent<Engine::Text>() : nullptr;
            return label ? label->GetText() : std::string();
        };
        const HeroHurtInfo& info = (*list)[i];
        // The hero is found by its config row and not by its index, so the order of the chain need
        // not match the list. The damage stays 0 when no hero matches.
        double damage = 0;
        for (const BattleHero* hero : team.BattleHeroList())
            if (const HeroData* data = hero->GetHeroData(); data && data->HeroCfg() == info.Cfg)
                damage = data->HurtCount.ToDouble();
        std::printf("damage: hero %d \"%s\" %d %s: %s of the team's damage (%.0f)\n",
                    info.Cfg ? info.Cfg->ID : 0, text("Name").c_str(), info.Star,
                    info.Star == 1 ? "star" : "stars", text("ProgressBg/Num").c_str(), damage);
    }
}

// Reports the hits heroes take, by what struck them (an enemy's or the boss's shot, a touch), the
// first of each kind as it lands and the totals at the end; and the boss's shield as it rises and
// falls.
class FightWatch {
public:
    // The callbacks keep the addresses of this object and of the heroes, so neither may move or go
    // away before Unwatch.
    void Watch(const HeroTeamCtrl& team) {
        for (BattleHero* hero : team.BattleHeroList())
            if (HeroData* data = hero->GetHeroData())
                subs_.push_back(data->HPChangeEvent.Register(
                    Lumo::Action<int64_t>([this, hero](int64_t change) { OnHeroHP(*hero, change); })));
    }
    void Unwatch() {
        for (auto& sub : subs_)
            sub->Unregister();
        // Emptying the list makes a second call harmless, as there is nothing left to unregister.
        subs_.clear();
    }
    void Poll(const EnemyBattleProcessCtrl& wave) {
        for (const BattleEnemy* boss : wave.BattleBossList()) {
            const auto* data = dynamic_cast<const BOSSData*>(boss->GetRoleData());
            if (!data) continue;
            // The shield counts as up while the defence is above zero. For a single boss whose
            // defence reads 0, 500, 200, 0 on four polls, the rise is printed at the second and
            // the fall at the fourth.
            const bool up = data->Defense() > 0;
            if (up && !shieldUp_)
                std::printf("battle: the boss raises its shield of %lld (max HP %lld) at %.1f s\n",
                            static_cast<long long>(data->Defense()), static_cast<long long>(data->MaxHP),
                            Engine::Time::GameTime());
            if (!up && shieldUp_)
                std::printf("battle: the boss's shield falls at %.1f s\n", Engine::Time::GameTime());
            shieldUp_ = up;
        }
    }
    void PrintTotals() const {
        std::printf("battle: heroes were hit %d times by enemies' shots, %d by the boss's, %d by touch\n",
                    counts_[0], counts_[1], counts_[2]);
    }

private:
    void OnHeroHP(const BattleHero& hero, int64_t change) {
        // Healing and zero changes are no hits. The damage record is shared by the whole battle,
        // so it is used only when it names this very hero; otherwise it describes some other hit.
        if (change >= 0 || BattleHelper::s_dealDamageData.Behiter != &hero) return;
        BattleSceneObject* attacker = BattleHelper::s_dealDamageData.Attacker;
        // The attacker may be a shot or a role itself. The role behind it is reached through its
        // role data, which tells in both cases whether an enemy is responsible.
        const BattleRole* owner =
            attacker && attacker->RefRoleData ? attacker->RefRoleData->BattleRole : nullptr;
        if (!owner || !owner->IsEnemy) return;
        const bool touch = dynamic_cast<const BattleRole*>(attacker) != nullptr;
        const bool boss = dynamic_cast<const BattleBoss*>(owner) != nullptr;
        // Touch is tested first, so a boss that runs into a hero counts under touch (2) and not
        // under the boss's shots (1).
        const int kind = touch ? 2 : boss ? 1 : 0;
        static constexpr const char* kWhat[] = {"an enemy's shot", "the boss's shot", "an enemy's touch"};
        // The old count is compared and then raised: the first hit of a kind sees 0 and prints,
        // later ones only add to the totals.
        if (counts_[kind]++ == 0)
            std::printf(
                "battle: %s hits hero %d at %.1f s\n", kWhat[kind],
                hero.GetHeroData() && hero.GetHeroData()->HeroCfg() ? hero.GetHeroData()->HeroCfg()->ID : 0,
                Engine::Time::GameTime());
    }

    std::vector<Engine::UnregisterPtr> subs_;
    int counts_[3] = {0, 0, 0};
    bool shieldUp_ = false;
};

// Folds the id, position and health of each hero and then of each listed enemy into one number,
// byte by byte. The order counts: two enemies that swap places in the list change the result.
// Positions go in as raw bits, so a drift too small to see on screen changes it too.
uint64_t HashBattle(const HeroTeamCtrl& team, const EnemyBattleProcessCtrl& wave) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    auto role = [&](const BattleRole& r) {
        Engine::Vector2 p = r.GetPos();
        // A role without data still adds its id and position, with a health of 0.
        int64_t hp = r.GetRoleData() ? r.GetRoleData()->CurHP : 0;
        mix(&r.Id, sizeof r.Id);
        mix(&p, sizeof p);
        mix(&hp, sizeof hp);
    };
    for (const BattleHero* hero : team.BattleHeroList())
        role(*hero);
    if (const AllEnemyCtrl* reg = wave.GetAllEnemyCtrl())
        for (const BattleEnemy* e : reg->EnemyList())
            role(*e);
    // Tells apart battles that end with the same survivors after a different number of kills.
    int32_t kills = wave.KillEnemyCount();
    mix(&kills, sizeof kills);
    return h;
}

} // namespace

int RunLevel(const std::string& levelArg, uint64_t seed, const std::filesystem::path& contentDir) {
    Engine::MainThread::BindToCurrentThread();
    Engine::World::Reset();
    // Set before the settings and the catalogue are loaded, as neither call is given a folder of
    // its own. The absolute path keeps its meaning if the working directory changes later.
    Engine::Application::SetContentPath(std::filesystem::absolute(contentDir));
    try {
        Engine::ProjectSettings::Load();
    } catch (const Engine::ProjectSettingsError& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
    RegisterModules();
    if (!Engine::Assets::Initialize()) {
        std::fprintf(stderr, "game: the content catalogue in %s cannot be read\n", contentDir.c_str());
        return 1;
    }
    if (!LoadConfigPack(contentDir)) return 1;
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    // The id as the content has it: a text that is no whole number names no level either.
    int32_t levelId = 0;
    // The parser stops at the first character that does not fit: "12abc" yields 12 with the end at
    // "a", so it is not whole. An empty text or a number too large for 32 bits sets the error
    // code.
    const auto [end, ec] = std::from_chars(levelArg.data(), levelArg.data() + levelArg.size(), levelId);
    const bool whole = ec == std::errc() && end == levelArg.data() + levelArg.size();
    const cfg::EnemyLevelCfg* level =
        whole && tables->EnemyLevel ? tables->EnemyLevel->GetOrDefault(levelId) : nullptr;
    const cfg::EnemyChapterCfg* chapter =
        tables->EnemyChapter ? tables->EnemyChapter->ForChapter(1) : nullptr;
    if (!level || level->Type != 0) {
        // The ids that would do: the main ladder's rows, as one range when they follow on.
        std::vector<int32_t> ids;
        if (tables->EnemyLevel)
            for (const cfg::EnemyLevelCfg* row : tables->EnemyLevel->DataList())
                if (row->Type == 0) ids.push_back(row->ID);
        // Sorted so that the first and last entries are the lowest and highest ids, which the
        // range test below relies on. Ids 1 to 40 give 40 - 1 + 1 = 40, equal to the count, and
        // print as a range. Ids 1, 2, 4 give 4 against a count of 3 and are listed one by one.
        std::sort(ids.begin(), ids.end());
        std::string valid;
        if (ids.empty())
            valid = "the content has none";
        else if (ids.back() - ids.front() + 1 == static_cast<int32_t>(ids.size()))
            valid = "the levels are " + std::to_string(ids.front()) + " to " + std::to_string(ids.back());
        else
            for (int32_t id : ids)
                valid += (valid.empty() ? "the levels are " : ", ") + std::to_string(id);
        std::fprintf(stderr, "game: %s is not a level of the demo chapter; %s\n", levelArg.c_str(),
                     valid.c_str());
        return 2;
    }

    // Seeded before the architecture is asked for and the level entered, so the battle's draws
    // start from the state that the seed gives.
    Engine::Random::InitState(seed);
    // The stick draws from a generator of its own, so a change in the steering does not shift the
    // shared random sequence. The XOR gives it a seed that differs from the battle's.
    Engine::RandomGenerator stickRng(seed ^ 0x5851f42d4c957f2dull);
    auto* arch = LevelArchitecture::Interface();
    auto* system = arch->GetSystem<BattleSystem>();
    EnemyBattleProcessCtrl* wave = system->ArenaCtrl()->GetEnemyBattleProcessCtrl();
    HeroTeamCtrl* team = system->HeroTeamCtrl();
    LevelTeamSources sources(DemoTeam(), arch->GetSystem<Game::Runtime::HeroSystem>(),
                             arch->GetSystem<Game::Runtime::CheatsSystem>());
    team->SetSources(&sources);
    LevelHudSource hudSource(chapter ? chapter->ChapterID : 0, level->Level);
    BattleUIView::SetSource(&hudSource);
    // The battle's debug notes (a missing template, object or row among them) go to the log.
    auto debugLog = [](std::string_view m) { Engine::Log::Info("battle debug: " + std::string(m)); };
    BattleHelper::DebugLogHook = debugLog;
    SkillHelper::DebugLogHook = debugLog;
    // The returns below pass through here because the team and the HUD hold pointers to two locals
    // of this function. Those pointers and the log hooks have to be cleared before the locals go
    // out of scope.
    auto done = [&](int code) {
        BattleHelper::DebugLogHook = nullptr;
        SkillHelper::DebugLogHook = nullptr;
        BattleUIView::SetSource(nullptr);
        team->SetSources(nullptr);
        return code;
    };

    bool entered = false;
    std::optional<LevelResultEvent> result;
    arch->RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>([&](const LevelResultEvent& e) { result = e; }));
    auto waveSub = Lumo::Event::TypeEventSystem::Global().Register<WaveChange>(
        Lumo::Action<const WaveChange&>([&](const WaveChange& e) {
            // Wave changes sent during entry are held back, so no wave line appears before the
            // line that announces the level. A wave number of 0 is not printed either.
            if (entered && e.CurWave > 0) std::printf("battle: wave %d of %d\n", e.CurWave, e.MaxWave);
        }));
    // What the HUD sends when its start animation ends.
    arch->RegisterEvent<StartBattleEvent>(Lumo::Action<const StartBattleEvent&>([](const StartBattleEvent&) {
        std::printf("hud: the start animation ends at %.1f s and the fight starts\n",
                    Engine::Time::GameTime());
    }));
    auto heroSub = Lumo::Event::TypeEventSystem::Global().Register<HeroDieEvent>(
        Lumo::Action<const HeroDieEvent&>([&](const HeroDieEvent& e) {
            // The index counts from 0, so the leader at index 0 is printed as hero 1.
            std::printf("battle: hero %d of the chain falls\n", e.HeroIndex + 1);
        }));
    // These two subscriptions sit in the process-wide event system, and the wave callback refers
    // to a local variable. They must be gone before the function returns.
    auto unsubscribe = [&] {
        waveSub->Unregister();
        heroSub->Unregister();
    };

    // The battle opens its HUD at entry; the HUD's start animation starts the fight.
    EnterBattleEvent enter;
    enter.EnemyChapterCfg = chapter;
    enter.EnemyLevelCfg = level;
    enter.LevelType = LevelType::Normal;
    arch->SendEvent(enter);
    auto hudView = [] {
        auto* manager = Lumo::UI::UIManager::Instance();
        return manager ? manager->GetSingletonView<BattleUIView>() : nullptr;
    };
    // Entering takes several frames, and the code below needs the scene, the leader, the board and
    // the HUD together. The limit of 60 * 30 = 1800 frames is half a minute at 60 frames a second.
    if (!Engine::TestLoop::FramesUntil(
            [&] {
                return system->IsSceneLoaded() && team->GetLeaderHero() &&
                       wave->GetAllEnemyCtrl()->IsBoardBuilt() && hudView();
            },
            60 * 30)) {
        std::fprintf(stderr, "game: level %d could not be entered\n", levelId);
        unsubscribe();
        return done(1);
    }
    BattleUIView* hud = hudView();
    HudWatch watch(*hud);
    std::printf("battle: level %d starts (chapter %d, %d %s%s)\n", level->Level,
                chapter ? chapter->ChapterID : 0, level->WaveCount, level->WaveCount == 1 ? "wave" : "waves",
                level->IsBossLvl ? ", boss level" : "");
    watch.PrintOpened();
    entered = true;
    const BattleUIViewController* refs = watch.Refs();
    RockerController* rocker = refs ? refs->Rocker.Get() : nullptr;
    if (!rocker) {
        std::fprintf(stderr, "game: the battle HUD has no joystick\n");
        unsubscribe();
        return done(1);
    }
    FightWatch fight;
    fight.Watch(*team);
    ScriptedStickFinger finger;
    // 36000 frames, ten minutes at 60 frames a second, so that a battle which never reaches a
    // result still ends the run.
    const int kMaxFrames = 60 * 60 * 10;
    int frames = 0;
    for (; frames < kMaxFrames && !result; ++frames) {
        // The finger stays off the stick until the fight runs. As the left side is tested first,
        // no steering numbers are drawn during the start animation, and its length does not affect
        // the stick's sequence.
        if (system->IsBattle() && !finger.Steer(*rocker, ScriptedStick(*wave->HeroSide(), stickRng))) {
            std::fprintf(stderr, "game: the joystick of the battle HUD cannot be touched\n");
            unsubscribe();
            return done(1);
        }
        // The stick is moved before the frame and the watchers look after it, so they report what
        // this frame's input led to.
        Engine::TestLoop::Frames(1);
        watch.Poll();
        fight.Poll(*wave);
    }
    finger.Lift();
    fight.Unwatch();
    unsubscribe();
    if (!result) {
        std::fprintf(stderr, "game: level %d did not end within %d frames\n", levelId, kMaxFrames);
        return done(1);
    }
    std::printf("battle: %s after %.1f s of game time, %d kills\n",
                result->LevelResult == LevelResult::Win ? "won" : "lost", Engine::Time::GameTime(),
                wave->KillEnemyCount());
    fight.PrintTotals();
    // Taken before the statistics view opens and more frames run, so the hash describes the battle
    // as it stood at its result.
    std::printf("battle hash: %016llx\n", static_cast<unsigned long long>(HashBattle(*team, *wave)));
    watch.PrintBars(level->IsBossLvl);
    auto openStats = Lumo::UI::UIManager::Instance()->OpenView<DamageStatisticsView>();
    // The wait can end by the limit of 600 frames or by completion, and a completed task may still
    // have failed. The result is therefore read only after both tests have passed.
    if (!Engine::TestLoop::FramesUntil([&] { return openStats.IsCompleted(); }, 60 * 10) ||
        !openStats.IsCompletedSuccessfully() || !openStats.Result()) {
        std::fprintf(stderr, "game: the damage statistics could not be opened\n");
        return done(1);
    }
    PrintDamageStatistics(*openStats.Result(), *team);
    LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    arch->SendEvent(leave);
    // Gives the leaving a few frames to take effect while the team and HUD sources are still set.
    // They are cleared next, and the world is reset last.
    Engine::TestLoop::Frames(5);
    done(0);
    Engine::World::Reset();
    return 0;
}

} // namespace App
