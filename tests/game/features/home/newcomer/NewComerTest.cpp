// The newcomer help prompts: the first battle of a save starts from the prompt's confirm button,
// which unlocks once its countdown on the game clock is over; later battles start at once.
#include <memory>
#include <optional>

#include "engine/assets/Sprite.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/home/Register.h"
#include "game/features/home/guide/GuideModel.h"
#include "game/features/home/newcomer/NewComerHeroModel.h"
#include "game/features/home/newcomer/NewComerHeroSystem.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/prepare/Register.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace NewComerTest {
namespace {

using namespace Game::Runtime;
using Lumo::Utils::TimeUtil;

// Both SetUp and the reopening of the archive put the server clock at this instant, so the two
// halves of the save test run from the same time.
constexpr double kNoon = 1767182400; // 2025-12-31 12:00 UTC

// Runs the prompt over content held in memory. SetUp fills pack.sources and nothing is built yet,
// so a test that wants another wait or other icon rows changes the sources first and calls
// StartRun afterwards.
class NewComerTest : public PrepViews::PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        RegisterHome();
        RegisterCombatPrepare();
        TimeUtil::SetServerTime(kNoon);
        // This assignment replaces the whole text source. The expected title is NewComerDes1
        // followed by the word for the kind of prompt, and the countdown line is NewComerDes2
        // followed by the seconds in full-width brackets.
        pack.sources["codei18n"] =
            R"({"NewComerDes1": "新手指引：", "NewComerDes2": "请先阅读", "Battle": "战斗",
                                       "Hero": "招募"})";
        // Rows 2 and 3 are of the same kind on purpose, so that the choice between them can be
        // seen: the battle prompt has to take row 2 and show its picture.
        pack.sources["newcomericonpath"] = R"([{"Id": 1, "ComerType": "ComerHero", "Icon": "Map_Chapter1"},
          {"Id": 2, "ComerType": "ComerBattle", "Icon": "Map_Chapter1"},
          {"Id": 3, "ComerType": "ComerBattle", "Icon": "NoSuchSprite"}])";
        AwaitSeconds(3);
    }
    // Starts from RunTest::kVertical each time and not from the current source, so a second call
    // replaces the first wait and does not add the key twice. The text goes in before the last
    // brace with a leading comma, which needs an object that already has a member. A value of 3 is
    // written as 3.000000.
    void AwaitSeconds(double s) {
        std::string vertical = RunTest::kVertical;
        vertical.insert(vertical.rfind('}'), ", \"NewComerAwaitTime\": " + std::to_string(s));
        pack.sources["vertical"] = vertical;
    }
    // The run's world with the prompt's model and system, in a new run of chapter 1.
    void StartRun() {
        // The world has to exist before the model and the system can be registered in it. The
        // challenge is started last and awaited, and three more frames run before a test calls
        // EnterBattle.
        Build();
        architecture->RegisterModel(std::make_shared<NewComerHeroModel>());
        architecture->RegisterSystem(std::make_shared<NewComerHeroSystem>());
        auto start = Prepare().ReStarChallenge(1, Game::Battle::LevelType::Normal);
        TestSupport::Await(start);
        Engine::TestLoop::Frames(3);
    }
    NewComerHeroModel& Model() { return *architecture->GetModel<NewComerHeroModel>(); }
    // Gives null both when the view does not exist and when it exists but is not initialised yet,
    // so a non-null result means the controller can be read.
    static NewComerHeroView* Prompt() {
        auto* v = Manager()->GetSingletonView<NewComerHeroView>();
        return v && v->IsInitialized ? v : nullptr;
    }
    // The controller belongs to the open view, so a pointer kept by a test must not be used once
    // the prompt has closed.
    static NewComerHeroViewController* Refs() {
        auto* v = Prompt();
        return v ? dynamic_cast<NewComerHeroViewController*>(v->Controller.Get()) : nullptr;
    }
    // An empty result covers three cases: no prompt, no Image on the button's object, or no sprite
    // set on it. A test that expects an empty name therefore has to establish first that the
    // prompt is open.
    static std::string ButtonSprite() {
        auto* c = Refs();
        auto* image =
            c ? c->newComerTimeHelper->ComfirmBtn->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    // A failed ASSERT leaves only this helper and the test goes on. The result of the tap is not
    // checked, because the first test also taps while the button is locked.
    static void TapConfirm() {
        auto* c = Refs();
        ASSERT_NE(c, nullptr);
        TapObject(c->newComerTimeHelper->ComfirmBtn->GetSceneObject());
    }
};

