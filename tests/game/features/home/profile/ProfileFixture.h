#pragma once
// The player profile in the run's world, with the skin, skin-level and head-portrait tables, a
// login record and the backend stand-in's cloud functions behind a fake transport (calls carry
// the login's caller headers, as the game's client sends them).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "game/features/home/Register.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/shop/Register.h"
#include "game/features/shop/views/RewardItemView.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/loader/Loader.h"
#include "tests/fixtures/content/ShippedContent.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/Await.h"
#include "tests/support/backend/InProcessStandin.h"

namespace ProfileTest {

using namespace Game::Runtime;
using namespace Game::Runtime::GameLogic::Player;
namespace Protocol = Lumo::Service::Protocol;

// The shipped skins and default portrait (a hero's item, as every portrait is).
inline constexpr int32_t kSkinA = 4001, kSkinB = 60002, kPortrait = 30001;

// The two Exp values are chosen with the level table: 10 + 30 = 40 reaches level 2 exactly. Each
// skin's ItemID equals its Id, so one constant serves as both item and skin in the tests.
inline constexpr const char* kSkins = R"([
 {"Id": 4001, "Exp": 10, "Type": "SpriteHead", "UIRes": ["skin_60001"], "UIResXOffsets": [0], "ItemID": 4001},
 {"Id": 60002, "Exp": 30, "Type": "SkeletonHeadTail", "UIRes": ["skin_60002_head", "skin_60002_tail"],
  "UIResXOffsets": [-40, 40], "Animations": ["idle", "move"], "ItemID": 60002}
])";
// Exp is the total needed for a level and not the step from the one before, so level 2 asks for 40
// in all and not for 50.
inline constexpr const char* kSkinLevels = R"([
 {"Level": 0, "Exp": 0, "Attack": 0, "Def": 0, "Hp": 0},
 {"Level": 1, "Exp": 10, "Attack": 2, "Def": 3, "Hp": 4},
 {"Level": 2, "Exp": 40, "Attack": 5, "Def": 6, "Hp": 7}
])";
inline constexpr const char* kHeadPortraits = R"([
 {"Quality": "R", "AtlasName": "Icon", "Icon": "frame_R"}, {"Quality": "SR", "AtlasName": "Icon", "Icon": "frame_SR"}
])";
// A piece of an object without braces; SetUp puts a comma before it and inserts it into the
// existing texts. The two placeholders take the limits, 7 and 14.
inline constexpr const char* kProfileTexts =
    R"("NetworkExceptionDesc": "网络异常", "RenameToastDes1": "昵称不能为空",
  "RenameToastDes2": "昵称包含敏感词", "RenameToastDes3": "昵称与原来相同", "RenameToastDes4": "昵称不能有空格",
  "RenameToastDes5": "昵称最多{0}个汉字或{1}个字符", "TipDesc": "提示", "SureDesc": "确定")";

// The items of the run with the two skin items.
inline std::string ItemsWithSkins() {
    // Works on a copy, so the shared item list stays as it is. The last bracket closes the outer
    // array, and the leading comma needs a list that is not empty.
    std::string items = RunTest::kItems;
    items.insert(items.rfind(']'), R"(, {"ID": 4001, "Name": "白衣剑客", "Type": 6, "Quality": "R"},
 {"ID": 60002, "Name": "夜行侠", "Type": 6, "Quality": "SR"})");
    return items;
}

