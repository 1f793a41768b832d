/*
 * Tests the main equipment screen: bag cells, worn slots, scheme toggles, attribute change popups
 * and the buttons leading to other views. Pieces are placed in the bag or on a slot before the
 * screen opens, then taps or commands change the model and the screen is read back by node path.
 * The badge that draws a piece in a cell is also tested on its own by drawing many pieces into one
 * cell. Fades are checked by advancing time in steps, so those checks depend on the durations and
 * on the order of the waits.
 */
#include <gtest/gtest.h>

#include "config/constants/Vertical.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/views/EquipBadge.h"
#include "game/features/equipment/gear/views/EquipTipsView.h"
#include "tests/game/features/equipment/gear/views/GearViewsFixture.h"

namespace GearViews {
namespace {

class EquipViewTest : public GearViewsTest {
protected:
    EquipView* OpenScreen() { return OpenAndWait<EquipView>(); }
    // Slot types start at 1 and child indices at 0, and the children must stand in type order for
    // this lookup to hold.
    static Engine::SceneObject* Slot(EquipView* view, int32_t type) {
        return At(view, "Center/EquipSlotGroup")->GetTransform()->GetChild(type - 1)->GetSceneObject();
    }
    static std::vector<Engine::SceneObject*> Cells(EquipView* view) {
        return ActiveChildren(At(view, "PackageBg/Grid/Viewport/Content"));
    }
    // Takes a zero-based scheme index, as the model does, while the nodes are named from 1: index
    // 1 is Scheme2.
    static Engine::Toggle* Toggle(EquipView* view, int i) {
        return At(view, "SchemeToggleGroup/Scheme" + std::to_string(i + 1))->GetComponent<Engine::Toggle>();
    }
    // Names the animation playing on track 0. A missing component, state or track gives an empty
    // string, so it reads the same as no animation.
    static std::string Loop(Engine::SceneObject* badge) {
        auto* spine = Under(badge, "Views/FrameSpine")->GetComponent<Engine::SkeletonGraphic>();
        auto* state = spine ? spine->GetAnimationState() : nullptr;
        auto* track = state ? state->GetCurrent(0) : nullptr;
        return track ? track->AnimationName() : "";
    }
};

TEST_F(EquipViewTest, AnEmptyBagShowsTheCountAgainstThePrivilegesCapacityAndNoCells) {
    Build();
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "PackageBg/Top/SlotUseNum"), "背包：0/30");
    EXPECT_TRUE(Cells(view).empty());
    // Fixes the number of slots before the loop asks for children by index.
    ASSERT_EQ(At(view, "Center/EquipSlotGroup")->GetTransform()->ChildCount(), 6);
    for (int32_t type = kWeapon; type <= kShoes; ++type)
        EXPECT_FALSE(ShownUnder(Slot(view, type), "EquipItem")) << type;
    EXPECT_EQ(TextAt(view, "Center/CheatsBg/ReplaceOrUpgradeBtn/Text"), "更换");
    EXPECT_EQ(TextAt(view, "PackageBg/Top/RapidDecompositionBtn/Text"), "快速分解");
    EXPECT_EQ(TextAt(view, "Attrs/Attack"), "+0%");
    EXPECT_FALSE(Shown(view, "Center/CheatsBg/CheatsRoot")) << "no manual in use: the manual block is hidden";
    EXPECT_FALSE(Shown(view, "Center/CheatsBg/LevelRoot"));
    EXPECT_FALSE(Shown(view, "Center/CheatsBg/Name"));

    EXPECT_TRUE(Lumo::Manager::ResManager::IsLoaded(EquipView::kAtlasName))
        << "loaded before the screen is made";
    // Destroying the view is what releases the atlas. A plain Close keeps the screen cached, as
    // the fade test further down relies on.
    view->Close(true);
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(Lumo::Manager::ResManager::IsLoaded(EquipView::kAtlasName))
        << "released when it is destroyed";
}

