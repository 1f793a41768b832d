/*
 * Holds plain data whose one behaviour is Fields, which names each member to the visitor it is
 * given, so one list of keys can serve both reading and writing. Requests stand alone; answers
 * derive from ResponseBase and visit its fields before their own. CloudService fills a request,
 * sends it and completes with the matching answer, whose payload is often an optional. The records
 * check nothing themselves, so whether an answer succeeded and whether its payload is there is
 * left to the code that uses them.
 */
#pragma once
// Records of the cloud saves and of the content the backend keeps: feature switches, notices,
// version policies, gift packs and redeem codes. `objectId` is the backend's id of a stored
// object, empty in a new one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/SharedRecords.h"
#include "startup/backend/WireDateTime.h"

namespace Lumo::Service::Protocol {

// The hash covers the Base64 text in data, not the raw bytes, so data has to be final before the
// hash is taken. The bytes 01 02 03 give data "AQID", and the hash is the MD5 of those four
// characters.
struct UploadGameSaveReq {
    int32_t userId = 0;
    std::string hash;
    std::string data;
    int32_t progress = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("hash", hash);
        v("data", data);
        v("progress", progress);
    }
};

// The form UploadGameSaveV3 takes an authId for; hash and data are built as in UploadGameSaveReq.
// It is a type of its own, so the shorter request has no authId key at all.
struct UploadGameSaveReq3 {
    int32_t userId = 0;
    std::string authId;
    std::string hash;
    std::string data;
    int32_t progress = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("authId", authId);
        v("hash", hash);
        v("data", data);
        v("progress", progress);
    }
};

struct GetGameSaveInfoReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

// Code FileNotExist: the account has no cloud save.
struct GetGameSaveInfoResp : ResponseBase {
    std::string url;
    // DownloadGameSaveV2 compares this as exact text and SaveHash yields upper-case hex, so the
    // same digest in lower case does not match.
    std::string hash;
    int32_t progress = 0;

    template <class V> void Fields(V& v) {
        // The qualification is needed: this Fields hides the base's, and a plain Fields(v) would
        // call itself. Being a template it cannot be virtual either, so a visit through a
        // ResponseBase reference sees the base's fields and misses url, hash and progress.
        ResponseBase::Fields(v);
        v("url", url);
        v("hash", hash);
        v("progress", progress);
    }
};

// The lists block rather than allow: a listed feature with no matching entry is open, while a
// feature that has no FunctionInfo at all is closed. Dropping a record therefore shuts the
// feature, and emptying its block list opens it.
struct FunctionInfo {
    // The braces give the enum the value 0, so an unset field is the same on every run instead of
    // indeterminate.
    GameFunction gameFunc = GameFunction{};
    std::string desc;
    std::optional<std::vector<BlacklistInfo>> blacklist;
    std::optional<std::vector<BlacklistInfo>> debugBlacklist;
    std::string objectId;

    template <class V> void Fields(V& v) {
        v("gameFunc", gameFunc);
        v("desc", desc);
        v("blacklist", blacklist);
        v("debugBlacklist", debugBlacklist);
        v("objectId", objectId);
    }
};

struct GetFunctionReq {
    GameFunction gameFunc = GameFunction{};

    template <class V> void Fields(V& v) { v("gameFunc", gameFunc); }
};

struct GetFunctionResp : ResponseBase {
    // Nothing ties this to the answer's code, so test it before dereferencing even when the code
    // is Success.
    std::optional<FunctionInfo> info;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("info", info);
    }
};

// There is nothing to ask for, but the type still offers Fields, so it can be visited like the
// other requests; the visitor just gets no key.
struct GetAllFunctionReq {
    template <class V> void Fields(V&) {}
};

struct GetAllFunctionResp : ResponseBase {
    // An absent list and an empty one are different values here; a reader that loops over the
    // entries has to test for absence first.
    std::optional<std::vector<FunctionInfo>> infos;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("infos", infos);
    }
};

// One record serves both creating and updating: info->objectId tells them apart, so an update has
// to carry over the id that was fetched with the object.
struct CreateOrUpdateFunctionReq {
    std::optional<FunctionInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct DeleteFunctionReq {
    std::string objectId;

    template <class V> void Fields(V& v) { v("objectId", objectId); }
};

struct NoticeInfo {
    GameChannel channel = GameChannel{};
    std::string title;
    std::string content;
    std::string objectId;

    template <class V> void Fields(V& v) {
        v("channel", channel);
        v("title", title);
        v("content", content);
        v("objectId", objectId);
    }
};

struct GetNoticeReq {
    GameChannel channel = GameChannel{};

    template <class V> void Fields(V& v) { v("channel", channel); }
};

struct GetNoticeResp : ResponseBase {
    std::optional<NoticeInfo> info;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("info", info);
    }
};

struct GetAllNoticeReq {
    template <class V> void Fields(V&) {}
};

struct GetAllNoticeResp : ResponseBase {
    std::optional<std::vector<NoticeInfo>> infos;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("infos", infos);
    }
};

struct CreateOrUpdateNoticeReq {
    std::optional<NoticeInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct DeleteNoticeReq {
    std::string objectId;

    template <class V> void Fields(V& v) { v("objectId", objectId); }
};

// Versions are text and must not be ordered as text: "1.10.0" sorts before "1.9.0".
// CloudService::ParseVersion gives 100100000 and 100090000, which order correctly as long as the
// second and third parts stay below 10000.
struct VersionInfo {
    GameChannel channel = GameChannel{};
    std::string versionName;
    std::string minVersion;
    std::string url;
    std::optional<std::vector<std::string>> forceUpdateList;
    std::string objectId;
    std::string content;
    std::string btnOkText;
    std::string btnCancelText;

