// The tutorial's names: the entry conditions, the scripted run's step actions with their saving,
// and where a tip or an arrow goes beside its target.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/PackWriter.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "game/features/stages/ChapterModle.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/game/features/home/guide/GuideFixture.h"

namespace GuideTest {
namespace {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Game::UI::UIManagerExtension;
using RunTest::kCoppers;

// One row for each action the cases run, keyed by its Id. CoppersNum and Params are optional:
// EnterHeroRefresh2 sets no Coppers and the Leave rows carry nothing but their names.
// EnterHeroFetter has no row on purpose, because a case runs it to see that a missing row changes
// nothing, and 999 stands among the gems as an id the config does not know.
constexpr const char* kActions = R"([
 {"Id": "EnterHeroCall", "CoppersNum": 7, "Params": [30003, 30001]},
 {"Id": "EnterHeroRefresh", "CoppersNum": 9, "Params": [30002]},
 {"Id": "EnterHeroRefresh2", "Params": [30004, 30005]},
 {"Id": "LeaveHeroRefresh"},
 {"Id": "EnterGen", "CoppersNum": 4, "Params": [502, 999, 501]},
 {"Id": "LeaveGen"},
 {"Id": "LeaveBoss"}
])";

// Adds the step action table to the guide's world, and two recorders that show which events an
// action sent to the prepare screens.
class GuideActionsTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // The rows go into the pack before the case calls Build, so a case that needs other rows
        // has to replace them before its own Build.
        pack.sources["guidestepaction"] = kActions;
    }
    // Runs one action by its name, as a step does.
    static void Act(const std::string& name) { GuideSystem::Instance()->RunStepAction(name); }
    // The stand-in home screen, renamed as the view a condition looks for.
    void OnTop(const std::string& name) {
        if (auto* v = OpenHome()) v->Name = name;
    }
    // Needs the architecture, so it is called after Build. The handlers write into this fixture's
    // vectors, and events sent before the call are not recorded.
    void Listen() {
        architecture->RegisterEvent<ShowRefreshEvent>(Lumo::Action<const ShowRefreshEvent&>(
            [this](const ShowRefreshEvent& e) { refresh.push_back(e.IsShow); }));
        architecture->RegisterEvent<ChangeRecruitHerosEvent>(
            Lumo::Action<const ChangeRecruitHerosEvent&>([this](const ChangeRecruitHerosEvent& e) {
                // Holds just the latest offer, while refresh grows with each event. That is why a
                // refresh list still equal to {false} after a second action proves that no further
                // event was sent.
                offers.clear();
                for (auto* h : e.HeroCfgList)
                    offers.push_back(h->ID);
            }));
    }
    std::vector<bool> refresh;
    std::vector<int32_t> offers;
};

TEST_F(GuideActionsTest, EntryConditionsTestChapterLevelTopViewAndTheirFlag) {
    Build();
    // One row of inputs and the answer expected. top becomes the open view's Name, genTaken goes
    // into IsGenAchived, and giftWaits is what the gift hook answers.
    struct Case {
        const char* name;
        int chapter, level;
        const char* top;
        bool genTaken, giftWaits;
        std::function<bool()> condition;
        bool holds;
    };
    // Each row that expects false differs in a single input from a row that expects true for the
    // same condition, so a failure points at the input that was ignored. For example
    // EnterGroup_101 holds at chapter 1, level 1 under HeroRecruitView, and fails once with level
    // 2 and once with chapter 2. Keep such a pair when adding a condition.
    const std::vector<Case> cases{
        {"home", 1, 0, "MainView", false, false, &GuideCondition::EnterGroup_1, true},
        {"home under another view", 1, 0, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_1,
         false},
        {"chapter 2 on home", 2, 0, "MainView", false, false, &GuideCondition::EnterGroup_4, true},
        {"chapter 2, a gift pack waits", 2, 0, "MainView", false, true, &GuideCondition::EnterGroup_4, false},
        {"chapter 2 is not 3", 2, 0, "MainView", false, false, &GuideCondition::EnterGroup_5, false},
        {"chapter 3 on home", 3, 0, "MainView", false, false, &GuideCondition::EnterGroup_5, true},
        {"recruit, level 1", 1, 1, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_101, true},
        {"recruit, level 2 is not 1", 1, 2, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_101,
         false},
        {"recruit in chapter 2", 2, 1, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_101,
         false},
        {"recruit, level 4", 1, 4, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_104, true},
        {"gem pick before the perk", 1, 5, "GenRefreshView", false, false, &GuideCondition::EnterGroup_105,
         true},
        {"gem pick after the perk", 1, 5, "GenRefreshView", true, false, &GuideCondition::EnterGroup_105,
         false},
        {"recruit after the perk", 1, 5, "HeroRecruitView", true, false, &GuideCondition::EnterGroup_106,
         true},
        {"recruit before the perk", 1, 5, "HeroRecruitView", false, false, &GuideCondition::EnterGroup_106,
         false},
    };
    AddTemplates({{"HomeStandInView", TestSupport::ViewTemplate("HomeStandInView")}});
    auto* view = Open<HomeStandInView>();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        Chapters().SetHighestChapter(c.chapter);
        Run().CurLevel = c.level;
        Run().IsGenAchived = c.genTaken;
        const bool gift = c.giftWaits;
        // The flag is copied into the hook, because the hook outlives this turn of the loop.
        // GuideFixture clears it again in TearDown.
        GuideNeighbours::HaveGiftShowInMainView = [gift] { return gift; };
        view->Name = c.top;
        EXPECT_EQ(c.condition(), c.holds) << c.name;
    }
    // The view that passed for other names in the loop now answers to its own, so FocusView must
    // read the current Name at each call.
    view->Name = "HomeStandInView";
    EXPECT_FALSE(GuideCondition::FocusView("MainView"));
    EXPECT_TRUE(GuideCondition::FocusView("HomeStandInView"));
}

