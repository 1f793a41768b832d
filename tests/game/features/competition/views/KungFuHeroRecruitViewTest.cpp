// The defence-team recruit: the quality tabs, deploying heroes and saving the team.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Toggle.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/Register.h"
#include "game/features/competition/views/KungFuHeroRecruitView.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/features/competition/CompetitionFixture.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace CompetitionViewsTest {
namespace {

using namespace Game::Runtime;
using PrepViews::PrepViewsTest;

// Takes every defence team it is sent.
class TeamTakingCloud final : public CompetitionCloud {
public:
    int uploads = 0;
    Engine::Task<Lumo::Service::Protocol::ResponseBase>
    UpdateBattleTeamData(int32_t, const std::vector<Game::Battle::CombatPrepareHero>&,
                         const Game::Battle::IHeroSystem*, const Game::Battle::ICheatsSystem*) override {
        // Neither the id nor the team is looked at. The call is counted and answered with a
        // default response, so a test can check whether an upload took place.
        ++uploads;
        co_return Lumo::Service::Protocol::ResponseBase{};
    }
};

// Puts the competition on top of the world of the preparation views. The texts are extended in
// SetUp, while the world itself is built by the first OpenRecruit. Tests then work the recruit
// through taps and check the grid, the recorded toasts and the uploads that reached the cloud.
class KungFuHeroRecruitViewTest : public PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        RegisterCompetition();
        // Parses the pack's texts, lays the shipped ones over them and writes the result back.
        // Where both have a key, the shipped text wins, so toasts can be compared with
        // ShippedText. It is done here because OpenRecruit builds the world later.
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(
            TestSupport::ShippedTexts({"KungFuToastDes9", "KungFuToastDes10", "RuleDesc"})));
        pack.sources["codei18n"] = texts.dump();
    }
    void TearDown() override {
        // The installed screens point to this fixture's toast list, so they are removed before the
        // fixture goes.
        CompetitionServices::SetScreens(nullptr);
        PrepViewsTest::TearDown();
    }
    // The run's world with the competition on it, the round open and career 2 boosted; the
    // recruit opened as the main view's button opens it.
    KungFuHeroRecruitView* OpenRecruit() {
        // Only the first call builds the world. A later call in the same test opens the recruit
        // again on the same models, so that it can check what a reopened view remembers.
        if (!architecture) {
            Build();
            screens = std::make_shared<CompetitionTest::RecordingCompetitionScreens>();
            architecture->RegisterModel(std::make_shared<KungFuCompetitionModel>());
            auto system = std::make_shared<KungFuCompetitionSystem>();
            cloud = std::make_shared<TeamTakingCloud>();
            // The cloud is set before the system is registered, so the system never runs without
            // it.
            system->SetCloud(cloud);
            architecture->RegisterSystem(system);
            architecture->GetModel<KungFuCompetitionModel>()->ResetTime = 4'000'000'000.0;
            // Career 2 is the one the arrow test compares the heroes with.
            architecture->GetModel<KungFuCompetitionModel>()->Careers = {2};
        }
        // The toasts are recorded; the views open as in the game.
        struct Screens final : CompetitionScreens {
            // Points to the fixture's list and does not own it, so toasts from several openings
            // collect in one place.
            std::vector<std::string>* toasts = nullptr;
            void ShowToast(const std::string& text) override { toasts->push_back(text); }
        };
        auto real = std::make_shared<Screens>();
        real->toasts = &toasts;
        CompetitionServices::SetScreens(real);
        architecture->SendCommand(EnterHeroRecruitCommands{});
        return WaitForView<KungFuHeroRecruitView>();
    }
    KungFuHeroGridAdapter* Grid(KungFuHeroRecruitView* v) {
        return At(v, "Roles")->GetComponent<KungFuHeroGridAdapter>();
    }
    // Searches the visible cells only, so a hero scrolled out of view counts as missing. That
    // records a failure and returns null. A holder without a model is skipped, and the cast relies
    // on this grid making holders of one type.
    KungFuHeroGridItemViewsHolder* Cell(KungFuHeroRecruitView* v, int32_t heroId) {
        for (Engine::ItemViewsHolder* h : Grid(v)->VisibleItems()) {
            auto* cell = static_cast<KungFuHeroGridItemViewsHolder*>(h);
            if (cell->Model && cell->Model->Id == heroId) return cell;
        }
        ADD_FAILURE() << "no cell of hero " << heroId;
        return nullptr;
    }
    HeroModel& Roster() { return *architecture->GetModel<HeroModel>(); }

    std::shared_ptr<CompetitionTest::RecordingCompetitionScreens> screens;
    std::shared_ptr<TeamTakingCloud> cloud;
    std::vector<std::string> toasts;
};

