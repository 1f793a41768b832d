/*
 * Holds the test data as JSON text and a gtest fixture that turns it into a working roster. SetUp
 * only hands the texts to the pack; nothing is loaded or built until Build runs, so a test must
 * call Build before it touches the model, the system or the item bag. Build listens on the global
 * bus and on the architecture's own, and both feed the one record in sent, which tests compare
 * with what they did. ItemHelper, the tables, the growth terms and the global bus are shared by
 * the whole process, so TearDown has to undo each of them for the next test.
 */
#pragma once
// A hero roster's world for tests: six heroes of the qualities N, R, SR, SSR (two) and UR, an
// upgrade-cost table of six levels paid in silver, growth per quality, two star rows and a few
// passives, with the roster's model and system in an architecture of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroGrowthTerms.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/growth/UpgradeCosts.h"

namespace HeroTest {

using namespace Game::Runtime;
using cfg::Role::AttrType;

// These ids tie the tables together: kItems, kHeros and kVertical repeat them as plain numbers, so
// a change here has to be made in the JSON as well.
inline constexpr int32_t kSilver = 1001;
// By item quality: N, R, SR, SSR, UR, and a second SSR.
inline constexpr int32_t kN = 30001, kR = 30002, kSR = 30003, kSSR = 30004, kUR = 30005, kSSR2 = 30006;

// A hero's item has the hero's own id, which is why tests can grant a hero by adding item 30003 to
// the bag.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 30001, "Name": "甲", "Type": 3, "Quality": "N"},
 {"ID": 30002, "Name": "乙", "Type": 3, "Quality": "R"},
 {"ID": 30003, "Name": "丙", "Type": 3, "Quality": "SR"},
 {"ID": 30004, "Name": "丁", "Type": 3, "Quality": "SSR"},
 {"ID": 30005, "Name": "戊", "Type": 3, "Quality": "UR"},
 {"ID": 30006, "Name": "己", "Type": 3, "Quality": "SSR"}
])";

// HeroRank differs from the item quality on purpose: the item quality is the hero's quality.
inline constexpr const char* kHeros = R"([
 {"ID": 30001, "HeroRank": "N", "PassiveSkillList": [1], "BaseAttack": 100, "BaseHP": 1000, "BaseDef": 50, "ItemID": 30001},
 {"ID": 30002, "HeroRank": "R", "BaseAttack": 110, "BaseHP": 1100, "BaseDef": 55, "ItemID": 30002},
 {"ID": 30003, "HeroRank": "SR", "BaseAttack": 120, "BaseHP": 1200, "BaseDef": 60, "ItemID": 30003},
 {"ID": 30004, "HeroRank": "SR", "PassiveSkillList": [2, 3, 4, 5], "BaseAttack": 100, "BaseHP": 1000, "BaseDef": 50, "ItemID": 30004},
 {"ID": 30005, "HeroRank": "UR", "BaseAttack": 200, "BaseHP": 2000, "BaseDef": 100, "ItemID": 30005},
 {"ID": 30006, "HeroRank": "SSR", "BaseAttack": 130, "BaseHP": 1300, "BaseDef": 65, "ItemID": 30006}
])";

// 30001 (never owned at start) earns idle income from level 1; 30004 gains AttackP at 3, CritRate
// at 2 and stage income at 4, and a second stage-income passive at 4 that wins over the first.
inline constexpr const char* kPassives = R"([
 {"Id": 1, "UnlockCondition": 1, "EffectAttr": {"Type": "GJSYP", "Value": 5}},
 {"Id": 2, "UnlockCondition": 3, "EffectAttr": {"Type": "AttackP", "Value": 10}},
 {"Id": 3, "UnlockCondition": 2, "EffectAttr": {"Type": "CritRate", "Value": 7}},
 {"Id": 4, "UnlockCondition": 4, "EffectAttr": {"Type": "CGSYP", "Value": 4}},
 {"Id": 5, "UnlockCondition": 4, "EffectAttr": {"Type": "CGSYP", "Value": 6}}
])";

