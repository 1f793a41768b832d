/*
 * Pins down the shared helpers that the views lean on: number texts, quality colours, merging and
 * sorting of item lists, weighted picks, curves, resource ownership and the word filter. The tests
 * are mostly tables of inputs and expected results, chosen at the limits where a result changes.
 * Most call the static functions directly; the one that builds item entries calls Start() first,
 * because it looks up their configuration.
 */
#include <gtest/gtest.h>

#include "game/common/ProfanityFilter.h"
#include "game/common/StaticHelper.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {
namespace {

using StaticHelperTest = CommonFixture;

TEST_F(StaticHelperTest, LongFormat) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // Both limits are exclusive: 10000 and 100000000 stay in the smaller unit, and one more moves
    // up. One decimal is kept, rounded half up, and a zero decimal is dropped. So 12499 gives
    // 1.2万, 12500 gives 1.3万, and 19950 is 1.995, which rounds to 2万. 99999500 rounds up to 10000万
    // without changing to 亿.
    const Case cases[] = {
        {-5, "-5"},
        {0, "0"},
        {9999, "9999"},
        {10000, "10000"},
        {10001, "1万"},
        {12499, "1.2万"},
        {12500, "1.3万"},
        {15000, "1.5万"},
        {19950, "2万"},
        {99999500, "10000万"},
        {100000000, "10000万"},
        {100000001, "1亿"},
        {123456789, "1.2亿"},
        {199950000, "2亿"},
        {INT64_MAX, "92233720368.5亿"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaticHelper::LongFormat(c.n), c.text) << c.n;

    int64_t t = 1250, x = 0;
    // t goes in as hundredths of a unit and comes back as the whole part, with the rounded tenth
    // in x. 1250 is 12.50, giving 12 and 5. 1995 is 19.95, where the tenth rounds up to 10 and
    // carries, giving 20 and 0.
    StaticHelper::HandleNum(t, x);
    EXPECT_EQ(t, 12);
    EXPECT_EQ(x, 5);
    t = 1995;
    StaticHelper::HandleNum(t, x);
    EXPECT_EQ(t, 20);
    EXPECT_EQ(x, 0);
}

TEST_F(StaticHelperTest, TimeStampIsWholeUnixSeconds) {
    const std::string text = StaticHelper::GetTimeStampStr();
    EXPECT_FALSE(text.empty());
    // Digits alone rule out a sign, a fraction or a blank before the text is converted.
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    EXPECT_GT(std::stoll(text), 1700000000);
}

TEST_F(StaticHelperTest, QualityColours) {
    struct Case {
        cfg::TypeQuality q;
        Engine::Color c;
    };
    // The last row is a value that has no colour of its own and falls back to white.
    const Case cases[] = {
        {cfg::TypeQuality::N, {0x21 / 255.0f, 0x92 / 255.0f, 0x5A / 255.0f, 1}},
        {cfg::TypeQuality::SSR, {0xE5 / 255.0f, 0x6F / 255.0f, 0x02 / 255.0f, 1}},
        {cfg::TypeQuality::UR5, {1, 0x42 / 255.0f, 0x42 / 255.0f, 1}},
        {static_cast<cfg::TypeQuality>(40), Engine::Color::White()},
    };
    for (const Case& c : cases) {
        const Engine::Color got = StaticHelper::GetColorByQuality(c.q);
        // One step of an 8-bit channel is about 0.0039, so this tolerance still tells neighbouring
        // values apart. Alpha is not compared.
        EXPECT_NEAR(got.r, c.c.r, 0.002f);
        EXPECT_NEAR(got.g, c.c.g, 0.002f);
        EXPECT_NEAR(got.b, c.c.b, 0.002f);
    }
}

TEST_F(StaticHelperTest, CombineKeepsEquipmentPiecesApart) {
    Start();
    auto e = [](int32_t id, int64_t n) { return ItemExtend{id, ItemHelper::GetItemCfg(id), n, false}; };
    std::vector<ItemExtend> list{e(2001, 2), e(1001, 1), e(2001, 3), e(10001, 1), e(10001, 1)};
    // The two 2001 entries merge into the place of the first, 2 + 3 = 5, while the two 10001
    // pieces stay separate, which leaves four entries. The sum is also written into the input, so
    // merging the same list a second time would count it again.
    const auto merged = StaticHelper::CombineItemExtendList(list);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].Num, 5);
    EXPECT_EQ(merged[2].ID, 10001);
    EXPECT_EQ(merged[3].ID, 10001);
    EXPECT_EQ(list[0].Num, 5) << "the first entry of the input holds the sum too";

    std::vector<ItemExtend> sorted{e(1001, 1), e(10001, 1), e(10003, 1), e(2001, 1)};
    StaticHelper::SortItemExtendList(sorted);
    std::vector<int32_t> ids;
    for (const auto& x : sorted)
        ids.push_back(x.ID);
    // 10003 and 10001 share a type, so quality decides between them and reverses their order in
    // the input.
    EXPECT_EQ(ids, (std::vector<int32_t>{2001, 1001, 10003, 10001})) << "type first, then quality";
}

