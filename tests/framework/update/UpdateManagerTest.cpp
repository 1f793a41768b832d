/*
 * Checks the hub that calls registered listeners in three separate lists, for the update, the late
 * update and the fixed update. Listeners append their names to the shared g_calls log, and the
 * fixture's Frame empties it, steps the loop once and returns what was written. Comparing that
 * list shows both who ran and in which order. The hub is process-wide, so most tests look only at
 * listeners they added themselves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/update/MonoUpdateProviderExtension.h"
#include "framework/update/UpdateManager.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using Lumo::Manager::UpdateManager;
namespace Ext = Lumo::Manager::MonoUpdateProviderExtension;

namespace {

// Shared by all listener types here, so calls from different objects end up in one sequence. SetUp
// clears it to drop entries from an earlier test.
std::vector<std::string> g_calls;

// Listeners made from (object, member function), so a fresh callback for the same pair removes one.
struct Listener {
    std::string name;
    UpdateManager* hub = nullptr;
    // This flag and addLater need hub to be set first, since Tick calls through it; addLater needs
    // later as well.
    bool removeSelf = false;
    bool addLater = false;
    Listener* later = nullptr;
    bool fail = false;

    void Tick() {
        // The name is logged first, so a call shows up even if the listener then removes itself or
        // throws.
        g_calls.push_back(name);
        if (removeSelf) hub->RemoveUpdateListener(Bind(this, &Listener::Tick));
        if (addLater) {
            // The flag is cleared before the add, so later is registered once and not again in
            // each frame.
            addLater = false;
            hub->AddUpdateListener(Bind(later, &Listener::Tick));
        }
        if (fail) throw std::runtime_error(name + " failed");
    }
    void Late() { g_calls.push_back(name + ":late"); }
    void Fixed() { g_calls.push_back(name + ":fixed"); }
};

class UpdateManagerTest : public testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        hub = UpdateManager::Instance();
        ASSERT_NE(hub, nullptr);
    }
    // The calls of one frame.
    std::vector<std::string> Frame() {
        g_calls.clear();
        TestLoop::Frames(1);
        return g_calls;
    }
    UpdateManager* hub = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(UpdateManagerTest, ListenersRunInOrderOfAdditionAndRemoveTakesTheLastEqualEntry) {
    Listener a{"A"}, b{"B"};
    hub->AddUpdateListener(Bind(&a, &Listener::Tick));
    hub->AddUpdateListener(Bind(&b, &Listener::Tick));
    hub->AddUpdateListener(Bind(&a, &Listener::Tick));
    EXPECT_EQ(Frame(), (Calls{"A", "B", "A"}));
    EXPECT_EQ(Frame(), (Calls{"A", "B", "A"}));

    hub->RemoveUpdateListener(Bind(&a, &Listener::Tick));
    // Of A, B, A the last A is taken out, which leaves A, B; removing the first one would have
    // given B, A.
    EXPECT_EQ(Frame(), (Calls{"A", "B"}));

    Listener stranger{"X"};
    hub->RemoveUpdateListener(Bind(&stranger, &Listener::Tick));
    // Removing an unknown listener, and removing or adding an empty callback, leaves the list as
    // it was.
    hub->RemoveUpdateListener(UpdateManager::Callback{});
    hub->AddUpdateListener(UpdateManager::Callback{});
    EXPECT_EQ(Frame(), (Calls{"A", "B"}));

    hub->RemoveUpdateListener(Bind(&a, &Listener::Tick));
    hub->RemoveUpdateListener(Bind(&b, &Listener::Tick));
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(UpdateManagerTest, APassRunsTheListAsItWasWhenThePassBegan) {
    Listener a{"A"}, b{"B"}, c{"C"}, d{"D"};
    a.hub = b.hub = hub;
    b.removeSelf = true; // removes itself during its own call
    a.addLater = true;   // adds D during the pass
    a.later = &d;
    hub->AddUpdateListener(Bind(&a, &Listener::Tick));
    hub->AddUpdateListener(Bind(&b, &Listener::Tick));
    hub->AddUpdateListener(Bind(&c, &Listener::Tick));

    // The first pass works on A, B, C: the D that A adds does not run yet, and B's removal of
    // itself does not make the pass skip C. Both changes show in the second frame as A, C, D.
    EXPECT_EQ(Frame(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(Frame(), (Calls{"A", "C", "D"}));
}

TEST_F(UpdateManagerTest, AListenerRemovedByAnEarlierOneStillRunsInThatPass) {
    struct Closer {
        UpdateManager* hub;
        Listener* victim;
        void Tick() {
            g_calls.push_back("closer");
            hub->RemoveUpdateListener(Bind(victim, &Listener::Tick));
        }
    };
    Listener view{"view"};
    Closer closer{hub, &view};
    hub->AddUpdateListener(Bind(&closer, &Closer::Tick));
    hub->AddUpdateListener(Bind(&view, &Listener::Tick));
    // The view is called after its removal, so an object that is unregistered during a pass must
    // stay alive until that pass is over.
    EXPECT_EQ(Frame(), (Calls{"closer", "view"}));
    EXPECT_EQ(Frame(), (Calls{"closer"}));
}

TEST_F(UpdateManagerTest, AFailingListenerEndsThePassAndTheNextFrameRunsTheWholeList) {
    TestSupport::ExpectLog("B failed");
    Listener a{"A"}, b{"B"}, c{"C"};
    b.fail = true;
    hub->AddUpdateListener(Bind(&a, &Listener::Tick));
    hub->AddUpdateListener(Bind(&b, &Listener::Tick));
    hub->AddUpdateListener(Bind(&c, &Listener::Tick));
    // The exception leaves the pass at B, so C misses this frame. It does not leave the loop: it
    // is logged at Exception level and the test goes on.
    EXPECT_EQ(Frame(), (Calls{"A", "B"}));
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "B failed"));
    b.fail = false;
    // B is still registered after its failure and runs again without being added a second time.
    EXPECT_EQ(Frame(), (Calls{"A", "B", "C"}));
}

TEST_F(UpdateManagerTest, TheLateListRunsAfterTheUpdatesAndTheFixedListInEachPhysicsStep) {
    Listener a{"A"};
    // The late listener is added first, so the order checked below comes from the lists and not
    // from the order of addition.
    hub->AddLateUpdateListener(Bind(&a, &Listener::Late));
    hub->AddUpdateListener(Bind(&a, &Listener::Tick));
    // One physics step per frame; the frame time is process-wide, so it is put back.
    TestLoop::SetFrameTime(Time::FixedDeltaTime());
    // The destructor resets the frame time on every way out of the test body, including an
    // exception.
    struct Restore {
        ~Restore() { TestLoop::SetFrameTime(0); }
    } restore;
    EXPECT_EQ(Frame(), (Calls{"A", "A:late"}));

    hub->RemoveUpdateListener(Bind(&a, &Listener::Tick));
    hub->RemoveLateUpdateListener(Bind(&a, &Listener::Late));
    hub->AddFixedUpdateListener(Bind(&a, &Listener::Fixed));
    g_calls.clear();
    TestLoop::Frames(10);
    // Ten frames with one physics step each give ten equal entries.
    EXPECT_EQ(g_calls, Calls(10, "A:fixed"));

    hub->RemoveFixedUpdateListener(Bind(&a, &Listener::Fixed));
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(UpdateManagerTest, TheExtensionFormsForwardToTheHubAndDoNothingWhileTheApplicationQuits) {
    Listener a{"A"};
    Ext::AddUpdateListener(&a, Bind(&a, &Listener::Tick));
    Ext::AddLateUpdateListener(&a, Bind(&a, &Listener::Late));
    EXPECT_EQ(Frame(), (Calls{"A", "A:late"}));
    Ext::RemoveUpdateListener(&a, Bind(&a, &Listener::Tick));
    Ext::RemoveLateUpdateListener(&a, Bind(&a, &Listener::Late));
    EXPECT_EQ(Frame(), Calls{});

    World::Get().NotifyQuit();
    // The remaining calls are only meaningful once the hub is gone, hence the ASSERT.
    ASSERT_EQ(UpdateManager::Instance(), nullptr);
    Ext::AddUpdateListener(&a, Bind(&a, &Listener::Tick));
    Ext::AddFixedUpdateListener(&a, Bind(&a, &Listener::Fixed));
    Ext::RemoveFixedUpdateListener(&a, Bind(&a, &Listener::Fixed));
    // The extension calls must not bring a new hub to life during the quit.
    EXPECT_EQ(UpdateManager::Instance(), nullptr);
    EXPECT_EQ(Frame(), Calls{});
}

} // namespace