TEST_F(GuideActionsTest, EnterActionsSetCoppersExactlyAndOfferTheirHeroesOnlyEnterHeroCallHidesTheRefresh) {
    Build();
    Listen();
    // Starts above the row's 7, so an action that only topped up a shortage would leave 50 and
    // fail. The next action then goes from 7 to 9, which covers the upward direction.
    SetCount(kCoppers, 50);
    Act("EnterHeroCall");
    EXPECT_EQ(Count(kCoppers), 7) << "more Coppers than the row's become exactly the row's";
    EXPECT_EQ(offers, (std::vector<int32_t>{30003, 30001}));
    EXPECT_EQ(refresh, std::vector<bool>{false});
    Act("EnterHeroRefresh");
    EXPECT_EQ(Count(kCoppers), 9);
    EXPECT_EQ(offers, std::vector<int32_t>{30002});
    EXPECT_EQ(refresh, std::vector<bool>{false}) << "the refresh button stays";
    // The next refresh offers the guide's list until it is cleared.
    Act("EnterHeroRefresh2");
    // Asks for an ordinary refresh and not for the event's list, so the two heroes 30004 and 30005
    // can come back only if the action left its list behind for the prepare system to use.
    const auto& next = Prepare().RefreshHeros(false);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]->ID, 30004);
    Act("LeaveHeroRefresh");
    // Rows that are missing do nothing.
    Act("EnterHeroFetter");
    // The 9 was set by EnterHeroRefresh. It has to survive EnterHeroRefresh2, whose row names no
    // Coppers, as well as EnterHeroFetter, which has no row at all.
    EXPECT_EQ(Count(kCoppers), 9);
}

TEST_F(GuideActionsTest, EnterGenOffersTheKnownGemsOfItsRowUntilLeaveGen) {
    Build();
    bool refreshed = false;
    // The gem screen learns of the new offer through this event, so filling the list alone would
    // not pass.
    architecture->RegisterEvent<GuideGenRefreshEvent>(
        Lumo::Action<const GuideGenRefreshEvent&>([&](const GuideGenRefreshEvent&) { refreshed = true; }));
    Act("EnterGen");
    EXPECT_EQ(Count(kCoppers), 4);
    EXPECT_TRUE(refreshed);
    // Fatal on a wrong size, since the next lines index the list. Params 502, 999, 501 must become
    // 502, 501: the unknown id is dropped without a gap and the row's order is kept.
    ASSERT_EQ(Run().TempGenList.size(), 2u) << "the unknown gem 999 is left out";
    EXPECT_EQ(Run().TempGenList[0]->ID, 502);
    EXPECT_EQ(Run().TempGenList[1]->ID, 501);
    Act("LeaveGen");
}

