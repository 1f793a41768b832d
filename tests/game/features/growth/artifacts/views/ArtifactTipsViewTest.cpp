/*
 * Opens the artifact tips in both forms and checks what they show and where their buttons lead.
 * The id and the ArtifactTipType travel in an ArtifactTipsViewParam: Common hides the button
 * group, ShowBottom shows it with dress, star and intensify buttons. The texts combine the
 * configuration row with what the model holds for the id, so the tests set level, star and quench
 * before they open the tips. The button tests follow a tap on to the next screen or to a toast.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonDataAsset.h"
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/growth/artifacts/views/ArtifactView.h"
#include "tests/game/features/growth/artifacts/views/ArtifactViewsFixture.h"

namespace ArtifactViewsTest {
namespace {

class ArtifactTipsViewTest : public ArtifactViewsTest {
protected:
    ArtifactTipsView* OpenTips(int32_t id, ArtifactTipType type) {
        return OpenAndWait<ArtifactTipsView>(std::make_shared<ArtifactTipsViewParam>(id, type));
    }
    // A missing object, component or asset gives an empty string, so a quality without an
    // animation can be compared like the others.
    static std::string SkeletonData(Engine::SceneObject* o) {
        auto* s = o ? o->GetComponent<Engine::SkeletonGraphic>() : nullptr;
        return s && s->GetSkeletonDataAsset() ? s->GetSkeletonDataAsset()->name : "";
    }
};

TEST_F(ArtifactTipsViewTest, AnArtifactNotOwnedReadsAsLevelZeroWithOneStarAndNoButtons) {
    Build();
    // Nothing is owned, so the tips fall back to level 0 and star 1: the attribute is the bare
    // base value of 7 % and the skill takes the first number of its list, 5.
    ArtifactTipsView* tips = OpenTips(kSSR, ArtifactTipType::Common);
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(Shown(tips, "Bg/ButtonGroup"));
    EXPECT_EQ(TextAt(tips, "Bg/Top/Name"), "玄铁盾");
    EXPECT_EQ(TextAt(tips, "Bg/Top/StarNum"), "1");
    EXPECT_EQ(Stars(At(tips, "Bg/Top/StarGroup")), "10000");
    EXPECT_FALSE(Shown(tips, "Bg/Top/QualityBg/Level"));
    EXPECT_EQ(TextAt(tips, "Bg/Top/IntensifyLevel"), "强化等级:<color=#208E59>0/5</color>");
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/BaseAttr/Desc"), "全体侠客生命+7%");
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/Skill/Desc"), "治疗5%生命");
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/BaseAttr/Title"), "基础属性");
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/Skill/Title"), "神器技能");
    EXPECT_FALSE(Shown(tips, "Bg/ButtonGroup/StarRiseBtn/RedDot"));
    EXPECT_EQ(SpriteOf(At(tips, "Bg/Top/QualityBg")), "cube_SSR");
}

TEST_F(ArtifactTipsViewTest, AnArtifactShownFromAnItemListOpensTheTipsWithoutButtons) {
    Build();
    Own(kUR);
    // No tip type is named on this path, and the buttons stay hidden even though the artifact is
    // owned. The view is awaited by its type, since the call is not used to get it.
    ItemHelper::ShowItem(kUR, static_cast<int32_t>(cfg::ItemType::Artifact), 1);
    ArtifactTipsView* tips = WaitForView<ArtifactTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/Top/Name"), "倚天剑");
    EXPECT_FALSE(Shown(tips, "Bg/ButtonGroup"));
}

// The expected quality background of one artifact: data is the name of the skeleton asset,
// animation the one playing on track 0. Both are empty for SR, whose spine object is hidden.
struct QualityCase {
    int32_t id;
    bool shown;
    const char* data;
    const char* animation;
};

TEST_F(ArtifactTipsViewTest, TheQualityAnimationFollowsTheQuality) {
    Build();
    const QualityCase cases[] = {
        {kSR, false, "", ""},
        {kSSR, true, "PGFX_202_SkeletonData", "animation"},
        {kUR, true, "PGFX_307_SkeletonData", "PGFX_307"},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.id);
        ArtifactTipsView* tips = OpenTips(c.id, ArtifactTipType::Common);
        ASSERT_NE(tips, nullptr);
        Engine::SceneObject* spine = At(tips, "Bg/Top/SpineQualityBg/QualitySpine");
        EXPECT_EQ(Shown(spine), c.shown);
        EXPECT_EQ(SkeletonData(spine), c.data);
        EXPECT_EQ(Playing(spine), c.animation);
        // The tips are a singleton view. If the last ones stayed, the wait for the next id could
        // be satisfied by a view that is already initialised.
        tips->Close(true);
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(ArtifactTipsViewTest, TheAttributeIsCutToOneDecimalAndTheLevelShowsAgainstItsCap) {
    Build();
    // Each level adds 15 % of the base, so level 3 gives the factor 1 + 3 × 0.15 = 1.45. Rounding
    // 10.15 could show 10.2, so the expected 10.1 tells cutting from rounding. The level cap is 10
    // here, against 5 at star 1.
    Own(kSSR, 3, 2);
    ArtifactTipsView* tips = OpenTips(kSSR, ArtifactTipType::ShowBottom);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/BaseAttr/Desc"), "全体侠客生命+10.1%") << "7 × 1.45 = 10.15";
    EXPECT_EQ(TextAt(tips, "Bg/Top/QualityBg/Level"), "+3");
    EXPECT_EQ(TextAt(tips, "Bg/Top/IntensifyLevel"), "强化等级:<color=#208E59>3/10</color>");
    EXPECT_EQ(TextAt(tips, "Bg/Top/AttrAndSkill/Skill/Desc"), "治疗8%生命");
    EXPECT_EQ(Stars(At(tips, "Bg/Top/StarGroup")), "11000");
    EXPECT_TRUE(Shown(tips, "Bg/ButtonGroup"));
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/DressOrTakeOffBtn/Text"), "装备");
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/IntensifyBtn/Text"), "强化");
    // Below five stars this button offers a rise; at five it turns to quenching.
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/StarRiseBtn/Text"), "升星");
}

TEST_F(ArtifactTipsViewTest, ADressWithEverySlotFullToastsOnTheArtifactScreenAndLeavesTheTipsOpen) {
    Build(); // two slots
    Own(kUR);
    Own(kSR);
    Own(kSSR);
    // These two artifacts take both open slots, so the third has nowhere to go.
    System().DressOrTakeOffArtifact(kUR);
    System().DressOrTakeOffArtifact(kSR);
    ASSERT_NE(OpenAndWait<ArtifactView>(), nullptr);
    ArtifactTipsView* tips = OpenTips(kSSR, ArtifactTipType::ShowBottom);
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(Tap(tips, "Bg/ButtonGroup/DressOrTakeOffBtn"));
    Engine::TestLoop::Frames(10);
    EXPECT_TRUE(Toasted("神器栏位已满"));
    // A dress that succeeds closes the tips; a refused one leaves them open and the artifact
    // undressed.
    EXPECT_TRUE(IsOpen<ArtifactTipsView>());
    EXPECT_FALSE(Model().ArtifactIsDressed(kSSR));
}

TEST_F(ArtifactTipsViewTest, TheStarAndIntensifyButtonsOpenTheirScreensInPlaceOfTheTips) {
    Build();
    Own(kSSR, 0, 5, 0); // full star: the star button quenches
    ArtifactTipsView* tips = OpenTips(kSSR, ArtifactTipType::ShowBottom);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/StarRiseBtn/Text"), "淬炼");
    ASSERT_TRUE(Tap(tips, "Bg/ButtonGroup/StarRiseBtn"));
    auto* rise = WaitForView<ArtifactStarRiseView>();
    ASSERT_NE(rise, nullptr);
    EXPECT_FALSE(IsOpen<ArtifactTipsView>());
    // One button serves rise and quench, so the opened screen alone does not prove which was asked
    // for. The parameter does.
    auto* riseParam = dynamic_cast<ArtifactStarRiseViewParam*>(rise->Param.get());
    ASSERT_NE(riseParam, nullptr);
    EXPECT_EQ(riseParam->Type, ArtifactUpType::QuenChing);
    rise->Close(true);
    Engine::TestLoop::Frames(2);

    // The first tap closed the tips, so the old pointer must not be used again and they are opened
    // anew for the second button.
    tips = OpenTips(kSSR, ArtifactTipType::ShowBottom);
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(Tap(tips, "Bg/ButtonGroup/IntensifyBtn"));
    ASSERT_NE(WaitForView<ArtifactIntensifyView>(), nullptr);
    EXPECT_FALSE(IsOpen<ArtifactTipsView>());
}

TEST_F(ArtifactTipsViewTest, AtFullStarAndFullQuenchTheStarButtonIsSpent) {
    Build();
    Own(kSSR, 15, 5, 3);
    // One call raises the quench by one level, and two levels are all the configuration has. The
    // three spare copies stay unused, so the button is spent because no step is left, not because
    // material is short.
    Model().SetArtifactQuenChingValue(kSSR);
    Model().SetArtifactQuenChingValue(kSSR);
    ArtifactTipsView* tips = OpenTips(kSSR, ArtifactTipType::ShowBottom);
    ASSERT_NE(tips, nullptr);
    Engine::SceneObject* star = At(tips, "Bg/ButtonGroup/StarRiseBtn");
    EXPECT_FALSE(Interactable(star));
    EXPECT_EQ(SpriteOf(star), "Common_Btn_1_2_n");
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/StarRiseBtn/Text"), "已满");
    EXPECT_FALSE(Interactable(At(tips, "Bg/ButtonGroup/IntensifyBtn")))
        << "level 15 is the cap of a full quench";
    EXPECT_EQ(TextAt(tips, "Bg/ButtonGroup/IntensifyBtn/Text"), "已满级");
}

} // namespace
} // namespace ArtifactViewsTest
