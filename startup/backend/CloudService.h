#pragma once
// The typed front of the backend's cloud functions: one awaitable per function. Each builds the
// request record, sends it through TapTapService under the function's name and completes with the
// response record unchanged (no retry, no check), except where a comment below says otherwise.
// The gates answer from the cached function list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "startup/backend/AccountRecords.h"
#include "startup/backend/ContentRecords.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/SharedRecords.h"

namespace Lumo::Service {

class CloudService {
public:
    CloudService() = delete;
    using Bytes = std::vector<uint8_t>;

    // ---- feature switches and gates ----
    static Engine::Task<Protocol::GetAllFunctionResp> GetAllFunction();
    static Engine::Task<Protocol::GetFunctionResp> GetFunction(GameFunction func);
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdateFunction(Protocol::FunctionInfo info);
    static Engine::Task<Protocol::ResponseBase> DeleteFunction(std::string objectId);
    // Open unless a block-list entry for this channel (or every channel) lists no version or this
    // version; a feature the backend does not list, or a failed fetch, is closed.
    static Engine::Task<bool> CanUnlockFunction(GameFunction func, bool debug, bool forceUpdate);
    static Engine::Task<bool> CanPay();
    static Engine::Task<bool> CanSkipAd(std::string userId, bool debug, bool forceUpdate);
    // The cached list (the last fetch, failed or not); tests start from an empty one.
    static const Protocol::GetAllFunctionResp& AllFuncs();
    static void ClearFunctionCache();

    // ---- game saves ----
    static Engine::Task<Protocol::GetGameSaveInfoResp> GetGameSaveInfoV2(int32_t uid);
    static Engine::Task<Protocol::GetGameSaveInfoResp> GetGameSaveInfo(int32_t uid);
    // uid below 1 answers Fail "无效的用户 ID" without sending. data = Base64 of the bytes,
    // hash = upper-case MD5 of that text.
    static Engine::Task<Protocol::ResponseBase> UploadGameSaveV3(int32_t uid, std::string authId, Bytes bytes,
                                                                 int32_t progress);
    static Engine::Task<Protocol::ResponseBase> UploadGameSaveV2(int32_t uid, Bytes bytes, int32_t progress);
    // Fetches resp.url and checks the bytes against resp.hash (exact text). Never raises: every
    // failure is the record, with no bytes; bytes that fail the hash give Fail with the message
    // kSaveHashMismatch. A resp that is not Success is passed on unfetched.
    static constexpr const char* kSaveHashMismatch = "校验失败";
    static Engine::Task<std::pair<Protocol::ResponseBase, Bytes>>
    DownloadGameSaveV2(Protocol::GetGameSaveInfoResp resp, std::function<void(float)> onProgress = {});
    // The save hash: MD5 of the UTF-8 text, 32 upper-case hex digits.
    static std::string SaveHash(std::string_view text);

    // ---- accounts and sessions ----
    static Engine::Task<Protocol::CreateUserResp> CreateUser(AuthSource authSource, std::string authId,
                                                             std::string unionId);
    // The identity a visitor account is created with, and proves itself by: the device's id, or
    // none where the device has none.
    static std::string VisitorAuthId();
    // A visitor without an authId sends VisitorAuthId().
    static Engine::Task<Protocol::CreateUserResp2> CreateUser2(AuthSource authSource, std::string authId,
                                                               std::string unionId);
    static Engine::Task<Protocol::BindUserAuthSourceResp>
    BindUserAuthSource(int32_t userId, AuthSource authSource, std::string authId, std::string unionId);
    static Engine::Task<Protocol::QueryUserResp> QueryUser(Protocol::QueryUserReq req);
    static Engine::Task<Protocol::QueryUserResp2> QueryUser2(Protocol::QueryUserReq req);
    static Engine::Task<Protocol::QueryGravityUserResp> QueryGravityUser(Protocol::QueryUserReq req);
    static Engine::Task<Protocol::ResponseBase> DeleteUser(int32_t userId);
    static Engine::Task<Protocol::GetWeChatSessionResp> GetWeChatSession(std::string code);
    static Engine::Task<Protocol::GetByteSessionResp> GetByteSession(std::string code);
    static Engine::Task<Protocol::WeChatSdkDataResp> GetWeChatSdkData(std::string code);
    static Engine::Task<Protocol::WeChatSdkUserDataResp> GetWeChatSdkUserData(std::string accessToken,
                                                                              std::string openid);
    static Engine::Task<Protocol::WechatMsgSecCheckResp> WechatMsgSecCheck(std::string openid,
                                                                           std::string content);
    static Engine::Task<Protocol::GetByteEcpmResp> GetByteEcpm(std::string openId);
    // Call the callback at once with (true, no session); nothing is sent.
    static void
    OnWeChatLogin(const std::function<void(bool, const Protocol::GetWeChatSessionResp*)>& callback);
    static void OnByteLogin(const std::function<void(bool, const Protocol::GetByteSessionResp*)>& callback);

