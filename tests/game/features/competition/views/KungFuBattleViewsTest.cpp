// The competition battle's HUD and result view on the repository's content: the HUD the battle
// opens for a competition battle, its plates, bars, timer and speed button, the VS and start
// animations that start the fight; the result's numbers and colours, its animations and its OK.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/ConfigManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/Register.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/Register.h"
#include "game/features/competition/Register.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/support/Await.h"
#include "tests/support/Registration.h"

namespace {

using namespace Game::Battle;
using Game::Runtime::KungFuBattleFinalView;
using Game::Runtime::KungFuBattleFinalViewParam;
using Game::Runtime::KungFuBattleUIView;
using TestSupport::ViewInspect;

// Reads the pack as raw bytes and moves them into ConfigManager. The function has to return void,
// because ASSERT_TRUE leaves it with a bare return; the failure is then recorded in the running
// test.
void LoadContentPack() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/AllConfigData.bytes", std::ios::binary);
    ASSERT_TRUE(in) << "the config pack is built with the project (target config_pack)";
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function named bytes instead of filling a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Game::Runtime::ConfigManager::InitFromPack(std::move(bytes));
}

// The player's team: hero 7 twice, then hero 9.
class PlayerTeam final : public HeroTeamCtrl {
public:
    // The repeated id 7 gives the HUD two cards for one hero, which is what the lookup by id is
    // tested against. The icon text "30001" comes back in the test as the sprite "icon_30001".
    PlayerTeam() {
        for (int32_t id : {7, 7, 9}) {
            MakeHeroDataV2 r;
            r.ID = id;
            r.Star = 1;
            records.push_back(r);
        }
        Name = "Hero";
        HeadIcon = "30001";
    }
    // Hands out a pointer into this object, so it is valid only as long as the controller lives.
    const std::vector<MakeHeroDataV2>* GetMakeTeamData() override { return &records; }
    std::vector<MakeHeroDataV2> records;
};

// Builds a small battle world around the real BattleSystem: SetUp registers the components, the
// model, the system and the player's team, OpenHud adds the enemy team and opens the HUD, and
// ToTheFight runs the opening animations. Tests then drive the HUD with events and read its
// objects by path. The result view's tests derive from this fixture and share the same world.
class KungFuViewsTest : public TestSupport::UITest {
protected:
    // The base class goes first, then the config and the component registrations, and the battle
    // world last. No HUD is opened here, so a test can choose the enemy's name and icon.
    void SetUp() override {
        UITest::SetUp();
        LoadContentPack();
        Engine::RegisterPhysics2D();
        Engine::RegisterRender();
        Engine::RegisterAnim();
        Engine::RegisterAudio();
        RegisterBattle();
        RegisterHud();
        Game::Runtime::RegisterCommon();
        Game::Runtime::RegisterCompetition();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        architecture->RegisterModel(std::make_shared<BattleModel>());
        auto made = std::make_shared<BattleSystem>();
        // The architecture shares ownership of the system, and this raw pointer is only a shortcut
        // to it. TearDown clears it before the architecture goes.
        system = made.get();
        // The system receives the address of a fixture member, and gets it before it is
        // registered.
        system->SetViews(&views);
        architecture->RegisterSystem(made);
        system->RegisterBattleCtrl(std::make_unique<PlayerTeam>());
        // The handler captures the fixture, so the registration is kept and is ended first in
        // TearDown.
        starts = architecture->RegisterEvent<StartBattleEvent>(
            Lumo::Action<const StartBattleEvent&>([this](const StartBattleEvent&) { ++startEvents; }));
    }
    // Undoes the setup from the outside in. The start handler goes first, then the views are
    // closed and given two frames while the architecture still exists, and only then are the
    // architecture, the component classes and the config dropped. Resetting the architecture
    // earlier would leave open views without the world they were drawn from.
    void TearDown() override {
        starts->Unregister();
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        system = nullptr;
        architecture.reset();
        BattleHelper::ResetComponentClasses();
        Game::Runtime::ConfigManager::Reset();
        UITest::TearDown();
    }

