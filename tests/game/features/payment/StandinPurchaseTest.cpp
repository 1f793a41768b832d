// A purchase against the backend stand-in, paid by the desktop's pay host: created, paid, verified,
// rewarded and completed; a client torn down after "DoReward" grants the order exactly once at
// its next start; a hook that throws leaves the order for the next start, which goes on from the
// disk; and two data folders of one account each buying keep both orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "game/common/CommerceStandIns.h"
#include "game/features/payment/DesktopPayHost.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/loader/CloudAdapters.h"
#include "startup/loader/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/payment/ShippedOrder.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/payment/PaymentFixture.h"
#include "tests/startup/backend/StandinProcess.h"
#include "tests/support/Registration.h"
#include "tests/support/TempDir.h"

namespace PaymentTest {
namespace {

// Reads the whole file in one go. A file that cannot be opened gives an empty string and no error
// here, so a misspelt table name has to be noticed by whatever uses the text.
std::string ReadContent(const std::string& file) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/config/" + file + ".json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StandinPurchase : public testing::Test {
protected:
    // Orders and users stay in this process from one test to the next, so no test may count on an
    // empty backend.
    static void SetUpTestSuite() { server = new BackendTest::StandinProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // An empty URL means the process did not come up. A fatal failure in SetUp makes gtest
        // skip the test body, but TearDown still runs, so TearDown has to cope with a setup that
        // stopped halfway.
        ASSERT_TRUE(server && !server->url().empty()) << server->error();
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        archive.emplace("payment");
        using Lumo::Game::Storage::RegisterStorageModel;
        RegisterStorageModel<Game::Runtime::ItemSaveData>(
            std::string(Game::Runtime::ItemSaveData::StorageType));
        Game::Runtime::RegisterPayments();
        // These tables are the game's real content, not test data. The tests expect product "1001"
        // to give 300 of item 1002 and to add 30 to the cumulative charge, so an edit of that
        // product in the content means new numbers here.
        for (const char* table : {"items_item", "mall_product", "mall_mallitem", "codei18n"})
            pack.sources[table] = ReadContent(table);
        pack.Load();
        // Unloaded before the new URL is set, so that nothing an earlier test loaded is used and
        // the override below is not dropped with it.
        Lumo::TapTapServiceSetting::Unload();
        Lumo::Service::CloudServiceSetting::Unload();
        Lumo::TapTapServiceSetting::OverrideURL(server->url());
        Lumo::Pay::PaySetting::Unload();
        auto host = Lumo::Pay::DesktopPayHost::FromSettings(server->url());
        ASSERT_TRUE(host);
        Engine::Host::SetBackend(host);
        TestSupport::ExpectLog("UIToast");
        TestSupport::ExpectLog("UIViewInfoAttribute");
        // The serial keeps accounts apart on the shared server: the first test signs in as
        // "standin-purchase-1", the next one with a higher number. Reusing an id could bring in
        // the orders of an earlier test.
        const std::string authId = "standin-purchase-" + std::to_string(++serial);
        auto user = Run(CloudService::CreateUser2(AuthSource::TapTap, authId, ""));
        ASSERT_TRUE(user.IsSuccess()) << user.errorMessage;
        // The stand-in knows the caller by the login record's identity.
        Lumo::Game::LoaderInfo info;
        // The user id comes from the server's reply, so the login record can be written only after
        // CreateUser2 has succeeded.
        info.userId = user.userId;
        info.authId = authId;
        info.authSource = AuthSource::TapTap;
        Lumo::Game::Loader::SaveLoaderInfo(&info);
        Lumo::Service::TapTapService::SetCallerSource(Lumo::Game::LoginCaller);
        userId = user.userId;
        TestSupport::ArchiveOnDisk::Start();
    }
    // Down goes first, while the archive, the pay host and the settings that the payments were
    // built on are still there. The static settings and the unit test flag are put back last, for
    // the next test.
    void TearDown() override {
        Down();
        archive.reset();
        Engine::Host::SetBackend(nullptr);
        Lumo::Service::TapTapService::SetCallerSource(nullptr);
        Lumo::TapTapServiceSetting::Unload();
        Lumo::Service::CloudServiceSetting::Unload();
        Lumo::Pay::PaySetting::Unload();
        Game::Runtime::ConfigManager::Reset();
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
    }
    // Lets a test use an asynchronous call like a plain one: frames run until the task has
    // completed, then its result is returned. The task is taken by value, so a named task has to
    // be moved in.
    template <class T> T Run(Engine::Task<T> task) {
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // The game's payments, as its start builds them.
    void Up() {
        // Counting starts again with every start, so after a restart "granted" tells what the new
        // session gave, not what the account ever received.
        granted = 0;
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        Game::Runtime::CommonServices::Architecture() = architecture.get();
        auto* items = Lumo::Game::Storage::StorageManager::GetStorageModel<Game::Runtime::ItemSaveData>();
        ASSERT_NE(items, nullptr);
        // The order matters: the items' save is in place before the mall's model and system are
        // registered, and both are there before the payment manager is initialized and could hand
        // an order to them.
        Game::Runtime::ItemHelper::Init(items);
        Game::Runtime::MallModelEntry().registerFn(*architecture);
        Game::Runtime::MallSystemEntry().registerFn(*architecture);
        PaymentManager::Instance()->Initialize(std::to_string(userId), "standin-purchase");
        // Waited for here, so that no test buys before the product update has finished.
        auto update = PaymentManager::Instance()->UpdateProducts();
        ASSERT_TRUE(Run(std::move(update)));
        // Subscribed as the last step, so the counter covers what a test sets off after Up and not
        // the building itself.
        grants = Lumo::Event::TypeEventSystem::Global().Register<Game::Runtime::GetRewardEvent>(
            Lumo::Action<const Game::Runtime::GetRewardEvent&>(
                [this](const Game::Runtime::GetRewardEvent&) { ++granted; }));
    }
    // The subscription ends first because its handler writes to this fixture. TearDown calls this
    // also when Up never ran, so every step must work with nothing built.
    void Down() {
        grants.End();
        architecture.reset();
        Game::Runtime::ItemHelper::Shutdown();
        Game::Runtime::CommonServices::Reset();
        Game::Runtime::StageServices::Reset();
    }
    // The process gone and started again on the same disk.
    void Restart() {
        // Called while the old session still stands, before Down takes its models away.
        TestSupport::ArchiveOnDisk::Settle();
        Down();
        auto url = server->url();
        // The callback puts the server URL and the pay host back for the reopened archive, the
        // same two settings StartOn repeats after its World::Reset.
        archive->Reopen([&] {
            Lumo::TapTapServiceSetting::OverrideURL(url);
            Engine::Host::SetBackend(Lumo::Pay::DesktopPayHost::FromSettings(url));
        });
        pack.Load();
        // Recovery is left to the caller, unlike in StartOn. That gap lets a test register a hook
        // on the new mall system before the open orders are picked up.
        Up();
    }
    // The account's game started on `folder` as the start-up starts it, with the cloud or without
    // (offline), after the current one stopped.
    void StartOn(const std::filesystem::path& folder, bool withCloud) {
        using Lumo::Game::Storage::StorageManager;
        // Its fatal assertions return from this helper only, not from the test, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        TestSupport::ArchiveOnDisk::Settle();
        Down();
        // A copy, taken before World::Reset, because the same record is saved again right after
        // it. A reference could be left pointing at state that the reset has replaced.
        const Lumo::Game::LoaderInfo login = Lumo::Game::Loader::Info();
        Engine::World::Reset();
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        Lumo::TapTapServiceSetting::OverrideURL(server->url());
        Engine::Host::SetBackend(Lumo::Pay::DesktopPayHost::FromSettings(server->url()));
        // The folder has to be chosen before Startup runs, since this is what makes the same
        // account open A's or B's archive.
        Engine::Application::SetPersistentDataPath(folder);
        pack.Load();
        StorageManager::SetServices(withCloud ? Lumo::Game::MakeStorageServices()
                                              : Lumo::Game::Storage::StorageServices{});
        auto start = StorageManager::Startup(std::to_string(userId), userId, login.authId, true, 600);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return start.IsCompleted(); }, 600));
        Up();
        PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
        // Recovery gets 120 frames before the pending list is looked at. Straight after the call
        // the list may still be empty because no order has been found yet, and Settled would pass
        // too early.
        Engine::TestLoop::Frames(120);
        ASSERT_TRUE(Settled());
    }
    // A package bought through the mall; its order id.
    std::string Buy() {
        std::vector<std::string> created;
        TestSupport::Registration statuses =
            Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
                Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
                    [&](const auto& e) { created.push_back(e.clientTransaction->transactionId); }));
        // Compared with the count so far, not with zero: when A starts with B's order still to
        // grant, "granted" is already 1, and the purchase that follows has to bring it to 2.
        const int before = granted;
        architecture->GetSystem<Game::Runtime::MallSystem>()->PayBuyProduct("1001");
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return granted == before + 1; }, 60 * 60));
        EXPECT_TRUE(Settled());
        // The first id is the new order's. With no status event the result is an empty string,
        // which callers check for before they look the order up.
        return created.empty() ? std::string() : created.front();
    }
    // True once the manager has nothing pending, within 3600 frames. It does not mean that the
    // order was completed: with saves suspended the list empties while the order stays at
    // SendReward, so tests check the status separately.
    bool Settled() {
        return Engine::TestLoop::FramesUntil([] { return PaymentManager::Instance()->Pending().empty(); },
                                             60 * 60);
    }
    // Asks the backend, not the client, so it shows what the server believes. A reply without a
    // transaction becomes a default one instead of an access to an empty optional.
    TransactionInfo Stored(const std::string& id) {
        auto r = Run(CloudService::GetUserPayTransaction({userId, id}));
        return r.transactionInfo.value_or(TransactionInfo{});
    }
    // An item the account has never held has no entry and counts as 0.
    static int64_t Count(int32_t id) {
        auto* item = Game::Runtime::ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }

    // Created and deleted by the suite hooks, so tests use it but never own it.
    static BackendTest::StandinProcess* server;
    static inline int serial = 0;
    ConfigTest::PackFixture pack;
    // Optional, so that SetUp decides when the archive is made and TearDown can drop it before the
    // backend and the settings go.
    std::optional<TestSupport::ArchiveOnDisk> archive;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    TestSupport::Registration grants;
    int granted = 0;
    int32_t userId = 0;
};
BackendTest::StandinProcess* StandinPurchase::server = nullptr;