class ProfileTest : public PrepViews::PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        RegisterHome();
        RegisterShop();
        RegisterRewardViews();
        pack.sources["items_item"] = ItemsWithSkins();
        pack.sources["individuation_skin"] = kSkins;
        pack.sources["individuation_skinlevel"] = kSkinLevels;
        pack.sources["individuation_headportrait"] = kHeadPortraits;
        // Adds to what the base class has put into the pack, so PrepViewsTest::SetUp has to run
        // first; the texts further down are extended the same way.
        std::string vertical = pack.sources["vertical"];
        vertical.insert(vertical.rfind('}'), R"(, "DefaultHeadPortraitId": 30001, "DefaultSkinId": 4001,
          "KungFuCompetitionUnlockChapter": 1, "AddDeskReward": [{"Id": 1002, "Num": 100}, {"Id": 1004, "Num": 5}])");
        pack.sources["vertical"] = vertical;
        std::string texts = pack.sources["codei18n"];
        // The shipped text goes through the JSON library so that quotes or backslashes in it are
        // escaped and the table stays valid.
        texts.insert(texts.rfind('}'),
                     std::string(", ") + kProfileTexts + R"(, "PlayerToastDes1": )" +
                         nlohmann::json(TestSupport::ShippedText("PlayerToastDes1")).dump());
        pack.sources["codei18n"] = texts;

        Lumo::TapTapServiceSetting s;
        // Production and test values are the same throughout, so it makes no difference to a
        // request which of the two sets is picked.
        s.AppId = s.TestAppId = "prodappid000000000";
        s.AppKey = s.TestAppKey = "prodkey";
        s.URL = s.TestURL = "https://prod.example";
        s.EnableProduction = true;
        Lumo::TapTapServiceSetting::Replace(s);
        transport = std::make_shared<BackendTest::FakeTransport>();
        Engine::WebRequest::SetTransport(transport);
        // Each handler keeps its own copy of f, which points to a string literal and outlives the
        // loop. It also keeps this, so it must not be called once the fixture is gone; TearDown
        // closes the transport for that reason.
        for (const char* f : {"UpdatePlayerInfo", "QueryUser", "BindUserAuthSource", "GetAllFunction"})
            transport->On(std::string("/1.1/functions/") + f,
                          [this, f](const Engine::WebRequestDef& def) { return Relay(f, def); });
        // The login record is looked up on each call of the source, so Login takes effect for
        // later requests. Without a login there is no caller.
        Lumo::Service::TapTapService::SetCallerSource(
            []() -> std::optional<Lumo::Service::TapTapService::CallerIdentity> {
                auto info = Lumo::Game::Loader::TryInfo();
                if (!info || !info->IsLogin()) return std::nullopt;
                return Lumo::Service::TapTapService::CallerIdentity{info->userId, info->authId};
            });
        userId = NewAccount("open-player");
        Login(userId, "open-player");
    }
    // The world goes first, while the transport is still in place for anything it sends on the way
    // out. The transport is closed before it is detached from WebRequest.
    void TearDown() override {
        PrepViewsTest::TearDown();
        Lumo::Service::TapTapService::SetCallerSource(nullptr);
        transport->Close();
        Engine::WebRequest::SetTransport(nullptr);
        Lumo::TapTapServiceSetting::Unload();
    }

    int32_t NewAccount(const std::string& authId) {
        Protocol::CreateUserReq2 req;
        req.authSource = Lumo::Service::AuthSource::TapTap;
        req.authId = authId;
        return standin.Call<Protocol::CreateUserResp2>("CreateUser2", req).userId;
    }
    // Only overwrites the saved login record. Nothing checks here that the two ids belong
    // together, which lets a test set up a mismatched caller.
    static void Login(int32_t uid, const std::string& authId,
                      Lumo::Service::AuthSource source = Lumo::Service::AuthSource::TapTap) {
        Lumo::Game::LoaderInfo info;
        info.userId = uid;
        info.authId = authId;
        info.authSource = source;
        Lumo::Game::Loader::SaveLoaderInfo(&info);
    }

    // The run's world with the profile in the game's order (model first).
    void BuildProfile(int32_t highestChapter = 1) {
        // The highest chapter is set before the profile is registered, so the system finds it
        // there from the start. With the default of 1 the competition stays locked; with 2 the
        // first upload begins by itself, and a test that depends on its end waits for IsInitlized.
        Build();
        Chapters().SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<PlayerModel>());
        architecture->RegisterSystem(std::make_shared<PlayerSystem>());
        Engine::TestLoop::Frames(2);
    }
    PlayerModel& Model() { return *architecture->GetModel<PlayerModel>(); }
    PlayerSystem& System() { return *architecture->GetSystem<PlayerSystem>(); }
    // Whether an upload of UpLoadPlayerData succeeded.
    bool Upload() { return TestSupport::Await(System().UpLoadPlayerData()); }
    // The slash in front of the name keeps a function whose name merely ends the same way from
    // being counted.
    int Calls(const std::string& function) {
        int n = 0;
        for (const auto& r : transport->Requests())
            if (r.url.ends_with("/" + function)) ++n;
        return n;
    }
    // Later matches overwrite earlier ones, so the last request wins, and the result is empty if
    // there was none. The body is unwrapped to the inner JSON text that the function receives.
    std::string LastBody(const std::string& function) {
        std::string body;
        for (const auto& r : transport->Requests())
            if (r.url.ends_with("/" + function))
                body = Protocol::FromJson<Protocol::FunctionCallBody>(r.body).jsonString;
        return body;
    }
    // The name the stand-in keeps for an account, or "<none>".
    std::string StoredName(int32_t uid) {
        // An account without a profile row gives the marker text, so a test can tell it from a
        // stored name.
        return standin.Store().Read([&] {
            auto st = standin.Store().Prepare("SELECT name FROM profiles WHERE userId = ?");
            st.Bind(1, static_cast<int64_t>(uid));
            return st.Step() ? st.Text(0) : std::string("<none>");
        });
    }

    BackendTest::InProcessStandin standin;
    std::shared_ptr<BackendTest::FakeTransport> transport;
    int32_t userId = 0;
    // inFlight counts the calls inside Relay at this moment, mostInFlight the highest count seen.
    // They are atomic so that overlapping calls are counted correctly.
    std::atomic<int> inFlight{0}, mostInFlight{0};
    // The names the uploads sent, in order.
    std::vector<std::string> sentNames;
    // Guards sentNames while Relay appends to it.
    std::mutex sentMutex;