    // The HUD the battle opens for a competition battle against heroes 1 and 2.
    KungFuBattleUIView* OpenHud(const std::string& enemyName = "Rival",
                                const std::string& enemyIcon = "30002") {
        // The enemy controller already exists inside the arena, so it is filled here and not
        // registered like the player's team.
        EnemyHeroTeamCtrl* enemy = system->ArenaCtrl()->GetHeroBattleProcessCtrl()->EnemyHeroTeamCtrl();
        std::vector<MakeHeroDataV2> opponents;
        for (int32_t id : {1, 2}) {
            MakeHeroDataV2 r;
            r.ID = id;
            r.Star = 2;
            opponents.push_back(r);
        }
        // The enemy team has to be set before the HUD opens, as its cards and plates are checked
        // straight after opening. Two opponents mean two enemy cards.
        enemy->SetTeamData(opponents, {}, enemyName, enemyIcon, 0);
        // The task is kept in a variable and awaited to its end, so the lookup below runs after
        // opening has finished.
        auto open = views.OpenHud(LevelType::HeroBattle);
        TestSupport::Await(open);
        Engine::TestLoop::Frames(2); // the atlases load
        // Gives null when no such HUD is open, so tests assert on the result before using it.
        return Manager()->GetSingletonView<KungFuBattleUIView>();
    }
    // Plays the VS and start animations to the fight.
    bool ToTheFight() {
        // Stops at the first start event or after 600 frames, and returns false in the second
        // case. The counter is not reset here, so a call made after the fight has started is
        // satisfied already.
        return Engine::TestLoop::FramesUntil([this] { return startEvents > 0; }, 60 * 10);
    }
    void Send(const auto& e) { architecture->SendEvent(e); }
    // Two buses are in play. Hero health, skill progress and casts go out on the global one, while
    // the time left and the team totals go through the battle's architecture with Send. An event
    // sent on the other bus reaches other listeners.
    static void SendGlobal(const auto& e) { Lumo::Event::TypeEventSystem::Global().Send(e); }
    // Reads a fill between 0 and 1. Neither the object nor its Image is checked, so the path must
    // name an existing image.
    static float Fill(KungFuBattleUIView* view, const std::string& path) {
        return ViewInspect::At(view, path)->GetComponent<Engine::Image>()->FillAmount();
    }

    // Declared before the architecture, so that it is also destroyed after it: the system holds a
    // pointer to this object.
    BattleHudViews views;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    BattleSystem* system = nullptr;
    Lumo::Event::UnregisterPtr starts;
    // A count and not a flag, so that a second start of the fight can be told from the first.
    int startEvents = 0;
};

