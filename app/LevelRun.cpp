#include "app/LevelRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/ScriptedStick.h"
#include "config/ConfigManager.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/team/HeroTeamSources.h"

namespace App {

namespace {

using namespace Game::Battle;

class LevelArchitecture final : public Lumo::Architecture::Architecture<LevelArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<BattleModel>());
        RegisterSystem(std::make_shared<BattleSystem>());
    }
};

// The demo team: the first three heroes of the hero table at one star, on their rows' base values.
std::vector<CombatPrepareHero> DemoTeam() {
    return {{30001, 1}, {30002, 1}, {30003, 1}};
}

// Until the heroes cast their own skills, each hero of the chain strikes the nearest enemy in reach
// now and then.
// FIXME: goes once the heroes' skill component casts their skills.
class ScriptedStrikes {
public:
    static constexpr float kReach = 2.2f;
    static constexpr float kStrikeInterval = 0.4f;

    void Tick(const HeroTeamCtrl& team, float dt) {
        AllEnemyCtrl* reg = AllEnemyCtrl::Current();
        if (!reg || dt <= 0) return;
        // A strike can end the level and recycle heroes: walk what was there.
        std::vector<BattleHero*> heroes = team.BattleHeroList();
        for (BattleHero* hero : heroes) {
            if (!hero->IsAlive || !hero->GetHeroData()) continue;
            float& cooldown = _cooldown[hero->Id];
            cooldown -= dt;
            if (cooldown > 0) continue;
            BattleEnemy* target = nullptr;
            float best = kReach;
            for (BattleEnemy* e : reg->EnemyList()) {
                float d = Engine::Vector2::Distance(e->GetPos(), hero->GetPos());
                if (e->IsAlive && d < best) {
                    best = d;
                    target = e;
                }
            }
            if (!target) continue;
            cooldown = kStrikeInterval;
            BattleHelper::DealDamage(target, hero, hero->GetHeroData()->CurAttack * 3, "", nullptr, nullptr,
                                     nullptr, true);
        }
    }

private:
    std::map<int32_t, float> _cooldown;
};

uint64_t HashBattle(const HeroTeamCtrl& team, const EnemyBattleProcessCtrl& wave) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    auto role = [&](const BattleRole& r) {
        Engine::Vector2 p = r.GetPos();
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
    int32_t kills = wave.KillEnemyCount();
    mix(&kills, sizeof kills);
    return h;
}

} // namespace

int RunLevel(int32_t levelId, uint64_t seed, const std::filesystem::path& contentDir) {
    Engine::MainThread::BindToCurrentThread();
    Engine::World::Reset();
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
    std::ifstream in(contentDir / Game::Runtime::ConfigManager::ConfigPath(), std::ios::binary);
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (pack.empty()) {
        std::fprintf(stderr, "game: no config pack in %s\n", contentDir.c_str());
        return 1;
    }
    try {
        Game::Runtime::ConfigManager::InitFromPack(std::move(pack));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: the config pack cannot be read: %s\n", e.what());
        return 1;
    }
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    const cfg::EnemyLevelCfg* level =
        tables->EnemyLevel ? tables->EnemyLevel->GetOrDefault(levelId) : nullptr;
    const cfg::EnemyChapterCfg* chapter =
        tables->EnemyChapter ? tables->EnemyChapter->ForChapter(1) : nullptr;
    if (!level || level->Type != 0) {
        std::fprintf(stderr, "game: %d is not a level of the demo chapter\n", levelId);
        return 2;
    }

    Engine::Random::InitState(seed);
    Engine::RandomGenerator stickRng(seed ^ 0x5851f42d4c957f2dull);
    auto* arch = LevelArchitecture::Interface();
    auto* system = arch->GetSystem<BattleSystem>();
    EnemyBattleProcessCtrl* wave = system->ArenaCtrl()->GetEnemyBattleProcessCtrl();
    HeroTeamCtrl* team = system->HeroTeamCtrl();
    DemoTeamSources sources(DemoTeam());
    team->SetSources(&sources);
    ScriptedStrikes strikes;

    bool entered = false;
    std::optional<LevelResultEvent> result;
    arch->RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>([&](const LevelResultEvent& e) { result = e; }));
    auto waveSub = Lumo::Event::TypeEventSystem::Global().Register<WaveChange>(
        Lumo::Action<const WaveChange&>([&](const WaveChange& e) {
            if (entered && e.CurWave > 0) std::printf("battle: wave %d of %d\n", e.CurWave, e.MaxWave);
        }));
    auto heroSub = Lumo::Event::TypeEventSystem::Global().Register<HeroDieEvent>(
        Lumo::Action<const HeroDieEvent&>([&](const HeroDieEvent& e) {
            std::printf("battle: hero %d of the chain falls\n", e.HeroIndex + 1);
        }));

    EnterBattleEvent enter;
    enter.EnemyChapterCfg = chapter;
    enter.EnemyLevelCfg = level;
    enter.LevelType = LevelType::Normal;
    arch->SendEvent(enter);
    if (!Engine::TestLoop::FramesUntil(
            [&] {
                return system->IsSceneLoaded() && team->GetLeaderHero() &&
                       wave->GetAllEnemyCtrl()->IsBoardBuilt();
            },
            60 * 30)) {
        std::fprintf(stderr, "game: level %d could not be entered\n", levelId);
        waveSub->Unregister();
        heroSub->Unregister();
        return 1;
    }
    std::printf("battle: level %d starts (chapter %d, %d waves%s)\n", level->Level,
                chapter ? chapter->ChapterID : 0, level->WaveCount, level->IsBossLvl ? ", boss level" : "");
    entered = true;
    arch->SendEvent(StartBattleEvent{});
    auto* model = arch->GetModel<BattleModel>();
    const int kMaxFrames = 60 * 60 * 10;
    int frames = 0;
    for (; frames < kMaxFrames && !result; ++frames) {
        model->JoystickDir = ScriptedStick(*wave->HeroSide(), stickRng);
        strikes.Tick(*team, Engine::Time::DeltaTime());
        Engine::TestLoop::Frames(1);
    }
    waveSub->Unregister();
    heroSub->Unregister();
    if (!result) {
        std::fprintf(stderr, "game: level %d did not end within %d frames\n", levelId, kMaxFrames);
        return 1;
    }
    std::printf("battle: %s after %.1f s of game time, %d kills\n",
                result->LevelResult == LevelResult::Win ? "won" : "lost", Engine::Time::GameTime(),
                wave->KillEnemyCount());
    std::printf("battle hash: %016llx\n", static_cast<unsigned long long>(HashBattle(*team, *wave)));
    LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    arch->SendEvent(leave);
    Engine::TestLoop::Frames(5);
    team->SetSources(nullptr);
    Engine::World::Reset();
    return 0;
}

} // namespace App