TEST_F(GuideActionsTest, ACheckpointWritesOnceThenSavesWaitUntilLeaveBoss) {
    // Comes before Build, as the game opens its archive before it builds the world.
    StartArchive();
    Build();
    // Lets writes left over from the start finish first. One that landed later would raise the
    // count and pass for the checkpoint.
    TestSupport::ArchiveOnDisk::Settle();
    const int32_t before = StorageManager::Progress();
    SetCount(kCoppers, 50);
    // EnterHeroCall does two things to saving: it asks for one write, so that a restart finds the
    // state from before the scripted run, and it then holds back the writes that follow.
    Act("EnterHeroCall");
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(StorageManager::Progress(), before + 1) << "the checkpoint";
    EXPECT_TRUE(GuideStepAction::IsSavingSuspended());
    // An ordinary save request, which would raise the count if saving were not suspended.
    StorageManager::SaveData(false);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(StorageManager::Progress(), before + 1) << "no write while the scripted run goes on";
    Act("LeaveBoss");
    TestSupport::ArchiveOnDisk::Settle();
    // Greater than, and not exactly two more, because the number of writes that follow the
    // resumption is not part of the rule.
    EXPECT_GT(StorageManager::Progress(), before + 1);
    EXPECT_FALSE(GuideStepAction::IsSavingSuspended());
}

// However the scripted part ends, saving comes back.
TEST_F(GuideActionsTest, SuspendedSavingResumesOnEveryWayTheScriptedPartEnds) {
    // Each entry is a label and the act that ends the scripted part. All of them run against the
    // same archive, one after another, from a freshly built world.
    const std::vector<std::pair<const char*, std::function<void(GuideActionsTest&)>>> ways{
        {"the group ends",
         [](GuideActionsTest&) {
             TapDialog();
             TapDialog();
         }},
        {"the overlay is closed from outside",
         [](GuideActionsTest&) {
             // The home screen goes too, or the group would start again at once.
             UIManagerExtension::CloseGuide(Manager());
             Manager()->CloseView<HomeStandInView>();
         }},
        {"the developer skip", [](GuideActionsTest&) { GuideSystem::Instance()->EndGuide(1); }},
        {"the run is over or left", [](GuideActionsTest&) { ViewKit::Send(NormalChapterOverEvent{1}); }},
        {"the battle is lost", [](GuideActionsTest&) { ViewKit::Send(ChapterBattleFailEvent{}); }},
    };
    // EndType 1 with a single dialog step: the enter action suspends saving as soon as the step is
    // shown, and two taps end the group, the first completing the line and the second moving on.
    Table(Group(1, "EnterGroup_1", 1, Dialog(1, "欢迎来到江湖，少侠", R"("EnterAction": "EnterHeroCall")")));
    StartArchive();
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        Build();
        OpenHome();
        // Called for its side effect: the first call creates the engine, which opens the overlay
        // in the frames that follow.
        GuideSystem::Instance();
        Engine::TestLoop::Frames(3);
        ASSERT_TRUE(GuideStepAction::IsSavingSuspended());
        // Gives the checkpoint's own write time to finish before the count is read, or it would
        // look like a write made during the suspension.
        Engine::TestLoop::Frames(10);
        const int32_t suspended = StorageManager::Progress();
        StorageManager::SaveData(false);
        Engine::TestLoop::Frames(3);
        // Proves that saving really is held back at this point. Without it, the check after the
        // ending could pass although nothing had been suspended.
        ASSERT_EQ(StorageManager::Progress(), suspended);
        end(*this);
        TestSupport::ArchiveOnDisk::Settle();
        EXPECT_FALSE(GuideStepAction::IsSavingSuspended());
        EXPECT_GT(StorageManager::Progress(), suspended);
        // The next way starts from a new engine and overlay.
        Manager()->CloseAllView({}, true);
        // Asks first, because Instance would create a new engine. In the first way the only group
        // is completed, and the engine removes itself.
        if (GuideSystem::HasInstance())
            Engine::Object::DestroyImmediate(GuideSystem::Instance()->GetSceneObject());
        Engine::TestLoop::Frames(2);
        // The global reference is cleared before the architecture it refers to is dropped. The
        // next turn's Build sets up both again.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ItemHelper::Shutdown();
        // The suspension and the ignore flag are static and would outlast the rebuilt world, so a
        // way that failed to resume saving would spoil the ones after it.
        GuideStepAction::Reset();
        StorageManager::SetIgnoreSave(false);
        // The storage model also outlives the world. With group 1 still listed as completed, the
        // next way would find no group to start and its first assertion would fail.
        StorageManager::GetStorageModel<Lumo::Game::UI::GuideModel>()->completedGroupIds->clear();
    }
}