TEST_F(KungFuViewsTest, ACompetitionBattleGetsItsOwnHudWithBothTeamsFaceToFace) {
    KungFuBattleUIView* view = OpenHud();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<BattleUIView>(), nullptr) << "not the ordinary HUD";
    // There is one card for each record and not for each different hero: 7, 7 and 9 give three.
    EXPECT_EQ(ViewInspect::At(view, "TeamInfo/HeroListRoot")->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(ViewInspect::At(view, "EnemyTeamInfo/HeroListRoot")->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(ViewInspect::TextAt(view, "TeamInfo/NameText"), "Hero");
    EXPECT_EQ(ViewInspect::TextAt(view, "FrontBattleRoot/EnemyMatchInfo/MatchItem/VsNameText"), "Rival");
    EXPECT_EQ(ViewInspect::SpriteOf(ViewInspect::At(view, "TeamInfo/HeroQualityIcon/HeroIcon")),
              "icon_30001");
    // No time event has been sent yet, so this is the text the HUD starts with.
    EXPECT_EQ(ViewInspect::TextAt(view, "Top/RemainTimeText"), "00:00");
    // The VS plates come first, so their root is visible while the start animation still waits.
    EXPECT_FALSE(ViewInspect::Shown(view, "StartTimeGo"));
    EXPECT_TRUE(ViewInspect::Shown(view, "FrontBattleRoot"));
    for (const char* root : {"TeamInfo/HeroSkillListRoot", "EnemyTeamInfo/HeroSkillListRoot"})
        for (Engine::Transform* icon : ViewInspect::At(view, root)->GetTransform()->Children())
            EXPECT_FALSE(icon->GetSceneObject()->ActiveSelf()) << root << ": shown only when its hero casts";

    // The hero twice has two cards; its updates reach the first. Enemy ids are their own.
    TeamItemBattleVariantShow* first = view->HeroShow(7, false);
    ASSERT_NE(first, nullptr);
    // HeroShow finds cards by id and returns the first of the two, so the second can only be
    // reached by its place in the list.
    auto* second = ViewInspect::At(view, "TeamInfo/HeroListRoot")
                       ->GetTransform()
                       ->Children()[1]
                       ->GetSceneObject()
                       ->GetComponent<TeamItemBattleVariantShow>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // The arguments are the hero's id, the new fraction and whether the hero is an enemy. Id 1 is
    // sent with true because it is in the enemy team only.
    SendGlobal(HeroHPEvent{}.Set(7, 0.5f, false));
    SendGlobal(HeroHPEvent{}.Set(1, 0.25f, true));
    SendGlobal(HeroSkillProgressEvent{}.Set(7, 0.4f, false));
    SendGlobal(HeroHPEvent{}.Set(42, 0.1f, false)); // no card: ignored
    // No frame has run since the events, so the bar must still be full. Reading it after a frame
    // would hide whether the card defers its drawing.
    EXPECT_FLOAT_EQ(first->HpSlider->FillAmount(), 1.0f) << "written in the late update, not at once";
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(first->HpSlider->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(first->AttackSlider->FillAmount(), 0.4f);
    // The twin card stays full: an update by id moves one card, never both.
    EXPECT_FLOAT_EQ(second->HpSlider->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(view->HeroShow(1, true)->HpSlider->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(view->HeroShow(9, false)->HpSlider->FillAmount(), 1.0f);

    // A cast shows its side's icon of the hero; a hero without one is ignored.
    SendGlobal(HeroDeploySkilEvent{}.Set(2, true));
    // The same id is sent for the player's side, which has no hero 2. The flash count of 1 below
    // shows that this event did not land on the enemy's icon.
    SendGlobal(HeroDeploySkilEvent{}.Set(2, false));
    ASSERT_NE(view->HeroSkillShow(2, true), nullptr);
    EXPECT_EQ(view->HeroSkillShow(2, true)->FlashCount(), 1);
    EXPECT_TRUE(view->HeroSkillShow(2, true)->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(view->HeroSkillShow(2, false), nullptr);

    // The battle's end closes it.
    views.CloseHud(LevelType::HeroBattle);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<KungFuBattleUIView>(), nullptr);
}

TEST_F(KungFuViewsTest, TheVsPlatesSlideInThenTheStartAnimationStartsTheFightOnce) {
    KungFuBattleUIView* view = OpenHud();
    ASSERT_NE(view, nullptr);
    Engine::Transform* plate = ViewInspect::At(view, "FrontBattleRoot/MatchInfo/MatchItem")->GetTransform();
    Engine::Transform* dot = ViewInspect::At(view, "FrontBattleRoot/MatchInfo/MoveDot")->GetTransform();
    // Taken as the starting gap. Only the distance between plate and dot is compared, so the test
    // does not depend on where the plates stand on screen.
    const float before = Engine::Vector3::Distance(plate->Position(), dot->Position());
    Engine::TestLoop::Frames(30);
    EXPECT_LT(Engine::Vector3::Distance(plate->Position(), dot->Position()), before);
    // Both bounds are strict, so the tween time must have grown past the lower one and must not
    // have reached its cap within these 30 frames.
    EXPECT_GT(view->MoveDuration(), 0.06f) << "each frame's tween takes longer, up to 0.4 s";
    EXPECT_LT(view->MoveDuration(), 0.4f);
    EXPECT_EQ(startEvents, 0) << "the fight waits for both animations";

    // The VS phase hands over to the start phase. Once it is complete its root is hidden, the
    // start object is shown, and the fight has still not begun.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([view] { return view->IsVsSpineComplete(); }, 600));
    EXPECT_FALSE(ViewInspect::Shown(view, "FrontBattleRoot"));
    EXPECT_TRUE(ViewInspect::Shown(view, "StartTimeGo"));
    // The plate is eased towards the dot, so it is compared with a tolerance and not for equality.
    EXPECT_NEAR(Engine::Vector3::Distance(plate->Position(), dot->Position()), 0, 0.02f);
    EXPECT_EQ(startEvents, 0);
    ASSERT_TRUE(ToTheFight());
    EXPECT_FALSE(ViewInspect::Shown(view, "StartTimeGo"));
    // Two more seconds' worth of frames at sixty a second give a repeated start event time to show
    // up; the count has to stay at 1.
    Engine::TestLoop::Frames(120);
    EXPECT_EQ(startEvents, 1);
}

TEST_F(KungFuViewsTest, TimeTextAndTeamBars) {
    KungFuBattleUIView* view = OpenHud();
    ASSERT_NE(view, nullptr);
    struct TimeCase {
        float seconds;
        const char* text;
    };
    // Whole minutes and whole seconds are shown, and fractions are cut off. 125 is 2 x 60 + 5 and
    // gives "02:05", while 59.9 gives "00:59" and does not round up to a minute.
    for (const TimeCase c : {TimeCase{125, "02:05"}, TimeCase{0, "00:00"}, TimeCase{59.9f, "00:59"}}) {
        Send(BattleLeftTime{}.Set(c.seconds));
        EXPECT_EQ(ViewInspect::TextAt(view, "Top/RemainTimeText"), c.text) << c.seconds;
    }

    struct BarCase {
        double per;
        float target;
        const char* text;
    };
    // A living team never reads as 0%: 0.004 is 0.4 percent and is raised to 1%, with a target of
    // 0.01, while a true 0 stays 0%. The case of 0.5 must stay last, because the easing check
    // below counts on that target.
    for (const BarCase c : {BarCase{0.004, 0.01f, "1%"}, BarCase{0, 0, "0%"}, BarCase{0.5, 0.5f, "50%"}}) {
        Send(TotalHPPerChangeEvent{}.Set(c.per, true));
        // The target changes with the event itself, whereas the text is read after a frame.
        EXPECT_FLOAT_EQ(view->FillTarget(true), c.target) << c.per;
        Engine::TestLoop::Frames(1);
        EXPECT_EQ(ViewInspect::TextAt(view, "EnemyTeamInfo/Process/ProcessText"), c.text) << c.per;
    }
    EXPECT_FLOAT_EQ(view->FillTarget(false), 1.0f) << "the other side keeps its own";
    // The bar eases a fifth of the way each frame.
    const float fill = Fill(view, "EnemyTeamInfo/Process/ProcessIcon");
    // Exactly one frame may pass between the two readings. From 0.9 towards 0.5 one step gives 0.9
    // + (0.5 - 0.9) x 0.2 = 0.82, and a second step would already give 0.756.
    Engine::TestLoop::Frames(1);
    EXPECT_NEAR(Fill(view, "EnemyTeamInfo/Process/ProcessIcon"), fill + (0.5f - fill) * 0.2f, 1e-5);
}

TEST_F(KungFuViewsTest, TheSpeedButtonAsksTwoThenOne) {
    KungFuBattleUIView* view = OpenHud();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ToTheFight());
    Engine::TestLoop::Frames(1);
    Engine::SceneObject* button = ViewInspect::At(view, "Top/EffectSpeedBtn");
    const char* icon = "Top/EffectSpeedBtn/EffectSpeedIcon";
    EXPECT_EQ(ViewInspect::SpriteOf(ViewInspect::At(view, icon)), "Challenge_PvP_Btn_1_1");
    std::vector<float> asked;
    // The handler writes into asked by reference. The registration is declared after the vector,
    // so it is gone before the vector is, even when an assertion leaves the test early.
    TestSupport::Registration listening =
        architecture->RegisterEvent<TimeScaleChangeEvent>(Lumo::Action<const TimeScaleChangeEvent&>(
            [&](const TimeScaleChangeEvent& e) { asked.push_back(e.TimeScale); }));

    ASSERT_TRUE(Engine::UITestInput::Tap(*button));
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.5f) << "the setting 2 runs at 1.5";
    EXPECT_EQ(ViewInspect::SpriteOf(ViewInspect::At(view, icon)), "Challenge_PvP_Btn_1_2");
    // The button has two states only, so the second tap returns to normal speed and to the first
    // icon.
    ASSERT_TRUE(Engine::UITestInput::Tap(*button));
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ViewInspect::SpriteOf(ViewInspect::At(view, icon)), "Challenge_PvP_Btn_1_1");
    // The event carries the setting and not the engine's resulting scale, hence 2 here where the
    // engine runs at 1.5.
    EXPECT_EQ(asked, (std::vector<float>{2, 1}));
    listening.End();
}

// Other players' names and icons come from the backend: markup stays text, a bad icon shows the
// default head.
TEST_F(KungFuViewsTest, AnOpponentsNameIsNotMarkupAndABadIconShowsTheDefaultHead) {
    const std::string name = "<color=#FF0000>Rival</color>";
    // The icon holds a usable id behind a letter. It must be refused as a whole and not searched
    // for digits.
    KungFuBattleUIView* view = OpenHud(name, "x30001");
    ASSERT_NE(view, nullptr);
    for (const char* path :
         {"EnemyTeamInfo/NameText", "FrontBattleRoot/EnemyMatchInfo/MatchItem/VsNameText"}) {
        auto* text = ViewInspect::At(view, path)->GetComponent<Engine::Text>();
        // The text has to keep the tags unchanged, and with rich text switched off they are
        // displayed as characters instead of colouring the name.
        EXPECT_EQ(text->GetText(), name) << path;
        EXPECT_FALSE(text->SupportRichText()) << path;
    }
    EXPECT_EQ(ViewInspect::SpriteOf(ViewInspect::At(view, "EnemyTeamInfo/HeroQualityIcon/HeroIcon")),
              "icon_90001");
    struct Case {
        const char* icon;
        int32_t item;
    };
    // The whole text must be a number that names a usable head. A trailing space is enough to
    // refuse "30002 ", 99999999999 does not fit into 32 bits, whose signed maximum is 2147483647,
    // and 12345 is a proper number that still leads to the default.
    for (const Case c : {Case{"30002", 30002}, Case{"", KungFuBattleUIView::kDefaultHeadItemId},
                         Case{"30002 ", KungFuBattleUIView::kDefaultHeadItemId},
                         Case{"99999999999", KungFuBattleUIView::kDefaultHeadItemId},
                         Case{"12345", KungFuBattleUIView::kDefaultHeadItemId}})
        EXPECT_EQ(KungFuBattleUIView::HeadItemId(c.icon), c.item) << '"' << c.icon << '"';
}

// ---- the result view ----------------------------------------------------------------------------

class KungFuFinalTest : public KungFuViewsTest {
protected:
    // Fills the parameter the way a finished battle would, opens the view and runs one frame so
    // that it is drawn. An uncounted result is handed over with an empty reward list. The result
    // can be null, which the tests assert against.
    KungFuBattleFinalView* OpenResult(int32_t result, int32_t oldRank, int32_t curRank, int32_t oldScore,
                                      int32_t curScore, bool counted = true) {
        auto param = std::make_shared<KungFuBattleFinalViewParam>();
        param->LevelResult = result;
        param->OldRank = oldRank;
        param->CurRank = curRank;
        param->OldScore = oldScore;
        param->CurScore = curScore;
        param->IsCounted = counted;
        // Captures the fixture and counts the calls, so a test can tell one OK from two.
        param->FinalOkAction = [this] { ++oks; };
        if (counted) param->RewardList.push_back(Game::Runtime::ItemExtend{1001, nullptr, 100, false});
        auto* view = Open<KungFuBattleFinalView>(param);
        Engine::TestLoop::Frames(1);
        return view;
    }
    // ToHtmlStringRGB gives six hex digits without the leading sign and without alpha, so the sign
    // is added for comparison.
    static std::string ColorAt(KungFuBattleFinalView* view, const char* path) {
        return "#" + Engine::ColorUtility::ToHtmlStringRGB(
                         ViewInspect::At(view, path)->GetComponent<Engine::Text>()->GetColor());
    }
    int oks = 0;
};

TEST_F(KungFuFinalTest, TheNewNumbersAreColouredBetterOrWorse) {
    struct Case {
        int32_t oldRank, curRank, oldScore, curScore;
        const char* rankColor;
        const char* scoreColor;
    };
    // Rank and score run in opposite directions: a smaller rank is better, a larger score is
    // better. Going from 12 to 15 is therefore red while 1000 to 1010 is green, the second case
    // mirrors both, and equal values stay white.
    for (const Case c :
         {Case{12, 15, 1000, 1010, "#FF4242", "#52FF8B"}, Case{15, 12, 1010, 1000, "#52FF8B", "#FF4242"},
          Case{12, 12, 1000, 1000, "#FFFFFF", "#FFFFFF"}}) {
        SCOPED_TRACE(std::to_string(c.oldRank) + " -> " + std::to_string(c.curRank));
        KungFuBattleFinalView* view = OpenResult(1, c.oldRank, c.curRank, c.oldScore, c.curScore);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Rank/Last"), std::to_string(c.oldRank));
        EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Rank/Cur"), std::to_string(c.curRank));
        EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Grade/Last"), std::to_string(c.oldScore));
        EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Grade/Cur"), std::to_string(c.curScore));
        EXPECT_EQ(ColorAt(view, "Root/Content/Rank/Cur"), c.rankColor);
        EXPECT_EQ(ColorAt(view, "Root/Content/Grade/Cur"), c.scoreColor);
        EXPECT_FALSE(ViewInspect::Shown(view, "Root/Content/NotCounted"));
        // The view is a singleton, so it must be closed and gone before the next case opens one
        // with new numbers.
        Manager()->CloseView<KungFuBattleFinalView>();
        Engine::TestLoop::Frames(2);
    }
}

TEST_F(KungFuFinalTest, AResultThatDidNotCountShowsTheOldValuesUncolouredAndNoRewards) {
    // What the flow hands over when the upload failed: the defaults would read as a change.
    KungFuBattleFinalView* view = OpenResult(0, 12, 101, 1010, 1000, false);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ViewInspect::Shown(view, "Root/Content/NotCounted"));
    // The current column repeats the old rank 12, although 101 was passed in.
    EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Rank/Cur"), "12");
    EXPECT_EQ(ViewInspect::TextAt(view, "Root/Content/Grade/Cur"), "1010");
    // Compared as usual, 12 to 101 and 1010 to 1000 would both be red. White shows that no
    // comparison was made.
    EXPECT_EQ(ColorAt(view, "Root/Content/Rank/Cur"), "#FFFFFF");
    EXPECT_EQ(ColorAt(view, "Root/Content/Grade/Cur"), "#FFFFFF");
    EXPECT_EQ(ViewInspect::At(view, "Root/Grid")
                  ->GetComponent<Game::Runtime::CommonItemGridAdapter>()
                  ->GetItemsCount(),
              0);
}

