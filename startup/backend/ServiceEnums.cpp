/*
 * Converts backend enum values to text and, for GameChannel, back again. Codes, statuses and pay
 * channels go through a switch and fall back to their number, so an unknown value still prints.
 * Channels share one table for both directions, while the numbered range is worked out in
 * GameChannelName and ParseGameChannel, which have to agree on it.
 */
#include "startup/backend/ServiceEnums.h"

#include <array>
#include <charconv>
#include <utility>

namespace Lumo::Service {

namespace {

// The size is written out, so a new entry needs the count raised as well: too many entries fail to
// compile, while too high a count adds entries with value 0 and an empty name, which empty text
// would then match.
constexpr std::array<std::pair<GameChannel, std::string_view>, 14> kNamedChannels{{
    {GameChannel::None, "None"},
    {GameChannel::Channel_Editor, "Channel_Editor"},
    {GameChannel::Channel_WeChat, "Channel_WeChat"},
    {GameChannel::Channel_ByteDance, "Channel_ByteDance"},
    {GameChannel::Channel_AppStore, "Channel_AppStore"},
    {GameChannel::Channel_GooglePlay, "Channel_GooglePlay"},
    {GameChannel::Channel_4399, "Channel_4399"},
    {GameChannel::Channel_TapTap, "Channel_TapTap"},
    {GameChannel::Channel_KuaiShou, "Channel_KuaiShou"},
    {GameChannel::Channel_DouYin, "Channel_DouYin"},
    {GameChannel::Channel_MoMoYu, "Channel_MoMoYu"},
    {GameChannel::Channel_3839, "Channel_3839"},
    {GameChannel::Channel_QQ, "Channel_QQ"},
    {GameChannel::Channel_JuLiang, "Channel_JuLiang"},
}};

} // namespace

std::string ErrorCodeName(ErrorCode code) {
    switch (code) {
    case ErrorCode::ClientException:
        return "ClientException";
    case ErrorCode::ServerException:
        return "ServerException";
    case ErrorCode::Fail:
        return "Fail";
    case ErrorCode::Success:
        return "Success";
    case ErrorCode::Complete:
        return "Complete";
    case ErrorCode::ValidationFailed:
        return "ValidationFailed";
    case ErrorCode::PaymentAlreadyHandleInOtherTrans:
        return "PaymentAlreadyHandleInOtherTrans";
    case ErrorCode::FileNotExist:
        return "FileNotExist";
    case ErrorCode::NotFound:
        return "NotFound";
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new one. A value outside the enum, say 500, lands here and gives "500".
    return std::to_string(static_cast<int32_t>(code));
}

std::string GameChannelName(GameChannel channel) {
    for (auto& [value, name] : kNamedChannels)
        if (value == channel) return std::string(name);
    // Not in the table: 1005 gives "Channel_1005", while 14 gives "14". ParseGameChannel reads
    // both forms back to the same value.
    auto v = static_cast<int32_t>(channel);
    if (v >= 1000 && v <= 1030) return "Channel_" + std::to_string(v);
    return std::to_string(v);
}

std::string TransactionStatusName(TransactionStatus status) {
    switch (status) {
    case TransactionStatus::Create:
        return "Create";
    case TransactionStatus::Pay:
        return "Pay";
    case TransactionStatus::SendReward:
        return "SendReward";
    case TransactionStatus::Complete:
        return "Complete";
    case TransactionStatus::Cancel:
        return "Cancel";
    }
    return std::to_string(static_cast<int32_t>(status));
}

std::string PayChannelName(PayChannel channel) {
    switch (channel) {
    case PayChannel::None:
        return "None";
    case PayChannel::WeChatPay:
        return "WeChatPay";
    case PayChannel::Alipay:
        return "Alipay";
    case PayChannel::AppleIAP:
        return "AppleIAP";
    case PayChannel::GoogleIAP:
        return "GoogleIAP";
    case PayChannel::ByteMinigamePay:
        return "ByteMinigamePay";
    case PayChannel::WeChatMinigamePay:
        return "WeChatMinigamePay";
    case PayChannel::QQMinigamePay:
        return "QQMinigamePay";
    }
    return std::to_string(static_cast<int32_t>(channel));
}

std::optional<GameChannel> ParseGameChannel(std::string_view text) {
    for (auto& [value, name] : kNamedChannels)
        if (name == text) return value;
    constexpr std::string_view numbered = "Channel_";
    // Exactly four digits are accepted, so "Channel_1005" gives 1005 but "Channel_01005" does not.
    // "Channel_4399" was matched in the table already and never gets here, where the range check
    // would refuse 4399.
    if (text.size() == numbered.size() + 4 && text.starts_with(numbered)) {
        int v = 0;
        auto digits = text.substr(numbered.size());
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec == std::errc() && p == digits.data() + digits.size() && v >= 1000 && v <= 1030)
            return static_cast<GameChannel>(v);
    }
    // A decimal value, with the sign and blanks the platform's enum parser allows.
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    std::string_view num = text.substr(b, e - b + 1);
    // from_chars reads a minus but not a plus, so the plus is taken off first.
    if (!num.empty() && num.front() == '+') num.remove_prefix(1);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec != std::errc() || p != num.data() + num.size() || num.empty()) return std::nullopt;
    // No range check: "77" gives a GameChannel with no name, so a caller that needs a known one
    // has to ask IsDefined.
    return static_cast<GameChannel>(v);
}

} // namespace Lumo::Service