    template <class V> void Fields(V& v) {
        v("channel", channel);
        v("versionName", versionName);
        v("minVersion", minVersion);
        v("url", url);
        v("forceUpdateList", forceUpdateList);
        v("objectId", objectId);
        v("content", content);
        v("btnOkText", btnOkText);
        v("btnCancelText", btnCancelText);
    }
};

// The platform is part of the question only. VersionInfo has a channel but no platform, so the
// answer cannot tell which platform it was for.
struct GetVersionReq {
    GameChannel channel = GameChannel{};
    GamePlatform platform = GamePlatform{};

    template <class V> void Fields(V& v) {
        v("channel", channel);
        v("platform", platform);
    }
};

struct GetVersionResp : ResponseBase {
    // CheckVersionUpdate takes an absent info as no update and none forced, the same result as a
    // failed fetch.
    std::optional<VersionInfo> info;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("info", info);
    }
};

struct GetAllVersionReq {
    template <class V> void Fields(V&) {}
};

struct GetAllVersionResp : ResponseBase {
    std::optional<std::vector<VersionInfo>> infos;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("infos", infos);
    }
};

struct CreateOrUpdateVersionReq {
    std::optional<VersionInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct DeleteVersionReq {
    std::string objectId;

    template <class V> void Fields(V& v) { v("objectId", objectId); }
};

// Two identities live side by side: GetGiftPack looks a pack up by the number id, DeleteGiftPack
// by the text objectId. Here rewards is a typed list, unlike the text that ApplyRedeemCodeResp
// carries.
struct GiftPackInfo {
    int32_t id = 0;
    int32_t maxTimes = 0;
    int32_t privilegeId = 0;
    std::string name;
    std::optional<std::vector<RewardsInfo>> rewards;
    std::string objectId;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("maxTimes", maxTimes);
        v("privilegeId", privilegeId);
        v("name", name);
        v("rewards", rewards);
        v("objectId", objectId);
    }
};

struct GetGiftPackReq {
    int32_t id = 0;

    template <class V> void Fields(V& v) { v("id", id); }
};

struct GetGiftPackResp : ResponseBase {
    std::optional<GiftPackInfo> info;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("info", info);
    }
};

struct GetAllGiftPackReq {
    template <class V> void Fields(V&) {}
};

struct GetAllGiftPackResp : ResponseBase {
    std::optional<std::vector<GiftPackInfo>> infos;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("infos", infos);
    }
};

struct CreateOrUpdateGiftPackReq {
    std::optional<GiftPackInfo> info;

    template <class V> void Fields(V& v) { v("info", info); }
};

struct DeleteGiftPackReq {
    std::string objectId;

    template <class V> void Fields(V& v) { v("objectId", objectId); }
};

// The pack is referred to by a number, not by an objectId, and the two limits in time are
// WireDateTime values rather than plain integers.
struct CreateRedeemCodeReq {
    int32_t giftPackId = 0;
    std::string code;
    int32_t maxTimes = 0;
    WireDateTime startTime;
    WireDateTime endTime;
    GameChannel channel = GameChannel{};

    template <class V> void Fields(V& v) {
        v("giftPackId", giftPackId);
        v("code", code);
        v("maxTimes", maxTimes);
        v("startTime", startTime);
        v("endTime", endTime);
        v("channel", channel);
    }
};

// Fill sig last: RedeemRequestSignText takes the four members above it together with the secret,
// and RedeemSign digests that text. Changing a signed value afterwards leaves a stale sig. The
// secret itself is not a member, so it does not travel with the record.
struct ApplyRedeemCodeReq {
    int32_t userId = 0;
    std::string code;
    GameChannel channel = GameChannel{};
    std::string timestamp;
    std::string sig;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("code", code);
        v("channel", channel);
        v("timestamp", timestamp);
        v("sig", sig);
    }
};

struct ApplyRedeemCodeResp : ResponseBase {
    int32_t id = 0;
    int32_t privilegeId = 0;
    int32_t maxTimes = 0;
    std::string name;
    // Stays text in the record; ParseRedeemRewards turns it into RewardsInfo entries, or gives
    // nullopt.
    std::string rewards;
    std::string timestamp;
    std::string sig;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("id", id);
        v("privilegeId", privilegeId);
        v("maxTimes", maxTimes);
        v("name", name);
        v("rewards", rewards);
        v("timestamp", timestamp);
        v("sig", sig);
    }
};

// ApplyRedeemCodeReq without timestamp and sig, so it has no place for a signature; its answer
// below lacks the same two.
struct UseRedeemCodeReq {
    int32_t userId = 0;
    std::string code;
    GameChannel channel = GameChannel{};

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("code", code);
        v("channel", channel);
    }
};

struct UseRedeemCodeResp : ResponseBase {
    int32_t id = 0;
    int32_t privilegeId = 0;
    int32_t maxTimes = 0;
    std::string name;
    std::string rewards;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("id", id);
        v("privilegeId", privilegeId);
        v("maxTimes", maxTimes);
        v("name", name);
        v("rewards", rewards);
    }
};

struct GetUserRedeemCodeReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

// The two lists are independent optionals, so one may be present without the other. Both hold
// text, giftPackUsed too, although GiftPackInfo::id is a number.
struct GetUserRedeemCodeResp : ResponseBase {
    std::optional<std::vector<std::string>> codeUsed;
    std::optional<std::vector<std::string>> giftPackUsed;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("codeUsed", codeUsed);
        v("giftPackUsed", giftPackUsed);
    }
};

} // namespace Lumo::Service::Protocol
