// The cross-promotion list: the default provider's blank cells, icon downloads (blank, refused,
// failed, cached), one set of cells per show, and the automatic scroll with its rests and drags.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/MainThread.h"
#include "engine/ui/UITestInput.h"
#include "engine/web/WebRequest.h"
#include "services/telemetry/gamepush/GamePushView.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

namespace {

using Lumo::Game::GamePush::AutoScrollRect;
using Lumo::Game::GamePush::GamePushData;
using Lumo::Game::GamePush::GamePushItem;
using Lumo::Game::GamePush::GamePushSetting;
using Lumo::Game::GamePush::GamePushView;
using Lumo::Game::GamePush::GamePushViewController;
using Lumo::Game::GamePush::IGamePush;
using Lumo::Game::GamePush::NavigationData;

// The smallest bytes the decoder takes for a 4 × 4 PNG.
std::string Png() {
    // The length is given so that the string takes exactly the 8 signature bytes, without relying
    // on a terminating zero.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The lengths are needed because the bytes hold zeros: without them the string would end at
    // the first one. 0x0d is 13, the size of the header data that follows the name: width 4,
    // height 4, then five single bytes from the bit depth on.
    b += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string("\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0", 13);
    // Four zeros fill the place of the chunk's checksum and no pixel data follows, so these bytes
    // suit a decoder that stops at the header, not one that checks the whole image.
    b += std::string(4, '\0');
    return b;
}

// A provider whose list the test fills by hand. The pull ends at once and GetData hands out the
// same vector on every call, so games pushed before the view opens are the ones it lists. Taps and
// releases are recorded for the test to read.
class ListedGames final : public IGamePush {
public:
    Engine::Task<> PullData() override { co_return; }
    std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> GetData() override { return list; }
    void ClearRes() override { ++cleared; }
    // Joined without a separator, since the page brings its own slash: appid "a" with page "/home"
    // is recorded as "a/home".
    void NavigateToMiniProgram(const NavigationData& d) override { opened.push_back(d.appid + d.path); }

    std::shared_ptr<std::vector<std::shared_ptr<GamePushData>>> list =
        std::make_shared<std::vector<std::shared_ptr<GamePushData>>>();
    std::vector<std::string> opened;
    int cleared = 0;
};

class GamePushTest : public TestSupport::UITest {
protected:
    // The provider, the assets and the transport are in place before a test opens the view, as its
    // first show already starts the downloads. The default settings are put back so that a scroll
    // speed set by another test cannot carry over.
    void SetUp() override {
        UITest::SetUp();
        Lumo::Game::GamePush::RegisterGamePush();
        Engine::Assets::Initialize();
        transport = std::make_shared<BackendTest::FakeTransport>();
        Engine::WebRequest::SetTransport(transport);
        GamePushSetting::Replace(GamePushSetting{});
    }
    // The views close first, while the provider and the transport are still installed, because
    // closing the list calls the provider's ClearRes. The two frames let the close finish before
    // the rest is taken away.
    void TearDown() override {
        Manager()->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        IGamePush::SetCurrent(nullptr);
        GamePushSetting::Unload();
        transport->Close();
        Engine::WebRequest::SetTransport(nullptr);
        UITest::TearDown();
    }
    // Opens the list and gives two frames for its cells to be made. Returns null when no view
    // opened or its controller is of another type, so callers assert on the result before using
    // it. The view is kept for tests that show or close it again.
    GamePushViewController* OpenList() {
        view = Open<GamePushView>();
        Engine::TestLoop::Frames(2);
        return view ? dynamic_cast<GamePushViewController*>(view->Controller.Get()) : nullptr;
    }
    // Takes the cells in child order, which the tests rely on to match cell i with game i, and
    // skips children without a GamePushItem. The pointers do not own the cells: after another Show
    // they must be fetched again.
    static std::vector<GamePushItem*> Cells(GamePushViewController* c) {
        std::vector<GamePushItem*> cells;
        for (int i = 0; i < c->content->ChildCount(); ++i)
            if (auto* item = c->content->GetChild(i)->GetSceneObject()->GetComponent<GamePushItem>())
                cells.push_back(item);
        return cells;
    }
    static std::shared_ptr<GamePushData> Game(std::string appid, std::string resUrl) {
        auto d = std::make_shared<GamePushData>();
        d->appid = std::move(appid);
        d->page = "/home";
        d->resUrl = std::move(resUrl);
        return d;
    }