TEST_F(EquipViewTest, SlotsShowTheSelectedSchemeAndTheTogglesSendOnlyRealChanges) {
    Build();
    // A worn piece takes no bag space: with this weapon worn and the helmet in the bag, there is
    // one cell and the count reads 1 of 30.
    Worn(kWeapon, TypeQuality::SR, 3);
    Bag(kHelmet, TypeQuality::R);
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShownUnder(Slot(view, kWeapon), "EquipItem"));
    EXPECT_EQ(TextOf(Under(Slot(view, kWeapon), "EquipItem/Views/Level")), "+3");
    EXPECT_FALSE(ShownUnder(Slot(view, kHelmet), "EquipItem"));
    EXPECT_EQ(Cells(view).size(), 1u);
    EXPECT_EQ(TextAt(view, "PackageBg/Top/SlotUseNum"), "背包：1/30");

    const int before = *canUpGrade;
    ASSERT_TRUE(Tap(view, "SchemeToggleGroup/Scheme2"));
    EXPECT_EQ(Model().CurrSelectEquipScheme, 1);
    EXPECT_EQ(view->CurrSelectScheme(), 1);
    EXPECT_EQ(*canUpGrade, before + 1) << "one scheme change";
    EXPECT_FALSE(ShownUnder(Slot(view, kWeapon), "EquipItem")) << "scheme 2 wears nothing";
    EXPECT_EQ(Hex(Under(Toggle(view, 1)->GetSceneObject(), "Text")), "#FFFBFF");
    EXPECT_EQ(Hex(Under(Toggle(view, 0)->GetSceneObject(), "Text")), "#8F8D87");

    ASSERT_TRUE(Tap(view, "SchemeToggleGroup/Scheme2"));
    // Turning the toggle off must not deselect the scheme, and turning it on again returns to the
    // one already selected, so neither step is a change.
    Toggle(view, 1)->SetIsOn(false);
    Toggle(view, 1)->SetIsOn(true);
    EXPECT_EQ(*canUpGrade, before + 1) << "re-selecting the scheme or turning a toggle off sends nothing";
    EXPECT_EQ(Model().CurrSelectEquipScheme, 1);

    ASSERT_TRUE(Tap(view, "SchemeToggleGroup/Scheme1"));
    EXPECT_EQ(Model().CurrSelectEquipScheme, 0);
    EXPECT_TRUE(ShownUnder(Slot(view, kWeapon), "EquipItem")) << "back on the scheme that wears it";
}

TEST_F(EquipViewTest, TheBadgeDrawsLevelStarsFrameLoopAndSameTypeMark) {
    Build();
    // This piece only serves to get a cell on the screen. Each case then draws over the same cell,
    // so the badge must also hide what the previous case left, such as the same-type icon when the
    // count falls from 4 back to 1.
    Bag(kWeapon, TypeQuality::N);
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Cells(view).size(), 1u);
    Engine::SceneObject* cell = Cells(view)[0];
    // An empty string in a text column means that the node is expected to be hidden; the checks
    // test the first character for that.
    struct Case {
        TypeQuality q;
        int level, inherit, sameType;
        const char* levelText; // "" : hidden
        const char* colour;
        bool star;
        const char* loop; // "" : no frame animation
        const char* sameSprite;
    };
    // The UR rows sit on the edges of the three frame loops: UR to UR3 play "1", UR4 to UR6 play
    // "2" and UR7 to UR9 play "3". The SSR row has level 4 and inherits 9, so it shows +9 in the
    // inherited colour.
    const Case cases[] = {
        {TypeQuality::R, 0, 0, 1, "", "", false, "", ""},
        {TypeQuality::SR, 5, 0, 2, "+5", "#FFFFFF", false, "", "Zhuangbei_Icon_2_1"},
        {TypeQuality::SSR, 4, 9, 3, "+9", "#FED452", false, "", "Zhuangbei_Icon_2_2"},
        {TypeQuality::UR, 1, 0, 4, "+1", "#FFFFFF", true, "1", "Zhuangbei_Icon_2_3"},
        {TypeQuality::UR3, 1, 0, 1, "+1", "#FFFFFF", true, "1", ""},
        {TypeQuality::UR4, 1, 0, 1, "+1", "#FFFFFF", true, "2", ""},
        {TypeQuality::UR6, 1, 0, 1, "+1", "#FFFFFF", true, "2", ""},
        {TypeQuality::UR7, 1, 0, 1, "+1", "#FFFFFF", true, "3", ""},
        {TypeQuality::UR9, 1, 0, 1, "+1", "#FFFFFF", true, "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QualityName(Int(c.q)));
        std::vector<EquipAttr> secs;
        // Equal secondaries drive the same-type mark. The sprite's last number is one less than
        // the count, so 2 pieces of AttackP give _2_1 and 4 give _2_3, while a single one gives no
        // mark.
        for (int i = 0; i < c.sameType; ++i)
            secs.push_back(Sec(AttrType::AttackP, 0.01f));
        EquipPtr e = Piece(kWeapon, c.q, c.level, secs);
        e->InheritAddLevel = c.inherit;
        // Locking just one case makes the loop cover both lock icons, and the cases after it check
        // that the locked icon goes away again.
        e->IsLock = c.q == TypeQuality::SR;
        EquipBadge::Draw(cell, *e, System());
        Engine::TestLoop::Frames(1);
        EXPECT_EQ(ShownUnder(cell, "Views/Level"), *c.levelText != 0);
        if (*c.levelText) {
            EXPECT_EQ(TextOf(Under(cell, "Views/Level")), c.levelText);
            EXPECT_EQ(Hex(Under(cell, "Views/Level")), c.colour);
        }
        EXPECT_EQ(ShownUnder(cell, "Views/Star"), c.star);
        // The star number is written even when the star itself is hidden, so it is compared for
        // every quality.
        EXPECT_EQ(TextOf(Under(cell, "Views/Star/Num")), std::to_string(e->Star));
        EXPECT_EQ(ShownUnder(cell, "Views/FrameSpine"), *c.loop != 0);
        if (*c.loop) {
            EXPECT_EQ(Loop(cell), c.loop);
        }
        EXPECT_EQ(ShownUnder(cell, "Views/Lock"), e->IsLock);
        EXPECT_EQ(ShownUnder(cell, "Views/UnLock"), !e->IsLock);
        EXPECT_EQ(ShownUnder(cell, "Views/SameAttrIcon"), c.sameType > 1);
        EXPECT_EQ(EquipBadge::SameAttrSprite(c.sameType), c.sameSprite);
    }
}