TEST_F(StandinPurchase, ThePaidOrderIsVerifiedRewardedAndCompleted) {
    Up();
    std::vector<std::string> created;
    TestSupport::Registration statuses =
        Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
            Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
                [&](const auto& e) { created.push_back(e.clientTransaction->transactionId); }));
    architecture->GetSystem<Game::Runtime::MallSystem>()->PayBuyProduct("1001");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return granted == 1; }, 60 * 60));
    // The grant event comes before the order is closed on the server, so the status is read only
    // after this second wait.
    ASSERT_TRUE(Settled());
    // Ended before the restart, so that "created" holds the ids of this purchase alone.
    statuses.End();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::Complete);
    EXPECT_EQ(Count(1002), 300);
    EXPECT_EQ(architecture->GetModel<Game::Runtime::MallModel>()->CumulativeCharge(), 30);
    Restart();
    PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    Engine::TestLoop::Frames(120);
    ASSERT_TRUE(Settled());
    // Up has set the counter back to 0, so any value above it would be a second grant of the same
    // order.
    EXPECT_EQ(granted, 0) << "a completed order is only dropped";
    EXPECT_EQ(Count(1002), 300);
}

// The order is made, paid, verified and released by direct backend calls before Up. The payment
// manager of this session has never seen it and must find it through recovery.
TEST_F(StandinPurchase, AClientTornDownAfterTheRewardWasReleasedGrantsItOnceAtTheNextStart) {
    // The first client got as far as "DoReward", then its process ended before the grant.
    const BuyProductReq2 buy = TestSupport::ShippedOrder(userId);
    auto order = Run(CloudService::BuyProduct2(buy));
    ASSERT_TRUE(order.IsSuccess()) << order.errorMessage;
    const std::string id = order.transactionInfo->id;
    // The pay host needs a receiver to report to. This one ignores the report, because the loop
    // below learns of the payment by asking VerifyPay until it succeeds.
    Engine::Host::RegisterReceiver("paid",
                                   Engine::Host::Receiver([](const std::string&, const std::string&) {}));
    auto host = Lumo::Pay::DesktopPayHost::FromSettings(server->url());
    host->Pay(id, "paid", "Done", "0", "-1");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            return Run(CloudService::VerifyPay({id, ""})).IsSuccess();
        },
        600));
    // SendReward is the state between "may be granted" and "completed". The server cannot tell
    // from it whether the client has granted anything, which is why the client's own record has to
    // decide.
    ASSERT_EQ(Run(CloudService::DoReward({id})).transactionInfo->status, TransactionStatus::SendReward);
    Engine::Host::UnregisterReceiver("paid");

    Up();
    PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return granted == 1; }, 60 * 60));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(1002), 300);
    EXPECT_EQ(Stored(id).status, TransactionStatus::Complete);

    Restart();
    PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    Engine::TestLoop::Frames(120);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Count(1002), 300) << "exactly once";
    // The delivery record has survived the restart along with the items.
    EXPECT_TRUE(architecture->GetModel<Game::Runtime::MallModel>()->IsDelivered(id));
}

