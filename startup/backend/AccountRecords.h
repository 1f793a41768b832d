/*
 * Describes plain data by listing members: the Fields template of a record hands a visitor the
 * text key and a reference to the member, so one list can serve a visitor that reads the values
 * and one that fills them. A derived record first runs the Fields of its base and then adds its
 * own keys, which puts the ResponseBase part ahead of the rest in the answers. The keys are part
 * of the protocol and keep their exact spelling and case. CloudService.cpp fills the requests,
 * turns them into JSON and names the answer record it expects back.
 */
#pragma once
// Records of the account functions, the attribution query and the logins the backend relays for
// WeChat and the mini-game platforms (whose own member names they keep).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/SharedRecords.h"

namespace Lumo::Service::Protocol {

struct CreateUserReq {
    AuthSource authSource = AuthSource{};
    std::string authId;
    std::string unionId;
    GameChannel channel = GameChannel{};
    GamePlatform platform = GamePlatform{};

    template <class V> void Fields(V& v) {
        v("authSource", authSource);
        v("authId", authId);
        v("unionId", unionId);
        v("channel", channel);
        v("platform", platform);
    }
};

// Fields here hides the inherited one instead of overriding it, so it has to call
// CreateUserReq::Fields itself. Without that call only "source" would reach the visitor.
struct CreateUserReq2 : CreateUserReq {
    std::string source;

    template <class V> void Fields(V& v) {
        CreateUserReq::Fields(v);
        v("source", source);
    }
};

struct CreateUserResp : ResponseBase {
    int32_t userId = 0;
    bool isVisitor = false;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("userId", userId);
        v("isVisitor", isVisitor);
    }
};

struct CreateUserResp2 : CreateUserResp {
    std::string source;

    template <class V> void Fields(V& v) {
        CreateUserResp::Fields(v);
        v("source", source);
    }
};

// CloudService::BindUserAuthSource fills this record by position. authId and unionId are both
// strings, so swapping their declarations would still compile and send each under the other's key.
struct BindUserAuthSourceReq {
    int32_t userId = 0;
    AuthSource authSource = AuthSource{};
    std::string authId;
    std::string unionId;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("authSource", authSource);
        v("authId", authId);
        v("unionId", unionId);
    }
};

struct BindUserAuthSourceResp : ResponseBase {
    bool freezing = false;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("freezing", freezing);
    }
};

// The defaults, 0 and empty text, stand for values the caller did not set. Fields passes them to
// the visitor all the same; it leaves nothing out.
struct QueryUserReq {
    int32_t userId = 0;
    std::string authId;
    std::string unionId;
    GamePlatform platform = GamePlatform{};

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("authId", authId);
        v("unionId", unionId);
        v("platform", platform);
    }
};

struct QueryUserResp : ResponseBase {
    bool freezing = false;
    AuthSource authSource = AuthSource{};
    std::string authId;
    std::string unionId;
    GameChannel channel = GameChannel{};
    // 64 bits wide, unlike the int32_t time bounds of CloudService::QueryTotalRecharge, so copying
    // it into one of those narrows it.
    int64_t createAtUnixTime = 0;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("freezing", freezing);
        v("authSource", authSource);
        v("authId", authId);
        v("unionId", unionId);
        v("channel", channel);
        v("createAtUnixTime", createAtUnixTime);
    }
};

struct QueryUserResp2 : QueryUserResp {
    std::string source;

    template <class V> void Fields(V& v) {
        QueryUserResp::Fields(v);
        v("source", source);
    }
};

struct DeleteUserReq {
    int32_t userId = 0;

    template <class V> void Fields(V& v) { v("userId", userId); }
};

struct GravityUserData {
    std::string channel;
    std::string wxOpenid;
    std::string clientId;
    std::string adPlatform;
    std::string activeIp;
    std::string clickIp;
    std::string turboPromotedObjectId;
    int64_t turboActiveTime = 0;
    int64_t turboClickTime = 0;

