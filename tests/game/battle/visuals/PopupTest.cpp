// Floating numbers: the per-frame limit, the number formats of each style, and what leaving the
// battle does to popups on screen and requests still waiting.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/visuals/TextEffectCtrl.h"
#include "tests/fixtures/battle/BattleFixture.h"

namespace {

using Game::Battle::PopupTextType;
using Game::Battle::ScoreEffectEvent;

// Sends score events through the global event system and checks what the battle's popup controller
// makes of them. SetUp enters and starts a battle and runs one frame before it fetches the
// controller. A request only joins a queue when sent; each battle frame then starts up to 20
// popups from it, so a test must run a frame before it looks at the screen. Shown reads the texts
// from the scene, while the controller's own counts tell showing from waiting.
class PopupTest : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_TRUE(EnterAndWait());
        Start();
        Engine::TestLoop::Frames(1);
        popups = system->TextEffectCtrl();
        ASSERT_NE(popups, nullptr);
    }
    // One event object is filled again by Set before each send, and all requests share the
    // position {1, 2}.
    static void Send(PopupTextType type, int64_t damage, int count = 1) {
        ScoreEffectEvent e;
        for (int i = 0; i < count; ++i)
            Lumo::Event::TypeEventSystem::Global().Send(e.Set(type, {1, 2}, damage));
    }
    // Texts of the popups showing under the style's parent.
    std::vector<std::string> Shown(const char* parentName) const {
        std::vector<std::string> out;
        Engine::Transform* parent = system->SceneParent()->Find(parentName);
        // A style without a parent object gives the same empty list as a style whose popups are
        // all inactive.
        if (!parent) return out;
        for (Engine::Transform* popup : parent->Children())
            if (popup->GetSceneObject()->ActiveInHierarchy())
                if (Engine::Transform* text = popup->Find("Text"))
                    out.push_back(text->GetComponent<Engine::TextMesh>()->text);
        return out;
    }

    Game::Battle::TextEffectCtrl* popups = nullptr;
};

TEST_F(PopupTest, ABurstIsSpreadOverFramesTwentyAtATime) {
    Send(PopupTextType::Common, 7, 50);
    EXPECT_EQ(popups->ShowingCount(), 0u) << "nothing starts before the next battle frame";
    std::vector<size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        Engine::TestLoop::Frames(1);
        perFrame.push_back(popups->ShowingCount());
    }
    // 50 requests start as 20, 20 and 10; the fourth frame has none left to start, and no popup
    // has ended yet.
    EXPECT_EQ(perFrame, (std::vector<size_t>{20, 40, 50, 50}));
    EXPECT_EQ(popups->QueuedCount(), 0u);
    EXPECT_EQ(Shown("FontCommon").size(), 50u);
}

TEST_F(PopupTest, EachStyleFormatsItsNumber) {
    struct Case {
        PopupTextType type;
        int64_t damage;
        const char* shown;
    };
    // Large numbers are rounded to one decimal and lose a trailing zero: 123456 is 12.3456 and
    // shows 12.3, while 149999 is 14.9999, rounds to 15.0 and shows 15. Exactly 10000 is still
    // written out in full. Critic and Defense put a letter before the number, and Dodge ignores
    // it.
    const Case cases[] = {
        {PopupTextType::Common, 9999, "9999"},
        {PopupTextType::Common, 10000, "10000"},
        {PopupTextType::Common, 123456, "12.3万"},
        {PopupTextType::Common, 149999, "15万"},
        {PopupTextType::HeroHit, 250000000, "2.5亿"},
        {PopupTextType::Critic, 5000, "B5000"},
        {PopupTextType::Defense, 12, "P12"},
        {PopupTextType::Recover, 35, "35"},
        {PopupTextType::Dodge, 0, "闪避"},
        {PopupTextType::Dodge, 123, "闪避"},
    };
    for (const Case& c : cases) {
        ScoreEffectEvent e;
        e.Set(c.type, {}, c.damage);
        EXPECT_EQ(popups->TextOf(e).value_or("<none>"), c.shown) << c.damage;
    }
}

TEST_F(PopupTest, PopupsShowTheirTextUnderTheirStyleAndGoBackWhenTheirTimeIsUp) {
    Send(PopupTextType::Critic, 5000);
    Send(PopupTextType::Dodge, 0);
    Send(static_cast<PopupTextType>(42), 1); // no style: nothing
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(Shown("FontCrit"), std::vector<std::string>{"B5000"});
    EXPECT_EQ(Shown("FontDodge"), std::vector<std::string>{"闪避"});
    EXPECT_EQ(popups->ShowingCount(), 2u);
    EXPECT_EQ(popups->QueuedCount(), 0u);

    Engine::TestLoop::Seconds(1.0f); // the templates live 0.8 s
    EXPECT_EQ(popups->ShowingCount(), 0u);
    EXPECT_TRUE(Shown("FontCrit").empty());
}

TEST_F(PopupTest, LeavingRemovesShownPopupsAndDropsWaitingRequests) {
    // 30 requests and one frame leave 20 showing and 10 waiting, so the leave meets both kinds at
    // once.
    Send(PopupTextType::Recover, 3, 30);
    Engine::TestLoop::Frames(1);
    ASSERT_EQ(popups->ShowingCount(), 20u);
    ASSERT_EQ(popups->QueuedCount(), 10u);

    Leave(false);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(popups->ShowingCount(), 0u);
    EXPECT_EQ(popups->QueuedCount(), 0u);
    EXPECT_TRUE(Shown("FontRecover").empty());
    // Requests sent after the leave wait for the next fight.
    Send(PopupTextType::Recover, 3);
    // In a running fight one frame would be enough to start this popup; three frames with none
    // show that it is held back.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(popups->ShowingCount(), 0u);
}

} // namespace
