// The battle records: the score changes, the revenge of a lost record, and rows reused.
#include <gtest/gtest.h>

#include "game/features/competition/views/BattleReportView.h"
#include "tests/game/features/competition/views/CompetitionViewsFixture.h"

namespace CompetitionViewsTest {
namespace {

class BattleReportViewTest : public CompetitionViewTest {
protected:
    // Builds a record in which only the fields the cases vary are passed in; the skin is the same
    // for all of them.
    static BeChallengeData Record(int32_t userId, std::string name, std::string icon, int32_t change) {
        BeChallengeData r;
        r.UserId = userId;
        r.Name = std::move(name);
        r.Icon = std::move(icon);
        r.SkinId = 2;
        r.ScoreChange = change;
        return r;
    }
    BattleReportView* OpenRecords() {
        auto* v = Open<BattleReportView>();
        EXPECT_NE(v, nullptr);
        // Two frames are run so that the view can build its rows before a case reads them.
        Engine::TestLoop::Frames(2);
        return v;
    }
    static std::string TextUnder(Engine::SceneObject* row, const char* path) {
        Engine::Transform* t = row->GetTransform()->Find(path);
        auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Asks for the state in the hierarchy, so a node under a hidden parent counts as hidden. A
    // path that is not found also gives false.
    static bool ShownUnder(Engine::SceneObject* row, const char* path) {
        Engine::Transform* t = row->GetTransform()->Find(path);
        return t && t->GetSceneObject()->ActiveInHierarchy();
    }
};

TEST_F(BattleReportViewTest, ScoreChangesAndRevengeFollowTheSign) {
    struct Case {
        int32_t change;
        const char* text;
        const char* colour;
        bool revenge;
    };
    // Zero is treated as a gain: it gets a plus sign and the green colour, and offers no revenge.
    // Only the loss of 8 shows the button.
    const Case cases[] = {
        {0, "+0", "#22925A", false}, {12, "+12", "#22925A", false}, {-8, "-8", "#FC3B3B", true}};
    Start();
    Model().ChallengeRecords.emplace();
    // The ids come out as 40, 52 and 32, so the three records belong to different players.
    for (const Case& c : cases)
        Model().ChallengeRecords->push_back(Record(40 + c.change, "对手", "30001", c.change));
    auto* v = OpenRecords();
    const auto rows = Rows(v);
    // Stops the case on a wrong count, because the loop uses the same index for the rows and for
    // the expected cases.
    ASSERT_EQ(rows.size(), std::size(cases));
    EXPECT_FALSE(ShownAt(v, "Content/NoRecord"));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(TextUnder(rows[i], "Bg/Score/Num"), cases[i].text);
        auto* num =
            rows[i]->GetTransform()->Find("Bg/Score/Num")->GetSceneObject()->GetComponent<Engine::Text>();
        // ToHtmlStringRGB returns the six digits without the leading mark, so it is added before
        // comparing.
        EXPECT_EQ("#" + Engine::ColorUtility::ToHtmlStringRGB(num->GetColor()), cases[i].colour);
        EXPECT_EQ(ShownUnder(rows[i], "Bg/RevengeBtn"), cases[i].revenge) << cases[i].change;
        // The label is read on rows whose button is hidden too, since TextUnder does not require
        // the node to be active.
        EXPECT_EQ(TextUnder(rows[i], "Bg/RevengeBtn/Text"), ShippedText("KungFuCoVDes8"));
    }
}

TEST_F(BattleReportViewTest, RevengeChallengesThePlayerOfItsRecord) {
    Start();
    // Needs the model and system that Start creates, so it has to follow it. Without an open
    // round, a token and a team the challenge would stop before asking the cloud for anyone.
    ReadyToChallenge();
    Model().ChallengeRecords =
        std::vector<BeChallengeData>{Record(41, "赢家", "30001", 5), Record(42, "输家", "30002", -5)};
    auto* v = OpenRecords();
    const auto rows = Rows(v);
    ASSERT_EQ(rows.size(), 2u);
    auto result = Engine::UITestInput::Tap(*rows[1]->GetTransform()->Find("Bg/RevengeBtn")->GetSceneObject());
    ASSERT_TRUE(result) << result.error;
    Engine::TestLoop::Frames(2);
    // Comparing the whole list proves that the tap asked once, and for the second record's player,
    // not for 41 in the row above.
    EXPECT_EQ(cloud->asked, std::vector<int32_t>{42});
}

TEST_F(BattleReportViewTest, ARowReusedForABadIconShowsNothingOfItsEarlierRecord) {
    Start();
    Model().ChallengeRecords = std::vector<BeChallengeData>{Record(41, "旧对手", "30001", -5)};
    auto* v = OpenRecords();
    ASSERT_EQ(Rows(v).size(), 1u);
    // The first record is a loss with a valid icon, so its row had a name, a score and a revenge
    // button. Closing and opening again is what gives the next record a used row.
    v->Close(true);
    Engine::TestLoop::Frames(2);
    Model().ChallengeRecords = std::vector<BeChallengeData>{Record(43, "新对手", "not-a-hero", -9)};
    v = OpenRecords();
    const auto rows = Rows(v);
    ASSERT_EQ(rows.size(), 1u);
    // The record does have a name and a change of -9, but its icon names no hero, so the row is
    // expected to stay blank. The button stays hidden even though the change is negative.
    EXPECT_EQ(TextUnder(rows[0], "Bg/Name"), "");
    EXPECT_EQ(TextUnder(rows[0], "Bg/Score/Num"), "");
    EXPECT_FALSE(ShownUnder(rows[0], "Bg/RevengeBtn"));
    auto* frame =
        rows[0]->GetTransform()->Find("Bg/CommonItem/Views")->GetSceneObject()->GetComponent<Engine::Image>();
    ASSERT_NE(frame->GetSprite(), nullptr);
    EXPECT_EQ(frame->GetSprite()->name, "frame_N") << "the default head";
}

TEST_F(BattleReportViewTest, WithoutRecordsOnlyTheNoRecordBlockShows) {
    Start();
    // Starts with one shown row, so that there is something which could be left behind when the
    // records go.
    Model().ChallengeRecords = std::vector<BeChallengeData>{Record(41, "对手", "30001", 3)};
    auto* v = OpenRecords();
    ASSERT_EQ(Rows(v).size(), 1u);
    // Runs through both forms of having no records: a list that is present but empty, then no list
    // at all. The view must treat them alike.
    for (bool missing : {false, true}) {
        v->Close(true);
        Engine::TestLoop::Frames(2);
        if (missing)
            Model().ChallengeRecords.reset();
        else
            Model().ChallengeRecords.emplace();
        v = OpenRecords();
        EXPECT_TRUE(ShownAt(v, "Content/NoRecord"));
        EXPECT_EQ(TextAt(v, "Content/NoRecord"), ShippedText("KungFuCoVDes6"));
        EXPECT_TRUE(Rows(v).empty()) << "no earlier rows stay under the block";
    }
}

} // namespace
} // namespace CompetitionViewsTest