TEST_F(EquipViewTest, TheChangePopupsShowTheDifferenceAndFadeInThenOut) {
    Build();
    EquipPtr sword = Bag(kWeapon, TypeQuality::SR, 0, {Sec(AttrType::AttackP, 0.05f)});
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    // The command toggles: sent for a bag piece it wears it, sent again it takes it off. The three
    // sends in this test therefore change AttackP by +5%, −5% and +5%.
    architecture->SendCommand(EquipOrUnEquipCommand{sword});
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(TextAt(view, "Attrs/Attack"), "+5%");
    EXPECT_EQ(TextAt(view, "Attrs/ChangeAttack/Value"), "+5%");
    EXPECT_EQ(Hex(At(view, "Attrs/ChangeAttack/Value")), "#42CE63");
    EXPECT_EQ(TextAt(view, "Attrs/ChangeDef/Value"), "+0%") << "no change reads +0% in green";
    EXPECT_EQ(Hex(At(view, "Attrs/ChangeDef/Value")), "#42CE63");
    // A Ref is kept instead of a raw pointer so that the test can ask after closing whether the
    // component still exists.
    Engine::Ref<Engine::CanvasGroup> group(
        At(view, "Attrs/ChangeAttack")->GetComponent<Engine::CanvasGroup>());
    // The waits add up to 0.5, 0.95 and 1.65 seconds. The fade in ends at 1 second and the fade
    // out at 1.5, so the samples fall halfway up, near the top and after the end.
    Seconds(0.5);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
    Seconds(0.45);
    EXPECT_GT(group->Alpha(), 0.8f) << "towards 1 over the first second";
    Seconds(0.7);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "then out over half a second";

    architecture->SendCommand(EquipOrUnEquipCommand{sword});
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(TextAt(view, "Attrs/ChangeAttack/Value"), "-5%");
    EXPECT_EQ(Hex(At(view, "Attrs/ChangeAttack/Value")), "#FF4C4D");
    Seconds(0.5);
    // Taken about half a second into the second fade. If the third change restarted from 0, the
    // value one frame later would lie far below this one; the 0.05 only allows for a small step.
    const float midway = group->Alpha();
    architecture->SendCommand(EquipOrUnEquipCommand{sword});
    Engine::TestLoop::Frames(1);
    EXPECT_GE(group->Alpha(), midway - 0.05f) << "a new change fades on from where the last stopped";
    // Keeps the running time below the fade's full second, so that the screen is closed while a
    // fade is still under way.
    Seconds(0.3);
    view->Close();
    Engine::TestLoop::Frames(2);
    ASSERT_FALSE(group.IsNull()) << "a closed screen stays cached";
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "closing kills the fades";
    // A fade that survived the closing would raise the alpha again during this second, which the
    // check right after Close could not notice.
    Seconds(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(EquipViewTest, LockedResonanceAndInheritToastAndOpenNothing) {
    Build(0);
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view, "ResonanceBtn/Level"));
    EXPECT_EQ(TextAt(view, "ResonanceBtn/UnLockDesc"), "通关第1章解锁");
    EXPECT_EQ(TextAt(view, "InheritBtn/UnLockDesc"), "通关第1章解锁");
    // The inherit level is written even while the feature is locked, unlike the resonance level,
    // which is hidden.
    EXPECT_EQ(TextAt(view, "InheritBtn/Level"), "0");
    ASSERT_TRUE(Tap(view, "ResonanceBtn"));
    ASSERT_TRUE(Tap(view, "InheritBtn"));
    // The whole list is compared, so each locked button must give exactly one toast.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"尚未解锁", "尚未解锁"}));
}

