#pragma once
// The cloud functions the stand-in serves, over its SQLite store. A function reads its request as
// the client reads answers (absent members keep their defaults, a null text is empty) but with
// every value of its type and every enum value known; a request it cannot read raises BadRequest
// and changes nothing. A call naming an account that does not exist answers NotFound. A refusal of a readable
// request is an answer record with an error code. Each call runs in one transaction.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "startup/backend/AccountRecords.h"
#include "startup/backend/ContentRecords.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/PushCardRecords.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "support/backend/Competition.h"
#include "support/backend/SaveFiles.h"
#include "support/backend/StandinClock.h"
#include "support/backend/Store.h"

namespace Backend {

namespace Protocol = Lumo::Service::Protocol;

struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the stand-in reads from the settings folder. The keys are secrets: never printed.
struct StandinSettings {
    Lumo::TapTapServiceSetting app; // the applications' ids and keys, as the game has them
    std::string masterKey;          // allows the administration functions
    std::string redeemSecret;       // the redeem cipher's key, shared with the game
    std::string payNotifyKey;       // signs the payment platform's notifications
    std::string battleSecret;       // seals the competition's uploads, shared with the game
    std::string savePassword;       // the game's built-in save password: the stand-in reads saves

    static std::optional<StandinSettings> Read(const std::string& dir, std::string* error);
};

// Why other players may not be shown this display name (1 to 14 units, valid UTF-8, no white
// space, control or zero-width characters), or this head-portrait id; none when they may.
std::optional<std::string> DisplayNameRefusal(const std::string& name);
std::optional<std::string> IconRefusal(const std::string& icon);

// Who a call says it is logged in as (the caller headers of the game's client): an account and the
// login identity it was created or bound with. The functions that write or reveal one account's
// data take the account from here, never from the body.
struct Caller {
    int64_t userId = 0;
    std::string authId;
};

class CloudFunctions {
public:
    CloudFunctions(Store& store, StandinSettings settings);

    // Creates the tables when they are not there.
    void CreateSchema();
    // Loads the demo content once, into a store that has never been seeded.
    void Seed(const std::string& seedFile);
    // Stores the products and packages of the game's source tables (mall_product.json and
    // mall_mallitem.json of that folder), replacing earlier rows of the same ids.
    void LoadCatalogue(const std::string& configDir);
    // Reads the competition's robots and score bands from the game's source tables of that folder.
    void LoadCompetitionTables(const std::string& configDir) { competition_.LoadTables(configDir); }
    // A payment platform's notification: (HTTP status, answer text). Checked against its
    // signature; a refused one changes nothing.
    std::pair<int, std::string> PayNotify(const std::string& body, const std::string& signature);
    // The stand-in's one clock (see StandinClock).
    StandinClock& Clock() { return clock_; }
    // An order still unpaid this long after its creation is cancelled.
    static constexpr int64_t kOrderTimeoutSeconds = 30 * 60;
    void SetOrderTimeout(int64_t seconds) { orderTimeout_ = seconds; }
    // Where downloads of stored saves are served ("http://127.0.0.1:PORT").
    void SetBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    bool Exists(const std::string& name) const { return functions_.count(name) != 0; }
    bool IsAdministration(const std::string& name) const { return admin_.count(name) != 0; }
    // The answer's result text (the response record's JSON, or cipher text for a redeem code).
    std::string Invoke(const std::string& name, const std::string& jsonString,
                       const std::optional<Caller>& caller = std::nullopt);
    // The same call with its request still quoted as the function body holds it (what lies
    // between the quotes of "jsonString", escapes and all), read without unquoting it. Nothing,
    // and nothing done, when the request is not in the plain form this reads: Invoke it then.
    std::optional<std::string> InvokeQuoted(const std::string& name, std::string_view quoted,
                                            const std::optional<Caller>& caller = std::nullopt);
    // The stored bytes behind a download token.
    std::optional<std::string> Download(const std::string& token);
    // The bytes of the account's stored save, read on the connection in hand; none without one,
    // or when its slot does not hold what its record says.
    std::optional<std::string> StoredSave(int64_t userId);
    // The login is that of the account it names (an account without an identity is proven by
    // none).
    bool ProvesCaller(const Caller& caller);

private:
    using Handler = std::function<std::string(const std::string&)>;
    using QuotedHandler = std::function<std::optional<std::string>(std::string_view)>;
    // Reads run side by side on snapshots; writes (administration ones included) one at a time.
    // AdminFiles: an administration call that runs its own write, so that what it does to the
    // save files follows the commit.
    enum class Access { Read, Write, Admin, AdminFiles };
    template <class Req, class Resp>
    void Add(const char* name, Resp (CloudFunctions::*fn)(const Req&), Access access);
    void RegisterAll();
    // The competition's caller check: logged in as `userId`, or as any account without one.
    std::optional<std::string> CompetitionCallerRefusal(std::optional<int64_t> userId);

