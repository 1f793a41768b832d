// A wave battle's skill load: 8 heroes casting the demo heroes' skills through their skill
// controllers, each on its row's cooldown, for 60 s of game time against 300 enemies, with a fixed
// seed. One iteration is one 60 fps frame of the whole battle (cooldowns, casts, target searches,
// spawned objects' movement, physics contacts, hits, lifetimes, recycling); the peak number of live
// spawned objects and the casts are reported beside it. The peer is the same frame with no skill
// controllers (the 308 roles and the physics world alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BattleAttrRows.h"
#include "config/ConfigManager.h"
#include "config/PackWriter.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Register.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "framework/architecture/Architecture.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillSystem.h"

namespace {

using namespace Game::Battle;

using BenchArchitecture = Lumo::Architecture::LocalArchitecture;

// The demo heroes, in order: the 8 heroes take them in turn.
constexpr int32_t kDemoHeroes[] = {30001, 30002, 30003, 30004, 30005, 30006};

// Wraps the index over the six rows, so 6 and 7 give 30001 and 30002 again. Returns null while the
// tables or their hero table are absent, so callers test the row before they read it.
const cfg::Heros::HeroCfg* DemoHero(size_t i) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    return tables && tables->Hero ? tables->Hero->GetOrDefault(kDemoHeroes[i % 6]) : nullptr;
}

// Preloads the heroes' skills (and through them their spawned objects) with the battle's own
// preloads.
class PreloadCtrl final : public IBattleCtrl {
public:
    std::string_view CtrlName() const override { return "PreloadCtrl"; }
    // The pointer is borrowed. AddLoadRes dereferences it without a test, so Init has to come
    // first.
    void Init(BattleSystem& system) override { system_ = &system; }
    // Asks for the first skill of each row only, the same one Arm later gives the hero. Indices 6
    // and 7 repeat the first two heroes, so their skills are requested twice.
    void AddLoadRes() override {
        for (size_t i = 0; i < 8; ++i)
            if (const cfg::Heros::HeroCfg* row = DemoHero(i); row && !row->SkillList.empty())
                system_->SkillSystem().AddPreLoadRes(row->SkillList.front());
    }
    void OnStart() override {}
    void OnEnd() override {}
    void OnEnter() override {}
    void OnLeave() override {}

private:
    BattleSystem* system_ = nullptr;
};

// A role whose data and target lists are plugged in from outside. It owns its sheet but only
// borrows the two lists, so whatever holds those vectors has to stay in place and outlive the
// role.
class Fighter final : public BattleRole {
public:
    RoleData* GetRoleData() const override { return sheet.get(); }
    const std::vector<BattleRole*>* GetFriendRoleList() const override { return friends; }
    const std::vector<BattleRole*>* GetEnemyRoleList() const override { return enemies; }
    std::unique_ptr<RoleData> sheet;
    const std::vector<BattleRole*>* friends = nullptr;
    const std::vector<BattleRole*>* enemies = nullptr;
};

using BenchSupport::AttrRows;

// The battle on the demo content, entered and started, with the heroes' spawned objects cached.
struct Battle {
    std::unique_ptr<BenchArchitecture> architecture;
    // Borrowed from the architecture, which holds the system. It is valid from Open until Close
    // resets the architecture.
    BattleSystem* system = nullptr;
    // Fighters keep the addresses of these two vectors, so a Battle must not be moved once Make
    // has run.
    std::vector<BattleRole*> heroes, enemies;
    HeroGlobalAttrCtrl team; // the monk's bead count
    Engine::SceneObject* enemyTemplate = nullptr;
    // CreateEnemy receives this row's address, so it is a member and stays valid after Populate
    // returns.
    cfg::EnemyCfg enemyRow;
    size_t peak = 0;
    int64_t casts = 0;