    std::shared_ptr<BackendTest::FakeTransport> transport;
    GamePushView* view = nullptr;
};

// No provider is set here, so the list comes from the one in place after SetUp.
TEST_F(GamePushTest, TheDefaultProviderShowsTenBlankCellsAndATapOnlyRestartsTheScroll) {
    auto* c = OpenList();
    ASSERT_NE(c, nullptr);
    const auto cells = Cells(c);
    ASSERT_EQ(cells.size(), 10u);
    for (auto* cell : cells)
        EXPECT_EQ(cell->_icon->GetTexture(), nullptr);
    EXPECT_TRUE(transport->Requests().empty()) << "blank addresses download nothing";

    // The scroll is halted first. Otherwise the check after the tap would hold even if the tap did
    // nothing.
    c->scrollRect->OnEnter();
    ASSERT_FALSE(c->scrollRect->IsAutoMoving());
    auto tap = Engine::UITestInput::Tap(*cells[0]->GetSceneObject());
    ASSERT_TRUE(tap) << tap.error;
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(c->scrollRect->IsAutoMoving());
}

// One game for each outcome: a is a good icon, b a blank address, c a refused scheme, d a failed
// download and e an answer that is not an image.
TEST_F(GamePushTest, IconsComeOverHttpsOnceAndFailuresAreLogged) {
    auto games = std::make_shared<ListedGames>();
    games->list->push_back(Game("a", "https://cdn.example/a.png"));
    // Three spaces, not an empty text, so that the blank check has to look past whitespace.
    games->list->push_back(Game("b", "   "));
    games->list->push_back(Game("c", "http://cdn.example/c.png"));
    // No answer is scripted for this path, which makes the download fail.
    games->list->push_back(Game("d", "https://cdn.example/missing.png"));
    games->list->push_back(Game("e", "https://cdn.example/e.txt"));
    IGamePush::SetCurrent(games);
    transport->On("/a.png",
                  [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok(Png()); });
    transport->On("/e.txt",
                  [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok("text"); });

    auto* c = OpenList();
    ASSERT_NE(c, nullptr);
    Engine::TestLoop::Frames(5);
    auto cells = Cells(c);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_NE(cells[0]->_icon->GetTexture(), nullptr);
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->_icon->GetTexture(), nullptr) << i;
    std::set<std::string> asked; // the downloads run at once
    for (const auto& r : transport->Requests())
        asked.insert(r.url);
    // The addresses of b and c are absent: they were turned away before a request was made, not
    // after one failed.
    EXPECT_EQ(asked, (std::set<std::string>{"https://cdn.example/a.png", "https://cdn.example/missing.png",
                                            "https://cdn.example/e.txt"}));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "not https"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "icon download failed"));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "not a PNG or JPEG"));

    // Shown again: one set of cells, and the kept icon needs no second download.
    auto again = view->Show();
    TestSupport::Await(again);
    Engine::TestLoop::Frames(5);
    // The second show replaced the cells, so the earlier pointers must not be used any more.
    cells = Cells(c);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_NE(cells[0]->_icon->GetTexture(), nullptr);
    // Three requests from the first show (a, d, e) plus two from the second (d, e) make 5. A sixth
    // would mean that a was downloaded again.
    EXPECT_EQ(transport->Requests().size(), 5u) << "only the two failed icons are asked again";

    ASSERT_TRUE(Engine::UITestInput::Tap(*cells[0]->GetSceneObject()));
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(games->opened, (std::vector<std::string>{"a/home"}));
    view->Close(true);
    Engine::TestLoop::Frames(2);
    // Shown twice but closed once, so the resources are released once.
    EXPECT_EQ(games->cleared, 1);
}

// Covers a download that outlives the cell it was started for: its answer must not be written to
// the destroyed cell, and the new cell must still get its icon.
TEST_F(GamePushTest, AShowAgainWhileAnIconLoadsLeavesTheOldCellAlone) {
    auto games = std::make_shared<ListedGames>();
    games->list->push_back(Game("a", "https://cdn.example/a.png"));
    IGamePush::SetCurrent(games);
    transport->On("/a.png",
                  [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok(Png()); });
    // The answers land well after the next show has destroyed the first cells.
    const int lockstep = Engine::MainThread::Lockstep();
    // With 30 the answer is still out after the two frames of OpenList, yet has come by the end of
    // the 60 frames below. The former value is put back afterwards because the setting is global.
    Engine::MainThread::SetLockstep(30);
    auto* c = OpenList();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(Cells(c).size(), 1u);
    EXPECT_EQ(Cells(c)[0]->_icon->GetTexture(), nullptr) << "still loading";
    auto again = view->Show();
    TestSupport::Await(again);
    // Long enough for the downloads of both shows to end, so a late write to the old cell would
    // happen inside this test.
    Engine::TestLoop::Frames(60);
    Engine::MainThread::SetLockstep(lockstep);
    const auto cells = Cells(c);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_NE(cells[0]->_icon->GetTexture(), nullptr) << "the new cell shows the icon";
}

// Follows one pass over time: rest at the top, move down, hold, rest again, go on down, turn, rest
// at the bottom, move up. Position 1 is the top and 0 the bottom.
TEST_F(GamePushTest, TheListRestsAtEachEndAndADragHoldsIt) {
    GamePushSetting fast;
    fast.scrollSpeed = 0.5; // two seconds from end to end
    GamePushSetting::Replace(fast);
    auto* c = OpenList();
    ASSERT_NE(c, nullptr);
    AutoScrollRect* scroll = c->scrollRect.Get();
    ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    Seconds(0.9);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "it rests a second at the top";
    // 1.9 seconds have passed, of which one was rest. About 0.9 seconds at 0.5 a second bring the
    // position near 0.55, well away from both ends.
    Seconds(1.0);
    const float moving = scroll->VerticalNormalizedPosition();
    EXPECT_LT(moving, 1.0f);
    EXPECT_GT(moving, 0.0f);

    scroll->OnEnter(); // as a drag's start does
    // Two seconds would be enough to cross the whole list, so an unchanged position proves the
    // hold.
    Seconds(2);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), moving);
    scroll->OnLeave();
    Seconds(0.9);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), moving) << "a release waits the rest again";
    // 1.2 seconds after the release: the one-second rest is over and about 0.2 seconds of
    // movement, near 0.1 of the list, can be seen.
    Seconds(0.3);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), moving) << "and goes on the way it went";

    // The direction turns positive when the scroll starts back up. Waiting for that instead of a
    // fixed time keeps the test free of rounding in the steps, and 300 frames bound the wait.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return scroll->Direction() > 0; }, 300));
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f) << "it turns at the bottom";
    // The position of the turn is kept, as it may lie slightly off 0.
    const float bottom = scroll->VerticalNormalizedPosition();
    Seconds(0.8);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), bottom) << "it rests at the bottom";
    // 1.3 seconds after the turn, so the rest of one second has ended.
    Seconds(0.5);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), bottom);
}

} // namespace