TEST_F(KungFuHeroRecruitViewTest, QualityTabsFilterAndTheFirstTabIsBackAfterAClose) {
    auto* v = OpenRecruit();
    ASSERT_NE(v, nullptr);
    // Taken from the roster and not written as a number, so the test holds when the starting
    // heroes change.
    const int all = static_cast<int>(Roster().GetAllAlreadyHaveHeros().size());
    ASSERT_GT(all, 0);
    EXPECT_EQ(Grid(v)->GetItemsCount(), all);
    // Tab 0 shows all heroes, so tab n stands for quality n - 1: tab 2 is compared with quality 1
    // and tab 3 with quality 2.
    for (int tab : {2, 3}) {
        ASSERT_TRUE(Tap(v, "Toggles/Quality" + std::to_string(tab)));
        EXPECT_EQ(v->CurrSelectQuality(), tab);
        EXPECT_EQ(Grid(v)->GetItemsCount(), static_cast<int>(Roster().GetHaveHerosByQuality(tab - 1).size()));
    }
    ASSERT_TRUE(Tap(v, "Header/LastButton/GiveUp"));
    // Lets the close finish, so that the next OpenRecruit finds a newly opened view and not the
    // one that is leaving.
    Engine::TestLoop::Frames(30);
    v = OpenRecruit();
    ASSERT_NE(v, nullptr);
    // Tab 3 was the last one chosen, so 0 shows that the choice does not survive a close.
    EXPECT_EQ(v->CurrSelectQuality(), 0);
    EXPECT_TRUE(At(v, "Toggles/Quality0")->GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_EQ(Grid(v)->GetItemsCount(), all) << "every owned hero again";
}

TEST_F(KungFuHeroRecruitViewTest, DeployingRedrawsTheCellAndASecondDeployToasts) {
    auto* v = OpenRecruit();
    ASSERT_NE(v, nullptr);
    const int32_t id = Roster().GetAllAlreadyHaveHeros().front()->Id;
    KungFuHeroGridItemViewsHolder* cell = Cell(v, id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->SelectBtnDesc->GetText(), KungFuHeroGridItemViewsHolder::kDeployText);
    ASSERT_TRUE(TapObject(cell->SelectBtn->GetSceneObject()));
    Engine::TestLoop::Frames(1);
    // The cell is looked up again, because a redraw may show the hero in another holder.
    cell = Cell(v, id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->SelectBtnDesc->GetText(), KungFuHeroGridItemViewsHolder::kDeployedText);
    EXPECT_TRUE(Run().IsHasHero(id));
    ASSERT_TRUE(TapObject(cell->SelectBtn->GetSceneObject()));
    // The whole list is compared, so it also shows that the first deployment raised no toast.
    EXPECT_EQ(toasts, std::vector<std::string>{TestSupport::ShippedText("KungFuToastDes9")});
}

TEST_F(KungFuHeroRecruitViewTest, AHeroOfABoostedCareerShowsItsArrow) {
    auto* v = OpenRecruit();
    ASSERT_NE(v, nullptr);
    for (Hero* hero : Roster().GetAllAlreadyHaveHeros()) {
        KungFuHeroGridItemViewsHolder* cell = Cell(v, hero->Id);
        ASSERT_NE(cell, nullptr);
        // The whole career list is compared with {2}, and a hero without a config row is expected
        // to show no arrow.
        const bool boosted = hero->Cfg && hero->Cfg->Careers == std::vector<int32_t>{2};
        EXPECT_EQ(cell->Arrow->ActiveSelf(), boosted) << hero->Id;
    }
}

TEST_F(KungFuHeroRecruitViewTest, SavingAnEmptyTeamToastsAndAFullOneUploads) {
    auto* v = OpenRecruit();
    ASSERT_NE(v, nullptr);
    // Nobody is deployed yet, so the save must stop at the toast and never reach the cloud.
    ASSERT_TRUE(Tap(v, "Bottom/SaveTeamBtn"));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(toasts, std::vector<std::string>{TestSupport::ShippedText("KungFuToastDes10")});
    EXPECT_EQ(cloud->uploads, 0);
    const int32_t id = Roster().GetAllAlreadyHaveHeros().front()->Id;
    // One deployed hero is enough for the team to be saved.
    ASSERT_TRUE(TapObject(Cell(v, id)->SelectBtn->GetSceneObject()));
    ASSERT_TRUE(Tap(v, "Bottom/SaveTeamBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(cloud->uploads, 1);
    const auto* team = architecture->GetModel<KungFuCompetitionModel>()->GetTeam();
    // Besides the upload, the saved team must also be in the local model, with just the one hero
    // in it.
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(KungFuCompetitionModel::GetTeamHeroNum(team), 1);
}

} // namespace
} // namespace CompetitionViewsTest
