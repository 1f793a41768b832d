/*
 * Checks how a hit turns into damage, popups, events and skill impacts, and how heroes are ranked
 * by the damage they dealt. DamageTest builds one hero as attacker and one enemy as target, and
 * swaps in recorders for skills and hit effects so that a test can read what was triggered.
 * Formula tests call CalcateHurt directly and need no fight; DealDamage has an effect only once
 * Fight has entered and started a level. Popup events arrive over the global bus in scores, and
 * Rolls scripts the random draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"

using namespace Game::Battle;
using BattleTest::MakeRole;
using BattleTest::TestRole;

namespace {

// The roll that makes a draw of 1..100 give r.
double Roll(int r) {
    // Roll(10) is 0.095, the middle of the tenth of a hundred equal slices, so rounding cannot
    // shift the draw to 9 or 11.
    return (r - 1) / 100.0 + 0.005;
}

class RecordingSkills : public SkillSystem {
public:
    // Ids are appended and never reset, so the tests read the size as a running total over several
    // hits.
    void ExeOnceImpacts(const std::vector<int32_t>& ids, BattleSceneObject*, BattleRole*) override {
        impacts.insert(impacts.end(), ids.begin(), ids.end());
    }
    void DeploySkill(BattleRole* caster, int32_t skillId, bool, float, float) override {
        deployed.emplace_back(caster ? caster->Id : -1, skillId);
    }
    std::vector<int32_t> impacts;
    std::vector<std::pair<int32_t, int32_t>> deployed;
};

class RecordingEffects : public HitEffectCtrl {
public:
    void PlayHitEff(const std::string& key, float, float, float) override { played.push_back(key); }
    std::vector<std::string> played;
};

class DamageTest : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // skills is a member of this fixture, so TearDown takes it out of the system again before
        // the base class cleans up.
        system->SetSkillSystem(&skills);
        // The unique_ptr hands the controller to the system; effects is a plain pointer for
        // reading it and does not own it.
        effects = system->RegisterBattleCtrl(std::make_unique<RecordingEffects>());
        Lumo::Event::TypeEventSystem::Global().Register<ScoreEffectEvent>(scoreListener);
        attacker = MakeRole("hero", false, 1000, 12);
        target = MakeRole<RoleData>("enemy", true, 100000, 1);
        // These two values make a raw hit of 1000 come to 800, which the hit tests below build on.
        Sheet(attacker).CurAttack = 1000;
        Sheet(target).CurDef = 400;
    }
    void TearDown() override {
        Lumo::Event::TypeEventSystem::Global().Unregister<ScoreEffectEvent>(scoreListener);
        Engine::Random::SetBackend(nullptr);
        system->SetSkillSystem(nullptr);
        BattleFixture::TearDown();
    }
    static RoleData& Sheet(TestRole* r) { return *r->sheet; }
    void Rolls(const std::vector<double>& rolls) {
        auto scripted = std::make_shared<Engine::ScriptedRandom>();
        for (double r : rolls)
            scripted->Push(r);
        Engine::Random::SetBackend(scripted);
    }
    void Fight() {
        ASSERT_TRUE(EnterAndWait());
        Start();
    }

    RecordingSkills skills;
    RecordingEffects* effects = nullptr;
    TestRole* attacker = nullptr;
    TestRole* target = nullptr;
    std::vector<ScoreEffectEvent> scores;
    Lumo::Action<const ScoreEffectEvent&> scoreListener{
        [this](const ScoreEffectEvent& e) { scores.push_back(e); }};
};

TEST_F(DamageTest, TheDamageFormula) {
    // A share of 0.5 * defence / attack is removed: 400 against 1000 takes 0.2 and leaves 800, and
    // a hurtReduction of 1.5 turns a share of 0.5 into 0.75, leaving 250. The share stops at 0.9,
    // which is also used for attack 0 with defence above 0; 0 against 0 removes nothing.
    struct Case {
        const char* name;
        // A crit needs a draw strictly below critRate: a rate of 1 never crits, 100 fails on a
        // draw of 100 alone, and 101 always succeeds.
        int64_t attack, defence, damage, critRate;
        // Full multipliers, not bonuses: critHurt 2.5 lifts 800 to 2000 and skillHurt 1.5 lifts it
        // to 1200. A product beyond the 64-bit range stops at the maximum and a NaN factor ends as
        // 0, because converting either straight to an integer would be undefined.
        float critHurt, skillHurt, hurtReduction;
        std::vector<double> rolls;
        int64_t want;
        PopupTextType style;
    } cases[] = {
        {"worked example", 1000, 400, 1000, 0, 2, 1, 1, {}, 800, PopupTextType::Common},
        {"a crit", 1000, 400, 1000, 50, 2.5f, 1, 1, {Roll(10)}, 2000, PopupTextType::Critic},
        {"crit rate 1 never crits", 1000, 400, 1000, 1, 2.5f, 1, 1, {Roll(1)}, 800, PopupTextType::Common},
        {"crit rate 100 misses on 100",
         1000,
         400,
         1000,
         100,
         2.5f,
         1,
         1,
         {Roll(100)},
         800,
         PopupTextType::Common},
        {"crit rate 100 hits on 99",
         1000,
         400,
         1000,
         100,
         2.5f,
         1,
         1,
         {Roll(99)},
         2000,
         PopupTextType::Critic},
        {"crit rate 101 always crits",
         1000,
         400,
         1000,
         101,
         2.5f,
         1,
         1,
         {Roll(100)},
         2000,
         PopupTextType::Critic},
        {"defence twice the attack caps at 0.9",
         1000,
         2000,
         1000,
         0,
         2,
         1,
         1,
         {},
         100,
         PopupTextType::Common},
        {"reduction 0.5 x 1.5", 1000, 1000, 1000, 0, 2, 1, 1.5f, {}, 250, PopupTextType::Common},
        {"skill damage factor", 1000, 400, 1000, 0, 2, 1.5f, 1, {}, 1200, PopupTextType::Common},
        {"attack 0 takes the cap", 0, 100, 1000, 0, 2, 1, 1, {}, 100, PopupTextType::Common},
        {"attack and defence 0 remove nothing", 0, 0, 1000, 0, 2, 1, 1, {}, 1000, PopupTextType::Common},
        {"huge damage saturates",
         1000,
         0,
         std::numeric_limits<int64_t>::max(),
         0,
         2,
         1e30f,
         1,
         {},
         std::numeric_limits<int64_t>::max(),
         PopupTextType::Common},
        {"a factor that is not a number gives 0",
         1000,
         0,
         1000,
         0,
         2,
         std::nanf(""),
         1,
         {},
         0,
         PopupTextType::Common},
    };
    for (const Case& c : cases) {
        scores.clear();
        Rolls(c.rolls);
        RoleData& a = Sheet(attacker);
        RoleData& t = Sheet(target);
        a.CurAttack = c.attack;
        a.CritRate = c.critRate;
        a.CritHurtP = c.critHurt;
        a.AddSkillHurtP = c.skillHurt;
        t.CurDef = c.defence;
        t.AddHurtReductionP = c.hurtReduction;
        // The defender's sheet comes first, then the attacker's. The popup is sent from within
        // this call, so one score is expected per case.
        EXPECT_EQ(BattleHelper::CalcateHurt(target, t, a, c.damage), c.want) << c.name;
        ASSERT_EQ(scores.size(), 1u) << c.name;
        EXPECT_EQ(scores[0].PopupTextType, c.style) << c.name;
        EXPECT_EQ(scores[0].Damage, c.want) << c.name;
    }
}

TEST_F(DamageTest, StunAndArmourFactors) {
    auto* boss = MakeRole<BOSSData>("boss", true, 100000, 2);
    auto& bossSheet = static_cast<BOSSData&>(*boss->sheet);
    bossSheet.CurDef = 400;
    RoleData& a = Sheet(attacker);
    a.DefenseInjuryP = 2;
    bossSheet.SetDefense(0);
    EXPECT_EQ(BattleHelper::CalcateHurt(boss, bossSheet, a, 1000), 800) << "no armour left: a normal hit";
    EXPECT_EQ(scores.back().PopupTextType, PopupTextType::Common);
    // Armour is separate from CurDef, which stays at 400: while some is left, the factor 2 doubles
    // 800 to 1600 and changes the popup style.
    bossSheet.SetDefense(5);
    EXPECT_EQ(BattleHelper::CalcateHurt(boss, bossSheet, a, 1000), 1600);
    EXPECT_EQ(scores.back().PopupTextType, PopupTextType::Defense);
    a.DefenseInjuryP = 1;
    EXPECT_EQ(BattleHelper::CalcateHurt(boss, bossSheet, a, 1000), 800)
        << "a factor of exactly 1 is no armour hit";

    // Stun multiplies in the same way, 800 * 1.5 = 1200, and takes effect because the target
    // carries the state.
    a.DizzinessInjuryP = 1.5f;
    target->AddStateBit(RoleState::Dizziness, "stun");
    EXPECT_EQ(BattleHelper::CalcateHurt(target, Sheet(target), a, 1000), 1200);
    Sheet(attacker).CurAttack = 1000;
    // A hero hit on the player's side shows the hero style.
    EXPECT_EQ(BattleHelper::CalcateHurt(attacker, Sheet(attacker), Sheet(target), 1000), 1000);
    EXPECT_EQ(scores.back().PopupTextType, PopupTextType::HeroHit);
}

TEST_F(DamageTest, AHitResolvesImpactsDodgeHPAndEvents) {
    // Outside a fight DealDamage does nothing, so the level must be running before the first hit.
    Fight();
    std::vector<int> killed, hit;
    attacker->KillRoleEvent().Register(
        Lumo::Action<DealDamageData*>([&](DealDamageData* d) { killed.push_back(d->Behiter->Id); }));
    attacker->HitRoleEvent().Register(
        Lumo::Action<DealDamageData*>([&](DealDamageData* d) { hit.push_back(d->Behiter->Id); }));
    std::vector<int64_t> special;
    // The callback sees the damage after defence, so the first hit records 800 and not the raw
    // 1000.
    BattleHelper::SpecialAction onHit = [&](BattleRole*, CalcateHurtInfo& info) {
        special.push_back(info.RealDamage);
    };
    std::vector<int32_t> impacts{301};

    // A surviving target: HP, the hit effect and the hit event.
    BattleHelper::DealDamage(target, attacker, 1000, "FX", nullptr, &impacts, onHit, true);
    EXPECT_EQ(Sheet(target).CurHP, 100000 - 800);
    EXPECT_EQ(effects->played, std::vector<std::string>{"FX"});
    EXPECT_EQ(hit, std::vector<int>{1});
    EXPECT_EQ(skills.impacts, std::vector<int32_t>{301});
    EXPECT_EQ(special, std::vector<int64_t>{800});

    // Zero damage: impacts and the callback only, with this hit's values, not the last one's.
    BattleHelper::DealDamage(target, attacker, 0, "FX", nullptr, &impacts, onHit, true);
    EXPECT_EQ(Sheet(target).CurHP, 100000 - 800);
    EXPECT_EQ(skills.impacts.size(), 2u);
    EXPECT_EQ(special.back(), 0);

    // Dodge 100 dodges every hit: the impacts still run, a dodge popup, no callback.
    Sheet(target).Dodge = 100;
    size_t before = scores.size();
    BattleHelper::DealDamage(target, attacker, 1000, "FX", nullptr, &impacts, onHit, true);
    EXPECT_EQ(Sheet(target).CurHP, 100000 - 800);
    EXPECT_EQ(skills.impacts.size(), 3u);
    ASSERT_EQ(scores.size(), before + 1);
    EXPECT_EQ(scores.back().PopupTextType, PopupTextType::Dodge);
    EXPECT_EQ(scores.back().Damage, 0);
    EXPECT_EQ(special.size(), 2u);
    Sheet(target).Dodge = 0;

    // A lethal hit: the kill event and no hit effect.
    Sheet(target).CurHP = 500;
    BattleHelper::DealDamage(target, attacker, 1000, "FX", nullptr, nullptr, nullptr, true);
    EXPECT_EQ(killed, std::vector<int>{1});
    EXPECT_EQ(effects->played.size(), 1u);
    // The total counts both landed hits in full, 800 + 800, although the target had just 500 HP
    // left for the second.
    EXPECT_EQ(static_cast<HeroData&>(Sheet(attacker)).HurtCount.ToDouble(), 1600)
        << "the hero's damage total";

    // A dead target, or no fight, takes nothing.
    target->IsAlive = false;
    BattleHelper::DealDamage(target, attacker, 1000, "FX", nullptr, &impacts, onHit, true);
    EXPECT_EQ(skills.impacts.size(), 3u);
}

TEST_F(DamageTest, OutsideTheFightHitsChangeNothing) {
    BattleHelper::DealDamage(target, attacker, 1000, "FX", nullptr, nullptr, nullptr, true);
    EXPECT_EQ(Sheet(target).CurHP, 100000);
    EXPECT_TRUE(scores.empty());
}

TEST_F(DamageTest, DodgeAndChanceDraws) {
    // This draw succeeds when the roll is at or below the chance, so 1 succeeds on a 1 and 100
    // always does, unlike the crit check. Chances of 0 and below never succeed.
    struct Case {
        int64_t chance;
        int roll;
        bool want;
    } cases[] = {{0, 1, false},  {-5, 1, false},  {1, 1, true},     {1, 2, false},
                 {50, 50, true}, {50, 51, false}, {99, 100, false}, {100, 100, true}};
    for (const Case& c : cases) {
        Rolls({Roll(c.roll)});
        EXPECT_EQ(BattleHelper::GetRandomResult(c.chance), c.want) << c.chance << " vs " << c.roll;
        Engine::Random::SetBackend(nullptr);
    }
}

TEST_F(DamageTest, TheDefaultHitEffectFollowsTheHerosStarWithinTheThreeThereAre) {
    // Star 1 has no suffix, 2 and 3 add their number, and values outside 1 to 3 take the nearest
    // end: 0 gives the plain name, 7 the third. An enemy with 3 stars still gets the plain name.
    struct Case {
        bool isEnemy;
        int32_t star;
        const char* want;
    } cases[] = {{false, 1, "BattleFX_frameshouji"},  {false, 2, "BattleFX_frameshouji2"},
                 {false, 3, "BattleFX_frameshouji3"}, {false, 0, "BattleFX_frameshouji"},
                 {false, 7, "BattleFX_frameshouji3"}, {true, 3, "BattleFX_frameshouji"}};
    for (const Case& c : cases) {
        attacker->IsEnemy = c.isEnemy;
        Sheet(attacker).Star = c.star;
        EXPECT_EQ(BattleHelper::GetHitEffName(attacker), c.want) << c.star;
    }
    EXPECT_EQ(BattleHelper::GetHitEffName(attacker, "Own"), "Own");
    EXPECT_EQ(BattleHelper::GetHitEffName(nullptr), "BattleFX_frameshouji");
}

TEST_F(DamageTest, TheDamageRankingOfTheHeroes) {
    EXPECT_FALSE(system->GetHeroHurtInfo().has_value()) << "no roles: none";
    auto* second = MakeRole("hero2", false, 1000, 13);
    system->AddRoleDataMap(attacker);
    system->AddRoleDataMap(second);
    system->AddRoleDataMap(target);
    system->AddRoleDataMap(second); // a duplicate id is ignored
    auto shares = system->GetHeroHurtInfo();
    ASSERT_TRUE(shares.has_value());
    // Three different roles were added, but the enemy has no place in a ranking of heroes.
    ASSERT_EQ(shares->size(), 2u);
    EXPECT_EQ((*shares)[0].HurtPer, 0) << "no damage dealt: every share is 0";
    static_cast<HeroData&>(*attacker->sheet).AddHurtValue(100);
    // 300 of 400 is 0.75 and 100 of 400 is 0.25; the result is sorted by share, so second now
    // comes first although it was added later.
    static_cast<HeroData&>(*second->sheet).AddHurtValue(300);
    shares = system->GetHeroHurtInfo();
    EXPECT_DOUBLE_EQ((*shares)[0].HurtPer, 0.75);
    EXPECT_DOUBLE_EQ((*shares)[1].HurtPer, 0.25);

    EXPECT_EQ(system->GetBattleRoleById(13), second);
    second->Id = 40; // reused from the pool under another id
    // The role was added under 13, so the lookup also has to compare the role's present Id.
    EXPECT_EQ(system->GetBattleRoleById(13), nullptr);
    Leave(false);
    Engine::TestLoop::Frames(1);
    EXPECT_FALSE(system->GetHeroHurtInfo().has_value()) << "every leave empties the role map";
}

} // namespace
