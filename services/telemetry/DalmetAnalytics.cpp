/*
 * Turns game events into signed form posts and sends them without making the caller wait. Each
 * tracking method takes a list with the common fields, appends its own and passes it to Send,
 * which starts Request; Request signs the list, posts it and gives the lists back to the pool once
 * the answer is good. The events share one piece of state, the acquisition source, which stays at
 * its initial 1 until the query in Startup says otherwise. Startup also has to run for the
 * online-time reports to begin.
 */
#include "services/telemetry/DalmetAnalytics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/timers/Timer.h"
#include "engine/web/WebRequest.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/utils/MD5.h"
#include "framework/utils/TimeUtil.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "startup/backend/CloudService.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::Analytics {
namespace {

using Pool = Lumo::Pool::ObjectPoolManager;

// Clears the list on taking it as well, so fields of an earlier event cannot slip into this one.
// Without a pool manager the list is simply a new one.
std::shared_ptr<DalmetAnalytics::Fields> TakeFields() {
    Pool* pools = Pool::Instance();
    auto fields =
        pools ? pools->Spawn<DalmetAnalytics::Fields>() : std::make_shared<DalmetAnalytics::Fields>();
    fields->clear();
    return fields;
}

// The caller must not touch the list afterwards: it is emptied here and the pool may hand it to
// the next event.
void GiveBack(const std::shared_ptr<DalmetAnalytics::Fields>& fields) {
    fields->clear();
    if (Pool* pools = Pool::Instance()) pools->Recycle(fields);
}

// Every platform other than Android and iOS is reported as 3.
int32_t PlatformCode() {
    switch (Lumo::PluginBridgeService::GetPlatform()) {
    case Service::GamePlatform::Android:
        return 1;
    case Service::GamePlatform::iOS:
        return 2;
    default:
        return 3;
    }
}

} // namespace

Engine::Task<void> DalmetAnalytics::Startup() {
    // A deployment without the service's address reports nothing rather than failing every event.
    if (AnalyticsSetting::Instance().dalmetUrl.empty()) throw std::runtime_error("no service address is set");
    // Registered before anything is awaited, so the online time is reported whatever the rest does.
    Engine::Timers::Repeat(
        nullptr, kOnlineSeconds, [this] { ReportOnlineTime(static_cast<int32_t>(kOnlineSeconds)); },
        Engine::DelayType::Realtime);
    // Without a login the ids keep the request's defaults and the query is sent all the same.
    const auto login = Lumo::Game::Loader::TryInfo();
    Service::Protocol::QueryUserReq req;
    if (login) {
        req.userId = login->userId;
        req.authId = login->authId;
        req.unionId = login->unionId.value_or("");
    }
    auto query = Service::CloudService::QueryGravityUser(req);
    const Service::Protocol::QueryGravityUserResp resp = co_await query;
    // A failed answer, one without data or any other platform name leaves the source as it was.
    // With "bytedance", later events carry source=2.
    if (resp.IsSuccess() && resp.data) {
        if (resp.data->adPlatform == "tencent")
            _source = 3;
        else if (resp.data->adPlatform == "bytedance")
            _source = 2;
    }
}

// The login is read anew for each event, so events sent before it carry user 0 and later ones the
// real id.
std::shared_ptr<DalmetAnalytics::Fields> DalmetAnalytics::GetCommonData() const {
    auto fields = TakeFields();
    const auto login = Lumo::Game::Loader::TryInfo();
    fields->emplace_back("appid", AnalyticsSetting::Instance().dalmetAppIdForAndroid);
    fields->emplace_back("userId", std::to_string(login ? login->userId : 0));
    fields->emplace_back("platform", std::to_string(PlatformCode()));
    fields->emplace_back("source", std::to_string(_source));
    fields->emplace_back("node", "1");
    // Whole seconds, the fraction cut off: 1700000000.9 goes out as 1700000000.
    fields->emplace_back(
        "timestamp", std::to_string(static_cast<int32_t>(std::trunc(Utils::TimeUtil::CurrentUnixTime()))));
    return fields;
}

