/*
 * Defines plain data records for the payment calls, each with a Fields template that hands its
 * members, under their wire names, to a visitor by reference, so one list can serve reading and
 * writing. Fields is not virtual: the static type picks the list, and a derived record must call
 * its base's Fields or the base members drop out. Buying starts with BuyProductReq; requests about
 * one order then name it by transactionId, and their answers carry the order back as a
 * TransactionInfo. PayNotifyReq comes from the payment platform instead, and its body is what
 * PayNotifySignature signs.
 */
#pragma once
// Records of purchases: the catalogue, the order the backend keeps and its steps, and the
// provider extras.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/SharedRecords.h"

namespace Lumo::Service::Protocol {

// A purchase order; amounts in cents, times in Unix seconds.
struct TransactionInfo {
    std::string id;
    // Missing and empty are two states: nullopt means no list at all, an empty vector a list with
    // no entries.
    std::optional<std::vector<RewardsInfo>> rewards;
    std::string name;
    std::string desc;
    std::string gameId;
    int32_t userId = 0;
    std::string productId;
    std::string packageId;
    std::string thirdPartyId;
    // Whole cents avoid rounding: 12.99 is 1299. The 32 bits end at 2147483647, which is
    // 21474836.47.
    int32_t cents = 0;
    PayChannel channel = PayChannel{};
    // The zero value is Create, so an order starts at the first step unless something sets
    // another.
    TransactionStatus status = TransactionStatus{};
    // The three times are not optional: an order that was never given one carries 0 rather than a
    // missing member.
    int32_t createTs = 0;
    int32_t payTs = 0;
    int32_t completeTs = 0;
    GameChannel gameChannel = GameChannel{};
    GamePlatform platform = GamePlatform{};
    GameChannel createAtChannel = GameChannel{};

    template <class V> void Fields(V& v) {
        // The strings are the wire names: renaming a C++ member is free, but changing a string
        // breaks data written under the old name. A new member needs its line here too, or the
        // visitor never sees it.
        v("id", id);
        v("rewards", rewards);
        v("name", name);
        v("desc", desc);
        v("gameId", gameId);
        v("userId", userId);
        v("productId", productId);
        v("packageId", packageId);
        v("thirdPartyId", thirdPartyId);
        v("cents", cents);
        v("channel", channel);
        v("status", status);
        v("createTs", createTs);
        v("payTs", payTs);
        v("completeTs", completeTs);
        v("gameChannel", gameChannel);
        v("platform", platform);
        v("createAtChannel", createAtChannel);
    }
};

struct ProductInfo {
    std::string id;
    std::string thirdPartyId;
    std::string name;
    std::string desc;
    int32_t cents = 0;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("thirdPartyId", thirdPartyId);
        v("name", name);
        v("desc", desc);
        v("cents", cents);
    }
};

struct PackageInfo {
    std::string id;
    int32_t cents = 0;
    std::optional<std::vector<RewardsInfo>> rewards;
    std::string productId; // the product that sells it; empty: any

    template <class V> void Fields(V& v) {
        v("id", id);
        v("cents", cents);
        v("rewards", rewards);
        v("productId", productId);
    }
};

struct GetAllProductsReq {
    // The empty body is needed: code that visits a record calls Fields on it, and a request
    // without members would not compile without one.
    template <class V> void Fields(V&) {}
};

struct GetAllProductsResp : ResponseBase {
    std::optional<std::vector<ProductInfo>> infos;

    template <class V> void Fields(V& v) {
        // Base first, so errorCode and errorMessage sit beside infos in the same record, not in a
        // nested one.
        ResponseBase::Fields(v);
        v("infos", infos);
    }
};

struct CreateOrUpdateProductReq {
    std::optional<ProductInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct CreateOrUpdatePackageReq {
    std::optional<PackageInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct BuyProductReq {
    int32_t userId = 0;
    std::string productId;
    std::string packageId;
    int32_t cents = 0;
    PayChannel channel = PayChannel{};
    GameChannel gameChannel = GameChannel{};
    std::string gameId;
    // One string here, while TransactionInfo and PackageInfo hold a list of RewardsInfo; going
    // from one to the other takes a conversion.
    std::string rewards;
    std::string extraInfo;
    GamePlatform platform = GamePlatform{};

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("productId", productId);
        v("packageId", packageId);
        v("cents", cents);
        v("channel", channel);
        v("gameChannel", gameChannel);
        v("gameId", gameId);
        v("rewards", rewards);
        v("extraInfo", extraInfo);
        v("platform", platform);
    }
};

// Passing this as a BuyProductReq reference drops source from the visit; keep the derived type up
// to the point where Fields is called.
struct BuyProductReq2 : BuyProductReq {
    std::string source;

    template <class V> void Fields(V& v) {
        BuyProductReq::Fields(v);
        v("source", source);
    }
};

struct BuyProductResp : ResponseBase {
    // Test it before reading: an answer can hold an errorCode and no order, and dereferencing an
    // empty optional is undefined.
    std::optional<TransactionInfo> transactionInfo;
    std::string extraInfo;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactionInfo", transactionInfo);
        v("extraInfo", extraInfo);
    }
};