// Screen heights grow upward from the bottom edge; the screen is 2160 high at scale 1.
TEST_F(GuideActionsTest, ATipOrArrowGoesBelowItsTargetOrAboveWhenBelowLeavesTheScreen) {
    Build();
    Engine::Transform* root = Manager()->SafeAreaRT;
    ASSERT_NE(root, nullptr);
    // below tells on which side of the target the arrow's centre must land. flip is passed on to
    // GetSafePos and asks for an arrow that turns with its side, unlike a tip.
    struct Case {
        const char* name;
        float targetY; // the target's centre, from the bottom edge
        bool flip;
        bool below;
        float angle;
    };
    // The arrow is 110 high and the target 100, so their centres end up 105 apart. At 160 the
    // arrow's centre is at 55 and its lower edge exactly at 0, which still counts as on the
    // screen. At 80 the centre would be at -25, so it goes above, to 185. Only a flipping arrow
    // placed below is turned, by 180 degrees.
    const std::vector<Case> cases{
        {"room below, an arrow", 1000, true, true, 180},
        {"room below, a tip", 1000, false, true, 0},
        {"at the bottom edge, an arrow", 80, true, false, 0},
        {"at the bottom edge, a tip", 80, false, false, 0},
        {"just room below", 160, true, true, 180},
    };
    Engine::SceneObject* target = Engine::SceneObject::Create("Target", root);
    Engine::SceneObject* arrow = Engine::SceneObject::Create("Arrow", root);
    // The pivot is in the middle, so turning the arrow by 180 degrees leaves its centre where it
    // was and the same 105 holds for both angles.
    TestSupport::Layout(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 110});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 high, so hT/2 + hR/2 = 50 + 55 screen units at scale 1.
        Engine::Vector2 local;
        // The cases are written in screen units, while the layout takes a position in the root's
        // own space, so the point is converted through the canvas's camera.
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *static_cast<Engine::RectTransform*>(root), {540, c.targetY},
            Manager()->UIRootCanvas->EventCamera(), local);
        TestSupport::Layout(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, local, {200, 100});
        auto* rect = arrow->EnsureRectTransform();
        // GetSafePos returns the position for the caller to set, but turns the rect itself. The
        // same arrow goes through all the cases, so after the first one left it at 180 the tip
        // case must bring it back to 0.
        rect->SetAnchoredPosition(UIGuideView::GetSafePos(*rect, *target->EnsureRectTransform(), c.flip));
        const Engine::Vector2 at = Engine::UITestInput::ScreenCenterOf(*rect);
        EXPECT_NEAR(at.y, c.below ? c.targetY - 105 : c.targetY + 105, 0.5f);
        EXPECT_NEAR(at.x, 540, 0.5f);
        EXPECT_NEAR(rect->LocalEulerAngles().z, c.angle, 0.01f);
    }
}

TEST_F(GuideActionsTest, ATipThatFollowsItsTargetStaysBelowItUnlessThatLeavesTheScreen) {
    Build();
    auto* root = static_cast<Engine::RectTransform*>(Manager()->SafeAreaRT);
    Engine::SceneObject* target = Engine::SceneObject::Create("Target", root);
    Engine::SceneObject* tip = Engine::SceneObject::Create("Tip", root);
    // Left-aligned, so that the tip put at the screen's left edge fits across.
    TestSupport::Layout(tip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {90, 110});
    auto* fit = tip->AddComponent<Lumo::Game::UI::UIGuideTipsPositionFit>();
    // The component has no other link to the target. From here on it moves the tip by itself,
    // without a call from the case.
    fit->target = target->EnsureRectTransform();
    // Heights of 110 and 100: the tip's centre goes 210 below the target's, or 210 above.
    for (auto [targetY, below] : {std::pair{1000.0f, true}, std::pair{150.0f, false}}) {
        Engine::Vector2 local;
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *root, {540, targetY}, Manager()->UIRootCanvas->EventCamera(), local);
        TestSupport::Layout(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, local, {200, 100});
        // The component does its placing during a frame, so the tip is still at its old place
        // until one has run.
        Engine::TestLoop::Frames(1);
        const float at = Engine::UITestInput::ScreenCenterOf(*target->EnsureRectTransform()).y;
        EXPECT_NEAR(Engine::UITestInput::ScreenCenterOf(*tip->EnsureRectTransform()).y,
                    below ? at - 210 : at + 210, 0.5f)
            << targetY;
    }
}

