/*
 * Turns typed calls into named backend functions: a method fills a request record, Call writes it
 * as JSON and TapTapService sends it and yields the typed answer. Redeem codes take a longer path,
 * signed and encrypted on the way out and decrypted and checked on the way back, and save
 * downloads poll a web request once a frame. Two process-wide slots hold state, the settings and
 * the last function list. The list feeds the feature, payment and advertisement checks, which
 * answer false when it can't be had. Failures found on the client come back in the same error
 * fields as those from the server.
 */
#include "startup/backend/CloudService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/device/Device.h"
#include "engine/tasks/Waits.h"
#include "engine/web/WebRequest.h"
#include "framework/utils/AES.h"
#include "framework/utils/MD5.h"
#include "framework/utils/SHA.h"
#include "framework/utils/TimeUtil.h"
#include "startup/backend/Base64.h"
#include "startup/backend/GameChannelSource.h"
#include "startup/backend/SettingsAssetReader.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"

namespace Lumo::Service {

using namespace Protocol;

namespace {

// The build's platform name, fixed when the game is built.
constexpr const char* kBuildPlatformName = "android";

// One object for the whole run, created on first use. FunctionList gives out pointers to it and
// Find gives pointers into its list, so a new fetch or ClearFunctionCache changes what they point
// at. Don't keep a FunctionInfo pointer across a co_await.
GetAllFunctionResp& AllFuncsSlot() {
    static GetAllFunctionResp r;
    return r;
}

// An empty optional means the settings have not been read yet, which is different from settings
// whose members are empty.
std::optional<CloudServiceSetting>& SettingSlot() {
    static std::optional<CloudServiceSetting> s;
    return s;
}

// Empty text counts as blank, since all_of holds for no characters. The unsigned char parameter
// matters: isspace is undefined for negative values, which the bytes of UTF-8 text can be where
// char is signed.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The plain calling pattern: the record's JSON under the function's name.
template <class Resp, class Req> Engine::Task<Resp> Call(const char* name, const Req& req) {
    // Call is not a coroutine. The record becomes JSON before the task is returned, so callers may
    // pass a temporary request.
    return TapTapService::CallFunc<Resp>(name, ToJson(req));
}

// Gives a refusal made on the client the shape of a server answer, so callers have one place to
// look for errors.
ResponseBase Refused(const char* message) {
    ResponseBase r;
    r.errorCode = ErrorCode::Fail;
    r.errorMessage = message;
    return r;
}

// The cached list, or a fresh fetch stored whatever its code; null when the fetch failed.
Engine::Task<const GetAllFunctionResp*> FunctionList(bool forceUpdate) {
    auto& cache = AllFuncsSlot();
    // The presence of infos decides, not its length: a fetched empty list is served from the
    // cache, while an answer without a list is fetched again on the next call.
    if (!forceUpdate && cache.infos) co_return &cache;
    Engine::Task<GetAllFunctionResp> fetch = CloudService::GetAllFunction();
    // The slot is static, so the reference stays valid while this waits. Two callers that both
    // find no list each send a fetch, and the answer that arrives last stays.
    cache = co_await fetch;
    co_return cache.IsSuccess() ? &cache : nullptr;
}

// The list must have infos set, since it is dereferenced unchecked. If a function is listed twice,
// the first entry wins.
const FunctionInfo* Find(const GetAllFunctionResp& list, GameFunction func) {
    for (auto& info : *list.infos)
        if (info.gameFunc == func) return &info;
    return nullptr;
}

// An absent list contains nothing. The match is on the exact text, so "1.0" does not match
// "1.0.0".
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& text) {
    return list && std::find(list->begin(), list->end(), text) != list->end();
}

} // namespace

// ---- settings ------------------------------------------------------------------------------