struct GetUserPayTransactionReq {
    int32_t userId = 0;
    std::string transactionId;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("transactionId", transactionId);
    }
};

struct GetUserPayTransactionResp : ResponseBase {
    std::optional<TransactionInfo> transactionInfo;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactionInfo", transactionInfo);
    }
};

struct GetAllPayTransactionReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

struct GetAllPayTransactionResp : ResponseBase {
    std::optional<std::vector<TransactionInfo>> transactions;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactions", transactions);
    }
};

struct VerifyTransactionReq {
    std::string transactionId;
    // A string, so structured data such as IosVerifyExtraInfo must be turned into JSON text before
    // it fits here.
    std::string verifyData;

    template <class V> void Fields(V& v) {
        v("transactionId", transactionId);
        v("verifyData", verifyData);
    }
};

struct VerifyTransactionResp : ResponseBase {
    std::optional<TransactionInfo> transactionInfo;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactionInfo", transactionInfo);
    }
};

// The id is all that goes along: the caller passes no price, rewards or status, so those cannot
// come from this request.
struct DoRewardReq {
    std::string transactionId;

    template <class V> void Fields(V& v) { v("transactionId", transactionId); }
};

struct DoRewardResp : ResponseBase {
    std::optional<TransactionInfo> transactionInfo;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactionInfo", transactionInfo);
    }
};

struct CompletePayReq {
    std::string transactionId;

    template <class V> void Fields(V& v) { v("transactionId", transactionId); }
};

struct CompletePayResp : ResponseBase {
    std::optional<TransactionInfo> transactionInfo;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("transactionInfo", transactionInfo);
    }
};

struct QueryTotalRechargeReq {
    int32_t userId = 0;
    // Both bounds are Unix seconds as in TransactionInfo, 32 bits wide; a present-day millisecond
    // clock value does not fit.
    int32_t startUnixTime = 0;
    int32_t endUnixTime = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("startUnixTime", startUnixTime);
        v("endUnixTime", endUnixTime);
    }
};

struct QueryTotalRechargeResp : ResponseBase {
    int32_t amount = 0;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("amount", amount);
    }
};

// Provider extras travel as JSON text inside the order records.
struct WeChatClientExtraInfo {
    std::string openId;
    // Starts as "app", so a caller that sets only openId sends that; another value must be set
    // explicitly.
    std::string apiType = "app";

    template <class V> void Fields(V& v) {
        v("openId", openId);
        v("apiType", apiType);
    }
};

struct AlipayServerExtraInfo {
    std::string orderInfo;

    template <class V> void Fields(V& v) { v("orderInfo", orderInfo); }
};

struct IosVerifyExtraInfo {
    std::string receiptData;

    template <class V> void Fields(V& v) { v("receiptData", receiptData); }
};

struct WeChatMinigameClientExtraInfo {
    std::string openId;
    std::string dummyName;

    template <class V> void Fields(V& v) {
        v("openId", openId);
        v("dummyName", dummyName);
    }
};

struct WeChatMinigameServerExtraInfo {
    bool isEnough = false;
    int32_t cents = 0;

    template <class V> void Fields(V& v) {
        v("isEnough", isEnough);
        v("cents", cents);
    }
};

struct WeChatMinigameVerifyExtraInfo {
    // Same members as WeChatMinigameClientExtraInfo, but a type of its own: a change in one does
    // not carry over to the other.
    std::string openId;
    std::string dummyName;

    template <class V> void Fields(V& v) {
        v("openId", openId);
        v("dummyName", dummyName);
    }
};

struct ByteMinigameClientExtraInfo {
    std::string openId;

    template <class V> void Fields(V& v) { v("openId", openId); }
};

struct ByteMinigameServerExtraInfo {
    std::string url;

    template <class V> void Fields(V& v) { v("url", url); }
};

struct ByteMinigameVerifyExtraInfo {
    std::string openId;

    template <class V> void Fields(V& v) { v("openId", openId); }
};

// The payment platform's word that an order was paid or cancelled, posted to the backend's
// notification address with its signature in the header kPayNotifySignHeader.
struct PayNotifyReq {
    std::string transactionId;
    std::string paymentId; // the platform's payment; one payment pays one order
    std::string result;    // "paid" or "cancel"

    template <class V> void Fields(V& v) {
        v("transactionId", transactionId);
        v("paymentId", paymentId);
        v("result", result);
    }
};

inline constexpr const char* kPayNotifyPath = "/pay/notify";
// The signature covers the exact bytes of the body, so it has to be computed over the text as
// sent: parsing and writing it again may change order or spacing, and one changed byte gives
// another signature.
inline constexpr const char* kPayNotifySignHeader = "X-Pay-Sign";

// The platform's signing key, the settings asset "PayNotifySetting": the payment platform's
// secret, held by the backend and by the desktop stand-in of the platform, never by game code.
struct PayNotifySetting {
    // HMAC uses one shared key, so both holders need the same bytes; a stray trailing newline
    // already changes the signature.
    std::string notifyKey;
    template <class V> void Fields(V& v) { v("notifyKey", notifyKey); }
};

// Lower-case hex of HMAC-SHA256 of the body under the key.
std::string PayNotifySignature(const std::string& key, const std::string& body);

} // namespace Lumo::Service::Protocol
