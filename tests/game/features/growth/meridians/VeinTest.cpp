// The meridians on their screens: the level from the experience (rows of 100, 300 and 600), a punch
// and its rolled attributes, a second punch replacing an unclaimed meridian, a claim of a kind
// already held, a punch without network keeping the last quality, weights adding up to nothing,
// and the side screens with their back button.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "config/ConfigManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/CommonServices.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/meridians/Register.h"
#include "game/features/growth/meridians/VeinModel.h"
#include "game/features/growth/meridians/VeinSystem.h"
#include "game/features/growth/meridians/views/VeinViews.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game::Runtime;
using cfg::Role::AttrType;

// Kinds DuM and ReM come in quality FP, DaM in XP. FP has a Dodge range of exactly 5 and always
// three secondaries; XP none of either.
inline constexpr const char* kVeins = R"([
 {"Id": 1, "VeinType": 1, "VeinQuality": 0}, {"Id": 2, "VeinType": 2, "VeinQuality": 0},
 {"Id": 3, "VeinType": 4, "VeinQuality": 1}
])";
// Min and Max bound a rolled value, so equal bounds fix it. The two FP base ranges, 10 to 20 and
// 50 to 80, do not overlap, so a value rolled from the wrong range would be noticed.
inline constexpr const char* kQualities = R"([
 {"VeinQuality": "FP", "AttrTypeRangeList": [{"Type": "Dodge", "Min": 5, "Max": 5}],
  "BaseAttrTypeRange": [{"Type": "Attack", "Min": 10, "Max": 20}, {"Type": "HP", "Min": 50, "Max": 80}],
  "Rate1": 0, "Rate2": 0, "Rate3": 1},
 {"VeinQuality": "XP", "BaseAttrTypeRange": [{"Type": "Def", "Min": 7, "Max": 7}], "Rate1": 1, "Rate2": 0, "Rate3": 0}
])";
// Reaching a row's value moves on to the next level: 99 is still level 1, and 100 is level 2. The
// last row has no successor, so level 3 also holds at 600 and above.
inline constexpr const char* kLevels = R"([
 {"Level": 1, "NeedExpValue": 100}, {"Level": 2, "NeedExpValue": 300}, {"Level": 3, "NeedExpValue": 600}
])";
inline constexpr const char* kAttrs = R"([
 {"ID": 2, "Key": "Attack", "KeyName": "Attack"}, {"ID": 3, "Key": "HP", "KeyName": "HP"},
 {"ID": 32, "Key": "Dodge", "KeyName": "Dodge"}
])";

