// The build recommendations: the seen flags and the red-dot answer, the screen's items (seen on
// their first expand, with one event), their hero and gem entries, and the recruit header's dot.
#include <gtest/gtest.h>

#include "framework/resources/ResManager.h"
#include "game/features/growth/advice/GenreRecommendView.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "tests/fixtures/growth/HeroViewsFixture.h"
#include "tests/support/Matchers.h"

namespace HeroViews {
namespace {

using Game::Runtime::GenItem;
using Game::Runtime::GenreItem;
using Game::Runtime::GenreRecommendModel;
using Game::Runtime::GenreRecommendSystem;
using Game::Runtime::GenreRecommendView;
using Game::Runtime::RefreshRecommendRedDotEvent;

// Adds shortcuts for the seen flags, the dot's answer and the screen's items to the hero view
// fixture. BuildGrowth or StartRecruit has to run before Seen and Advice are used, as both go
// through the architecture.
class GenreRecommendTest : public HeroViewsTest {
protected:
    GenreRecommendModel& Seen() { return *architecture->GetModel<GenreRecommendModel>(); }
    GenreRecommendSystem& Advice() { return *architecture->GetSystem<GenreRecommendSystem>(); }
    // Counts from the moment it is called, so a case calls it after the world is built and before
    // the first tap.
    void CountDotEvents() {
        architecture->RegisterEvent<RefreshRecommendRedDotEvent>(
            Lumo::Action<const RefreshRecommendRedDotEvent&>([this](const auto&) { ++dotEvents; }));
    }
    // Goes by the shown children, so index 0 is the first recommendation on screen. The pointers
    // belong to this view and have to be fetched again after it is closed and reopened.
    static std::vector<GenreItem*> Items(GenreRecommendView* view) {
        std::vector<GenreItem*> out;
        for (Engine::SceneObject* child : ShownChildren(view, "Bg/Genres/Rect"))
            out.push_back(child->GetComponent<GenreItem>());
        return out;
    }
    // Keeps the children whose own active flag is set, which leaves out entries the item has
    // hidden. A null parent gives an empty list, so a missing node fails the size check instead of
    // crashing.
    static std::vector<Engine::SceneObject*> Entries(Engine::Transform* parent) {
        std::vector<Engine::SceneObject*> out;
        for (int i = 0; parent && i < parent->ChildCount(); ++i)
            if (Engine::SceneObject* child = parent->GetChild(i)->GetSceneObject(); child->ActiveSelf())
                out.push_back(child);
        return out;
    }
    // The tap target sits below the entry, not on it. The result of Find is used unchecked, so the
    // entry must have this path.
    static Engine::SceneObject* Button(Engine::SceneObject* entry) {
        return entry->GetTransform()->Find("CommonItem/Views")->GetSceneObject();
    }
    int dotEvents = 0;
};

TEST_F(GenreRecommendTest, TheDotShowsWhileARowIsUnseenAndFlagsOnlyMoveToSeen) {
    BuildGrowth();
    EXPECT_TRUE(Advice().IsHaveRedDotShow()) << "a new player has seen nothing";
    Seen().AddValueInDic(1);
    EXPECT_TRUE(Advice().IsHaveRedDotShow());
    Seen().AddValueInDic(2);
    // Marking the same id twice must change nothing; the size check below would show a second
    // entry.
    Seen().AddValueInDic(2);
    EXPECT_FALSE(Advice().IsHaveRedDotShow());
    EXPECT_TRUE(Seen().IsHaveShow(1));
    EXPECT_FALSE(Seen().IsHaveShow(3)) << "a missing id is unseen";
    // Still 2 after the duplicate add and the question about id 3, so asking for an unknown id
    // doesn't insert it.
    EXPECT_EQ(Seen().RedDotShowDic().size(), 2u);

    // A row added to the table later brings the dot back.
    ConfigManager::Reset();
    nlohmann::json rows = nlohmann::json::parse(kGenres);
    rows.push_back(
        {{"Id", 3}, {"Name", "新"}, {"Heros", nlohmann::json::array()}, {"Gems", nlohmann::json::array()}});
    pack.sources["genrerecommend"] = rows.dump();
    pack.Load();
    // A new system is registered after the reload and works on the three rows. The model stays,
    // with ids 1 and 2 seen, so the dot can come from row 3 alone.
    architecture->RegisterSystem(std::make_shared<GenreRecommendSystem>());
    EXPECT_TRUE(Advice().IsHaveRedDotShow());
}

TEST_F(GenreRecommendTest, AnItemIsSeenOnItsFirstExpandWithOneEvent) {
    BuildGrowth();
    CountDotEvents();
    auto* view = Open<GenreRecommendView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Lumo::Manager::ResManager::IsLoaded(GenreRecommendView::AtlasKey));
    EXPECT_EQ(TextAt(view, "Bg/Top/Title"), "推荐流派");
    auto items = Items(view);
    ASSERT_EQ(items.size(), 2u);
    GenreItem& first = *items[0];
    EXPECT_EQ(first.GenreName->GetText(), "剑阵");
    EXPECT_EQ(first.GenreDes1->GetText(), "推荐侠客");
    // Before the first expand the item shows its dot, hides its lower part and wears the collapsed
    // frame and title colour; the tap below flips all four.
    EXPECT_TRUE(first.RedDot->ActiveSelf());
    EXPECT_FALSE(first.Buttom->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(SpriteOf(first.TopBg->GetSceneObject()), "Common_Frame_4_1");
    EXPECT_THAT(first.GenreName->GetColor(), TestSupport::ColorEq(Hex("#7F848A")));

    ASSERT_TRUE(TapObject(first.ExpandBtn->GetSceneObject()));
    EXPECT_TRUE(first.IsExpand());
    EXPECT_TRUE(first.Buttom->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(first.RedDot->ActiveSelf());
    // The first expand sets the flag, hides the dot and sends the event in one go, so the flag and
    // the count are checked together.
    EXPECT_EQ(dotEvents, 1);
    EXPECT_TRUE(Seen().IsHaveShow(1));
    EXPECT_EQ(SpriteOf(first.TopBg->GetSceneObject()), "Yindao_Di_1");
    EXPECT_THAT(first.GenreName->GetColor(), TestSupport::ColorEq(Hex("#35593D")));
    // A half turn about x carries up (0, 1, 0) to (0, -1, 0); the tolerance takes up the float
    // rounding of the rotation.
    EXPECT_NEAR((first.Arrow->LocalRotation() * Engine::Vector3::Up()).y, -1.0f, 1e-4f) << "turned about x";

    ASSERT_TRUE(TapObject(first.ExpandBtn->GetSceneObject())); // collapse
    ASSERT_TRUE(TapObject(first.ExpandBtn->GetSceneObject())); // and expand again
    // Neither the collapse nor the second expand adds an event, since the flag was already set by
    // the first one.
    EXPECT_EQ(dotEvents, 1) << "seen once";
    EXPECT_TRUE(Advice().IsHaveRedDotShow()) << "the second is still unseen";

    // Shown again, every item starts collapsed; the seen one has no dot.
    view->Close(true);
    // The frames let the closed view be destroyed before the atlas is checked; the atlas lives as
    // long as the screen does.
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(Lumo::Manager::ResManager::IsLoaded(GenreRecommendView::AtlasKey)) << "released on destroy";
    view = Open<GenreRecommendView>();
    ASSERT_NE(view, nullptr);
    items = Items(view);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->IsExpand());
    // The new view takes its dots from the model's flags: id 1 was seen before the close, id 2
    // never was.
    EXPECT_FALSE(items[0]->RedDot->ActiveSelf());
    EXPECT_TRUE(items[1]->RedDot->ActiveSelf());
}

TEST_F(GenreRecommendTest, HeroAndGemEntriesOpenWhatIsOwnedOrOpenAndToastTheRest) {
    BuildGrowth(); // highest chapter 1: nothing passed
    auto* view = Open<GenreRecommendView>();
    ASSERT_NE(view, nullptr);
    auto items = Items(view);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(TapObject(items[0]->ExpandBtn->GetSceneObject()));
    auto heroes = Entries(items[0]->HeroTrans.Get());
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(TextIn(heroes[0], "Name"), "乙");
    EXPECT_FALSE(ShownIn(heroes[0], "CommonItem/Mask")) << "owned";
    EXPECT_TRUE(ShownIn(heroes[1], "CommonItem/Mask")) << "not owned";
    // Tapping an entry that isn't owned leads to a toast, while the owned hero further down opens
    // its tips.
    ASSERT_TRUE(TapObject(Button(heroes[1])));
    EXPECT_TRUE(Toasted("尚未拥有该侠客"));
    auto gems = Entries(items[0]->GemTrans.Get());
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(SpriteOf(Button(gems[1])), "cube_SR") << "every gem in the SR frame";
    EXPECT_FALSE(ShownIn(gems[0], "CommonItem/Mask"));
    EXPECT_TRUE(ShownIn(gems[1], "CommonItem/Mask")) << "opens after chapter 1";
    // The highest chapter reached is 1, so 0 are passed, and this gem needs 1 passed: the tap
    // names the chapter to clear.
    ASSERT_TRUE(TapObject(Button(gems[1])));
    EXPECT_TRUE(Toasted("通关第1章解锁"));
    ASSERT_TRUE(TapObject(Button(gems[0])));
    auto* gemTips = WaitForView<Game::Runtime::GenTipsView>();
    ASSERT_NE(gemTips, nullptr);
    // The gem tips are closed and given two frames before the hero is tapped, so the two tips
    // views don't overlap.
    gemTips->Close(true);
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(TapObject(Button(heroes[0])));
    auto* heroTips = WaitForView<Game::Runtime::RoleTipsView>();
    ASSERT_NE(heroTips, nullptr);
    // Compared by address: the tips must show the player's own hero object, not a copy with equal
    // values.
    EXPECT_EQ(heroTips->Shown()->Hero, &H(kR));
    heroTips->Close(true);
    Engine::TestLoop::Frames(2);

    // The second recommendation has one hero and no gem: the extra entries hide.
    ASSERT_TRUE(TapObject(items[1]->ExpandBtn->GetSceneObject()));
    // The first recommendation filled two hero and two gem entries; this one leaves a single hero
    // and an empty gem row.
    EXPECT_EQ(Entries(items[1]->HeroTrans.Get()).size(), 1u);
    EXPECT_TRUE(Entries(items[1]->GemTrans.Get()).empty());

    // From chapter 2 reached (1 passed) the second gem is open.
    view->Close(true);
    Engine::TestLoop::Frames(2);
    // Set while the screen is closed, so the reopened view builds its masks from the new progress.
    Chapters().SetHighestChapter(2);
    view = Open<GenreRecommendView>();
    ASSERT_NE(view, nullptr);
    items = Items(view);
    // The item isn't expanded this time. Entries goes by each entry's own flag, so it finds the
    // gems anyway.
    EXPECT_FALSE(ShownIn(Entries(items[0]->GemTrans.Get())[1], "CommonItem/Mask"));
}

TEST_F(GenreRecommendTest, TheRecruitHeaderShowsTheDotUntilEverythingIsSeen) {
    auto* recruit = StartRecruit();
    ASSERT_NE(recruit, nullptr);
    EXPECT_TRUE(Shown(recruit, "Header/RecommendBtn/RedDot"));
    // The flags go straight into the model without an item being expanded, so the case has to send
    // the refresh event itself before it reads the header's dot.
    Seen().AddValueInDic(1);
    Seen().AddValueInDic(2);
    architecture->SendEvent(RefreshRecommendRedDotEvent{});
    EXPECT_FALSE(Shown(recruit, "Header/RecommendBtn/RedDot"));
    ASSERT_TRUE(Tap(recruit, "Header/RecommendBtn"));
    EXPECT_NE(WaitForView<GenreRecommendView>(), nullptr);
}

} // namespace
} // namespace HeroViews