    // Returns false when loading takes more than 600 frames, when the battle is not running after
    // the start event, or when either of the two checked bullets is not cached. The caller still
    // has to call Close after a failure.
    bool Open() {
        Engine::World::Reset();
        // Populate draws the enemy positions from this generator, so the seed has to be set before
        // it runs for the field to repeat.
        Engine::Random::InitState(20261227);
        Engine::RegisterPhysics2D();
        Engine::RegisterRender();
        Engine::RegisterUI();
        RegisterBattle();
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        Engine::ProjectSettings::Load();
        // The tables have to be in place before the battle is entered: without them DemoHero
        // returns null and PreloadCtrl would silently request nothing.
        Game::Runtime::ConfigManager::InitFromPack(
            cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
        architecture = std::make_unique<BenchArchitecture>();
        auto made = std::make_shared<BattleSystem>();
        system = made.get();
        architecture->RegisterSystem(made);
        // Registered ahead of EnterBattleEvent, so the heroes' skills are part of the loading
        // awaited below.
        system->RegisterBattleCtrl(std::make_unique<PreloadCtrl>());
        architecture->SendEvent(EnterBattleEvent{});
        if (!Engine::TestLoop::FramesUntil(
                [&] { return system->IsSceneLoaded() && system->IsPreLoadFinish(); }, 600))
            return false;
        Engine::TestLoop::Frames(5);
        architecture->SendEvent(StartBattleEvent{});
        Engine::TestLoop::Frames(1);
        return system->IsBattle() && system->GetObjectFromCached("Bullet_Sword") &&
               system->GetObjectFromCached("Bullet_Dart");
    }

    // Builds one role with its collider, buff controller and sheet, then files it in its side's
    // list. The sheet is created, bound and filled before Init, and the fighter's two lists are
    // set by then as well.
    Fighter* Make(bool isEnemy, Engine::Vector2 pos, int32_t id) {
        Engine::SceneObject* o = Engine::SceneObject::Create(isEnemy ? "enemy" : "hero");
        o->tag = isEnemy ? BattleHelper::s_EnemyTag : BattleHelper::s_HeroTag;
        o->SetLayer(Engine::LayerMask::NameToLayer(isEnemy ? "Enemy" : "Player"));
        o->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
        o->AddComponent<SkillBuffCtrl>();
        auto* f = o->AddComponent<Fighter>();
        f->sheet = isEnemy ? std::make_unique<RoleData>(AttrRows()) : std::make_unique<HeroData>(AttrRows());
        f->Id = id;
        f->IsEnemy = isEnemy;
        f->RefRoleData = f->sheet.get();
        f->sheet->Bind(f, 0);
        // A billion HP against an attack of 100 keeps roles from dying under ordinary hits, so the
        // load does not thin out during the run.
        f->sheet->AllAttrsCtrl.SetValue(cfg::Role::AttrType::HP, 1'000'000'000, "origin", true);
        f->sheet->SetInitValue();
        f->sheet->BindAttrs();
        f->sheet->CurAttack = 100;
        f->friends = isEnemy ? &enemies : &heroes;
        f->enemies = isEnemy ? &heroes : &enemies;
        f->Init();
        f->SetPos(pos);
        o->GetComponent<SkillBuffCtrl>()->Init(f, nullptr);
        (isEnemy ? enemies : heroes).push_back(f);
        return f;
    }

    // The hero takes the demo hero's skill at star 1 and its cooldown, and starts casting.
    void Arm(Fighter* hero, const cfg::Heros::HeroCfg& row) {
        // Expects a hero from Make and a row with at least one skill, since front() on an empty
        // list is undefined. Populate checks the latter.
        hero->sheet->SkillId = row.SkillList.front();
        // Every armed hero points at the same team object, so the bead count is shared between
        // them.
        hero->sheet->HeroGlobalAttrCtrl = &team;
        auto* ctrl = dynamic_cast<SkillCtrl*>(hero->AddBattleComponent("SkillCtrl"));
        // Make has already called Init once. It runs again here because the skill controller was
        // added since then.
        hero->Init();
        ctrl->Init(hero, nullptr);
        ctrl->SetHeroSkill(row.SkillCoolTime, row.ID);
        // Subscribed before Begin so that the very first cast is counted too. The handler captures
        // this Battle, which must outlive the hero's casting.
        hero->DeploySkillEvent().Register(Lumo::Action<BattleRole*>([this](BattleRole*) { ++casts; }));
        hero->Begin();
    }

    // Call once, after Open has succeeded: a second call would append the two component entries to
    // enemyRow again.
    void Populate(bool casting) {
        float w = system->SceneRealWidth(), h = system->SceneRealHeight();
        team.MonkBallCount = 4;
        for (int i = 0; i < 8; ++i) {
            // Heroes stand at the centres of eight equal columns, 1.5 above the bottom edge. With
            // a width of 16, hero 0 is at -8 + 16 * 0.5 / 8 = -7 and hero 7 at -8 + 16 * 7.5 / 8 =
            // 7.
            Fighter* hero =
                Make(false, {-w / 2 + w * (static_cast<float>(i) + 0.5f) / 8, -h / 2 + 1.5f}, 100 + i);
            const cfg::Heros::HeroCfg* row = DemoHero(static_cast<size_t>(i));
            if (casting && row && !row->SkillList.empty()) Arm(hero, *row);
        }
        // The enemies are the wave's own: role casts at enemies need the field to hold some.
        AllEnemyCtrl* reg = system->ArenaCtrl()->GetEnemyBattleProcessCtrl()->GetAllEnemyCtrl();
        enemyTemplate = Engine::SceneObject::Create("Enemy_Bench");
        enemyTemplate->tag = BattleHelper::s_EnemyTag;
        enemyTemplate->SetLayer(Engine::LayerMask::NameToLayer("Enemy"));
        auto* body = enemyTemplate->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        enemyTemplate->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
        // The template exists only to be copied from. Left active, it would stand on the field as
        // one more collider.
        enemyTemplate->SetActive(false);
        // Has to be set before the first CreateEnemy below. Whatever name is asked for, the same
        // template is returned.
        reg->TemplateSource = [this](const std::string&) { return enemyTemplate; };
        enemyRow.ID = 1;
        enemyRow.Res = "Enemy_Bench";
        enemyRow.MainComp = "BattleEnemy";
        for (const char* comp : {"BattleEnemyPhyX", "SkillBuffCtrl"}) {
            enemyRow.Comps.emplace_back();
            enemyRow.Comps.back().Type = comp;
        }
        enemyRow.MoveSpeed = 0; // they stand where they are put
        enemyRow.BaseHP = 1'000'000'000;
        // Spread over the upper half of the scene, half a unit inside the side and top edges, so
        // the enemies start above the heroes' row.
        for (int i = 0; i < 300; ++i)
            reg->CreateEnemy(&enemyRow, Engine::Random::Range(-w / 2 + 0.5f, w / 2 - 0.5f),
                             Engine::Random::Range(0.0f, h / 2 - 0.5f), 0, true, false);
        // These enemies live in the registry, not in this struct's enemies vector, which stays
        // empty. Without the switch the heroes would have no targets. The cast is sound because
        // Make puts nothing but Fighters in the list.
        for (BattleRole* hero : heroes)
            static_cast<Fighter*>(hero)->enemies = &reg->RoleList();
    }

    void Step() {
        Engine::TestLoop::Frames(1);
        // Sampled once after each frame, so an object spawned and recycled within a single frame
        // does not show in the peak.
        peak = std::max(peak, system->AllBattleGenObjCtrl()->LiveObjects().size());
    }

    // Roles end first, while the battle system they work with still exists; the architecture goes
    // next and the world last. After a failed Open the hero list is empty and the loop does
    // nothing. The system pointer must not be used afterwards.
    void Close() {
        for (BattleRole* hero : heroes)
            hero->End();
        architecture.reset();
        Game::Runtime::ConfigManager::Reset();
        BattleHelper::ResetComponentClasses();
        Engine::World::Reset();
    }
};

constexpr int kFrames = 60 * 60;
constexpr float kFrame = 1.0f / 60;

void BM_SkillsBattleFrame(benchmark::State& state) {
    const bool casting = state.range(0) != 0;
    Battle battle;
    if (!battle.Open()) {
        state.SkipWithError("the battle did not open");
        battle.Close();
        return;
    }
    battle.Populate(casting);
    // With a fixed step each iteration advances the game by 1/60 s however long it takes to
    // compute, so cooldowns and lifetimes fall on the same frames. It is set after loading and
    // populating, outside the measured loop.
    Engine::TestLoop::SetFrameTime(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // Tested before the step, so a run of exactly 3600 iterations ends without a restart and
        // the 3601st would be the first to clear the field. Only spawned objects are cleared;
        // roles, peak and casts carry on.
        if (frame == kFrames) {
            // 60 s played: the next iterations replay from an empty field.
            state.PauseTiming();
            battle.system->AllBattleGenObjCtrl()->OnLeave();
            frame = 0;
            state.ResumeTiming();
        }
        battle.Step();
        ++frame;
    }
    state.counters["peak_live_objects"] = static_cast<double>(battle.peak);
    state.counters["casts"] = static_cast<double>(battle.casts);
    // Read before Close, which destroys the system.
    state.counters["live_objects_now"] =
        static_cast<double>(battle.system->AllBattleGenObjCtrl()->LiveObjects().size());
    // The frame time is loop-wide rather than part of the battle, so it is put back before the
    // next benchmark opens its own.
    Engine::TestLoop::SetFrameTime(0);
    battle.Close();
}
// 3600 frames: one iteration per frame of the 60 s.
BENCHMARK(BM_SkillsBattleFrame)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
// Argument 0 leaves the heroes unarmed; subtracting this figure from the one above leaves the cost
// of the skills.
BENCHMARK(BM_SkillsBattleFrame)->Arg(0)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