TEST_F(NewComerTest, TheFirstBattleWaitsForThePromptsConfirmWhichUnlocksAfterItsCountdown) {
    StartRun();
    Prepare().EnterBattle();
    ASSERT_NE(WaitForView<NewComerHeroView>(), nullptr);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(Model().GetHaveBeenToBattle()) << "recorded as soon as it opens";
    auto* c = Refs();
    EXPECT_EQ(c->TitleText->GetText(), "新手指引：战斗");
    EXPECT_TRUE(c->Root->ActiveSelf());
    EXPECT_TRUE(c->Icon->GetSceneObject()->ActiveSelf()) << "the first row of its kind";
    EXPECT_EQ(ButtonSprite(), "Common_Btn_1_2_n");
    EXPECT_TRUE(c->newComerTimeHelper->AwaitTextGo->ActiveSelf());
    EXPECT_FALSE(c->newComerTimeHelper->ConfirmTextGo->ActiveSelf());
    // The wait is three seconds and the text rounds down: after about 1.2 s there are 1.8 s left
    // and it shows 1, after 2.2 s there are 0.8 s left and it shows 0, and at 3.2 s the countdown
    // is over.
    Seconds(1.2);
    EXPECT_EQ(c->newComerTimeHelper->AwaitText->GetText(), "请先阅读（1）");
    TapConfirm();
    EXPECT_NE(Prompt(), nullptr) << "locked while the countdown runs";
    EXPECT_TRUE(entered.empty());
    Seconds(1.0);
    EXPECT_EQ(c->newComerTimeHelper->AwaitText->GetText(), "请先阅读（0）") << "0 for the last second";
    Seconds(1.0);
    EXPECT_FALSE(c->newComerTimeHelper->IsShowTime);
    EXPECT_TRUE(c->newComerTimeHelper->ConfirmTextGo->ActiveSelf());
    EXPECT_EQ(ButtonSprite(), "Common_Btn_1_1_n");
    TapConfirm();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(entered.size(), 1u);
    // Once per save: the next battle starts at once.
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    // Cleared so that the count of 1 below can come only from the second battle.
    entered.clear();
    Prepare().EnterBattle();
    // No prompt is expected, so a fixed number of frames gives one the chance to appear, where
    // WaitForView would wait for something that must not come.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(entered.size(), 1u);
}

// Without a countdown neither the locked nor the unlocked sprite is put on the button, which is
// why ButtonSprite is empty here although the prompt is open.
TEST_F(NewComerTest, WithNoWaitTheConfirmWorksAtOnceInTheTemplatesLook) {
    AwaitSeconds(0);
    StartRun();
    Prepare().EnterBattle();
    ASSERT_NE(WaitForView<NewComerHeroView>(), nullptr);
    auto* c = Refs();
    EXPECT_FALSE(c->newComerTimeHelper->IsShowTime);
    EXPECT_FALSE(c->newComerTimeHelper->AwaitTextGo->ActiveSelf());
    EXPECT_EQ(ButtonSprite(), "");
    TapConfirm();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(NewComerTest, TheRecruitPromptsConfirmOnlyClosesItAndAKindWithoutAPictureShowsNone) {
    AwaitSeconds(0);
    // With only a battle row left, the recruit prompt finds no row of its own kind. It has to hide
    // the icon object and not borrow the other kind's picture.
    pack.sources["newcomericonpath"] = R"([{"Id": 2, "ComerType": "ComerBattle", "Icon": "Map_Chapter1"}])";
    StartRun();
    // Despite its name this call opens the prompt itself when it has not been shown yet; awaiting
    // it is followed by a separate wait for the view.
    auto open = architecture->GetSystem<NewComerHeroSystem>()->CanShowNewComerHeroHelp();
    TestSupport::Await(open);
    ASSERT_NE(WaitForView<NewComerHeroView>(), nullptr);
    EXPECT_TRUE(Model().GetHaveBeenToHero());
    EXPECT_FALSE(Model().GetHaveBeenToBattle());
    auto* c = Refs();
    EXPECT_EQ(c->TitleText->GetText(), "新手指引：招募");
    EXPECT_FALSE(c->Icon->GetSceneObject()->ActiveSelf());
    TapConfirm();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_TRUE(entered.empty());
    // Shown once: a second ask opens nothing.
    auto again = architecture->GetSystem<NewComerHeroSystem>()->CanShowNewComerHeroHelp();
    TestSupport::Await(again);
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(NewComerTest, TheFlagsAndTheTutorialsProgressAreSavedUnderTheirArchiveNames) {
    std::optional<TestSupport::ArchiveOnDisk> archive;
    archive.emplace("newcomer");
    TestSupport::ArchiveOnDisk::Start();
    using Lumo::Game::Storage::StorageManager;
    // Saved data is found under these strings, so they have to stay the same when a C++ type is
    // renamed or moved; otherwise data stored under the old name would no longer be found.
    EXPECT_EQ(StorageManager::Type2Key<NewComerHeroModelData>(),
              "Game.Runtime|Game.Runtime.Model.NewComerHero.NewComerHeroModelData");
    EXPECT_EQ(StorageManager::Type2Key<Lumo::Game::UI::GuideModel>(), "Game.Runtime|Lumo.Game.UI.GuideModel");
    // Only one of the two flags is set, so a mix-up of the two fields would show after the reload.
    StorageManager::GetStorageModel<NewComerHeroModelData>()->HaveBeenToBattle = true;
    StorageManager::GetStorageModel<Lumo::Game::UI::GuideModel>()->completedGroupIds =
        std::vector<int32_t>{1, 101};
    StorageManager::SaveData(false);
    TestSupport::ArchiveOnDisk::Settle();
    archive->Reopen([] { TimeUtil::SetServerTime(kNoon); });
    // Both models are fetched again after the reopening, so the checks read what came back from
    // the archive and not the objects filled above.
    const auto* flags = StorageManager::GetStorageModel<NewComerHeroModelData>();
    const auto* guide = StorageManager::GetStorageModel<Lumo::Game::UI::GuideModel>();
    ASSERT_TRUE(flags && guide);
    EXPECT_TRUE(flags->HaveBeenToBattle);
    EXPECT_FALSE(flags->HaveBeenToHero);
    EXPECT_EQ(guide->completedGroupIds, (std::vector<int32_t>{1, 101}));
    // The comparison is on the exact text, which fixes the spelling and the order of the keys and
    // shows that a false flag is written out as well.
    EXPECT_EQ(TestSupport::ArchiveOnDisk::Saved(*flags).dump(),
              R"({"HaveBeenToHero":false,"HaveBeenToBattle":true})");
    archive.reset();
}

} // namespace
} // namespace NewComerTest