    int64_t Now() const { return clock_.Now(); }

    Store& store_;
    // The saves' bytes, beside a store in a file ("<database>.saves", from CreateSchema on); an
    // in-memory store keeps them in its records.
    std::shared_ptr<SaveFiles> saveFiles_;
    StandinSettings settings_;
    StandinClock clock_;
    int64_t orderTimeout_ = kOrderTimeoutSeconds;
    // The clock when CreateSchema opened the store (Unix seconds): it names this run's orders.
    int64_t openedAt_ = 0;
    std::string baseUrl_;
    std::unordered_map<std::string, Handler> functions_;
    std::unordered_map<std::string, QuotedHandler> quoted_;
    std::unordered_set<std::string> admin_;
    Competition competition_;

    // Accounts.
    Protocol::CreateUserResp CreateUser(const Protocol::CreateUserReq& req);
    Protocol::CreateUserResp2 CreateUser2(const Protocol::CreateUserReq2& req);
    Protocol::BindUserAuthSourceResp BindUserAuthSource(const Protocol::BindUserAuthSourceReq& req);
    Protocol::QueryUserResp QueryUser(const Protocol::QueryUserReq& req);
    Protocol::QueryUserResp2 QueryUser2(const Protocol::QueryUserReq& req);
    Protocol::QueryGravityUserResp QueryGravityUser(const Protocol::QueryUserReq& req);
    Protocol::ResponseBase DeleteUser(const Protocol::DeleteUserReq& req);
    // The public profile other players see.
    Protocol::ResponseBase UpdatePlayerInfo(const Game::Service::Protocol::UpdatePlayerDataReq& req);
    // Saves.
    Protocol::GetGameSaveInfoResp GetGameSaveInfo(const Protocol::GetGameSaveInfoReq& req);
    // Feature switches, notices, versions.
    Protocol::GetAllFunctionResp GetAllFunction(const Protocol::GetAllFunctionReq& req);
    Protocol::GetFunctionResp GetFunction(const Protocol::GetFunctionReq& req);
    Protocol::ResponseBase CreateOrUpdateFunction(const Protocol::CreateOrUpdateFunctionReq& req);
    Protocol::ResponseBase DeleteFunction(const Protocol::DeleteFunctionReq& req);
    Protocol::GetNoticeResp GetNotice(const Protocol::GetNoticeReq& req);
    Protocol::GetAllNoticeResp GetAllNotice(const Protocol::GetAllNoticeReq& req);
    Protocol::ResponseBase CreateOrUpdateNotice(const Protocol::CreateOrUpdateNoticeReq& req);
    Protocol::ResponseBase DeleteNotice(const Protocol::DeleteNoticeReq& req);
    Protocol::GetVersionResp GetVersion(const Protocol::GetVersionReq& req);
    Protocol::GetAllVersionResp GetAllVersion(const Protocol::GetAllVersionReq& req);
    Protocol::ResponseBase CreateOrUpdateVersion(const Protocol::CreateOrUpdateVersionReq& req);
    Protocol::ResponseBase DeleteVersion(const Protocol::DeleteVersionReq& req);
    // Gift packs and redeem codes.
    Protocol::GetGiftPackResp GetGiftPack(const Protocol::GetGiftPackReq& req);
    Protocol::GetAllGiftPackResp GetAllGiftPack(const Protocol::GetAllGiftPackReq& req);
    Protocol::ResponseBase CreateOrUpdateGiftPack(const Protocol::CreateOrUpdateGiftPackReq& req);
    Protocol::ResponseBase DeleteGiftPack(const Protocol::DeleteGiftPackReq& req);
    Protocol::ResponseBase CreateRedeemCode(const Protocol::CreateRedeemCodeReq& req);
    Protocol::GetUserRedeemCodeResp GetUserRedeemCode(const Protocol::GetUserRedeemCodeReq& req);
    Protocol::ApplyRedeemCodeResp ApplyRedeemCode(const Protocol::ApplyRedeemCodeReq& req);
    // Push cards (administration only).
    Protocol::ResponseBase CreateOrUpdatePushCardCfgData(const Protocol::PushCardCfgReq& req);
    // Products and orders.
    Protocol::GetAllProductsResp GetAllProducts(const Protocol::GetAllProductsReq& req);
    Protocol::ResponseBase CreateOrUpdateProduct(const Protocol::CreateOrUpdateProductReq& req);
    Protocol::ResponseBase CreateOrUpdatePackage(const Protocol::CreateOrUpdatePackageReq& req);
    Protocol::BuyProductResp BuyProduct(const Protocol::BuyProductReq& req);
    Protocol::BuyProductResp BuyProduct2(const Protocol::BuyProductReq2& req);
    Protocol::GetUserPayTransactionResp GetUserPayTransaction(const Protocol::GetUserPayTransactionReq& req);
    Protocol::GetAllPayTransactionResp GetAllPayTransaction(const Protocol::GetAllPayTransactionReq& req);
    Protocol::VerifyTransactionResp VerifyPay(const Protocol::VerifyTransactionReq& req);
    Protocol::DoRewardResp DoReward(const Protocol::DoRewardReq& req);
    Protocol::CompletePayResp CompletePay(const Protocol::CompletePayReq& req);
    Protocol::QueryTotalRechargeResp QueryTotalRecharge(const Protocol::QueryTotalRechargeReq& req);
    Protocol::WeChatSdkDataResp GetWeChatSdkData(const Protocol::WeChatSdkDataReq& req);

private:
    // What an upload's text gives without the store: the bytes to keep, or why it is refused. It
    // is worked out before the store is taken, so that other calls need not wait for it.
    struct CheckedSave {
        std::string refusal;
        bool notBase64 = false;
        std::vector<uint8_t> bytes;
        std::string token;
    };
    static CheckedSave CheckSave(const std::string& hash, std::string_view data, bool legacy);
    // The three upload forms; the older ones carry no identity.
    template <class Req> void AddUpload(const char* name, bool legacy);
    // Why this save may not be stored for the account, or none.
    std::optional<Protocol::ResponseBase> SaveRefusal(int32_t userId, const std::string& authId,
                                                      const CheckedSave& save);
    // Stores the save's record, with its bytes or naming the slot `file` that holds them;
    // `replaced` gets the slot the account's record named before, if any.
    Protocol::ResponseBase StoreSave(int32_t userId, const std::string& authId, const CheckedSave& save,
                                     const std::string& hash, int32_t progress, std::optional<int64_t> file,
                                     std::optional<int64_t>* replaced);
    // The same with the bytes in a file of their own, written before the store is taken.
    Protocol::ResponseBase StoreSaveInFile(int32_t userId, const std::string& authId, const CheckedSave& save,
                                           const std::string& hash, int32_t progress);
    Protocol::BuyProductResp Buy(const Protocol::BuyProductReq& req, const std::string& source);
    // A new order's id: never one the account's orders had, also after the store lost commits.
    std::string NewOrderId(int64_t userId, const std::string& packageId);
    template <class Resp>
    Resp Order(const std::string& transactionId, Lumo::Service::TransactionStatus from,
               Lumo::Service::TransactionStatus to, const char* field);
};

} // namespace Backend