// The guide suspends saves: a grant made then is not on disk, so its order stays open; the next
// start completes it without granting it again.
TEST_F(StandinPurchase, AGrantMadeWhileSavesAreSuspendedKeepsItsOrderOpen) {
    using Lumo::Game::Storage::StorageManager;
    Up();
    std::vector<std::string> created;
    TestSupport::Registration statuses =
        Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
            Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
                [&](const auto& e) { created.push_back(e.clientTransaction->transactionId); }));
    StorageManager::SetIgnoreSave(true);
    // A failed ASSERT returns from the test at once. This guard then lifts the static flag, which
    // would otherwise stay set for the tests that follow. On the normal path it repeats the call
    // made before the restart.
    struct Allowed {
        ~Allowed() { Lumo::Game::Storage::StorageManager::SetIgnoreSave(false); }
    } allowedAgain;
    TestSupport::ExpectLog("is not saved yet");
    architecture->GetSystem<Game::Runtime::MallSystem>()->PayBuyProduct("1001");
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return granted == 1; }, 60 * 60));
    // The list empties although the order is still open on the server; the status check below
    // tells the two apart.
    ASSERT_TRUE(Settled());
    statuses.End();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::SendReward) << "not completed";
    // Must come before Restart: the items and the delivery record have to reach the disk, or the
    // next start would find no trace of the grant and give the package again.
    StorageManager::SetIgnoreSave(false);

    Restart();
    PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    Engine::TestLoop::Frames(120);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(granted, 0) << "granted before, and saved once saves were allowed again";
    EXPECT_EQ(Count(1002), 300);
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::Complete);
}