// The path becomes a string owned by the coroutine, so the request does not depend on the caller's
// pointer after this returns.
void DalmetAnalytics::Send(const char* path, std::shared_ptr<Fields> fields) {
    Request(path, std::move(fields)).Forget();
}

void DalmetAnalytics::TrackLogin() {
    Send("/login", GetCommonData());
}

void DalmetAnalytics::Track(const std::string& eventName, const Properties*) {
    auto fields = GetCommonData();
    fields->emplace_back("event", eventName); // the properties are not sent
    Send("/custom_event", std::move(fields));
}

void DalmetAnalytics::TrackPay(const PayEventData& data) {
    auto fields = GetCommonData();
    fields->emplace_back("name", data.payReason);
    fields->emplace_back("amount", std::to_string(data.payAmount)); // cents
    Send("/recharge", std::move(fields));
}

void DalmetAnalytics::TrackAdShow(const AdShowEventData& data) {
    auto fields = GetCommonData();
    // An empty name is stored as a missing value, which is signed and sent as empty text.
    fields->emplace_back("name", data.name.empty() ? std::nullopt : std::optional<std::string>(data.name));
    fields->emplace_back("type", std::to_string(data.state));
    // In states 1 and 2 the fixed text "video" replaces the ad unit; in other states the real unit
    // id is sent.
    fields->emplace_back("unitId", data.state == 1 || data.state == 2 ? std::string("video") : data.adUnitId);
    Send("/video", std::move(fields));
}

void DalmetAnalytics::ReportOnlineTime(int32_t len) {
    auto fields = GetCommonData();
    fields->emplace_back("len", std::to_string(len));
    Send("/online_time", std::move(fields));
}

// Sorts pointers, so the caller's list keeps its order for the body. Values are signed raw, before
// any URL encoding. With b=2, a missing a and the secret "s", the hashed text is "a=&b=2&s".
std::string DalmetAnalytics::CreateSign(const Fields& fields, const std::string& secret) {
    std::vector<const Fields::value_type*> sorted;
    for (const auto& f : fields)
        sorted.push_back(&f);
    // Stable, so fields with equal keys are signed in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text;
    for (const auto* f : sorted)
        text += f->first + "=" + f->second.value_or("") + "&";
    text += secret;
    return Utils::Security::MD5::GetHash(text, true);
}

// The signature goes last and is not itself signed. Fields a=1 and a missing b with the signature
// "x" give "a=1&b=&sign=x".
std::string DalmetAnalytics::FormBody(const Fields& fields, const std::string& sign) {
    std::string body;
    auto add = [&](const std::string& key, const std::string& value) {
        if (!body.empty()) body += '&';
        body += Engine::WebRequest::EscapeURL(key) + "=" + Engine::WebRequest::EscapeURL(value);
    };
    for (const auto& [key, value] : fields)
        add(key, value.value_or(""));
    add("sign", sign);
    return body;
}

// Takes its arguments by value because it goes on running after Send has returned. The body comes
// from a copy in which missing values are empty text, the same reading CreateSign uses, so the
// signature matches what is posted.
Engine::Task<void> DalmetAnalytics::Request(std::string eventPath, std::shared_ptr<Fields> fields) {
    const AnalyticsSetting& setting = AnalyticsSetting::Instance();
    auto form = TakeFields();
    for (const auto& [key, value] : *fields)
        form->emplace_back(key, value.value_or(""));
    const std::string sign = CreateSign(*fields, setting.dalmetSecretKeyForAndroid);
    auto request = Engine::WebRequest::Post(setting.dalmetUrl + eventPath, FormBody(*form, sign),
                                            {{"Content-Type", "application/x-www-form-urlencoded"}});
    const Engine::WebResponse& r = co_await *request;
    // An answer that arrives with a status of 400 or more is a failure too. If the exchange gave
    // no error text, the message names the status, such as "status 503".
    if (!r.Succeeded() || r.responseCode >= 400)
        throw std::runtime_error("DalmetAnalytics: " + eventPath + " was not taken (" +
                                 (r.error.empty() ? "status " + std::to_string(r.responseCode) : r.error) +
                                 ")");
    // Both lists are given back only here, after the signature and body were built from them.
    GiveBack(form);
    GiveBack(fields);
}

} // namespace Lumo::Game::Analytics