TEST_F(KungFuFinalTest, WinOrLossPlaysItsFirstAnimationThenLoopsTheSecondAndOkLeaves) {
    struct Case {
        int32_t result;
        const char* shown;
        const char* hidden;
        const char* first;
        const char* loop;
    };
    for (const Case c : {Case{1, "Root/Win", "Root/Lose", "Win_in", "Win_loop"},
                         Case{0, "Root/Lose", "Root/Win", "Fail_in", "Fail_loop"}}) {
        SCOPED_TRACE(c.shown);
        // The counter belongs to the fixture and lives through both cases, so each one starts it
        // from zero.
        oks = 0;
        KungFuBattleFinalView* view = OpenResult(c.result, 12, 15, 1000, 1010);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(ViewInspect::Shown(view, c.shown));
        EXPECT_FALSE(ViewInspect::Shown(view, c.hidden));
        EXPECT_EQ(ViewInspect::TextAt(view, "Root/CommonBtn/Text"), "确定");
        // Follows the outcome: this is the title that plays the animation of the win or of the
        // loss.
        Engine::SkeletonGraphic* title = view->CurSkeletonGraphic();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetAnimationState()->GetCurrent(0)->AnimationName(), c.first);
        // Long enough for the opening animation to end and the looping one to take over.
        Seconds(1.5);
        // The track's entry is fetched again, because the looping animation has an entry of its
        // own. A pointer kept from before the wait would refer to the finished one.
        Engine::TrackEntry* now = title->GetAnimationState()->GetCurrent(0);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->AnimationName(), c.loop);
        EXPECT_TRUE(now->loop);
        ASSERT_TRUE(Engine::UITestInput::Tap(*ViewInspect::At(view, "Root/CommonBtn")));
        Engine::TestLoop::Frames(2);
        // One tap runs the action once and also closes the view, which clears the way for the next
        // case.
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(Manager()->GetSingletonView<KungFuBattleFinalView>(), nullptr);
    }
}

} // namespace