TEST_F(GuideActionsTest, TipTypeOnePlacesTheTipAtItsOffsetWhateverTheTarget) {
    // The raw string holds two backslashes before the n. Reading the JSON leaves one backslash and
    // an n in the text, and turning that pair into a line break is the view's own work.
    Table(Group(1, "EnterGroup_1", 1,
                Press(1, "HomeStandInView/Btn",
                      R"("Type": 2, "Dialog": "点这里\\n招募", "TipType": 1, "TipYoffset": 300)")));
    Build();
    OpenHome();
    GuideSystem::Instance();
    Engine::TestLoop::Frames(3);
    UIGuideView* view = Overlay();
    ASSERT_NE(view, nullptr);
    auto* c = view->GuideController();
    EXPECT_TRUE(c->goTips->ActiveSelf());
    EXPECT_EQ(c->txtTips->GetText(), "点这里\n招募") << "a backslash and n break the line";
    // The part that moves is the child named Parent, while goTips itself is just switched on. A
    // missing child or one without a rect gives null here.
    auto* tip = dynamic_cast<Engine::RectTransform*>(c->goTips->GetTransform()->Find("Parent"));
    ASSERT_NE(tip, nullptr);
    // Exactly the row's TipYoffset, with nothing added for where the button lies.
    EXPECT_EQ(tip->AnchoredPosition().y, 300);
    EXPECT_FALSE(c->imgTips->GetSceneObject()->ActiveSelf()) << "the tip's image is for type 5";
}

} // namespace
} // namespace GuideTest

namespace GuideTest {
namespace {

// The demo tutorial calls only names the game answers to, and points at views that exist.
TEST(GuideDemoContent, EveryNameOfTheDemoTutorialIsKnown) {
    // Reads the real content directory instead of rows written by a case, so an edit to the
    // shipped tables that breaks a name fails here.
    Game::Runtime::ConfigManager::InitFromPack(
        cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config"));
    const cfg::Tables& t = *Game::Runtime::ConfigManager::Tables();
    // Walks the pairs of name and method that the engine itself offers, so a newly added method is
    // known without a change here.
    auto known = [](const auto& methods, const std::string& name) {
        for (const auto& [n, m] : methods)
            if (n == name) return true;
        return false;
    };
    // An empty table would skip the loop below and pass without having checked anything.
    ASSERT_FALSE(t.TbGuide->DataList().empty());
    for (const cfg::GuideGroup* group : t.TbGuide->DataList()) {
        SCOPED_TRACE("group " + std::to_string(group->Id));
        // The engine leaves out groups whose id is below 1, so such a row would never be played.
        EXPECT_GE(group->Id, 1);
        EXPECT_TRUE(known(Game::Runtime::GuideCondition::Methods(), group->Condition)) << group->Condition;
        for (const cfg::GuideStep& step : group->StepList) {
            for (const std::string& action : {step.EnterAction, step.LeaveAction})
                if (!action.empty()) {
                    EXPECT_TRUE(known(Game::Runtime::GuideStepAction::Methods(), action)) << action;
                    // rfind at position 0 tests the prefix. An action such as EnterGen takes its
                    // Coppers and ids from a row of the action table and does nothing without one,
                    // whereas RegisterHeroTip works without a row.
                    if (action.rfind("Enter", 0) == 0 || action.rfind("Leave", 0) == 0) {
                        EXPECT_NE(t.GuideStepAction->GetOrDefault(action), nullptr) << action;
                    }
                }
            if (!step.NextAddCondition.empty()) {
                EXPECT_TRUE(
                    known(Game::Runtime::GuideStepNextAddCondition::Methods(), step.NextAddCondition));
            }
            // The engine reports and skips a step whose type lies outside 0 to 5.
            EXPECT_GE(step.Type, 0);
            EXPECT_LE(step.Type, 5);
            if (step.Type >= 1 && step.Type <= 3) {
                // The first part of the path is the view's name, as in HeroRecruitView/Btn. A path
                // without a slash is taken whole, because find then returns npos.
                const std::string view = step.ClickTarget.substr(0, step.ClickTarget.find('/'));
                EXPECT_TRUE(view == "MainView" || view == "HeroRecruitView" || view == "GenRefreshView")
                    << step.ClickTarget;
            }
        }
    }
    // The tables are static and there is no fixture here to drop them, so they would otherwise
    // stay loaded for the tests that run later in this process.
    Game::Runtime::ConfigManager::Reset();
}

} // namespace
} // namespace GuideTest