TEST_F(StaticHelperTest, IntegerWeightPick) {
    // A fixed seed makes the 2000 draws repeatable. Entries of weight 0 must not come up, and the
    // two equal weights should share the draws about evenly.
    Engine::Random::InitState(7);
    std::vector<RandomWeightData<char>> list{{'a', 0}, {'b', 5}, {'c', 0}, {'d', 5}};
    int b = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto got = StaticHelper::GetRandomResultByWeightList(list);
        ASSERT_TRUE(got);
        ASSERT_TRUE(got->Key == 'b' || got->Key == 'd');
        b += got->Key == 'b';
    }
    EXPECT_NEAR(b / 2000.0, 0.5, 0.05);
    // With a total weight of zero there is nothing to pick from, and the result is empty, just as
    // for an empty list.
    EXPECT_EQ(StaticHelper::GetRandomResultByWeightList(std::vector<RandomWeightData<char>>{{'a', 0}}),
              std::nullopt);
    EXPECT_EQ(StaticHelper::GetRandomResultByWeightList(std::vector<RandomWeightData<char>>{}), std::nullopt);
}

TEST_F(StaticHelperTest, BezierClampsAndAStraightMiddle) {
    const Engine::Vector2 s{0, 0}, m{5, 10}, e{10, 0};
    auto at = [&](float t) { return StaticHelper::Bezier(t, s, m, e); };
    // t is clamped to 0..1, so -1 gives the start and 2 the end. At 0.5 the middle point weighs
    // one half: 0.5 * 10 = 5.
    EXPECT_FLOAT_EQ(at(-1).x, 0);
    EXPECT_FLOAT_EQ(at(2).x, 10);
    EXPECT_FLOAT_EQ(at(0.5f).y, 5);
    // Equal end points give no direction to move the middle along, so the point itself is
    // expected.
    const auto same = StaticHelper::BezierGetMiddle({3, 4}, {3, 4}, 2, 1);
    EXPECT_FLOAT_EQ(same.x, 3);
    EXPECT_FLOAT_EQ(same.y, 4);
}

TEST_F(StaticHelperTest, ResourceOwners) {
    StaticHelper::TrackLoadRes("atlas", "HeroView");
    StaticHelper::TrackLoadRes("atlas", "ShopView");
    // An empty resource name must leave the counts alone. Removing an owner that was not
    // registered is ignored too, so the count goes from 2 to 1 and not to 0.
    StaticHelper::TrackLoadRes("", "ShopView");
    EXPECT_EQ(StaticHelper::GetTrackLoadResCount("atlas"), 2);
    StaticHelper::UnTrackLoadRes("atlas", "HeroView");
    StaticHelper::UnTrackLoadRes("atlas", "NotAnOwner");
    EXPECT_EQ(StaticHelper::GetTrackLoadResCount("atlas"), 1);
    EXPECT_EQ(StaticHelper::GetTrackLoadResCount("other"), 0);
}

TEST_F(StaticHelperTest, ProfanityFilterOnMixedText) {
    // Lines may end with or without a carriage return, empty lines are dropped, and the line of
    // asterisks is not kept as a word. The blank inside "a b" stays.
    ProfanityFilter::Init("bad\r\nword\r\n\nfoo\n坏蛋\r\na b\n***");
    EXPECT_EQ(ProfanityFilter::Words(), (std::vector<std::string>{"bad", "word", "foo", "坏蛋", "a b"}));

    struct Case {
        const char* text;
        const char* filtered;
        bool masked;
        bool clean;
    };
    // masked is what Filter returns and clean is what Test returns; they are not opposites, as the
    // "xaby" row has both false. Matching ignores case, and the mask has one asterisk per
    // character, not per byte, so 坏蛋 becomes two.
    const Case cases[] = {
        {"xBADy坏蛋z", "x***y**z", true, false}, {"大侠Foo来了", "大侠***来了", true, false},
        {"坏人蛋", "坏人蛋", false, true}, // no character is split to make a match
        {"xaby", "xaby", false, false},    // Test also finds "a b" without its blank
        {"江湖 hero", "江湖 hero", false, true}, {"😀坏蛋😀", "😀**😀", true, false},
    };
    for (const Case& c : cases) {
        // Filter rewrites its argument in place, so it works on a copy and Test still gets the
        // original text.
        std::string text = c.text;
        EXPECT_EQ(ProfanityFilter::Filter(text), c.masked) << c.text;
        EXPECT_EQ(text, c.filtered) << c.text;
        EXPECT_EQ(ProfanityFilter::Test(c.text), c.clean) << c.text;
    }
    // The run of seven digits reaches the limit of 5 and is masked digit by digit; the run of two
    // is left as it is.
    EXPECT_EQ(ProfanityFilter::FilterContinueFigure("qq 1234567 号12", 5), "qq ******* 号12");
}

} // namespace
} // namespace CommonTest