// Holds the table sources, the model and system, and a fake device for the network state. SetUp
// only prepares sources, so a test may still change them. Build then loads them and creates the
// model and system, and after that OpenMain can show the screen. Accessing the model or system
// before Build would dereference a null pointer.
class VeinTest : public TestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterCommon();
        RegisterMeridians();
        // A fixed seed makes the rolls repeat from run to run. The tests still accept the whole
        // range a roll may fall in, so they do not depend on the seed's exact results.
        Engine::Random::InitState(7);
        pack.sources["vein"] = kVeins;
        pack.sources["veinqualitytype"] = kQualities;
        pack.sources["veinlevel"] = kLevels;
        pack.sources["role_attr"] = kAttrs;
        // One punch is worth 50 experience, so two of them reach the first level's 100.
        pack.sources["vertical"] = R"({"VeinPunchHoleGainExp": 50})";
        // The list is indexed by quality, 0 for FP and 1 for XP, so these weights make an online
        // punch draw FP.
        Weights("[100, 0]");
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
    }
    // Views go first and get two frames to finish while the model and system still exist. The
    // global pointer is cleared before the architecture is destroyed, so it does not point at
    // freed memory. The shared services, tables and device are then reset for the next test.
    void TearDown() override {
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        Engine::Device::SetBackend(nullptr);
        StaticHelper::Reset();
        CommonServices::Reset();
        ConfigManager::Reset();
        UITest::TearDown();
    }
    // Only replaces the source text; it takes effect when Build loads the pack. The argument is a
    // JSON array, such as "[0, 0, 5]".
    void Weights(const std::string& list) {
        pack.sources["pubicregionlevel"] = R"([{"Level": 1, "VeinGainProList": )" + list + "}]";
    }
    // Can be called again within a test. The new architecture replaces the old one, and with it
    // come an empty model and a new system.
    void Build() {
        pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        // The global holds a plain pointer, and the fixture keeps the ownership.
        CommonServices::Architecture() = architecture.get();
        architecture->RegisterModel(std::make_shared<VeinModel>());
        architecture->RegisterSystem(std::make_shared<VeinSystem>());
        // Counts refresh events, so tests can tell whether an action announced a change. The
        // callback captures the fixture, which outlives the architecture because TearDown destroys
        // that first.
        architecture->RegisterEvent<RefreshVeinUIEvent>(
            Lumo::Action<const RefreshVeinUIEvent&>([this](const RefreshVeinUIEvent&) { ++refreshes; }));
    }
    VeinModel& Model() { return *architecture->GetModel<VeinModel>(); }
    VeinSystem& System() { return *architecture->GetSystem<VeinSystem>(); }

    // Opening is asynchronous, so this runs up to 60 frames until the view is initialised and two
    // more for it to settle. If that was not enough, it returns whatever the manager has, which
    // may be null.
    VeinMainView* OpenMain() {
        Manager()->OpenView<VeinMainView>().Forget();
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<VeinMainView>();
                return v && v->IsInitialized;
            },
            60);
        Engine::TestLoop::Frames(2);
        return Manager()->GetSingletonView<VeinMainView>();
    }
    // A wrong path is recorded as a failure with its name and gives null. Callers here mostly use
    // the result unchecked, so a path must exist in the layout.
    static Engine::SceneObject* At(VeinMainView* view, const std::string& path) {
        Engine::Transform* t = view->ViewObject->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject() : nullptr;
    }
    // An object without a text component gives "?", which makes the comparison fail with a
    // readable value.
    static std::string TextAt(VeinMainView* view, const std::string& path) {
        auto* text = At(view, path)->GetComponent<Engine::Text>();
        return text ? text->GetText() : "?";
    }
    // The assertions here end only this helper and not the calling test. The two frames afterwards
    // let the press take effect before anything is read.
    static void Tap(Engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        auto result = Engine::UITestInput::Tap(*o);
        ASSERT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(2);
    }
    void Punch(VeinMainView* view) { Tap(At(view, "Bg/PunchHoleBtn")); }
    void Claim(VeinMainView* view) { Tap(At(view, "Bg/CurGetVeinItem/Btn")); }
    // "1" where the kind's marker shows "Equip", "0" where it shows "NotEquip".
    static std::string Markers(VeinMainView* view) {
        std::string out;
        // Kinds are numbered from 1, so kind k ends up at position k - 1 of the string. DaM, kind
        // 4, gives "00010000".
        for (int kind = 1; kind <= 8; ++kind) {
            const std::string base = "Bg/Veins/Vein" + std::to_string(kind);
            const bool held = At(view, base + "/Equip")->ActiveSelf();
            // Exactly one of the two markers must be active for a kind; both or neither counts as
            // a failure.
            EXPECT_NE(held, At(view, base + "/NotEquip")->ActiveSelf()) << base;
            out += held ? '1' : '0';
        }
        return out;
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<Engine::FakeDevice> device;
    int refreshes = 0;
};

// Checks the values just below, on and above the thresholds, both in the system and on the screen.
TEST_F(VeinTest, TheLevelFollowsTheExperienceAndTheScreenShowsItsRow) {
    Build();
    struct Case {
        int32_t exp;
        int32_t level;
        const char* process;
        float fill;
    };
    const Case cases[] = {
        {0, 1, "0/100", 0.0f},
        {99, 1, "99/100", 0.99f},
        {100, 2, "100/300", 100.0f / 300.0f},
        {150, 2, "150/300", 0.5f},
        {600, 3, "600/600", 1.0f},
        {700, 3, "700/600", 1.0f}, // never above the rows
    };
    VeinMainView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    int32_t had = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        // The model adds to its total, so the difference to the last case is passed. The steps are
        // 0, 99, 1, 50, 450 and 100.
        Model().AddVeinExp(c.exp - had);
        had = c.exp;
        EXPECT_EQ(System().CalVeinLevel(), c.level);
        // The experience was given to the model directly and not by a punch, so the screen is told
        // to redraw.
        view->Refresh();
        EXPECT_EQ(TextAt(view, "Bg/VeinLevel"), "经脉等级：" + std::to_string(c.level));
        EXPECT_EQ(TextAt(view, "Bg/Process/ProcessNum"), c.process);
        // The bar shows the total against the row's value, not the progress since the last level:
        // 150 of 300 is half. It stops at full, so 700 of 600 shows 1.
        EXPECT_NEAR(At(view, "Bg/Process/ProcessIcon")->GetComponent<Engine::Image>()->FillAmount(), c.fill,
                    1e-6f);
    }
}