// The rate applies to each level above the first. For SSR at level 5 that is four steps: 100 × (1
// + 4 × 0.1) = 140.
inline constexpr const char* kGrowth = R"([
 {"Quality": "N", "GrowingRate": 0.05}, {"Quality": "R", "GrowingRate": 0.06},
 {"Quality": "SR", "GrowingRate": 0.08}, {"Quality": "SSR", "GrowingRate": 0.1},
 {"Quality": "UR", "GrowingRate": 0.12}
])";

// DefPercent differs from the other two at star 2, so reading the wrong column shows: Def 50 gives
// 70, not 75. A star without a row, such as 9, makes the value 0.
inline constexpr const char* kStars = R"([
 {"Star": 1, "AttackPercent": 1.0, "DefPercent": 1.0, "HpPercent": 1.0},
 {"Star": 2, "AttackPercent": 1.5, "DefPercent": 1.4, "HpPercent": 1.5}
])";

// BitKey names the percentage attribute that raises a main value: a bonus to Attack is stored
// under AttackP. Rows without a BitKey are not main values, and the formula gives 0 for them.
inline constexpr const char* kAttrs = R"([
 {"ID": 2, "Key": "Attack", "BitKey": "AttackP", "Desc": "攻击"},
 {"ID": 3, "Key": "HP", "BitKey": "HPP", "Desc": "生命"},
 {"ID": 4, "Key": "Def", "BitKey": "DefP", "Desc": "防御"},
 {"ID": 7, "Key": "AttackP", "Desc": "攻击加成"},
 {"ID": 8, "Key": "HPP", "Desc": "生命加成"},
 {"ID": 9, "Key": "DefP", "Desc": "防御加成"},
 {"ID": 10, "Key": "CGSYP", "Desc": "闯关收益"},
 {"ID": 11, "Key": "GJSYP", "Desc": "挂机收益"},
 {"ID": 13, "Key": "CritRate", "Desc": "暴击"}
])";

// The higher id stands first on purpose of order: the owned list must come out as 30004, 30002,
// which sorting by id would not give.
inline constexpr const char* kVertical = R"({"StartGameHeros": [30004, 30002]})";
inline constexpr const char* kTexts =
    R"({"CommonToastDes7": "升级成功", "CommonToastDes8": "没有可升级的侠客"})";

// What the roster sent on both buses.
struct Sent {
    // Comes from the global bus, the rest of the struct from the architecture's. Events are kept
    // in order of arrival, and tests rely on that order when they read tasks[0] and tasks[1].
    std::vector<RecordTaskProgressEvent> tasks;
    std::vector<HeroActivePassiveSkillEvent> passives;
    int refreshRole = 0, successUpgrade = 0, canUpGrade = 0, dataChange = 0;
};

class HeroFixture : public testing::Test {
protected:
    // Each key is the name under which the pack looks up a table's text. A changed text takes
    // effect only if it is set before the first Build of the test, since later ones reuse the
    // loaded tables.
    void SetUp() override {
        pack.sources["items_item"] = kItems;
        pack.sources["heros_hero"] = kHeros;
        pack.sources["heros_heropassiveskill"] = kPassives;
        pack.sources["heros_heroupgradecost"] = TestSupport::HeroUpgradeCostRows();
        pack.sources["heros_upgradegrowingrate"] = kGrowth;
        pack.sources["heros_attreffect"] = kStars;
        pack.sources["role_attr"] = kAttrs;
        pack.sources["vertical"] = kVertical;
        pack.sources["codei18n"] = kTexts;
    }
    // The global listener goes first because it points into this fixture, which is about to be
    // destroyed. The roster is dropped next, while ItemHelper and the tables it was built on still
    // stand.
    void TearDown() override {
        Lumo::Event::TypeEventSystem::Global().Unregister<RecordTaskProgressEvent>(taskListener_);
        architecture.reset();
        // Empty overrides replace whatever terms the test set, so its bonuses do not reach the
        // next one.
        HeroGrowthTerms::SetForTests({});
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        ConfigManager::Reset();
    }