// The after hook of a feature throws once the package's items are granted: the order stays open
// and the record of what was done is on disk; the next start runs the hook and grants no item again.
TEST_F(StandinPurchase, AHookThatThrowsLeavesTheOrderToTheNextStartWhichGrantsNothingTwice) {
    Up();
    architecture->GetSystem<Game::Runtime::MallSystem>()->RegisterGetRewardEvent(
        nullptr,
        [](const Game::Runtime::Payments::OnBuyRewardEvent&) { throw std::runtime_error("fund broken"); });
    TestSupport::ExpectLog("fund broken");
    std::vector<std::string> created;
    TestSupport::Registration statuses =
        Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
            Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
                [&](const auto& e) { created.push_back(e.clientTransaction->transactionId); }));
    architecture->GetSystem<Game::Runtime::MallSystem>()->PayBuyProduct("1001");
    // The throw ends the event's round before any later listener.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Count(1002) == 300; }, 60 * 60));
    // Sixty more frames give a wrong completion the time to show up before the status is read.
    Engine::TestLoop::Frames(60);
    statuses.End();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::SendReward) << "not completed";
    EXPECT_EQ(Count(1002), 300);
    // Items are in but the charge is not: the throw came between these two steps. The next start
    // has to add the 30 without touching the 300.
    EXPECT_EQ(architecture->GetModel<Game::Runtime::MallModel>()->CumulativeCharge(), 0);

    int hookRuns = 0;
    Restart();
    // Restart has built a new mall system, so the throwing hook is gone with the old one. The new
    // hook has to be registered before recovery, or the order would be finished without it.
    architecture->GetSystem<Game::Runtime::MallSystem>()->RegisterGetRewardEvent(
        nullptr, [&](const Game::Runtime::Payments::OnBuyRewardEvent&) { ++hookRuns; });
    PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    Engine::TestLoop::Frames(120);
    ASSERT_TRUE(Settled());
    // The reward event is sent this time, unlike after the suspended save, where the whole grant
    // was already on record. Only the steps that were still open are done.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(Count(1002), 300) << "the items granted before the throw are not granted again";
    EXPECT_EQ(architecture->GetModel<Game::Runtime::MallModel>()->CumulativeCharge(), 30);
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::Complete);
}

