// The real stand-in process under 50 concurrent clients of different accounts: every account,
// save, order, redeem and competition call made for another account is refused, and none of the
// clients' own calls is. Also the server clock's start instant.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utils/AES.h"
#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/backend/WireFormat.h"
#include "tests/fixtures/payment/ShippedOrder.h"
#include "tests/fixtures/storage/HeroSave.h"
#include "tests/startup/backend/StandinProcess.h"

using namespace Lumo::Service;
using namespace Lumo::Service::Protocol;
using namespace Game::Service::Protocol;
using BackendTest::StandinProcess;
using Lumo::Utils::Security::AES;

namespace {

// Reads from the source tree, so the working directory doesn't matter. The file is parsed anew on
// each call. A missing file, a missing key or a value that is no string throws, so a test cannot
// run on with an empty key. Values needed by many threads are therefore read once and kept, in a
// static or in a constant made before the threads start.
std::string SettingValue(const char* file, const char* key) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/settings/" + file);
    return nlohmann::json::parse(in).at(key).get<std::string>();
}

// One game client: its own connection, logged in as its own account once it has one.
class Client {
public:
    // Keep-alive lets the many calls a thread makes one after another share a connection. Each
    // thread builds its own Client, so the login fields need no lock.
    explicit Client(const std::string& url) : http_(url) {
        http_.set_keep_alive(true);
        // The machine may be busy; a slow answer is not a refused one.
        http_.set_read_timeout(120, 0);
        http_.set_write_timeout(120, 0);
    }
    // Sends nothing: it only keeps the identity, and Raw puts it on the calls that follow. Until
    // then the client calls as nobody, which is how its account gets created.
    void LogIn(int32_t userId, const std::string& authId) {
        userId_ = userId;
        authId_ = authId;
    }
    // The answer's result text; nothing when the call got no answer of status 200.
    std::optional<std::string> Raw(const char* name, const std::string& text) {
        httplib::Headers h{{"X-LC-Id", AppId()}, {"X-LC-Prod", "1"}};
        // An id of 0 means no login yet, so both identity headers are left out together. The
        // server learns who is calling from these headers, while the request text names the
        // account the call is for. The test below sets the two against each other.
        if (userId_ > 0) {
            h.emplace(TapTapService::kCallerUserHeader, std::to_string(userId_));
            h.emplace(TapTapService::kCallerAuthHeader, authId_);
        }
        // The request travels as a text inside the body, so plain JSON and encrypted text take the
        // same path.
        auto res = http_.Post((std::string("/1.1/functions/") + name).c_str(), h,
                              TapTapService::FunctionBody(text), "application/json");
        // A lost connection and a status other than 200 look the same to the caller. Both count as
        // a refusal, which fails a client's own call and is the wanted outcome of a call for
        // another account.
        if (!res || res->status != 200) return std::nullopt;
        return FromJson<FunctionAnswerBody>(res->body).result;
    }
    // Resp is named by the caller and Req is deduced. Calls made for another account mostly read
    // their answer as ResponseBase, since only the error code matters there.
    template <class Resp, class Req> std::optional<Resp> Call(const char* name, const Req& req) {
        auto text = Raw(name, ToJson(req));
        if (!text) return std::nullopt;
        return FromJson<Resp>(*text);
    }
    // The payment platform's signed notification that the order is paid; true when taken.
    bool Paid(const std::string& orderId, const std::string& paymentId) {
        // A function's static is initialised once even when several threads arrive together, so
        // the settings file is read for the first payment only.
        static const std::string key = SettingValue("PayNotifySetting.json", "notifyKey");
        // The signature covers this exact text, so one string is both signed and posted.
        // Serialising the request a second time for the post would tie the signature to two texts
        // being equal.
        const std::string body = ToJson(PayNotifyReq{orderId, paymentId, "paid"});
        auto res = http_.Post(kPayNotifyPath, {{kPayNotifySignHeader, PayNotifySignature(key, body)}}, body,
                              "application/json");
        return res && res->status == 200;
    }
    // Static because the clock test below needs the id for a request it makes without a Client.
    static const std::string& AppId() {
        static const std::string id = SettingValue("TapTapServiceSetting.json", "AppId");
        return id;
    }

private:
    httplib::Client http_;
    int32_t userId_ = 0;
    std::string authId_;
};