    template <class V> void Fields(V& v) {
        v("channel", channel);
        v("wxOpenid", wxOpenid);
        v("clientId", clientId);
        v("adPlatform", adPlatform);
        v("activeIp", activeIp);
        v("clickIp", clickIp);
        v("turboPromotedObjectId", turboPromotedObjectId);
        v("turboActiveTime", turboActiveTime);
        v("turboClickTime", turboClickTime);
    }
};

struct QueryGravityUserResp : ResponseBase {
    // Empty when the answer held no user data. That is separate from the error code in
    // ResponseBase, so check both before reading it.
    std::optional<GravityUserData> data;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("data", data);
    }
};

struct WeChatSdkDataReq {
    std::string code;

    template <class V> void Fields(V& v) { v("code", code); }
};

// Two error reports sit side by side: errorCode and errorMessage from ResponseBase, and errcode
// and errmsg under WeChat's own names. IsSuccess is inherited and nothing here makes it look at
// errcode, so a caller has to read that as well.
struct WeChatSdkDataResp : ResponseBase {
    std::string access_token;
    // Kept as text although it names a duration; convert it before doing arithmetic with it.
    std::string expires_in;
    std::string refresh_token;
    std::string openid;
    std::string scope;
    std::string unionid;
    int32_t errcode = 0;
    std::string errmsg;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("access_token", access_token);
        v("expires_in", expires_in);
        v("refresh_token", refresh_token);
        v("openid", openid);
        v("scope", scope);
        v("unionid", unionid);
        v("errcode", errcode);
        v("errmsg", errmsg);
    }
};

// Filled by position with the token first. Both members are strings, so the compiler would not
// notice a changed order.
struct WeChatSdkUserDataReq {
    std::string access_token;
    std::string openid;

    template <class V> void Fields(V& v) {
        v("access_token", access_token);
        v("openid", openid);
    }
};

struct WeChatSdkUserDataResp : ResponseBase {
    std::string openid;
    std::string nickname;
    int32_t sex = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string headimgurl;
    // Tells an absent list from an empty one. Test the optional before walking the vector.
    std::optional<std::vector<std::string>> privilege;
    std::string unionid;
    int32_t errcode = 0;
    std::string errmsg;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("openid", openid);
        v("nickname", nickname);
        v("sex", sex);
        v("province", province);
        v("city", city);
        v("country", country);
        v("headimgurl", headimgurl);
        v("privilege", privilege);
        v("unionid", unionid);
        v("errcode", errcode);
        v("errmsg", errmsg);
    }
};

struct WeChatCodeInfo {
    std::string code;

    template <class V> void Fields(V& v) { v("code", code); }
};

// CloudService::GetWeChatSession fills this by position: the login code first, then dummyName from
// the TapTap settings.
struct GetWeChatSessionReq {
    std::string js_code;
    std::string dummyName;

    template <class V> void Fields(V& v) {
        v("js_code", js_code);
        v("dummyName", dummyName);
    }
};

struct GetWeChatSessionResp : ResponseBase {
    std::string openid;
    std::string unionid;
    int32_t errcode = 0;
    std::string errmsg;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("openid", openid);
        v("unionid", unionid);
        v("errcode", errcode);
        v("errmsg", errmsg);
    }
};

// Adds no member, so it has the same keys as the WeChat request, js_code and dummyName included. A
// key added to that base shows up here too.
struct GetQQSessionReq : GetWeChatSessionReq {

    template <class V> void Fields(V& v) { GetWeChatSessionReq::Fields(v); }
};

struct GetQQSessionResp : GetWeChatSessionResp {

    template <class V> void Fields(V& v) { GetWeChatSessionResp::Fields(v); }
};

struct WechatMsgSecCheckReq {
    std::string dummyName;
    std::string openid;
    std::string content;
    // CloudService::WechatMsgSecCheck does not set this, so requests made through it carry the
    // default 1.
    int32_t scene = 1;