// One account on two data folders: B buys while A, further on from a session the cloud never got,
// holds a copy without B's order; A then buys and its copy is the one the cloud keeps. Each
// start grants every completed order its archive lacks, once.
TEST_F(StandinPurchase, TwoDataFoldersOfOneAccountBuyingKeepEveryPaidOrder) {
    using Lumo::Game::Storage::StorageManager;
    const std::filesystem::path folderA = archive->Path();
    TestSupport::TempDir other("payment-b");
    const std::filesystem::path folderB = other.Path();

    // A plays offline: its archive runs ahead of anything the cloud will hold.
    ASSERT_NO_FATAL_FAILURE(StartOn(folderA, false));
    // Each save is settled before the next, so twelve separate writes push A's progress up. It has
    // to end above what B reaches with a start and a purchase.
    for (int i = 0; i < 12; ++i) {
        StorageManager::SaveData(false);
        TestSupport::ArchiveOnDisk::Settle();
    }
    const int32_t aheadOffline = StorageManager::Progress();

    ASSERT_NO_FATAL_FAILURE(StartOn(folderB, true));
    const std::string bought = Buy();
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(Stored(bought).status, TransactionStatus::Complete);
    // This is the precondition of the whole scenario. If a purchase ever takes more saves, it
    // fails here and the loop above needs more rounds.
    ASSERT_LT(StorageManager::Progress(), aheadOffline) << "B's copy, in the cloud, is behind A's";

    ASSERT_NO_FATAL_FAILURE(StartOn(folderA, true));
    // The model belongs to the architecture that StartOn rebuilds, so this pointer is good until
    // the next start and is fetched again in the loop below.
    auto* mall = architecture->GetModel<Game::Runtime::MallModel>();
    EXPECT_TRUE(mall->IsDelivered(bought)) << "B's completed order, granted at A's start";
    EXPECT_EQ(granted, 1);
    const std::string boughtOnA = Buy();
    ASSERT_FALSE(boughtOnA.empty());
    EXPECT_EQ(Stored(boughtOnA).status, TransactionStatus::Complete);
    // Two packages of 300, one bought on each folder.
    EXPECT_EQ(Count(1002), 600);

    // B takes A's copy from the cloud; A starts again: both orders once, and nothing more.
    for (const auto& folder : {folderB, folderA}) {
        ASSERT_NO_FATAL_FAILURE(StartOn(folder, true));
        mall = architecture->GetModel<Game::Runtime::MallModel>();
        EXPECT_EQ(granted, 0) << folder;
        EXPECT_EQ(Count(1002), 600) << folder;
        EXPECT_EQ(mall->CumulativeCharge(), 60) << folder;
        EXPECT_TRUE(mall->IsDelivered(bought) && mall->IsDelivered(boughtOnA)) << folder;
    }
    StorageManager::SetServices({});
}

