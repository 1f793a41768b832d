/*
 * Runs the redeem flow from an entered code to the granted gift, against a fake transport and a
 * fake device. A test scripts the answer first, then redeems, then looks at the bag, the toasts,
 * the views and the recorded events. The tests with an archive on disk also follow the ledger's
 * pending codes: a code is written there before it is sent, and stays until its outcome is known.
 * They block writes, lose answers or restart to check that a gift is granted once or not at all.
 * The competition tools at the end reuse the same fixture and transport.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/events/TypeEventSystem.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/utils/AES.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CompetitionTools.h"
#include "game/common/RedeemLedger.h"
#include "startup/loader/Loader.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/LogCapture.h"

namespace CommonTest {
namespace {

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;

// The redeem flow against a scripted backend answer, as a player logged in as user 12.
class RedeemCodeTest : public CommonViewTest {
protected:
    // AddTables() runs before logic.Start(), which is where a derived fixture can put further
    // tables into the pack. The service settings are replaced before the production environment is
    // switched on, and the function cache is cleared so that no answer of an earlier test is
    // reused.
    void SetUp() override {
        CommonViewTest::SetUp();
        AddTables();
        logic.Start();
        Lumo::TapTapServiceSetting s;
        s.AppId = "prodappid000000000";
        s.AppKey = "prodkey";
        s.URL = "https://prod.example";
        s.EnableProduction = true;
        Lumo::TapTapServiceSetting::Replace(s);
        // The service gets the same secret that Answer() signs and encrypts with; with another one
        // the scripted answers could not be verified or read.
        CloudServiceSetting::Replace({secret});
        TapTapService::EnableProductionEnv(true);
        CloudService::ClearFunctionCache();
        transport = std::make_shared<BackendTest::FakeTransport>();
        Engine::WebRequest::SetTransport(transport);
        device = std::make_shared<Engine::FakeDevice>();
        device->channel = "Channel_TapTap";
        Engine::Device::SetBackend(device);
        Lumo::Game::LoaderInfo login;
        login.userId = 12;
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        // Copies every reward event raised on the global event system, so tests can count them
        // after the flow has ended.
        rewardEvents = Lumo::Event::TypeEventSystem::Global().Register<GetRewardEvent>(
            Lumo::Action<const GetRewardEvent&>([this](const GetRewardEvent& e) { events.push_back(e); }));
        // The list holds an entry that is no number and the id 7 twice. The package test still
        // expects exactly one event for 7.
        CommonServices::MallPackageIds() = [] { return std::vector<std::string>{"7", "not a number", "7"}; };
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture and the event system is global, so it must
        // be gone before the fixture is.
        rewardEvents->Unregister();
        transport->Close();
        // Transport, device and settings are global and would otherwise reach into the next test.
        Engine::WebRequest::SetTransport(nullptr);
        Engine::Device::SetBackend(nullptr);
        Lumo::TapTapServiceSetting::Unload();
        CloudServiceSetting::Unload();
        CloudService::ClearFunctionCache();
        CommonViewTest::TearDown();
    }
    virtual void AddTables() {}
    // With an archive on disk (the caller's ArchiveOnDisk): the bag and the redeem ledger on it.
    RedeemLedgerData* StartOnDisk() {
        // SetUp has already started the logic once, without this archive. Starting it again after
        // the archive has settled puts the bag and the ledger on the disk data. The ledger belongs
        // to the storage manager; callers only borrow the pointer.
        TestSupport::ArchiveOnDisk::Start();
        TestSupport::ArchiveOnDisk::Settle();
        logic.Start();
        return Lumo::Game::Storage::StorageManager::GetStorageModel<RedeemLedgerData>();
    }
    // Answers with the record, signed and as cipher text.
    void Answer(ApplyRedeemCodeResp resp) {
        // The record is taken by value, so a caller can change its own copy and answer again. The
        // timestamp is set before signing because the signed text is made from the record, and the
        // signature is set before the JSON is encrypted.
        resp.timestamp = "1700000001";
        resp.sig = CloudService::RedeemSign(CloudService::RedeemAnswerSignText(resp, secret));
        transport->Result("ApplyRedeemCode",
                          Lumo::Utils::Security::AES::Encrypt(ToJson(resp), secret, secret));
    }
    void Redeem(const std::string& code) {
        auto flow = StaticHelper::UseRedeemCode(code);
        TestSupport::Await(flow);
        // Gives the toasts and views some time after the flow itself has finished.
        Seconds(0.3);
    }
    template <class V> std::vector<V*> Views() {
        // The manager is asked for views of type V, which is what makes the static_cast below
        // valid. No list at all counts as no views.
        auto views = Manager()->GetViews(typeid(V));
        std::vector<V*> out;
        if (views)
            for (auto* v : *views)
                out.push_back(static_cast<V*>(v));
        return out;
    }

    // Sixteen characters, the size of an AES-128 key and of an AES block; Answer() passes it for
    // both AES arguments.
    const std::string secret = "0123456789abcdef";
    std::shared_ptr<BackendTest::FakeTransport> transport;
    std::shared_ptr<Engine::FakeDevice> device;
    Lumo::Event::UnregisterPtr rewardEvents;
    std::vector<GetRewardEvent> events;
};

TEST_F(RedeemCodeTest, AnEmptyCodeOrNoNetworkSendsNothing) {
    Redeem("");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"请输入兑换码"});
    // The request list is checked after both attempts, so it covers the empty code as well as the
    // missing network.
    device->reachability = Engine::NetworkReachability::NotReachable;
    Redeem("ABC");
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_FALSE(Views<Lumo::Game::UI::UIAlertView>().empty()) << "the network alert";
}

TEST_F(RedeemCodeTest, RewardsAreGrantedShownAndAPackageGoesToTheMall) {
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    // Pairs of item id and count, split by a bar: 5 of item 1001 and 100 of item 1002, which the
    // bag shows as silver and YuanBao.
    ok.rewards = "1001,5|1002,100";
    // Listed among the mall packages of SetUp, so one event is raised for it.
    ok.privilegeId = 7;
    Answer(ok);
    Redeem("ABC");
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 5);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 100);
    ASSERT_EQ(Views<CommonFinalAchiveRewardView>().size(), 1u) << "the granted list is shown";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ProductId, "1");
    EXPECT_EQ(events[0].PackageId, "7");
    // The event carries no rewards of its own; the items were already granted by the flow, and
    // listing them again could grant them twice.
    EXPECT_TRUE(events[0].RewardsInfos.empty());

    // A privilege id that is no package of the mall raises nothing.
    ok.privilegeId = 9;
    ok.rewards = "";
    Answer(ok);
    Redeem("DEF");
    // Events and views add up over the test, so 1 means that the second code added none.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Views<CommonFinalAchiveRewardView>().size(), 1u) << "nothing granted, nothing shown";
}

// Without the mall feature the packages are those of the demo mall table.
class RedeemFromMallTableTest : public RedeemCodeTest {
protected:
    // Called by the base SetUp before the logic starts. The tables are read from the source tree,
    // so the ids used below must exist in those content files.
    void AddTables() override {
        for (const char* table : {"mall_mallitem", "mall_product"}) {
            std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/" + table + ".json");
            std::stringstream text;
            text << in.rdbuf();
            logic.pack.sources[table] = text.str();
        }
    }
    void SetUp() override {
        RedeemCodeTest::SetUp();
        // Has to follow the base SetUp, which installs the fixed list; cleared earlier, the hook
        // would be set again.
        CommonServices::MallPackageIds() = nullptr;
        StaticHelper::ResetRedeem();
    }
};

TEST_F(RedeemFromMallTableTest, APackageOfTheMallTableGoesToTheMall) {
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    // An id from the mall table, unlike 424242 further down, which no row has.
    ok.privilegeId = 1002;
    Answer(ok);
    Redeem("ABC");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].PackageId, "1002");
    ok.privilegeId = 424242;
    Answer(ok);
    Redeem("DEF");
    EXPECT_EQ(events.size(), 1u) << "no package of the table";
}

TEST_F(RedeemCodeTest, ABackendRefusalIsToldInItsOwnWords) {
    for (const char* message : {"兑换码已过期", "兑换码已使用"}) {
        ApplyRedeemCodeResp refused;
        refused.errorCode = ErrorCode::Fail;
        refused.errorMessage = message;
        Answer(refused);
        // The same code is entered in both rounds; just the message of the answer differs.
        Redeem("OLD");
        const auto toasts = Toasts();
        // Searched for instead of compared with the whole list, since the second round may still
        // see the first toast.
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), message), toasts.end()) << message;
    }
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0);
    EXPECT_TRUE(Views<CommonFinalAchiveRewardView>().empty());
}

TEST_F(RedeemCodeTest, TheGiftIsOnDiskBeforeItIsShown) {
    TestSupport::ArchiveOnDisk disk("redeem");
    TestSupport::ArchiveOnDisk::Start();
    TestSupport::ArchiveOnDisk::Settle();
    // Taken after the archive has settled, so writes made while starting do not count as the
    // gift's write.
    const int32_t before = Lumo::Game::Storage::StorageManager::Progress();
    auto shown = CommonServices::ShowRewardItems();
    std::vector<int32_t> writtenAtShow;
    // Wraps the show hook to note how far saving had come at the moment the gift is shown. A write
    // still running is noted as -1, which fails the comparison with the earlier progress. The call
    // is then passed on, so the gift is still displayed.
    CommonServices::ShowRewardItems() = [&](const std::vector<ItemExtend>& list) {
        using Lumo::Game::Storage::StorageManager;
        writtenAtShow.push_back(StorageManager::IsSaving() ? -1 : StorageManager::Progress());
        if (shown) shown(list);
    };
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    ok.rewards = "1001,5";
    Answer(ok);
    Redeem("ABC");
    // The wrapper refers to locals of this test and must not outlive them.
    CommonServices::ShowRewardItems() = shown;
    ASSERT_EQ(writtenAtShow.size(), 1u);
    EXPECT_GT(writtenAtShow[0], before) << "a write after the grant has ended when the gift is shown";
}

// The game stops right after the backend counted the use: the pending record reached the disk,
// the gift's write did not. The next start asks the backend and grants the gift once.
TEST_F(RedeemCodeTest, AGiftCountedButNotWrittenIsGrantedOnceAtTheNextStart) {
    using Lumo::Game::Storage::CommitStep;
    using Lumo::Game::Storage::StorageManager;
    TestSupport::ArchiveOnDisk disk("redeem");
    TestSupport::ArchiveOnDisk::Start();
    TestSupport::ArchiveOnDisk::Settle();
    // Repeats the start from SetUp, this time with the archive in place.
    logic.Start(); // the bag on the archive
    int writes = 0;
    // Counts the new files begun. The first write, the pending record, gets true for its steps;
    // from the second on, the gift's write, each step gets false and does not go through. This
    // leaves the disk as a stop between the two would.
    StorageManager::SetCommitHook([&writes](CommitStep step) {
        if (step == CommitStep::WriteNew) ++writes;
        return writes <= 1;
    });
    TestSupport::ExpectLog("the save was not written");
    TestSupport::ExpectLog("not on disk yet");
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    ok.rewards = "1001,10000|1002,100";
    Answer(ok);
    Redeem("WELCOME2024");
    ASSERT_GE(writes, 2) << "the pending record, then the gift";
    // Removes the block, so the writes after the restart go through, and with it the reference to
    // the local counter.
    StorageManager::SetCommitHook({});

    std::vector<std::vector<ItemExtend>> shown;
    // Reopens the archive and starts the logic on what the disk holds, dropping what was only in
    // memory. The show hook is set again each time and adds to the same list, so gifts shown after
    // either restart are counted together.
    auto restart = [&] {
        disk.Reopen();
        logic.Start();
        CommonServices::ShowRewardItems() = [&shown](const std::vector<ItemExtend>& list) {
            shown.push_back(list);
        };
    };
    restart();
    // Shows that the grant was really lost, so the silver checked later can come only from the
    // resume.
    ASSERT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0) << "the gift was not kept";
    // The used codes and gift packs line up by position: WELCOME2024 stands second, and so does
    // pack 3, whose content the next answer gives.
    transport->Result("GetUserRedeemCode", R"({"errorCode": 0, "codeUsed": ["OLD", "WELCOME2024"],
                                               "giftPackUsed": ["1", "3"]})");
    transport->Result("GetGiftPack", R"({"errorCode": 0, "info": {"id": 3, "rewards":
                                         [{"itemId": 1001, "itemCount": 10000}, {"itemId": 1002, "itemCount": 100}]}})");
    TestSupport::Await(ResumeRedeemCodes());
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 10000);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::YuanBao)->LeftNum, 100);
    ASSERT_EQ(shown.size(), 1u) << "the resumed gift is shown";
    // Counts over all requests made so far, not since the last call, so an unchanged 1 means no
    // further question was sent.
    auto asked = [&] {
        int n = 0;
        for (const auto& r : transport->Requests())
            n += r.url.ends_with("/GetUserRedeemCode") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(asked(), 1);

    // Kept on disk, and not granted again.
    TestSupport::ArchiveOnDisk::Settle();
    // The archive settled first, so this start reads the granted gift and the ledger without the
    // pending code. A second resume that granted again would bring the silver to 20000.
    restart();
    TestSupport::Await(ResumeRedeemCodes());
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 10000);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(asked(), 1) << "nothing pending: the backend is not asked";
}

// A code the backend refused leaves no pending record; one sent without an answer is asked about
// at the next start, and granted nothing when the backend never counted it.
TEST_F(RedeemCodeTest, ARefusedCodeIsNotPendingAndAnUncountedOneGrantsNothing) {
    using Lumo::Game::Storage::StorageManager;
    TestSupport::ArchiveOnDisk disk("redeem");
    auto* ledger = StartOnDisk();
    ASSERT_NE(ledger, nullptr);
    ApplyRedeemCodeResp refused;
    refused.errorCode = ErrorCode::Fail;
    refused.errorMessage = "兑换码已使用";
    Answer(refused);
    Redeem("OLD");
    // A refusal is a definite answer: the use was not counted for this send, so there is nothing
    // to ask about later.
    EXPECT_TRUE(ledger->PendingCodes.empty());

    // A connection error leaves open whether the backend counted the use, so the code has to stay
    // pending.
    transport->On("/1.1/functions/ApplyRedeemCode", [](const Engine::WebRequestDef&) {
        return Engine::WebResponse{Engine::WebRequestResult::ConnectionError, 0, {}, {}, "no route"};
    });
    TestSupport::ExpectLog("no route");
    Redeem("LOST");
    EXPECT_EQ(ledger->PendingCodes, std::vector<std::string>{"LOST"});
    // LOST is not among the used codes. The resume takes that as never counted, removes the
    // pending code and grants nothing.
    transport->Result("GetUserRedeemCode", R"({"errorCode": 0, "codeUsed": ["OLD"], "giftPackUsed": ["1"]})");
    TestSupport::Await(ResumeRedeemCodes());
    EXPECT_TRUE(ledger->PendingCodes.empty());
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0);
}

// The first send's answer is lost; the code is entered again and refused as used. Whether that
// use was the lost send's is the backend's list of the account's codes to say: counted, its gift
// is granted once, with no refusal shown; not counted, the refusal is shown and nothing granted.
struct LostAnswerCase {
    // Becomes the last part of the test name, where googletest allows no spaces.
    const char* name;
    // The JSON body with which the backend answers the question about used codes.
    const char* usedList;
    // Silver expected after the refused second entry; 0 also means that no reward view opens.
    int64_t silver;
    bool refusalShown;
};

class LostAnswer : public RedeemCodeTest, public testing::WithParamInterface<LostAnswerCase> {};

TEST_P(LostAnswer, ARefusalOfACodeSentBeforeAsksWhetherThatSendWasCounted) {
    using Lumo::Game::Storage::StorageManager;
    const LostAnswerCase& c = GetParam();
    TestSupport::ArchiveOnDisk disk("redeem");
    auto* ledger = StartOnDisk();
    ASSERT_NE(ledger, nullptr);
    // The first send fails without an answer, which leaves GIFT pending; the assertion below makes
    // sure of it before the real case begins.
    transport->On("/1.1/functions/ApplyRedeemCode", [](const Engine::WebRequestDef&) {
        return Engine::WebResponse{Engine::WebRequestResult::ConnectionError, 0, {}, {}, "no route"};
    });
    TestSupport::ExpectLog("no route");
    Redeem("GIFT");
    ASSERT_EQ(ledger->PendingCodes, std::vector<std::string>{"GIFT"});

    ApplyRedeemCodeResp refused;
    refused.errorCode = ErrorCode::Fail;
    refused.errorMessage = "兑换码已使用";
    // From here the same function answers with a refusal instead of the connection error.
    Answer(refused);
    // The pack holds 500 silver, but it may be granted only if the list of used codes contains
    // GIFT.
    transport->Result("GetUserRedeemCode", c.usedList);
    transport->Result("GetGiftPack", R"({"errorCode": 0, "info": {"id": 3, "rewards":
                                         [{"itemId": 1001, "itemCount": 500}]}})");
    Redeem("GIFT");
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, c.silver);
    // Settled either way: whether granted or refused, the code no longer waits.
    EXPECT_TRUE(ledger->PendingCodes.empty());
    const auto toasts = Toasts();
    // A counted use must not show the refusal, because the player does receive the gift.
    EXPECT_EQ(std::find(toasts.begin(), toasts.end(), "兑换码已使用") != toasts.end(), c.refusalShown);
    EXPECT_EQ(Views<CommonFinalAchiveRewardView>().size(), c.silver > 0 ? 1u : 0u);

    // Entered once more: refused again, not pending any more, so nothing more is granted.
    Redeem("GIFT");
    // In the counted case a second grant would show here as 1000 instead of 500.
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, c.silver);
    EXPECT_TRUE(ledger->PendingCodes.empty());
}

// Counted lists GIFT second, next to pack 3, and expects its 500 silver without a refusal.
// NotCounted lists OLD alone and expects the refusal and no silver.
INSTANTIATE_TEST_SUITE_P(
    Backend, LostAnswer,
    testing::Values(
        LostAnswerCase{"Counted",
                       R"({"errorCode": 0, "codeUsed": ["OLD", "GIFT"], "giftPackUsed": ["1", "3"]})", 500,
                       false},
        LostAnswerCase{"NotCounted", R"({"errorCode": 0, "codeUsed": ["OLD"], "giftPackUsed": ["1"]})", 0,
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saves are suspended (the guide): the pending record cannot be written, so the code is not
// sent; a use counted then would have nothing on disk to ask about at the next start.
TEST_F(RedeemCodeTest, ACodeWhosePendingRecordCannotBeWrittenIsNotSent) {
    using Lumo::Game::Storage::StorageManager;
    TestSupport::ArchiveOnDisk disk("redeem");
    auto* ledger = StartOnDisk();
    ASSERT_NE(ledger, nullptr);
    ApplyRedeemCodeResp ok;
    ok.id = 3;
    ok.rewards = "1001,5";
    Answer(ok);
    // Set after the start on disk, so the archive itself is written normally and just the pending
    // record is held back.
    StorageManager::SetIgnoreSave(true);
    Redeem("ABC");
    // The setting is static: left on, it would also block the second attempt below and the tests
    // that follow.
    StorageManager::SetIgnoreSave(false);
    // Other requests are allowed, so each address is checked for the redeem function instead of
    // expecting an empty list.
    for (const auto& r : transport->Requests())
        EXPECT_FALSE(r.url.ends_with("/ApplyRedeemCode")) << "sent";
    // The code must not stay in memory either, or it would count as sent and be asked about later.
    EXPECT_TRUE(ledger->PendingCodes.empty());
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 0);
    EXPECT_EQ(Toasts().size(), 1u) << "the player is told to try again";
    // The answer scripted above is still in place, so the same code now goes through and brings
    // its 5 silver.
    Redeem("ABC");
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 5) << "sent once saves are allowed";
}

// The competition's two backend tools on the same scripted backend.
using CompetitionBackendTest = RedeemCodeTest;

// A type local to this test, so the upload has to work from the member names and not from one
// fixed row class.
struct RobotRow {
    int32_t Id = 4;
    std::string Name = "木人";
    std::string Icon = "head_4";
    int32_t InitScore = 1200;
};

TEST_F(CompetitionBackendTest, ARobotIsUploadedFromItsRow) {
    transport->Result("CreateOrUpdateRobotData", R"({"errorCode": 0})");
    auto upload = CompetitionTools::CreateOrUpdateRobotData(RobotRow{});
    EXPECT_TRUE(TestSupport::Await(upload).IsSuccess());
    // The request is JSON inside JSON: the body is a call record whose jsonString holds the actual
    // request as text, so it is parsed twice.
    const auto sent = FromJson<Game::Service::Protocol::CreateOrUpdateRobotDataReq>(
        FromJson<FunctionCallBody>(transport->Requests().at(0).body).jsonString);
    EXPECT_EQ(sent.id, 4);
    EXPECT_EQ(sent.name, "木人");
    EXPECT_EQ(sent.icon, "head_4");
    EXPECT_EQ(sent.initScore, 1200);
}

TEST_F(CompetitionBackendTest, TheRechargeQueryReadsItsAnswerOrTheFailure) {
    transport->Result("QueryPlayerTotalRecharge", R"({"isSuc": true, "money": 68})");
    auto query = CompetitionTools::QueryPlayerTotalRecharge(12);
    const auto ok = TestSupport::Await(query);
    EXPECT_TRUE(ok.isSuc);
    EXPECT_EQ(ok.money, 68);
    EXPECT_EQ(FromJson<Game::Service::Protocol::UpdatePlayerDataReq>(
                  FromJson<FunctionCallBody>(transport->Requests().at(0).body).jsonString)
                  .userId,
              12);

    // No answer at all: the failure record, read into the result.
    Engine::WebRequest::SetTransport(std::make_shared<BackendTest::FakeTransport>());
    // The new transport has no scripted answer, so the query fails and its name is expected in the
    // log.
    TestSupport::ExpectLog("QueryPlayerTotalRecharge");
    auto failed = CompetitionTools::QueryPlayerTotalRecharge(12);
    const auto none = TestSupport::Await(failed);
    EXPECT_FALSE(none.isSuc);
    // The sum alone cannot tell a failed query from a player who never paid; callers have to look
    // at isSuc or IsSuccess() as well.
    EXPECT_EQ(none.money, 0);
    EXPECT_FALSE(none.IsSuccess());
}

} // namespace
} // namespace CommonTest