const CloudServiceSetting& CloudServiceSetting::Instance() {
    // Reads the asset on the first call and then serves the stored copy. The reference points into
    // the slot: Unload ends its life, and Replace can change the values behind it.
    auto& s = SettingSlot();
    if (!s) s = ReadSettingsAsset<CloudServiceSetting>("CloudServiceSetting");
    return *s;
}
// Fills the slot directly, so Instance uses these values without reading the asset until Unload
// empties it.
void CloudServiceSetting::Replace(const CloudServiceSetting& s) {
    SettingSlot() = s;
}
void CloudServiceSetting::Unload() {
    SettingSlot().reset();
}

// ---- feature switches and gates ----------------------------------------------------------

Engine::Task<GetAllFunctionResp> CloudService::GetAllFunction() {
    return Call<GetAllFunctionResp>("GetAllFunction", GetAllFunctionReq{});
}
Engine::Task<GetFunctionResp> CloudService::GetFunction(GameFunction func) {
    return Call<GetFunctionResp>("GetFunction", GetFunctionReq{func});
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdateFunction(FunctionInfo info) {
    return Call<ResponseBase>("CreateOrUpdateFunction", CreateOrUpdateFunctionReq{std::move(info)});
}
Engine::Task<ResponseBase> CloudService::DeleteFunction(std::string objectId) {
    return Call<ResponseBase>("DeleteFunction", DeleteFunctionReq{std::move(objectId)});
}

// Shows the cache as it is and never fetches. Before the first fetch infos is empty, so test it
// before use.
const GetAllFunctionResp& CloudService::AllFuncs() {
    return AllFuncsSlot();
}
void CloudService::ClearFunctionCache() {
    AllFuncsSlot() = {};
}

// Answers whether a function is open for this channel and app version. A failed fetch or an
// unlisted function means closed, while a listed function with no blacklist entries means open.
// Example: an entry for channel None with versions ["1.2.0"] closes the function for app 1.2.0 on
// any channel and leaves 1.2.1 open.
Engine::Task<bool> CloudService::CanUnlockFunction(GameFunction func, bool debug, bool forceUpdate) {
    GameChannel channel = CurrentGameChannel();
    std::string version = Engine::Application::Version();
    Engine::Task<const GetAllFunctionResp*> fetch = FunctionList(forceUpdate);
    const GetAllFunctionResp* list = co_await fetch;
    // A successful answer may still lack the list, so the pointer alone is not enough before Find
    // dereferences infos.
    if (!list || !list->infos) co_return false;
    const FunctionInfo* info = Find(*list, func);
    if (!info) co_return false;
    const auto& entries = debug ? info->debugBlacklist : info->blacklist;
    if (!entries || entries->empty()) co_return true;
    for (auto& e : *entries) {
        // None in an entry stands for all channels. An entry for another channel is passed over,
        // and a later one may still close the function.
        if (e.channel != GameChannel::None && e.channel != channel) continue;
        // An entry without versions closes the function for all versions of the channels it
        // covers.
        if (!e.versionList || e.versionList->empty() || Contains(e.versionList, version)) co_return false;
    }
    co_return true;
}

// Two switches must both be open: the general Pay function and the one for the build's platform.
// Neither check forces a fetch, so the second normally uses the list the first one loaded.
Engine::Task<bool> CloudService::CanPay() {
    Engine::Task<bool> pay = CanUnlockFunction(GameFunction::Pay, false, false);
    if (!co_await pay) co_return false;
    // Held as a std::string so that the comparisons below compare text and not pointers. With the
    // constant above, the AndroidPay branch is taken; a name not handled here means no payment.
    std::string platform = kBuildPlatformName;
    GameFunction gate;
    if (platform == "ios")
        gate = GameFunction::IOSPay;
    else if (platform == "android" || platform == "windows")
        gate = GameFunction::AndroidPay;
    else
        co_return false;
    Engine::Task<bool> store = CanUnlockFunction(gate, false, false);
    co_return co_await store;
}

// Reads the Ads entry the other way round from CanUnlockFunction: versionList holds user ids, and
// being listed grants the skip. With versionList ["42"], user "42" gets true and user "43" false.
// The channel of an entry is ignored, and a missing list, function or entry gives false.
Engine::Task<bool> CloudService::CanSkipAd(std::string userId, bool debug, bool forceUpdate) {
    Engine::Task<const GetAllFunctionResp*> fetch = FunctionList(forceUpdate);
    const GetAllFunctionResp* list = co_await fetch;
    if (!list || !list->infos) co_return false;
    const FunctionInfo* info = Find(*list, GameFunction::Ads);
    if (!info) co_return false;
    const auto& entries = debug ? info->debugBlacklist : info->blacklist;
    if (!entries) co_return false;
    for (auto& e : *entries)
        if (Contains(e.versionList, userId)) co_return true;
    co_return false;
}

// ---- game saves --------------------------------------------------------------------------

std::string CloudService::SaveHash(std::string_view text) {
    // Callers pass the Base64 text, not the raw bytes. Upload and download must agree on this, or
    // a good save would fail its check.
    return Lumo::Utils::Security::MD5::GetHash(text, false);
}

Engine::Task<GetGameSaveInfoResp> CloudService::GetGameSaveInfoV2(int32_t uid) {
    return Call<GetGameSaveInfoResp>("GetGameSaveInfoV2", GetGameSaveInfoReq{uid});
}
Engine::Task<GetGameSaveInfoResp> CloudService::GetGameSaveInfo(int32_t uid) {
    return Call<GetGameSaveInfoResp>("GetGameSaveInfo", GetGameSaveInfoReq{uid});
}

Engine::Task<ResponseBase> CloudService::UploadGameSaveV3(int32_t uid, std::string authId, Bytes bytes,
                                                          int32_t progress) {
    // Ids below 1 are turned away before anything is sent, including the 0 that an unset id has.
    // The caller still gets the refusal by awaiting the task.
    if (uid < 1) co_return Refused("无效的用户 ID");
    UploadGameSaveReq3 req;
    req.userId = uid;
    req.authId = std::move(authId);
    req.data = Base64::Encode(bytes);
    // Must follow the encoding, because the hash covers the text in req.data. For the single byte
    // 0x69 that text is "aQ==", and those four characters are hashed.
    req.hash = SaveHash(req.data);
    req.progress = progress;
    Engine::Task<ResponseBase> call = Call<ResponseBase>("UploadGameSaveV3", req);
    co_return co_await call;
}

// The same steps as UploadGameSaveV3, but without an authId in the request. A change to how data
// and hash are made belongs in both.
Engine::Task<ResponseBase> CloudService::UploadGameSaveV2(int32_t uid, Bytes bytes, int32_t progress) {
    if (uid < 1) co_return Refused("无效的用户 ID");
    UploadGameSaveReq req;
    req.userId = uid;
    req.data = Base64::Encode(bytes);
    req.hash = SaveHash(req.data);
    req.progress = progress;
    Engine::Task<ResponseBase> call = Call<ResponseBase>("UploadGameSaveV2", req);
    co_return co_await call;
}

// Second step of a download: resp is the answer of a save info call and supplies the address and
// the expected hash. The bytes are empty whenever the result is a failure, so check the result
// first. The arguments are taken by value because the coroutine uses them after it has been
// suspended.
Engine::Task<std::pair<ResponseBase, CloudService::Bytes>>
CloudService::DownloadGameSaveV2(GetGameSaveInfoResp resp, std::function<void(float)> onProgress) {
    ResponseBase result;
    // A failed info call is passed on with its own code and message, and no request is sent.
    if (!resp.IsSuccess()) {
        result.errorCode = resp.errorCode;
        result.errorMessage = resp.errorMessage;
        co_return std::pair{result, Bytes{}};
    }
    try {
        Engine::WebRequestDef def;
        def.url = resp.url;
        // Has to come before Send, which takes def over by move.
        TapTapService::BoundRequest(def);
        auto request = Engine::WebRequest::Send(std::move(def));
        while (!request->IsDone()) {
            if (onProgress) onProgress(request->DownloadProgress());
            co_await Engine::NextFrame();
        }
        // Reported once the request has ended, before its outcome is looked at. A progress of 1
        // therefore means finished, not succeeded; a failed or mismatched download reports it too.
        if (onProgress) onProgress(1.0f);
        const Engine::WebResponse& r = request->Response();
        if (!r.Succeeded()) {
            // A timeout is tested first and gets its own text. Otherwise the transport's error is
            // used, and if that is empty the status stands in for it, so a 404 without error text
            // becomes "HTTP/1.1 404".
            std::string error = r.timedOut        ? TapTapService::TransportError(r)
                                : r.error.empty() ? "HTTP/1.1 " + std::to_string(r.responseCode)
                                                  : r.error;
            co_return std::pair{Refused(error.c_str()), Bytes{}};
        }
        Bytes bytes = r.Bytes();
        // Encoded again because the stored hash was taken over the Base64 text. On a mismatch the
        // bytes are dropped and only the error goes back.
        if (SaveHash(Base64::Encode(bytes)) != resp.hash)
            co_return std::pair{Refused(kSaveHashMismatch), Bytes{}};
        co_return std::pair{result, std::move(bytes)};
    } catch (const Engine::OperationCanceledException&) {
        // Passed on so that a cancelled wait ends as a cancellation. The handler below would
        // report it as an ordinary ClientException result.
        throw;
    } catch (const std::exception& e) {
        result.errorCode = ErrorCode::ClientException;
        result.errorMessage = e.what();
        co_return std::pair{result, Bytes{}};
    }
}

// ---- accounts and sessions ---------------------------------------------------------------

std::string CloudService::VisitorAuthId() {
    // "n/a" is the answer for a device without an identifier. Passed on as an id, it would be the
    // same for all such devices; empty text lets the caller see that there is none.
    std::string device = Engine::Device::DeviceUniqueIdentifier();
    return device == "n/a" ? std::string() : device;
}

namespace {
CreateUserReq MakeCreateUser(AuthSource source, std::string authId, std::string unionId) {
    // Only a visitor without an id gets the device's. Other sources keep a blank authId, and so
    // does a visitor when the device has no identifier.
    if (source == AuthSource::Visitor && Blank(authId)) {
        std::string device = CloudService::VisitorAuthId();
        if (!device.empty()) authId = std::move(device);
    }
    CreateUserReq req;
    req.authSource = source;
    req.authId = std::move(authId);
    req.unionId = std::move(unionId);
    req.channel = CurrentGameChannel();
    req.platform = GamePlatform::Android;
    return req;
}
} // namespace

Engine::Task<CreateUserResp> CloudService::CreateUser(AuthSource authSource, std::string authId,
                                                      std::string unionId) {
    CreateUserReq req = MakeCreateUser(authSource, std::move(authId), std::move(unionId));
    return Call<CreateUserResp>("CreateUser", req);
}
Engine::Task<CreateUserResp2> CloudService::CreateUser2(AuthSource authSource, std::string authId,
                                                        std::string unionId) {
    CreateUserReq2 req;
    // Assigns through the base reference, which fills the members shared with CreateUser in one
    // step. The member that only CreateUserReq2 has is set afterwards.
    static_cast<CreateUserReq&>(req) = MakeCreateUser(authSource, std::move(authId), std::move(unionId));
    req.source = "nature";
    return Call<CreateUserResp2>("CreateUser2", req);
}
Engine::Task<BindUserAuthSourceResp> CloudService::BindUserAuthSource(int32_t userId, AuthSource authSource,
                                                                      std::string authId,
                                                                      std::string unionId) {
    return Call<BindUserAuthSourceResp>(
        "BindUserAuthSource",
        BindUserAuthSourceReq{userId, authSource, std::move(authId), std::move(unionId)});
}
Engine::Task<QueryUserResp> CloudService::QueryUser(QueryUserReq req) {
    return Call<QueryUserResp>("QueryUser", req);
}
Engine::Task<QueryUserResp2> CloudService::QueryUser2(QueryUserReq req) {
    return Call<QueryUserResp2>("QueryUser2", req);
}
Engine::Task<QueryGravityUserResp> CloudService::QueryGravityUser(QueryUserReq req) {
    return Call<QueryGravityUserResp>("QueryGravityUser", req);
}
Engine::Task<ResponseBase> CloudService::DeleteUser(int32_t userId) {
    return Call<ResponseBase>("DeleteUser", DeleteUserReq{userId});
}
Engine::Task<GetWeChatSessionResp> CloudService::GetWeChatSession(std::string code) {
    return Call<GetWeChatSessionResp>(
        "GetWeChatSession", GetWeChatSessionReq{std::move(code), TapTapServiceSetting::Instance().dummyName});
}
Engine::Task<GetByteSessionResp> CloudService::GetByteSession(std::string code) {
    GetByteSessionReq req;
    req.code = std::move(code);
    return Call<GetByteSessionResp>("GetByteSession", req);
}
Engine::Task<WeChatSdkDataResp> CloudService::GetWeChatSdkData(std::string code) {
    return Call<WeChatSdkDataResp>("GetWeChatSdkData", WeChatSdkDataReq{std::move(code)});
}
Engine::Task<WeChatSdkUserDataResp> CloudService::GetWeChatSdkUserData(std::string accessToken,
                                                                       std::string openid) {
    return Call<WeChatSdkUserDataResp>("GetWeChatSdkUserData",
                                       WeChatSdkUserDataReq{std::move(accessToken), std::move(openid)});
}
Engine::Task<WechatMsgSecCheckResp> CloudService::WechatMsgSecCheck(std::string openid, std::string content) {
    WechatMsgSecCheckReq req;
    req.dummyName = TapTapServiceSetting::Instance().dummyName;
    req.openid = std::move(openid);
    req.content = std::move(content);
    return Call<WechatMsgSecCheckResp>("WechatMsgSecCheck", req);
}
Engine::Task<GetByteEcpmResp> CloudService::GetByteEcpm(std::string openId) {
    return Call<GetByteEcpmResp>("GetByteEcpm", GetByteEcpmReq{std::move(openId)});
}
// Calls back before returning, with true and a null session. A callback must therefore not read
// the session just because the flag is true. OnByteLogin does the same.
void CloudService::OnWeChatLogin(const std::function<void(bool, const GetWeChatSessionResp*)>& callback) {
    if (callback) callback(true, nullptr);
}
void CloudService::OnByteLogin(const std::function<void(bool, const GetByteSessionResp*)>& callback) {
    if (callback) callback(true, nullptr);
}

// ---- products and payments ---------------------------------------------------------------

Engine::Task<GetAllProductsResp> CloudService::GetAllProducts(GetAllProductsReq req) {
    // The product and payment methods from here on send their request as given. They check nothing
    // and remember nothing between calls, so the order of buying, verifying, rewarding and
    // completing is up to the caller.
    return Call<GetAllProductsResp>("GetAllProducts", req);
}
Engine::Task<BuyProductResp> CloudService::BuyProduct2(BuyProductReq2 req) {
    return Call<BuyProductResp>("BuyProduct2", req);
}
Engine::Task<BuyProductResp> CloudService::BuyProduct(BuyProductReq req) {
    return Call<BuyProductResp>("BuyProduct", req);
}
Engine::Task<GetUserPayTransactionResp> CloudService::GetUserPayTransaction(GetUserPayTransactionReq req) {
    return Call<GetUserPayTransactionResp>("GetUserPayTransaction", req);
}
Engine::Task<VerifyTransactionResp> CloudService::VerifyPay(VerifyTransactionReq req) {
    return Call<VerifyTransactionResp>("VerifyPay", req);
}
Engine::Task<DoRewardResp> CloudService::DoReward(DoRewardReq req) {
    return Call<DoRewardResp>("DoReward", req);
}
Engine::Task<CompletePayResp> CloudService::CompletePay(CompletePayReq req) {
    return Call<CompletePayResp>("CompletePay", req);
}
Engine::Task<GetAllPayTransactionResp> CloudService::GetAllPayTransaction(GetAllPayTransactionReq req) {
    return Call<GetAllPayTransactionResp>("GetAllPayTransaction", req);
}
// Three int32_t values are placed by position, so a swapped pair of arguments compiles without
// complaint.
Engine::Task<QueryTotalRechargeResp> CloudService::QueryTotalRecharge(int32_t userId, int32_t startUnixTime,
                                                                      int32_t endUnixTime) {
    return Call<QueryTotalRechargeResp>("QueryTotalRecharge",
                                        QueryTotalRechargeReq{userId, startUnixTime, endUnixTime});
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdateProduct(CreateOrUpdateProductReq req) {
    return Call<ResponseBase>("CreateOrUpdateProduct", req);
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdatePackage(CreateOrUpdatePackageReq req) {
    return Call<ResponseBase>("CreateOrUpdatePackage", req);
}

// ---- gift packs and redeem codes ---------------------------------------------------------

std::string CloudService::RedeemRequestSignText(int32_t userId, const std::string& code, GameChannel channel,
                                                const std::string& timestamp, const std::string& secret) {
    // The parts are joined in a fixed order with no separators. User 7, code "ABC" and timestamp
    // "100" give "7ABC", the channel's name, "100" and then the secret. The other end has to build
    // the same text, so a change in order or number format breaks the match.
    return std::to_string(userId) + code + GameChannelName(channel) + timestamp + secret;
}
std::string CloudService::RedeemAnswerSignText(const ApplyRedeemCodeResp& resp, const std::string& secret) {
    // Uses rewards exactly as received. Signing a parsed and rewritten form could differ by a
    // character and fail the comparison. Id 5, rewards "r" and timestamp "100" give "5r100"
    // followed by the secret.
    return std::to_string(resp.id) + resp.rewards + resp.timestamp + secret;
}
std::string CloudService::RedeemSign(const std::string& text) {
    // Serves both directions. The result is compared with == against the answer's sig, so the form
    // of the hash text matters as well as its value.
    return Lumo::Utils::Security::SHA::GetSHA1Hash(text, true);
}

// Signs the request, encrypts its JSON, and sends that text through the untyped CallFunc because
// the answer is cipher text too. The outcome is a verified success, the server's failure, or a
// failure built here; problems in reading the answer become error codes and don't reach the caller
// as exceptions.
Engine::Task<ApplyRedeemCodeResp> CloudService::ApplyRedeemCode(int32_t userId, std::string code,
                                                                GameChannel channel) {
    using Lumo::Utils::Security::AES;
    const std::string& secret = CloudServiceSetting::Instance().redeemCodeSecret;
    ApplyRedeemCodeReq req;
    req.userId = userId;
    req.code = std::move(code);
    req.channel = channel;
    // Made once and stored as text, so the signature and the request carry the same characters.
    // The cast drops any fraction of a second.
    req.timestamp = std::to_string(static_cast<int64_t>(Lumo::Utils::TimeUtil::DeviceUnixTime()));
    // Signed last, when the members that go into the text are set.
    req.sig = RedeemSign(RedeemRequestSignText(req.userId, req.code, req.channel, req.timestamp, secret));
    std::string cipher = AES::Encrypt(ToJson(req), secret, secret);
    Engine::Task<std::string> call = TapTapService::CallFunc("ApplyRedeemCode", cipher);
    std::string answerText = co_await call;

    ApplyRedeemCodeResp resp;
    try {
        resp = FromJson<ApplyRedeemCodeResp>(AES::Decrypt(answerText, secret, secret));
    } catch (const std::exception& e) {
        // Not cipher text: the client's own failure record, or something unreadable.
        ApplyRedeemCodeResp failed;
        try {
            auto plain = FromJson<ResponseBase>(answerText);
            // Plain text that claims success is not accepted, because it arrived without
            // encryption or a compared signature. It becomes a ClientException with the decryption
            // error; a plain failure keeps its own code and message.
            failed.errorCode = plain.IsSuccess() ? ErrorCode::ClientException : plain.errorCode;
            failed.errorMessage = plain.IsSuccess() ? e.what() : plain.errorMessage;
        } catch (const std::exception&) {
            // The text is no readable record either. The message is that of the first exception,
            // which tells why the answer could not be decrypted or parsed.
            failed.errorCode = ErrorCode::ClientException;
            failed.errorMessage = e.what();
        }
        co_return failed;
    }
    // A failure goes back without a signature comparison. ParseRedeemRewards yields nothing for
    // it.
    if (!resp.IsSuccess()) co_return resp;
    if (resp.sig == RedeemSign(RedeemAnswerSignText(resp, secret))) co_return resp;
    // Starts from a fresh record so that the rewards of an answer with a wrong signature don't
    // travel along with the error.
    ApplyRedeemCodeResp refused;
    refused.errorCode = ErrorCode::Fail;
    refused.errorMessage = "校验失败";
    co_return refused;
}

// Expects an answer from ApplyRedeemCode, which has already compared the signature. This method
// looks only at the success code.
std::optional<std::vector<RewardsInfo>> CloudService::ParseRedeemRewards(const ApplyRedeemCodeResp& resp) {
    if (!resp.IsSuccess()) return std::nullopt;
    return RewardsInfo::StringToList(resp.rewards);
}
Engine::Task<GetUserRedeemCodeResp> CloudService::GetUserRedeemCode(GetUserRedeemCodeReq req) {
    return Call<GetUserRedeemCodeResp>("GetUserRedeemCode", req);
}
Engine::Task<ResponseBase> CloudService::CreateRedeemCode(CreateRedeemCodeReq req) {
    return Call<ResponseBase>("CreateRedeemCode", req);
}
Engine::Task<GetGiftPackResp> CloudService::GetGiftPack(int32_t id) {
    return Call<GetGiftPackResp>("GetGiftPack", GetGiftPackReq{id});
}
Engine::Task<GetAllGiftPackResp> CloudService::GetAllGiftPack() {
    return Call<GetAllGiftPackResp>("GetAllGiftPack", GetAllGiftPackReq{});
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdateGiftPack(GiftPackInfo info) {
    return Call<ResponseBase>("CreateOrUpdateGiftPack", CreateOrUpdateGiftPackReq{std::move(info)});
}
Engine::Task<ResponseBase> CloudService::DeleteGiftPack(std::string objectId) {
    return Call<ResponseBase>("DeleteGiftPack", DeleteGiftPackReq{std::move(objectId)});
}

// ---- notices and versions ----------------------------------------------------------------

int64_t CloudService::ParseVersion(const std::string& version) {
    // Packs three parts into one number that compares in version order: 1.2.3 becomes 1 *
    // 100000000 + 2 * 10000 + 3 = 100020003. The order holds while the second and third parts stay
    // below 10000; 1.0.10000 would equal 1.1.0. Blank text gives 0 without a log entry, while
    // other unusable text gives 0 and logs it.
    if (Blank(version)) return 0;
    std::vector<std::string_view> parts;
    std::string_view rest = version;
    for (;;) {
        size_t dot = rest.find('.');
        // After the last dot find returns npos, and substr then takes all that is left. Empty
        // parts are kept, so "1.0." counts as three parts and is turned down later for its empty
        // last one.
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() != 3) {
        Engine::Log::Error("版本号必须是三段，比如: 1.0.1");
        return 0;
    }
    int64_t n[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::string_view p = parts[i];
        // from_chars does not accept a leading plus, so one is removed first. A lone "+" leaves an
        // empty part, which is rejected below.
        if (!p.empty() && p.front() == '+') p.remove_prefix(1);
        // from_chars stops at the first character it can't use and still reports success: "1a"
        // gives 1 with end at the "a". That is why end is compared as well as ec, which reports a
        // number too large for int64.
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n[i]);
        // A part that is not a decimal number makes the whole text unusable, as a wrong form does.
        if (p.empty() || ec != std::errc() || end != p.data() + p.size()) {
            Engine::Log::Warning("Version text \"" + version + "\" has a part that is not a number");
            return 0;
        }
    }
    int64_t packed = 0;
    // A part so long that the packed number would not fit an int64 is no version either.
    if (__builtin_mul_overflow(n[0], int64_t{100000000}, &packed) ||
        __builtin_mul_overflow(n[1], int64_t{10000}, &n[1]) ||
        __builtin_add_overflow(packed, n[1], &packed) || __builtin_add_overflow(packed, n[2], &packed)) {
        Engine::Log::Warning("Version text \"" + version + "\" has a part too large to compare");
        return 0;
    }
    return packed;
}

// Returns whether a newer version exists, whether the update is forced, and the policy itself.
// With app 1.0.9, latest 1.1.0 and minimum 1.0.0 the numbers are 100000009, 100010000 and
// 100000000, so an update is offered but not forced, unless "1.0.9" is in the forced list.
Engine::Task<std::tuple<bool, bool, std::optional<VersionInfo>>> CloudService::CheckVersionUpdate() {
    std::string appVersion = Engine::Application::Version();
    Engine::Task<GetVersionResp> get = GetVersion();
    GetVersionResp resp = co_await get;
    // Without a policy there is nothing to update to.
    if (!resp.IsSuccess() || !resp.info) co_return std::tuple{false, false, std::optional<VersionInfo>{}};
    const VersionInfo& info = *resp.info;
    // Unusable text counts as 0. An app version that can't be read is thus older than any positive
    // latest or minimum version, while a policy version that can't be read triggers nothing for a
    // normal app version.
    int64_t app = ParseVersion(appVersion);
    int64_t latest = ParseVersion(info.versionName);
    int64_t min = ParseVersion(info.minVersion);
    bool update = app < latest;
    // Independent of update: a version in the list is forced even when it is already the latest.
    // The list is matched as text and the minimum as a number, so "1.0.09" equals "1.0.9" for the
    // minimum but not for the list.
    bool forced = app < min || Contains(info.forceUpdateList, appVersion);
    co_return std::tuple{update, forced, resp.info};
}

Engine::Task<GetVersionResp> CloudService::GetVersion() {
    // The channel is looked up at the time of the call, while the platform is fixed to Android, as
    // in MakeCreateUser.
    return Call<GetVersionResp>("GetVersion", GetVersionReq{CurrentGameChannel(), GamePlatform::Android});
}
Engine::Task<GetAllVersionResp> CloudService::GetAllVersion() {
    return Call<GetAllVersionResp>("GetAllVersion", GetAllVersionReq{});
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdateVersion(VersionInfo info) {
    return Call<ResponseBase>("CreateOrUpdateVersion", CreateOrUpdateVersionReq{std::move(info)});
}
Engine::Task<ResponseBase> CloudService::DeleteVersion(std::string objectId) {
    return Call<ResponseBase>("DeleteVersion", DeleteVersionReq{std::move(objectId)});
}
Engine::Task<GetNoticeResp> CloudService::GetNotice() {
    return GetNotice(CurrentGameChannel());
}
Engine::Task<GetNoticeResp> CloudService::GetNotice(GameChannel channel) {
    return Call<GetNoticeResp>("GetNotice", GetNoticeReq{channel});
}
Engine::Task<GetAllNoticeResp> CloudService::GetAllNotice() {
    return Call<GetAllNoticeResp>("GetAllNotice", GetAllNoticeReq{});
}
Engine::Task<ResponseBase> CloudService::CreateOrUpdateNotice(NoticeInfo info) {
    return Call<ResponseBase>("CreateOrUpdateNotice", CreateOrUpdateNoticeReq{std::move(info)});
}
Engine::Task<ResponseBase> CloudService::DeleteNotice(std::string objectId) {
    return Call<ResponseBase>("DeleteNotice", DeleteNoticeReq{std::move(objectId)});
}

namespace {
// Empties both slots together, so the next use after a reset reads the settings and fetches the
// function list anew. State added to this file as a static needs a line here too, or it would
// outlive the reset.
const Engine::ProcessReset kReset([] {
    CloudServiceSetting::Unload();
    CloudService::ClearFunctionCache();
});
} // namespace

} // namespace Lumo::Service