TEST_F(StandinPurchase, AnOlderSaveStartsTheCentsFromItsYuan) {
    using Lumo::Game::Storage::StorageManager;
    // The save is changed before Up because the mall model takes its values from it when it is
    // built.
    auto* saved = StorageManager::GetStorageModel<Game::Runtime::MallModelData>();
    saved->CumulativeCharge = 12;
    // Left without a value, not set to zero, as in a save from before the field existed. The model
    // then derives the cents from the yuan: 12 becomes 1200.
    saved->CumulativeChargeCents.reset();
    Up();
    auto* mall = architecture->GetModel<Game::Runtime::MallModel>();
    EXPECT_EQ(mall->CumulativeCharge(), 12);
    EXPECT_EQ(mall->CumulativeChargeCents(), 1200);
    Restart();
    EXPECT_EQ(architecture->GetModel<Game::Runtime::MallModel>()->CumulativeChargeCents(), 1200)
        << "kept on disk";
}

TEST_F(StandinPurchase, AnAccountBoundInTheSessionUploadsTheGrantBeforeTheOrderCompletes) {
    using Lumo::Game::Storage::StorageManager;
    // A visitor's session, whose save goes to the cloud once the account is bound.
    const std::string visitorAuth = "standin-visitor-" + std::to_string(++serial);
    auto visitor = Run(CloudService::CreateUser2(AuthSource::Visitor, visitorAuth, ""));
    ASSERT_TRUE(visitor.IsSuccess()) << visitor.errorMessage;
    // Replaces the account made in SetUp. Up and Stored both read this field, so it has to change
    // before either is called.
    userId = visitor.userId;
    Lumo::Game::LoaderInfo info;
    info.userId = userId;
    info.authId = visitorAuth;
    info.authSource = AuthSource::Visitor;
    Lumo::Game::Loader::SaveLoaderInfo(&info);
    // The start-up of this account, with the cloud, in place of the tests' default one.
    TestSupport::ArchiveOnDisk::Settle();
    // From here the reset state is built up again by hand: server URL, pay host, data folder and
    // content path all come before Startup.
    Engine::World::Reset();
    Lumo::TapTapServiceSetting::OverrideURL(server->url());
    Engine::Host::SetBackend(Lumo::Pay::DesktopPayHost::FromSettings(server->url()));
    Engine::Application::SetPersistentDataPath(archive->Path());
    Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    pack.Load();
    StorageManager::SetServices(Lumo::Game::MakeStorageServices());
    // Started under the visitor's identity on purpose; the binding comes later, inside the running
    // session.
    auto start = StorageManager::Startup(std::to_string(userId), userId, visitorAuth, true, 600);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return start.IsCompleted(); }, 600));

    // Bound as the settings dialog binds it: the login record takes the new identity.
    const std::string boundAuth = "standin-bound-" + std::to_string(serial);
    ASSERT_TRUE(Run(CloudService::BindUserAuthSource(userId, AuthSource::TapTap, boundAuth, "")).IsSuccess());
    info.authSource = AuthSource::TapTap;
    info.authId = boundAuth;
    // Saved before Up, so the purchase is made under the bound identity while the storage was
    // started under the old one.
    Lumo::Game::Loader::SaveLoaderInfo(&info);

    Up();
    std::vector<std::string> created;
    auto statuses = Lumo::Event::TypeEventSystem::Global().Register<Lumo::Game::IAP::PurchaseStatusEvent>(
        Lumo::Action<const Lumo::Game::IAP::PurchaseStatusEvent&>(
            [&](const auto& e) { created.push_back(e.clientTransaction->transactionId); }));
    architecture->GetSystem<Game::Runtime::MallSystem>()->PayBuyProduct("1001");
    // The result is kept in a variable so that the subscription can be ended before the assertion.
    // A failed ASSERT would leave the test with the handler still pointing at the local list.
    const bool paid = Engine::TestLoop::FramesUntil([&] { return granted == 1; }, 60 * 60) && Settled();
    statuses->Unregister();
    ASSERT_TRUE(paid);
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(Stored(created[0]).status, TransactionStatus::Complete);
    auto cloudCopy = Run(CloudService::GetGameSaveInfoV2(userId));
    ASSERT_TRUE(cloudCopy.IsSuccess()) << cloudCopy.errorMessage;
    EXPECT_GT(cloudCopy.progress, 0) << "the cloud holds the grant's write";
    // The order could complete even if an upload had gone wrong on the way, so the log is checked
    // for that warning as well.
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "the upload of progress"));
}

} // namespace
} // namespace PaymentTest