    template <class V> void Fields(V& v) {
        v("dummyName", dummyName);
        v("openid", openid);
        v("content", content);
        v("scene", scene);
    }
};

struct WechatMsgSecCheckResult {
    std::string suggest;
    std::string label;

    template <class V> void Fields(V& v) {
        v("suggest", suggest);
        v("label", label);
    }
};

// Not interchangeable with its neighbours: label is a number here but text in
// WechatMsgSecCheckResult, and errcode is text here but a number in WechatMsgSecCheckResp.
struct WechatMsgSecCheckDetail {
    std::string strategy;
    std::string errcode;
    std::string suggest;
    int32_t label = 0;
    int32_t prob = 0;
    std::string keyword;

    template <class V> void Fields(V& v) {
        v("strategy", strategy);
        v("errcode", errcode);
        v("suggest", suggest);
        v("label", label);
        v("prob", prob);
        v("keyword", keyword);
    }
};

struct WechatMsgSecCheckResp : ResponseBase {
    std::string trace_id;
    // The verdict and its details are optional independently of each other and of the error codes,
    // so a caller must test the one it reads.
    std::optional<WechatMsgSecCheckResult> result;
    std::optional<std::vector<WechatMsgSecCheckDetail>> detail;
    int32_t errcode = 0;
    std::string errmsg;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("trace_id", trace_id);
        v("result", result);
        v("detail", detail);
        v("errcode", errcode);
        v("errmsg", errmsg);
    }
};

// Held as the current mini-game login; never sent itself.
struct WeChatLoginData {
    std::string Code;
    // Nested whole under the key "Session", with its ResponseBase members inside. The login record
    // has no error code of its own.
    GetWeChatSessionResp Session;

    template <class V> void Fields(V& v) {
        v("Code", Code);
        v("Session", Session);
    }
};

struct ByteCodeInfo {
    std::string code;
    std::string anonymousCode;
    std::string errMsg;
    bool isLogin = false;

    template <class V> void Fields(V& v) {
        v("code", code);
        v("anonymousCode", anonymousCode);
        v("errMsg", errMsg);
        v("isLogin", isLogin);
    }
};

// CloudService::GetByteSession sets only code, so anonymous_code goes out empty from there. The
// key is spelled with an underscore, while ByteCodeInfo uses anonymousCode.
struct GetByteSessionReq {
    std::string code;
    std::string anonymous_code;

    template <class V> void Fields(V& v) {
        v("code", code);
        v("anonymous_code", anonymous_code);
    }
};

// Carries two numeric codes and two texts besides the ResponseBase pair. The codes are int64_t,
// where the WeChat records use int32_t, so shared handling must take the wider type.
struct GetByteSessionResp : ResponseBase {
    std::string openid;
    std::string anonymous_openid;
    std::string unionid;
    int64_t error = 0;
    int64_t errcode = 0;
    std::string errmsg;
    std::string message;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("openid", openid);
        v("anonymous_openid", anonymous_openid);
        v("unionid", unionid);
        v("error", error);
        v("errcode", errcode);
        v("errmsg", errmsg);
        v("message", message);
    }
};

struct ByteDanceLoginData {
    std::string Code;
    GetByteSessionResp Session;

    template <class V> void Fields(V& v) {
        v("Code", Code);
        v("Session", Session);
    }
};

struct GetByteEcpmReq {
    std::string openId;

    template <class V> void Fields(V& v) { v("openId", openId); }
};

struct GetByteEcpmResp : ResponseBase {
    // JSON held as one string value and not as a nested record. Parsing the answer leaves it as
    // text, and reading its content takes a second parse.
    std::string jsonResult;

    template <class V> void Fields(V& v) {
        ResponseBase::Fields(v);
        v("jsonResult", jsonResult);
    }
};

} // namespace Lumo::Service::Protocol
