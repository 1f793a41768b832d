#include "app/LevelRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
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

class DemoHero final : public BattleRole {
public:
    RoleData* GetRoleData() const override { return sheet.get(); }
    std::unique_ptr<HeroData> sheet;
    float cooldown = 0;
};

// A demo chain of three heroes: the leader runs forward and turns toward the stick at one turn a
// second, the others walk in its footsteps, and each hero strikes the nearest enemy in reach.
class DemoTeam final : public IHeroSide {
public:
    static constexpr float kSpacing = 0.6666f;
    static constexpr float kReach = 2.2f;
    static constexpr float kStrikeInterval = 0.4f;

    BattleRole* GetLeader() const override {
        for (DemoHero* h : heroes)
            if (h->IsAlive) return h;
        return nullptr;
    }
    const std::vector<BattleRole*>* GetRoleList() const override { return &roles; }
    Engine::Vector2 GetTeamCenterPos() const override {
        Engine::Vector2 sum;
        for (DemoHero* h : heroes)
            sum += h->GetPos();
        return heroes.empty() ? sum : sum / static_cast<float>(heroes.size());
    }
    void UpdateInput(Engine::Vector2 dir) override { stick = dir; }
    Engine::Task<> MakeTeam(Engine::Vector2 pos, float angle) override {
        const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
        std::vector<const cfg::Role::AttrCfg*> rows;
        if (tables && tables->Attr)
            for (const cfg::Role::AttrCfg* row : tables->Attr->DataList())
                rows.push_back(row);
        heading = angle;
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("DemoHero" + std::to_string(i));
            o->tag = BattleHelper::s_HeroTag;
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            body->SetUseFullKinematicContacts(true);
            body->SetGravityScale(0);
            o->AddComponent<Engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
            auto* hero = o->AddComponent<DemoHero>();
            hero->Id = 1 + i;
            hero->sheet = std::make_unique<HeroData>(rows);
            hero->sheet->Bind(hero, nullptr, 1, 0);
            hero->sheet->BindAttrs();
            hero->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, 3000, "origin", true);
            hero->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::Attack, 60, "origin", true);
            hero->sheet->SetInitValue();
            hero->RefRoleData = hero->sheet.get();
            hero->Init();
            hero->SetPos(pos - Engine::Vector2(kSpacing * static_cast<float>(i), 0));
            hero->OverEvent().Register(Lumo::Action<>([this, hero] { OnHeroDie(hero); }));
            heroes.push_back(hero);
            roles.push_back(hero);
        }
        return Engine::Task<>::Completed();
    }

    // One frame of the chain and its strikes.
    void Tick(float dt) {
        BattleRole* leader = GetLeader();
        if (!leader || dt <= 0) return;
        if (stick.Magnitude() > 0.01f) {
            float want = std::atan2(stick.y, stick.x);
            float diff = std::remainder(want - heading, 2 * std::numbers::pi_v<float>);
            float step = 2 * std::numbers::pi_v<float> * dt;
            heading += std::clamp(diff, -step, step);
        }
        Engine::Vector2 p =
            leader->GetPos() + Engine::Vector2(std::cos(heading), std::sin(heading)) *
                                   (static_cast<float>(BattleHelper::s_HeroMoveSpeed) / 100.0f * dt);
        // The field's walls turn the leader back.
        const float hw = 6.5f, hh = 10.3f;
        if (std::abs(p.x) > hw) heading = std::numbers::pi_v<float> - heading;
        if (std::abs(p.y) > hh) heading = -heading;
        p.x = std::clamp(p.x, -hw, hw);
        p.y = std::clamp(p.y, -hh, hh);
        leader->SetPos(p);
        trail.insert(trail.begin(), p);
        if (trail.size() > 400) trail.pop_back();
        int index = 0;
        for (DemoHero* h : heroes) {
            if (!h->IsAlive) continue;
            if (h != leader) h->SetPos(TrailPoint(kSpacing * static_cast<float>(index)));
            ++index;
        }
        for (DemoHero* h : heroes)
            if (h->IsAlive) Strike(*h, dt);
    }

    std::vector<DemoHero*> heroes;
    std::vector<BattleRole*> roles;
    Engine::Vector2 stick;

