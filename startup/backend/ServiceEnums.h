#pragma once
// Result codes and the enumerations that travel inside backend records (always as their integer
// value). Channel names appear in two text forms: the block-list text and the redeem signature.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo::Service {

enum class ErrorCode : int32_t {
    ClientException = -3,
    ServerException = -2,
    Fail = -1,
    Success = 0,
    Complete = 1,
    ValidationFailed = 11,
    PaymentAlreadyHandleInOtherTrans = 12,
    FileNotExist = 13,
    NotFound = 404,
};

enum class AuthSource : int32_t {
    Visitor = 0,
    WeChat = 1,
    QQ = 2,
    WeChatMiniGame = 3,
    ByteDanceMiniGame = 4,
    QQMiniGame = 5,
    TapTap = 6,
};

// The numbered channels Channel_1000 to Channel_1030 are the values 1000 to 1030.
enum class GameChannel : int32_t {
    None = 0,
    Channel_Editor = 1,
    Channel_WeChat = 2,
    Channel_ByteDance = 3,
    Channel_AppStore = 4,
    Channel_GooglePlay = 5,
    Channel_4399 = 6,
    Channel_TapTap = 7,
    Channel_KuaiShou = 8,
    Channel_DouYin = 9,
    Channel_MoMoYu = 10,
    Channel_3839 = 11,
    Channel_QQ = 12,
    Channel_JuLiang = 13,
    Channel_1000 = 1000,
    Channel_1030 = 1030,
};

enum class GamePlatform : int32_t { Unknown = 0, Android = 1, iOS = 2, Windows = 3, Mac = 4 };

enum class PayChannel : int32_t {
    None = 0,
    WeChatPay = 1,
    Alipay = 2,
    AppleIAP = 3,
    GoogleIAP = 4,
    ByteMinigamePay = 5,
    WeChatMinigamePay = 6,
    QQMinigamePay = 7,
};

enum class GameFunction : int32_t {
    None = 0,
    RedeemCode = 1,
    Pay = 2,
    IOSPay = 3,
    AndroidPay = 4,
    MonthCard = 6,
    Ads = 7,
    ThirdPartyLogin = 8,
    AppStoreAudit = 9,
};

enum class TransactionStatus : int32_t { Create = 0, Pay = 1, SendReward = 2, Complete = 3, Cancel = 4 };

constexpr bool IsDefined(ErrorCode e) {
    switch (e) {
    case ErrorCode::ClientException:
    case ErrorCode::ServerException:
    case ErrorCode::Fail:
    case ErrorCode::Success:
    case ErrorCode::Complete:
    case ErrorCode::ValidationFailed:
    case ErrorCode::PaymentAlreadyHandleInOtherTrans:
    case ErrorCode::FileNotExist:
    case ErrorCode::NotFound:
        return true;
    }
    return false;
}
constexpr bool IsDefined(AuthSource e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) <= 6;
}
constexpr bool IsDefined(GameChannel e) {
    auto v = static_cast<int32_t>(e);
    return (v >= 0 && v <= 13) || (v >= 1000 && v <= 1030);
}
constexpr bool IsDefined(GamePlatform e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) <= 4;
}
constexpr bool IsDefined(PayChannel e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) <= 7;
}
constexpr bool IsDefined(GameFunction e) {
    auto v = static_cast<int32_t>(e);
    return v >= 0 && v <= 9 && v != 5;
}
constexpr bool IsDefined(TransactionStatus e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) <= 4;
}

// "Success", "NotFound"...; the decimal value when the code has no name.
std::string ErrorCodeName(ErrorCode code);
// "Channel_TapTap"; the decimal value when the channel has no name.
std::string GameChannelName(GameChannel channel);
// The member name, e.g. "WeChatPay"; an undefined value as its number.
std::string PayChannelName(PayChannel channel);
// The member name, e.g. "SendReward"; an undefined value as its number.
std::string TransactionStatusName(TransactionStatus status);
// A member name (exact case) or a decimal value; nothing otherwise.
std::optional<GameChannel> ParseGameChannel(std::string_view text);

} // namespace Lumo::Service