TEST_F(VeinTest, APunchRollsAMeridianAddsExperienceAndTheScreenFollows) {
    Build();
    VeinMainView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(At(view, "Bg/CurGetVeinItem")->ActiveSelf());
    Punch(view);
    const auto& item = Model().CurVeinItem();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->VeinQuality, VeinQuality::FP);
    // Both kinds exist in FP, so either is a correct roll.
    EXPECT_TRUE(item->VeinType == VeinType::DuM || item->VeinType == VeinType::ReM);
    ASSERT_EQ(item->MainAttrs.size(), 2u);
    // The main attributes keep the order of the quality's base list, Attack before HP.
    EXPECT_EQ(item->MainAttrs[0].AttrType, AttrType::Attack);
    EXPECT_GE(item->MainAttrs[0].Value, 10);
    EXPECT_LE(item->MainAttrs[0].Value, 20);
    EXPECT_EQ(item->MainAttrs[1].AttrType, AttrType::HP);
    EXPECT_GE(item->MainAttrs[1].Value, 50);
    EXPECT_LE(item->MainAttrs[1].Value, 80);
    ASSERT_EQ(item->SecondaryAttrs.size(), 3u) << "the only weighted count";
    // Which types are rolled is left open, so the expected value is chosen by type: 5 for Dodge
    // and 0 for the others.
    for (const VeinAttr& a : item->SecondaryAttrs)
        EXPECT_EQ(a.Value, a.AttrType == AttrType::Dodge ? 5 : 0) << "a type without a range is worth 0";
    EXPECT_EQ(Model().TotalVeinExp(), 50);
    // One punch sends one refresh event, although it changes both the current meridian and the
    // experience.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(At(view, "Bg/CurGetVeinItem")->ActiveSelf());
    EXPECT_EQ(TextAt(view, "Bg/Process/ProcessNum"), "50/100");
    // An unclaimed meridian does not block the next punch. The total of 100 then completes level
    // 1, and the bar turns to the next row's 300.
    Punch(view);
    EXPECT_EQ(TextAt(view, "Bg/Process/ProcessNum"), "100/300");
    EXPECT_EQ(TextAt(view, "Bg/VeinLevel"), "经脉等级：2");
}

// Punches online and then offline, which forces two different kinds, and claims the second. A
// third punch brings the same kind again to show that its claim changes nothing.
TEST_F(VeinTest, OnlyTheSecondOfTwoPunchesCanBeClaimedAndAHeldKindStaysCurrent) {
    Build();
    VeinMainView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    Punch(view); // FP: DuM or ReM
    // Copied by value, because the next punch replaces the item it is read from.
    const VeinType first = Model().CurVeinItem()->VeinType;
    // Offline the roll keeps the quality it had: set to XP, whose only kind is DaM.
    Model().SetCurGainVeinQuality(VeinQuality::XP);
    // The network is away just for the punch and is restored right after it.
    device->reachability = Engine::NetworkReachability::NotReachable;
    Punch(view);
    device->reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // The offline punch is followed by an alert, which is closed and given 30 frames to go, so
    // that the next tap reaches the main screen.
    Manager()->CloseView<Lumo::Game::UI::UIAlertView>();
    Engine::TestLoop::Frames(30);
    ASSERT_TRUE(Model().CurVeinItem().has_value());
    EXPECT_EQ(Model().CurVeinItem()->VeinType, VeinType::DaM) << "the second replaced the first";
    Claim(view);
    EXPECT_FALSE(Model().CurVeinItem().has_value());
    ASSERT_EQ(Model().GetVeinsPackage().size(), 1u);
    EXPECT_EQ(Model().GetVeinsPackage()[0].VeinType, VeinType::DaM);
    // The kind from the first punch did not get into the package, so the replaced meridian is gone
    // and not stored.
    EXPECT_EQ(Model().IsContainVeinType(first), nullptr);
    EXPECT_FALSE(At(view, "Bg/CurGetVeinItem")->ActiveSelf());
    EXPECT_EQ(Markers(view), "00010000");

    // Offline again, so XP stays and DaM, already held, comes again.
    Model().SetCurGainVeinQuality(VeinQuality::XP);
    device->reachability = Engine::NetworkReachability::NotReachable;
    Punch(view);
    device->reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Manager()->CloseView<Lumo::Game::UI::UIAlertView>();
    Engine::TestLoop::Frames(30);
    // Read after the punch, which may send a refresh of its own, so the comparison covers the
    // claim alone.
    const int before = refreshes;
    Claim(view); // DaM is held already
    EXPECT_EQ(refreshes, before);
    ASSERT_TRUE(Model().CurVeinItem().has_value()) << "the meridian stays current";
    EXPECT_EQ(Model().GetVeinsPackage().size(), 1u);
    EXPECT_TRUE(At(view, "Bg/CurGetVeinItem")->ActiveSelf());
    // The refused claim leaves the button usable while the meridian is still waiting.
    EXPECT_TRUE(At(view, "Bg/CurGetVeinItem/Btn")->GetComponent<Engine::Button>()->IsInteractable());
}

