#include <gtest/gtest.h>

#include <algorithm>

#include "config/tables/heros/HeroTables.h"
#include "tests/game/battle/skills/SkillsFixture.h"

using namespace Game::Battle;
using SkillsTest::ListRole;
using T = cfg::SkillTarget;

namespace {

class TargetSelectionTest : public SkillsTest::SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        Tables({});
        maleCfg.Sex = cfg::SexType::Male;
        maleCfg.Careers = {7};
        femaleCfg.Sex = cfg::SexType::Female;
        femaleCfg.HeroFetter = {9};
        h1 = Hero("h1", {0, 0}, &maleCfg);
        h2 = Hero("h2", {3, 0}, &femaleCfg);
        h3 = Hero("h3", {10, 0}, &maleCfg);
        e1 = Enemy("e1", {1, 0});
        e2 = Enemy("e2", {5, 0});
        e3 = Enemy("e3", {400, 0});                 // beyond the single-nearest limit (about 316 units)
        sentinel = Enemy("sentinel", {1000, 1000}); // in no list: shows a list left as it was
        heroes = {h1, h2, h3};
        enemies = {e1, e2, e3};
    }
    ListRole* Hero(const std::string& name, Engine::Vector2 pos, const cfg::Heros::HeroCfg* cfg) {
        ListRole* r = Role(name, false, pos);
        static_cast<HeroData&>(*r->sheet).Bind(r, cfg, 1, 0);
        r->friends = &heroes;
        r->enemies = &enemies;
        return r;
    }
    ListRole* Enemy(const std::string& name, Engine::Vector2 pos) {
        ListRole* r = Role<SkillBuffCtrl>(name, true, pos);
        r->sheet->HeroGlobalAttrCtrl = nullptr;
        r->friends = &enemies;
        r->enemies = &heroes;
        return r;
    }
    std::vector<std::string> Names(const std::vector<BattleRole*>& list) {
        std::vector<std::string> names;
        for (BattleRole* r : list)
            names.push_back(r ? r->GetSceneObject()->name : "null");
        return names;
    }

    cfg::Heros::HeroCfg maleCfg, femaleCfg;
    ListRole *h1, *h2, *h3, *e1, *e2, *e3, *sentinel;
    std::vector<BattleRole*> heroes, enemies;
};

} // namespace

TEST_F(TargetSelectionTest, EachSelectorAgainstOneField) {
    h2->sheet->CurHP = 500;
    h3->sheet->CurHP = 500;
    struct Case {
        T type;
        int32_t value;
        std::vector<std::string> expected;
    } cases[] = {
        {T::Self, 0, {"h1"}},
        {T::Friends, 0, {"h1", "h2", "h3"}},
        {T::FriendsExceptSelf, 0, {"h2", "h3"}},
        {T::HeroByOrder, 2, {"h2"}},
        {T::HeroByOrder, 4, {}}, // beyond the chain: emptied, so no stale target is hit again
        {T::HeroByOrder, 0, {}},
        {T::LowestHPFriend, 0, {"h2"}}, // two at 50 %: the earlier
        {T::NearestEnemys, 1, {"e1"}},
        {T::NearestEnemys, 2, {"e1", "e2"}},
        {T::NearestEnemys, 5, {"e1", "e2", "e3"}}, // several: no distance limit
        {T::AllEnemy, 0, {"e1", "e2", "e3"}},
        {T::FriendsByRadius, 3, {}}, // h2 at exactly 3 is not inside
        {T::FriendsByRadius, 4, {"h2"}},
        {T::HeroByFetter, 0, {"h1", "h2", "h3"}},
        {T::HeroByFetter, 9, {"h2"}},       // a bond
        {T::HeroByFetter, 7, {"h1", "h3"}}, // a career
        {T::HeroBySex, 2, {"h2"}},
        {T::HeroByCareerIDAndRandomOne, 9, {}}, // a bond is no career
        {T::Invalid, 0, {"sentinel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.value));
        std::vector<BattleRole*> list{sentinel};
        SkillHelper::GetTarget(c.type, h1, &list, c.value);
        EXPECT_EQ(Names(list), c.expected);
    }
}

TEST_F(TargetSelectionTest, EdgesOfTheSearches) {
    std::vector<BattleRole*> list;
    // Nobody within the single-nearest limit.
    std::vector<BattleRole*> farOnly{e3};
    h1->enemies = &farOnly;
    SkillHelper::GetTarget(T::NearestEnemys, h1, &list, 1);
    EXPECT_TRUE(list.empty());
    SkillHelper::GetTarget(T::NearestEnemys, h1, &list, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e3"}));
    h1->enemies = &enemies;

    // Equal distances keep list order.
    e2->SetPos({-1, 0});
    SkillHelper::GetTarget(T::NearestEnemys, h1, &list, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e1"}));
    SkillHelper::GetTarget(T::NearestEnemys, h1, &list, 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e1", "e2", "e3"}));

    // Full HP everywhere: the first friend.
    SkillHelper::GetTarget(T::LowestHPFriend, h1, &list, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"h1"}));

    // More than there are: every friend, each once, in random order.
    SkillHelper::GetTarget(T::RandomCountFriends, h1, &list, 5);
    auto names = Names(list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"h1", "h2", "h3"}));
    SkillHelper::GetTarget(T::RandomCountFriends, h1, &list, 0);
    EXPECT_TRUE(list.empty());
    SkillHelper::GetTarget(T::HeroByCareerIDAndRandomOne, h1, &list, 7);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0] == h1 || list[0] == h3);

    // Hero searches by a caster that is not a hero leave the list as it was.
    list = {h2};
    SkillHelper::GetTarget(T::HeroByFetter, e1, &list, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"h2"}));

    // The searches of impacts and components.
    std::vector<int32_t> exclude{e1->Id};
    e1->Id = 11;
    e2->Id = 12;
    exclude = {11};
    SkillHelper::GetNearestEnemyExclude(h1, &list, &exclude);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e2"}));
    list.clear();
    SkillHelper::GetNearestEnemy({399, 0}, &list, &enemies);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e3"}));
    std::vector<BattleRole*> none;
    SkillHelper::GetRandomEnemy(&list, &none);
    EXPECT_TRUE(list.empty());
    SkillHelper::GetTarget(T::Friends, h1, nullptr, 0); // no list: nothing happens
}