private:
    Engine::Vector2 TrailPoint(float distance) const {
        float walked = 0;
        for (size_t i = 1; i < trail.size(); ++i) {
            float seg = Engine::Vector2::Distance(trail[i - 1], trail[i]);
            if (walked + seg >= distance && seg > 0) {
                float t = (distance - walked) / seg;
                return trail[i - 1] + (trail[i] - trail[i - 1]) * t;
            }
            walked += seg;
        }
        return trail.empty() ? Engine::Vector2() : trail.back();
    }
    void Strike(DemoHero& hero, float dt) {
        hero.cooldown -= dt;
        if (hero.cooldown > 0) return;
        AllEnemyCtrl* reg = AllEnemyCtrl::Current();
        if (!reg) return;
        BattleEnemy* target = nullptr;
        float best = kReach;
        for (BattleEnemy* e : reg->EnemyList()) {
            float d = Engine::Vector2::Distance(e->GetPos(), hero.GetPos());
            if (e->IsAlive && d < best) {
                best = d;
                target = e;
            }
        }
        if (!target) return;
        hero.cooldown = kStrikeInterval;
        BattleHelper::DealDamage(target, &hero, hero.sheet->CurAttack * 3, "", nullptr, nullptr, nullptr,
                                 true);
    }
    void OnHeroDie(DemoHero* hero) {
        if (!hero->IsAlive) return;
        hero->IsAlive = false;
        std::printf("battle: hero %d falls\n", hero->Id);
        if (!GetLeader()) Lumo::Event::TypeEventSystem::Global().Send(AllHeroDieEvent{});
    }

    float heading = 0;
    std::vector<Engine::Vector2> trail;
};

uint64_t HashBattle(const DemoTeam& team, const EnemyBattleProcessCtrl& wave) {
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
    for (const DemoHero* hero : team.heroes)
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
    DemoTeam team;
    wave->SetHeroSide(&team);

    bool entered = false;
    std::optional<LevelResultEvent> result;
    arch->RegisterEvent<LevelResultEvent>(
        Lumo::Action<const LevelResultEvent&>([&](const LevelResultEvent& e) { result = e; }));
    auto waveSub = Lumo::Event::TypeEventSystem::Global().Register<WaveChange>(
        Lumo::Action<const WaveChange&>([&](const WaveChange& e) {
            if (entered && e.CurWave > 0) std::printf("battle: wave %d of %d\n", e.CurWave, e.MaxWave);
        }));

    EnterBattleEvent enter;
    enter.EnemyChapterCfg = chapter;
    enter.EnemyLevelCfg = level;
    enter.LevelType = LevelType::Normal;
    arch->SendEvent(enter);
    if (!Engine::TestLoop::FramesUntil(
            [&] {
                return system->IsSceneLoaded() && !team.heroes.empty() &&
                       wave->GetAllEnemyCtrl()->IsBoardBuilt();
            },
            60 * 30)) {
        std::fprintf(stderr, "game: level %d could not be entered\n", levelId);
        waveSub->Unregister();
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
        model->JoystickDir = ScriptedStick(team, stickRng);
        team.Tick(Engine::Time::DeltaTime());
        Engine::TestLoop::Frames(1);
    }
    waveSub->Unregister();
    if (!result) {
        std::fprintf(stderr, "game: level %d did not end within %d frames\n", levelId, kMaxFrames);
        return 1;
    }
    std::printf("battle: %s after %.1f s of game time, %d kills\n",
                result->LevelResult == LevelResult::Win ? "won" : "lost", Engine::Time::GameTime(),
                wave->KillEnemyCount());
    std::printf("battle hash: %016llx\n", static_cast<unsigned long long>(HashBattle(team, *wave)));
    LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    arch->SendEvent(leave);
    Engine::TestLoop::Frames(5);
    Engine::World::Reset();
    return 0;
}

} // namespace App