// Calls the system without opening a screen and checks the quality, the item, the experience and
// the event count after each punch.
TEST_F(VeinTest, WeightsAddingUpToNothingKeepTheQualityAndAQualityWithoutMeridiansDoesNothing) {
    struct Case {
        const char* weights;
        VeinQuality preset;
        bool rolls;
        VeinQuality quality;
    };
    // In the last case all the weight lies on index 2, which is ZhP. The meridian table has no row
    // of that quality, so nothing can be rolled.
    const Case cases[] = {
        {"[0, 0]", VeinQuality::XP, true, VeinQuality::XP},      // nothing to draw by: the quality stays
        {"[]", VeinQuality::FP, true, VeinQuality::FP},          // no weights at all
        {"[0, 0, 5]", VeinQuality::FP, false, VeinQuality::ZhP}, // ZhP has no meridians
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights);
        Weights(c.weights);
        // Drops the tables of the case before, so that Build loads the changed weights.
        ConfigManager::Reset();
        Build();
        // The counter belongs to the fixture and would carry over, while the experience starts at
        // 0 again with the new model.
        refreshes = 0;
        Model().SetCurGainVeinQuality(c.preset);
        System().OnClickPunChHoleBtn();
        // The drawn quality is kept even when no meridian follows: the third case ends on ZhP with
        // no item, no experience and no event.
        EXPECT_EQ(Model().CurGainVeinQuality(), c.quality);
        EXPECT_EQ(Model().CurVeinItem().has_value(), c.rolls);
        EXPECT_EQ(Model().TotalVeinExp(), c.rolls ? 50 : 0);
        EXPECT_EQ(refreshes, c.rolls ? 1 : 0);
        if (c.rolls) {
            EXPECT_EQ(Model().CurVeinItem()->VeinQuality, c.quality);
        }
    }
}

// Opens three side screens in turn over the same main screen, and closes the main screen last.
TEST_F(VeinTest, TheSideScreensOpenFromTheirButtonsAndCloseWithTheirBackButton) {
    Build();
    VeinMainView* view = OpenMain();
    ASSERT_NE(view, nullptr);
    // The second argument carries only its type, which names the view to wait for; the pointer
    // itself is null and is not read. A failed assertion inside leaves this lambda and not the
    // whole test.
    auto check = [this, view](const char* button, auto* tag) {
        using V = std::remove_pointer_t<decltype(tag)>;
        SCOPED_TRACE(button);
        Tap(At(view, std::string("Bg/") + button));
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<V>();
                return v && v->IsInitialized;
            },
            60);
        auto* side = Manager()->GetSingletonView<V>();
        ASSERT_NE(side, nullptr);
        Engine::Transform* back = side->ViewObject->GetTransform()->Find("Bg/BackBtn");
        ASSERT_NE(back, nullptr);
        Tap(back->GetSceneObject());
        Engine::TestLoop::Frames(30);
        auto* after = Manager()->GetSingletonView<V>();
        // A closed view may be gone already or may still exist but be inactive. Both count as
        // closed.
        EXPECT_TRUE(!after || !after->ViewObject || !after->ViewObject->ActiveInHierarchy());
    };
    check("EveryDayGiftBtn", static_cast<VeinEverydayGiftView*>(nullptr));
    check("AutoPunchHoleBtn", static_cast<VeinAutoPunchHoleView*>(nullptr));
    check("PubicRegionBtn", static_cast<VeinPubicRegionView*>(nullptr));
    // The main screen must still be there and react to its own back button after the side screens
    // have closed.
    Tap(At(view, "Bg/BackBtn"));
    Engine::TestLoop::Frames(30);
    auto* main = Manager()->GetSingletonView<VeinMainView>();
    EXPECT_TRUE(!main || !main->ViewObject || !main->ViewObject->ActiveInHierarchy());
}

} // namespace