    // Loads the configuration (once) and builds the roster in the game's order.
    void Build() {
        // Tests that loop over cases call Build again and again; the tables are loaded the first
        // time and kept until TearDown resets them.
        if (!ConfigManager::Tables()) pack.Load();
        // Without this a second Build would leave the listener registered twice and count each
        // task report double.
        Lumo::Event::TypeEventSystem::Global().Unregister<RecordTaskProgressEvent>(taskListener_);
        architecture.reset();
        ItemHelper::Shutdown();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // ItemHelper gets a bare pointer. Once Build returns, the bag lives on through its
        // registration in the architecture, so replacing the architecture must go together with
        // the Shutdown above.
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        architecture->RegisterSystem(std::make_shared<HeroSystem>());
        // Cleared after the model and system are registered and before the listeners are, so sent
        // starts from zero and holds what happens after Build.
        sent = {};
        Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(taskListener_);
        // These listeners are added on each Build because the architecture they are registered
        // with is new each time.
        architecture->RegisterEvent<HeroActivePassiveSkillEvent>(
            Lumo::Action<const HeroActivePassiveSkillEvent&>(
                [this](const HeroActivePassiveSkillEvent& e) { sent.passives.push_back(e); }));
        architecture->RegisterEvent<RefreshRoleEvent>(
            Lumo::Action<const RefreshRoleEvent&>([this](const RefreshRoleEvent&) { ++sent.refreshRole; }));
        architecture->RegisterEvent<SuccessUpgradeEvent>(Lumo::Action<const SuccessUpgradeEvent&>(
            [this](const SuccessUpgradeEvent&) { ++sent.successUpgrade; }));
        architecture->RegisterEvent<IsCanUpGradeEvent>(
            Lumo::Action<const IsCanUpGradeEvent&>([this](const IsCanUpGradeEvent&) { ++sent.canUpGrade; }));
        architecture->RegisterEvent<OtherSystemDataChangeEvent>(
            Lumo::Action<const OtherSystemDataChangeEvent&>(
                [this](const OtherSystemDataChangeEvent&) { ++sent.dataChange; }));
    }

    // The pointer is dereferenced unchecked, so Build must have run.
    HeroModel& Model() { return *architecture->GetModel<HeroModel>(); }
    HeroSystem& System() { return *architecture->GetSystem<HeroSystem>(); }
    // For ids that have a roster entry; tests of an unknown id ask Model().GetHero instead. The
    // reference belongs to the current model and does not outlive the next Build.
    Hero& H(int32_t id) {
        Hero* hero = Model().GetHero(id);
        EXPECT_NE(hero, nullptr) << id;
        return *hero;
    }
    // An owned hero at a level with spare copies.
    Hero& Owned(int32_t id, int16_t level, int32_t num) {
        // Granting straight through the model leaves sent.tasks empty even for a hero not owned
        // before, unlike a first grant through ItemHelper. The refused-upgrade test depends on
        // this for kUR.
        Model().AddHero(id, 1, true);
        Hero& hero = H(id);
        hero.SetNewLevel(level);
        // Set after the grant, so num is the exact spare count whatever the grant added.
        hero.Num = num;
        // The lines above change the live hero; this brings its saved entry into step.
        Model().SyncHeroData(hero);
        return hero;
    }
    // An item the bag has no entry for counts as 0.
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding zero makes sure there is an entry to write to. SetLeftNum then sets the total
        // itself, so repeated calls replace the count and do not add up.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    std::vector<int32_t> Ids(const std::vector<Hero*>& heroes) {
        std::vector<int32_t> ids;
        for (const Hero* hero : heroes)
            ids.push_back(hero->Id);
        return ids;
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    Sent sent;

private:
    void OnTask(const RecordTaskProgressEvent& e) { sent.tasks.push_back(e); }
    // Kept as a member so that Register and Unregister are given the same delegate.
    Lumo::Action<const RecordTaskProgressEvent&> taskListener_{this, &HeroFixture::OnTask};
};

} // namespace HeroTest