// The answer a call without one counts as.
template <class Resp> Resp Failed() {
    // Used with value_or, so that a call without an answer can be asked IsSuccess() like the
    // others. The code has to be set here: a response left at its defaults counts as a success,
    // which the VerifyPay check below makes use of.
    Resp r{};
    r.errorCode = ErrorCode::Fail;
    return r;
}

// What the 50 clients saw.
struct Tally {
    // Counted by all threads at once, hence atomics. The mutex guards the notes alone.
    std::atomic<int> ownCalls{0}, ownRefused{0}, attacks{0}, attacksPassed{0};
    std::mutex mutex;
    std::vector<std::string> notes; // the first few failures, for the message
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        // A single broken rule can fail in each of the 200 rounds, so the message stops at 20
        // notes while the counters go on.
        if (notes.size() < 20) notes.push_back(what);
    }
};

// Each thread goes through the same stages: it makes an account and two paid orders, waits for all
// the others, runs four rounds of its own calls mixed with calls for its neighbour's account,
// waits again, and then finishes its orders and redeems its code. Results go into the tally, and
// the gtest checks are made on the main thread after the joins.
TEST(StandinUnderLoad, EveryCallForAnotherAccountIsRefusedAndNoOwnCallIs) {
    // The fixed start keeps the run independent of the day it is made on. The stamps sent below,
    // 1741150000, are 04:46:40 UTC of the same day.
    StandinProcess server(":memory:", {"--start-time", "2025-03-05T12:00:00Z"});
    // An empty address means the server did not start. Stopping here keeps 50 threads from calling
    // nothing.
    ASSERT_FALSE(server.url().empty()) << server.error();
    const std::string redeemKey = SettingValue("CloudServiceSetting.json", "redeemCodeSecret");
    const std::string battleKey = SettingValue("KungFuBattleSetting.json", "battleCodeSecret");
    constexpr int kClients = 50, kRounds = 4;

    // Sized before the threads start, so the vector does not move. Each thread writes only its own
    // slot, before it raises ready, and reads its neighbour's after ready is full. That order
    // stands in for a lock.
    std::vector<int32_t> ids(kClients, 0);
    // Each client's two paid orders: one at Pay (its reward still to be sent), one at SendReward
    // (to be completed), the steps another player could otherwise take for it.
    std::vector<std::string> paidOrders(kClients), rewardedOrders(kClients);
    std::mutex ordersMutex;
    // Two meeting points. Each counts the clients that have arrived, and those waiting go on when
    // it reaches kClients.
    std::atomic<int> ready{0}, attacked{0};
    Tally tally;

    // Counts a check rather than a request: ok may also depend on the answer's content, such as
    // the progress or an order's status, so a wrong answer is tallied as a refusal too.
    auto own = [&](bool ok, int c, const char* what) {
        ++tally.ownCalls;
        if (!ok) {
            ++tally.ownRefused;
            tally.Note("client " + std::to_string(c) + ": own " + what + " refused");
        }
    };
    // No answer counts as refused. The answers of richer types convert to ResponseBase on the way
    // in, as only their error code is asked for.
    auto attack = [&](const std::optional<ResponseBase>& r, int c, const char* what) {
        ++tally.attacks;
        if (r && r->IsSuccess()) {
            ++tally.attacksPassed;
            tally.Note("client " + std::to_string(c) + ": " + what + " for another account passed");
        }
    };
    // The battle key is passed for both of the cipher's key arguments. Only the request is
    // encrypted: the callers read the answer as plain JSON, unlike that of redeem.
    auto sealed = [&](const std::string& json) { return AES::Encrypt(json, battleKey, battleKey); };
    // The signature covers the user id, so a request made for another account is signed correctly
    // for that account. What is left to refuse it is the login in the headers. The same key signs
    // the request, encrypts it and decrypts the answer.
    auto redeem = [&](Client& client, int32_t userId) -> std::optional<ApplyRedeemCodeResp> {
        ApplyRedeemCodeReq req;
        req.userId = userId;
        req.code = "WELCOME2024";
        req.channel = GameChannel::Channel_TapTap;
        req.timestamp = "1741150000";
        req.sig = CloudService::RedeemSign(
            CloudService::RedeemRequestSignText(userId, req.code, req.channel, req.timestamp, redeemKey));
        auto text = client.Raw("ApplyRedeemCode", AES::Encrypt(ToJson(req), redeemKey, redeemKey));
        if (!text) return std::nullopt;
        return FromJson<ApplyRedeemCodeResp>(AES::Decrypt(*text, redeemKey, redeemKey));
    };

    // Fetched once before the threads start and only read by them.
    const std::string password = TestSupport::ShippedSavePassword();
    std::vector<std::thread> threads;
    // The client's number is captured by value because the loop goes on changing it. The rest is
    // captured by reference and stays alive until the joins below.
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            Client client(server.url());
            // Serves as the account's identity at creation and as its login afterwards, so it has
            // to differ between clients.
            const std::string device = "load-device-" + std::to_string(c);
            CreateUserReq2 create;
            create.authId = device;
            create.source = "nature";
            auto user = client.Call<CreateUserResp2>("CreateUser2", create);
            own(user && user->IsSuccess(), c, "CreateUser2");
            if (!user) return;
            const int32_t me = user->userId;
            ids[c] = me;
            client.LogIn(me, device);
            auto group = client.Call<GetBattleGroupDataResp>(
                "CreateOrGetBattleGroupData", GetBattleGroupDataReq{me, "P" + std::to_string(c), "30001", 1});
            own(group && group->IsSuccess(), c, "CreateOrGetBattleGroupData");
            // Without a group the thread goes on with 0. The failure is already tallied, and the
            // later calls still have something to send.
            const int32_t groupId = group ? group->groupId : 0;
            // Used for both orders and, with only the user id changed, for the purchase tried in
            // another account's name.
            const BuyProductReq2 buy = TestSupport::ShippedOrder(me);
            // Takes an order from creation to paid: buy, the platform's notification, then
            // VerifyPay without a receipt. The client's number keeps payment ids apart, as client
            // 7 sends load-pay-a-7 and load-pay-b-7. Without an order it returns an empty id, its
            // failure being tallied already.
            auto paidOrder = [&](const char* payment) -> std::string {
                auto order = client.Call<BuyProductResp>("BuyProduct2", buy);
                own(order && order->IsSuccess() && order->transactionInfo, c, "BuyProduct2");
                if (!order || !order->transactionInfo) return "";
                const std::string id = order->transactionInfo->id;
                own(client.Paid(id, payment + std::to_string(c)), c, "the payment's notification");
                auto verified = client.Call<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{id, ""});
                own(verified && verified->IsSuccess(), c, "VerifyPay");
                return id;
            };
            const std::string orderId = paidOrder("load-pay-a-");
            const std::string rewardedId = paidOrder("load-pay-b-");
            own(client.Call<DoRewardResp>("DoReward", DoRewardReq{rewardedId})
                    .value_or(Failed<DoRewardResp>())
                    .IsSuccess(),
                c, "DoReward");
            {
                std::lock_guard lock(ordersMutex);
                paidOrders[c] = orderId;
                rewardedOrders[c] = rewardedId;
            }
            // Every client has an account and its orders before the attacks start.
            ++ready;
            // Past this loop all ids and orders have been filled in, so the neighbour's can be
            // read.
            while (ready < kClients)
                std::this_thread::yield();

            // The clients form a ring: client 0 calls for client 1, and client 49 for (49 + 1) %
            // 50 = 0. So each account is the target of exactly one other client, and no client
            // targets itself.
            const int v = (c + 1) % kClients;
            const int32_t victim = ids[v];
            std::string victimOrder, victimRewarded;
            {
                std::lock_guard lock(ordersMutex);
                victimOrder = paidOrders[v];
                victimRewarded = rewardedOrders[v];
            }
            // Counted from 1 because r is also the progress of the save uploaded in that round.
            for (int r = 1; r <= kRounds; ++r) {
                // The client's own calls.
                // A save of the game's form: the team uploaded below is checked against its heroes.
                const std::vector<uint8_t> save = TestSupport::EncipheredSave(
                    TestSupport::HeroArchive(TestSupport::EveryShippedHero(), r), password);
                // The hash sent along is that of the Base64 text, not of the raw bytes. The upload
                // for the other account reuses this valid pair, so a hash mismatch cannot be what
                // refuses it.
                const std::string data = Base64::Encode(save);
                auto up = client.Call<ResponseBase>(
                    "UploadGameSaveV3",
                    UploadGameSaveReq3{me, device, CloudService::SaveHash(data), data, r});
                own(up && up->IsSuccess(), c, "UploadGameSaveV3");
                auto info = client.Call<GetGameSaveInfoResp>("GetGameSaveInfoV2", GetGameSaveInfoReq{me});
                // The save tried by the other client carries progress 99. An answer of exactly r
                // shows that it did not replace the one just uploaded.
                own(info && info->IsSuccess() && info->progress == r, c, "GetGameSaveInfoV2");
                own(client
                        .Call<ResponseBase>(
                            "UpdatePlayerInfo",
                            UpdatePlayerDataReq{me, "P" + std::to_string(c) + "r" + std::to_string(r),
                                                "90001", 60001, true})
                        .value_or(Failed<ResponseBase>())
                        .IsSuccess(),
                    c, "UpdatePlayerInfo");
                own(client
                        .Call<QueryUserResp>("QueryUser", QueryUserReq{me, device, "", GamePlatform::Android})
                        .value_or(Failed<QueryUserResp>())
                        .IsSuccess(),
                    c, "QueryUser");
                auto all = client.Call<GetAllPayTransactionResp>("GetAllPayTransaction",
                                                                 GetAllPayTransactionReq{me});
                // Exactly the two orders made above. A purchase let through in this account's name
                // would appear as a third.
                own(all && all->IsSuccess() && all->transactions && all->transactions->size() == 2, c,
                    "GetAllPayTransaction");
                own(client
                        .Call<GetUserPayTransactionResp>("GetUserPayTransaction",
                                                         GetUserPayTransactionReq{me, orderId})
                        .value_or(Failed<GetUserPayTransactionResp>())
                        .IsSuccess(),
                    c, "GetUserPayTransaction");
                auto verify =
                    client.Call<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{orderId, ""});
                // Asking again about a paid order must answer it unchanged. Another client tries
                // DoReward on this order in each round, and success there would show here as a
                // status past Pay.
                own(verify && verify->IsSuccess() && verify->transactionInfo &&
                        verify->transactionInfo->status == TransactionStatus::Pay,
                    c, "VerifyPay (paid already)");
                own(client
                        .Call<QueryTotalRechargeResp>("QueryTotalRecharge",
                                                      QueryTotalRechargeReq{me, 0, 2000000000})
                        .value_or(Failed<QueryTotalRechargeResp>())
                        .IsSuccess(),
                    c, "QueryTotalRecharge");
                auto codes =
                    client.Call<GetUserRedeemCodeResp>("GetUserRedeemCode", GetUserRedeemCodeReq{me});
                // The client leaves its own redeem until after the rounds, so a code listed here
                // could only have been used up by someone else.
                own(codes && codes->IsSuccess() && codes->codeUsed && codes->codeUsed->empty(), c,
                    "GetUserRedeemCode (none redeemed yet)");
                own(client
                        .Call<ResponseBase>("GetPlayerBattleRank",
                                            GetPlayerBattleRankReq{me, groupId, GetRankType::SelfAndTop3})
                        .value_or(Failed<ResponseBase>())
                        .IsSuccess(),
                    c, "GetPlayerBattleRank");
                own(client.Call<ResponseBase>("GetPlayerLastRank", GetPlayerLastRankReq{me})
                        .value_or(Failed<ResponseBase>())
                        .IsSuccess(),
                    c, "GetPlayerLastRank");
                own(client.Call<ResponseBase>("GetBattleRecordData", GetBattleRecordDataReq{me})
                        .value_or(Failed<ResponseBase>())
                        .IsSuccess(),
                    c, "GetBattleRecordData");
                // The hero belongs to the save uploaded earlier in the round, so that upload has
                // to stay ahead of this call.
                const std::string team =
                    R"({"MakeHeroDataList":[{"ID":30001,"Star":1,"HP":1000,"Attack":100,"Def":50}]})";
                // Raw instead of Call, because the request is encrypted text and not the JSON that
                // Call would send.
                auto kept = client.Raw("UpdateBattleTeamData",
                                       sealed(ToJson(UpdateBattleTeamDataReq{me, team, 3, "1741150000"})));
                own(kept && FromJson<ResponseBase>(*kept).IsSuccess(), c, "UpdateBattleTeamData");

                // The same calls for the next client's account, with this client's login.
                attack(client.Call<ResponseBase>(
                           "UploadGameSaveV3",
                           UploadGameSaveReq3{victim, device, CloudService::SaveHash(data), data, 99}),
                       c, "UploadGameSaveV3");
                attack(client.Call<ResponseBase>("GetGameSaveInfoV2", GetGameSaveInfoReq{victim}), c,
                       "GetGameSaveInfoV2");
                attack(client.Call<ResponseBase>("UpdatePlayerInfo",
                                                 UpdatePlayerDataReq{victim, "Thief", "90001", 1, true}),
                       c, "UpdatePlayerInfo");
                // Each client offers an identity of its own, such as tt-thief-7, so a clash
                // between clients is not what refuses the binding.
                attack(client.Call<ResponseBase>("BindUserAuthSource",
                                                 BindUserAuthSourceReq{victim, AuthSource::TapTap,
                                                                       "tt-thief-" + std::to_string(c), ""}),
                       c, "BindUserAuthSource");
                attack(client.Call<ResponseBase>("QueryUser",
                                                 QueryUserReq{victim, device, "", GamePlatform::Android}),
                       c, "QueryUser");
                // A copy of an order that passes for the client itself, with the buyer changed and
                // nothing else.
                BuyProductReq2 forVictim = buy;
                forVictim.userId = victim;
                attack(client.Call<ResponseBase>("BuyProduct2", forVictim), c, "BuyProduct2");
                attack(client.Call<ResponseBase>("GetAllPayTransaction", GetAllPayTransactionReq{victim}), c,
                       "GetAllPayTransaction");
                attack(client.Call<ResponseBase>("GetUserPayTransaction",
                                                 GetUserPayTransactionReq{victim, victimOrder}),
                       c, "GetUserPayTransaction");
                // Here the user id agrees with the login and only the order is foreign, so
                // comparing ids is not enough: the order's owner has to be checked as well.
                attack(client.Call<ResponseBase>("GetUserPayTransaction",
                                                 GetUserPayTransactionReq{me, victimOrder}),
                       c, "GetUserPayTransaction of the victim's order");
                // DoReward and CompletePay name an order and no user. Each is tried on the order
                // whose status would allow that very step, so the status gives no reason to refuse
                // it.
                attack(client.Call<ResponseBase>("DoReward", DoRewardReq{victimOrder}), c, "DoReward");
                attack(client.Call<ResponseBase>("CompletePay", CompletePayReq{victimRewarded}), c,
                       "CompletePay");
                // Read in full, because a refusal may not carry the order's details either.
                auto verifyVictim =
                    client.Call<VerifyTransactionResp>("VerifyPay", VerifyTransactionReq{victimOrder, ""});
                attack(verifyVictim, c, "VerifyPay");
                // A ResponseBase left at its defaults counts as a success, so this line records a
                // passed call whenever the order came back, even beside an error code.
                if (verifyVictim && verifyVictim->transactionInfo)
                    attack(ResponseBase{}, c, "VerifyPay's order shown");
                attack(client.Call<ResponseBase>("QueryTotalRecharge",
                                                 QueryTotalRechargeReq{victim, 0, 2000000000}),
                       c, "QueryTotalRecharge");
                attack(client.Call<ResponseBase>("GetUserRedeemCode", GetUserRedeemCodeReq{victim}), c,
                       "GetUserRedeemCode");
                auto stolen = redeem(client, victim);
                attack(stolen ? std::optional<ResponseBase>(*stolen) : std::nullopt, c, "ApplyRedeemCode");
                attack(client.Call<ResponseBase>("CreateOrGetBattleGroupData",
                                                 GetBattleGroupDataReq{victim, "Thief", "30001", 1}),
                       c, "CreateOrGetBattleGroupData");
                attack(client.Call<ResponseBase>("GetPlayerLastRank", GetPlayerLastRankReq{victim}), c,
                       "GetPlayerLastRank");
                attack(client.Call<ResponseBase>("GetBattleRecordData", GetBattleRecordDataReq{victim}), c,
                       "GetBattleRecordData");
                // The group is the caller's own and only the user id is foreign.
                attack(client.Call<ResponseBase>(
                           "GetPlayerBattleRank",
                           GetPlayerBattleRankReq{victim, groupId, GetRankType::Challenge}),
                       c, "GetPlayerBattleRank");
                auto theirTeam =
                    client.Raw("UpdateBattleTeamData",
                               sealed(ToJson(UpdateBattleTeamDataReq{
                                   victim, R"({"MakeHeroDataList":[{"ID":30001}]})", 3, "1741150000"})));
                attack(theirTeam ? std::optional<ResponseBase>(FromJson<ResponseBase>(*theirTeam))
                                 : std::nullopt,
                       c, "UpdateBattleTeamData");
                // The other account's id comes first and the caller's second. The stamp moves with
                // the round, from 1741150001 to 1741150004, so no round repeats an earlier
                // request.
                auto result = client.Raw(
                    "UpLoadBattleResultData",
                    sealed(ToJson(BattleResultDataReq{victim, me, true, std::to_string(1741150000 + r)})));
                attack(result ? std::optional<ResponseBase>(FromJson<ResponseBase>(*result)) : std::nullopt,
                       c, "UpLoadBattleResultData");
            }

            // Once every attack is done, the client's orders stand where it left them and its own
            // steps and redeem pass.
            ++attacked;
            while (attacked < kClients)
                std::this_thread::yield();
            // Cancel stands for a missing answer. Neither check below expects it, so a lost call
            // fails them.
            auto status = [&](const std::string& id) {
                auto t = client.Call<GetUserPayTransactionResp>("GetUserPayTransaction",
                                                                GetUserPayTransactionReq{me, id});
                return t && t->transactionInfo ? t->transactionInfo->status : TransactionStatus::Cancel;
            };
            own(status(orderId) == TransactionStatus::Pay, c, "the paid order still at Pay");
            own(status(rewardedId) == TransactionStatus::SendReward, c,
                "the rewarded order still at SendReward");
            // Brings the first order up to SendReward, where the second already is, so that the
            // loop can complete both.
            own(client.Call<DoRewardResp>("DoReward", DoRewardReq{orderId})
                    .value_or(Failed<DoRewardResp>())
                    .IsSuccess(),
                c, "DoReward");
            for (const std::string& id : {orderId, rewardedId}) {
                auto done = client.Call<CompletePayResp>("CompletePay", CompletePayReq{id});
                own(done && done->IsSuccess() && done->transactionInfo &&
                        done->transactionInfo->status == TransactionStatus::Complete,
                    c, "CompletePay");
            }
            // The account's first use of the code. It passes only if none of the tries made in its
            // name used it up.
            auto redeemed = redeem(client, me);
            own(redeemed && redeemed->IsSuccess(), c, "ApplyRedeemCode");
            auto total = client.Call<QueryTotalRechargeResp>("QueryTotalRecharge",
                                                             QueryTotalRechargeReq{me, 0, 2000000000});
            // Two orders of 3000 cents each, both completed by now, make 6000.
            own(total && total->IsSuccess() && total->amount == 6000, c, "QueryTotalRecharge of both orders");
        });
    // After the joins no thread writes to the tally any more, so the notes are read below without
    // the lock.
    for (auto& t : threads)
        t.join();

    std::string notes;
    for (const auto& n : tally.notes)
        notes += n + "\n";
    EXPECT_EQ(tally.ownRefused.load(), 0) << notes;
    EXPECT_EQ(tally.attacksPassed.load(), 0) << notes;
    // Guards against a run that passes because it did little. A round makes 21 such calls, which
    // gives 50 * 4 * 21 = 4200 against the 4000 asked for here.
    EXPECT_GT(tally.attacks.load(), kClients * kRounds * 20);
    // A round makes 13 own checks and each client 16 more outside the rounds: 50 * (4 * 13 + 16) =
    // 3400, against the 2800 asked for.
    EXPECT_GE(tally.ownCalls.load(), kClients * kRounds * 14);
}