private:
    Engine::WebResponse Relay(const char* function, const Engine::WebRequestDef& def) {
        std::optional<Backend::Caller> caller;
        std::string uid, auth;
        for (const auto& [k, v] : def.headers) {
            if (k == Lumo::Service::TapTapService::kCallerUserHeader) uid = v;
            if (k == Lumo::Service::TapTapService::kCallerAuthHeader) auth = v;
        }
        // A request without the user header is passed on with no caller at all, and the function
        // itself decides what that means.
        if (!uid.empty()) caller = Backend::Caller{std::stoll(uid), auth};
        const int now = ++inFlight;
        // Raises the maximum without a lock. If another call changed it in between, the exchange
        // fails, m takes the new value and the comparison runs again. With one call already
        // inside, now is 2 and m is 1, so 2 is stored.
        for (int m = mostInFlight; now > m && !mostInFlight.compare_exchange_weak(m, now);) {
        }
        auto body = Protocol::FromJson<Protocol::FunctionCallBody>(def.body);
        if (std::string(function) == "UpdatePlayerInfo") {
            std::lock_guard lock(sentMutex);
            // Noted before the function runs, so the names of refused uploads are in the list too.
            sentNames.push_back(nlohmann::json::parse(body.jsonString).value("name", ""));
        }
        // The call still counts as in flight while the function runs, so two uploads that overlap
        // here push the maximum to 2.
        std::string result = standin.Functions().Invoke(function, body.jsonString, caller);
        --inFlight;
        // The transport answer is a success whatever the function returned; a refusal by the
        // function travels inside the result text.
        return BackendTest::FakeTransport::Ok(Protocol::ToJson(Protocol::FunctionAnswerBody{result}));
    }
};

} // namespace ProfileTest