TEST_F(EquipViewTest, UnlockedResonanceShowsItsLevel) {
    Build(2);
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "ResonanceBtn/Level"), "Lv:0");
    EXPECT_FALSE(Shown(view, "ResonanceBtn/UnLockDesc"));
    EXPECT_FALSE(Shown(view, "InheritBtn/UnLockDesc"));
}

TEST_F(EquipViewTest, ABagCellOrASlotOpensThePiecePopupWithTheBottomButtons) {
    Build();
    EquipPtr ring = Bag(kRing, TypeQuality::R, 2);
    EquipPtr sword = Worn(kWeapon, TypeQuality::R, 1);
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Cells(view).size(), 1u);
    // The click target is the Views child and not the cell itself; the same holds for the worn
    // slot below.
    ASSERT_TRUE(TapObject(Under(Cells(view)[0], "Views")));
    auto* tips = WaitForView<EquipTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->CurrentParam()->Equip, ring);
    EXPECT_EQ(tips->CurrentParam()->EquipTipType, EquipTipType::ShowBottomInfo);
    // Removes the first popup completely, so the one found next is the one the slot opened and not
    // a leftover showing the ring.
    tips->Close(true);
    Engine::TestLoop::Frames(2);
    ASSERT_TRUE(TapObject(Under(Slot(view, kWeapon), "EquipItem/Views")));
    tips = WaitForView<EquipTipsView>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->CurrentParam()->Equip, sword);
}

TEST_F(EquipViewTest, TheRulesOpenAndTheManualButtonTakesTheBaseOfTheNextChange) {
    Build();
    // The worn sword gives the totals a 5% AttackP share. The tap must store those totals as the
    // base, so the difference is 0 and not the whole 5%.
    EquipPtr sword = Worn(kWeapon, TypeQuality::SR, 0, {Sec(AttrType::AttackP, 0.05f)});
    EquipView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(view, "Center/CheatsBg/ReplaceOrUpgradeBtn"));
    EXPECT_EQ(System().GetChangeAttrDifferenceValueByType(AttrType::AttackP), 0)
        << "the snapshot holds the totals the manual screen starts from";
    ASSERT_TRUE(Tap(view, "RuleBtn"));
    Engine::TestLoop::Frames(5);
    // Message popups are looked up by type and come back as a list that may be absent or empty, so
    // both are ruled out before the front one is used.
    const auto popups = Manager()->GetViews(typeid(Lumo::Game::UI::UIMessageView));
    ASSERT_TRUE(popups && !popups->empty());
    // The view holds its parameter through a base type. The cast gives null for any other
    // parameter type, which the assertion catches before title and content are read.
    auto* param = dynamic_cast<Lumo::Game::UI::UIMessageViewParam*>(popups->front()->Param.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->title, "规则");
    EXPECT_EQ(param->content, ConfigManager::Tables()->Vertical->Data().EquipSystemRule);
}

} // namespace
} // namespace GearViews