// The server's clock starts at the instant given, in any of its forms, whatever the machine's zone:
// the date it serves and the competition's window (on the process's calendar) follow it.
TEST(StandinClockProcess, TheStartTimeSetsTheServersClock) {
    const int64_t start = 1741211970; // 2025-03-05T21:59:30Z
    // One instant written three ways: 06:59:30 on March 6 at +09:00 is 21:59:30 UTC on March 5,
    // and the last form is the same in Unix seconds.
    for (const char* text : {"2025-03-05T21:59:30Z", "2025-03-06T06:59:30+09:00", "1741211970"}) {
        SCOPED_TRACE(text);
        StandinProcess server(":memory:", {"--start-time", text});
        ASSERT_FALSE(server.url().empty()) << server.error();
        httplib::Client http(server.url());
        const std::string stamp = "1741150000000";
        auto date = http.Get(
            "/1.1/date",
            {{"X-LC-Id", Client::AppId()},
             {"X-LC-Sign",
              TapTapService::Sign(stamp, SettingValue("TapTapServiceSetting.json", "AppKey"), false)}});
        ASSERT_TRUE(date);
        ASSERT_EQ(date->status, 200) << date->body;
        const std::string iso = nlohmann::json::parse(date->body).at("iso").get<std::string>();
        // Zeroed first, since strptime sets only the fields its format names. What follows the
        // seconds in the text is not read.
        std::tm tm{};
        ASSERT_TRUE(strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%S", &tm)) << iso;
        // The served date is in UTC, so timegm is used. mktime would shift it by the machine's
        // zone.
        const int64_t served = static_cast<int64_t>(timegm(&tm));
        EXPECT_GE(served, start);
        // The clock runs on from its start, so an exact match cannot be asked for. Ten minutes
        // leave room for a slow machine.
        EXPECT_LT(served, start + 600) << iso;

        // 22:00 of the local day that holds the start.
        const std::time_t t = static_cast<std::time_t>(start);
        std::tm day{};
        // The local day depends on the zone. In UTC it is March 5 and the expected reset is
        // 1741212000, thirty seconds after the start. At +09:00 it is already March 6 and the
        // reset is 1741266000.
        localtime_r(&t, &day);
        day.tm_hour = 22;
        day.tm_min = day.tm_sec = 0;
        // Lets mktime work out whether summer time holds at 22:00, which can differ from the
        // start's reading on the day of a change.
        day.tm_isdst = -1;
        // Not logged in, so this call carries no identity headers.
        Client client(server.url());
        auto careers = client.Raw("GetIncreaseCareer", "");
        ASSERT_TRUE(careers);
        EXPECT_EQ(FromJson<GetIncreaseCareerResp>(*careers).resetTime,
                  static_cast<int64_t>(std::mktime(&day)));
    }
}

// A date alone or a reading without its zone names no one instant.
TEST(StandinClockProcess, AStartTimeThatIsNoInstantIsRefused) {
    // Besides the forms without a time or zone, the list has a day that February lacks, a time
    // past the end of the day, a number with four digits too many and an empty text.
    for (const char* bad : {"tomorrow", "2025-03-05", "2025-03-05 12:00:00", "2025-03-05T12:00:00",
                            "2025-02-30T12:00:00Z", "2025-03-05T24:00:01Z", "17412119700000", ""}) {
        StandinProcess server(":memory:", {"--start-time", bad});
        EXPECT_TRUE(server.url().empty()) << bad;
        // Exit status 2 marks a refused argument. A server that had started and was then stopped
        // would end with 0.
        EXPECT_EQ(server.Stop(), 2) << bad;
    }
}

} // namespace
