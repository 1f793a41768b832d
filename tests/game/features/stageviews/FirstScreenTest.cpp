#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "game/common/CommonView.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "game/features/prepare/views/PrepareScreens.h"
#include "game/features/stages/FirstScreen.h"
#include "game/features/stages/views/CustomLevelView.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace StageViews {
namespace {

using Game::Runtime::CommonView;
using Game::Runtime::CustomLevelView;
using Game::Runtime::HeroRecruitView;

// The run's screens, noting when the home screen is asked for.
class HomeNotingScreens final : public Game::Runtime::PrepareScreens {
public:
    Engine::Task<> OpenHome() override {
        ++homes;
        // The real home screen is still opened, so counting does not change the start being
        // tested.
        return PrepareScreens::OpenHome();
    }
    int homes = 0;
};

class FirstScreenTest : public StageViewsTest {
protected:
    static std::string Music() {
        auto* audio = Lumo::Manager::AudioManager::Instance();
        Engine::AudioClip* clip = audio ? audio->CurrentBGMClip() : nullptr;
        // No audio manager and no clip both read as an empty name, so callers need no null check.
        return clip ? clip->name : "";
    }
    template <class V> static bool IsOpen() {
        auto* v = Manager()->GetSingletonView<V>();
        return v && v->IsInitialized;
    }
};

TEST_F(FirstScreenTest, TheTutorialAndTheSavedRunChooseTheScreensAndTheMusic) {
    // The first two fields are the conditions, the rest what must follow. A saved run is resumed
    // even with the tutorial unfinished; the tutorial opens only when neither condition holds.
    struct Case {
        bool tutorialDone, runSaved;
        bool common, home, resumed, tutorial;
        const char* music;
    };
    const Case cases[] = {
        {false, false, false, false, false, true, ""},
        {true, false, true, true, false, false, "BGM_zhujiemian"},
        {false, true, true, false, true, false, "BGM_zhujiemian"},
        {true, true, true, false, true, false, "BGM_zhujiemian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tutorialDone) + " " + std::to_string(c.runSaved));
        BuildStages();
        // A new object for each case, so its count begins at 0.
        auto screens = std::make_shared<HomeNotingScreens>();
        Game::Runtime::PrepareServices::SetScreens(screens);
        Custom().SetCompleteCustomLevel(c.tutorialDone);
        // The saved run comes from really starting chapter 1, which is why views and music are
        // cleared afterwards.
        if (c.runSaved) {
            auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
            TestSupport::Await(start);
        }
        // A new start: no screen is open and no music plays.
        Manager()->CloseAllView({}, true);
        if (auto* audio = Lumo::Manager::AudioManager::Instance()) audio->StopBGM();
        Engine::TestLoop::Frames(2);

        auto first = Game::Runtime::OpenFirstScreenOf(*architecture);
        TestSupport::Await(first);
        Seconds(1);
        EXPECT_EQ(IsOpen<CommonView>(), c.common);
        EXPECT_EQ(screens->homes > 0, c.home);
        EXPECT_EQ(IsOpen<HeroRecruitView>(), c.resumed);
        EXPECT_EQ(IsOpen<CustomLevelView>(), c.tutorial);
        if (*c.music) {
            EXPECT_EQ(Music(), c.music);
        } else {
            // An empty expected name does not demand silence, only that the home track is not
            // playing.
            EXPECT_NE(Music(), "BGM_zhujiemian") << "the start plays no music of its own";
        }

        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The shared slot is emptied before the fixture lets go of the architecture, so it does
        // not go on naming a world that has ended.
        Game::Runtime::CommonServices::Architecture() = nullptr;
        architecture.reset();
        Game::Runtime::PrepareServices::Reset();
    }
}

} // namespace
} // namespace StageViews