    // ---- products and payments ----
    static Engine::Task<Protocol::GetAllProductsResp> GetAllProducts(Protocol::GetAllProductsReq req);
    static Engine::Task<Protocol::BuyProductResp> BuyProduct2(Protocol::BuyProductReq2 req);
    static Engine::Task<Protocol::BuyProductResp> BuyProduct(Protocol::BuyProductReq req);
    static Engine::Task<Protocol::GetUserPayTransactionResp>
    GetUserPayTransaction(Protocol::GetUserPayTransactionReq req);
    static Engine::Task<Protocol::VerifyTransactionResp> VerifyPay(Protocol::VerifyTransactionReq req);
    static Engine::Task<Protocol::DoRewardResp> DoReward(Protocol::DoRewardReq req);
    static Engine::Task<Protocol::CompletePayResp> CompletePay(Protocol::CompletePayReq req);
    static Engine::Task<Protocol::GetAllPayTransactionResp>
    GetAllPayTransaction(Protocol::GetAllPayTransactionReq req);
    static Engine::Task<Protocol::QueryTotalRechargeResp>
    QueryTotalRecharge(int32_t userId, int32_t startUnixTime, int32_t endUnixTime);
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdateProduct(Protocol::CreateOrUpdateProductReq req);
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdatePackage(Protocol::CreateOrUpdatePackageReq req);

    // ---- gift packs and redeem codes ----
    // Signed and sent as cipher text; the answer is deciphered and its signature checked (a
    // mismatch is Fail "校验失败"). An answer that is not cipher text (a transport failure) comes
    // back as the client failure it carries.
    static Engine::Task<Protocol::ApplyRedeemCodeResp> ApplyRedeemCode(int32_t userId, std::string code,
                                                                       GameChannel channel);
    static std::optional<std::vector<Protocol::RewardsInfo>>
    ParseRedeemRewards(const Protocol::ApplyRedeemCodeResp& resp);
    static Engine::Task<Protocol::GetUserRedeemCodeResp>
    GetUserRedeemCode(Protocol::GetUserRedeemCodeReq req);
    static Engine::Task<Protocol::ResponseBase> CreateRedeemCode(Protocol::CreateRedeemCodeReq req);
    static Engine::Task<Protocol::GetGiftPackResp> GetGiftPack(int32_t id);
    static Engine::Task<Protocol::GetAllGiftPackResp> GetAllGiftPack();
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdateGiftPack(Protocol::GiftPackInfo info);
    static Engine::Task<Protocol::ResponseBase> DeleteGiftPack(std::string objectId);
    // The two signature texts and their digest (40 lower-case hex digits of SHA-1).
    static std::string RedeemRequestSignText(int32_t userId, const std::string& code, GameChannel channel,
                                             const std::string& timestamp, const std::string& secret);
    static std::string RedeemAnswerSignText(const Protocol::ApplyRedeemCodeResp& resp,
                                            const std::string& secret);
    static std::string RedeemSign(const std::string& text);

    // ---- notices and versions ----
    // (update, forced, info): a failed GetVersion, or one without info, gives (false, false, none).
    static Engine::Task<std::tuple<bool, bool, std::optional<Protocol::VersionInfo>>> CheckVersionUpdate();
    // "a.b.c" -> a*100000000 + b*10000 + c; any other form gives 0 (logged unless blank).
    static int64_t ParseVersion(const std::string& version);
    static Engine::Task<Protocol::GetVersionResp> GetVersion();
    static Engine::Task<Protocol::GetAllVersionResp> GetAllVersion();
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdateVersion(Protocol::VersionInfo info);
    static Engine::Task<Protocol::ResponseBase> DeleteVersion(std::string objectId);
    static Engine::Task<Protocol::GetNoticeResp> GetNotice();
    static Engine::Task<Protocol::GetNoticeResp> GetNotice(GameChannel channel);
    static Engine::Task<Protocol::GetAllNoticeResp> GetAllNotice();
    static Engine::Task<Protocol::ResponseBase> CreateOrUpdateNotice(Protocol::NoticeInfo info);
    static Engine::Task<Protocol::ResponseBase> DeleteNotice(std::string objectId);
};

// The redeem secret shared with the backend ("CloudServiceSetting"); a secret, never logged.
struct CloudServiceSetting {
    std::string redeemCodeSecret; // 16 characters: the cipher's key and vector

    template <class V> void Fields(V& v) { v("redeemCodeSecret", redeemCodeSecret); }
    static const CloudServiceSetting& Instance();
    static void Replace(const CloudServiceSetting& s);
    static void Unload();
};

} // namespace Lumo::Service
