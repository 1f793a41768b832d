/*
 * Swaps several of the base fixture's config tables for ones the screens can show, then gives
 * tests the means to open, find, tap and read views. SetUp registers the UI pieces and edits the
 * table sources before they are loaded; a test then calls BuildViews, which builds the world and
 * registers the shop's views after it. From there the helpers work through the one UIManager
 * instance and run test-loop frames themselves, so a caller reads the screen after it has reacted.
 * The fake ad is shared with CommonServices, so a test can count its showings or make it fail.
 */
#pragma once
// The shop's screens on the game's templates over the shop's world (ShopFixture): card pools with
// the four quality buckets, privilege rows with gifts and privilege lines, the screens' texts, an
// ad service that answers a frame later, and what a player sees and taps.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Register.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIManager.h"
#include "game/common/Register.h"
#include "game/features/shop/views/Register.h"
#include "game/features/shop/views/RewardItemView.h"
#include "tests/fixtures/ads/FakeAd.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/game/features/shop/ShopFixture.h"
#include "tests/support/Await.h"

namespace ShopTest {

// Pool 11 has the four buckets N, R, SR, SSR; pool 12 only one (a thin row of the rate table).
inline constexpr const char* kViewCardPools = R"([
 {"ID": 11, "Type": "EquipPool", "SingleCost": {"Id": 1002, "Num": 1}, "TenCost": {"Id": 1002, "Num": 10},
  "HundredCost": {"Id": 1002, "Num": 100}, "ThousandCost": {"Id": 1002, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7001, "Num": 1, "Weight": 0.5}}, {"Pools": {"ID": 7001, "Num": 1, "Weight": 0.3}},
                {"Pools": {"ID": 7002, "Num": 1, "Weight": 0.1875}}, {"Pools": {"ID": 7003, "Num": 1, "Weight": 0.0125}}]},
 {"ID": 12, "Type": "EquipPool", "SingleCost": {"Id": 1002, "Num": 1}, "TenCost": {"Id": 1002, "Num": 10},
  "HundredCost": {"Id": 1002, "Num": 100}, "ThousandCost": {"Id": 1002, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7003, "Num": 1, "Weight": 1}}]},
 {"ID": 21, "Type": "HeroPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7010, "Num": 1, "Weight": 1}}]},
 {"ID": 32, "Type": "CheatsPool", "SingleCost": {"Id": 5001, "Num": 1}, "TenCost": {"Id": 5001, "Num": 10},
  "HundredCost": {"Id": 5001, "Num": 100}, "ThousandCost": {"Id": 5001, "Num": 1000},
  "ItemPools": [{"Pools": {"ID": 7009, "Num": 1, "Weight": 1}}]}
])";

// Level 1: three new and five common lines, a gift of 100 YuanBao-priced items; level 2: one new
// and two common lines. Equipment pools by level: 11, 11, 12, 12, 11.
inline constexpr const char* kViewTeQuanLevels = R"([
 {"Level": 0, "Exp": 0, "TiLiBuyCount": 2, "JHL": 5, "TL": 120, "GuaJiLimit": 12, "GuaJiTimes": 1,
  "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32, "EquipPlaceNum": 100},
 {"Level": 1, "Exp": 100, "TiLiBuyCount": 2, "JHL": 6, "TL": 130, "GuaJiLimit": 12, "GuaJiTimes": 2,
  "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32, "EquipPlaceNum": 100,
  "TeQuanLevelGift": [{"Id": 1001, "Num": 500}, {"Id": 5001, "Num": 1}], "TeQuanLevelGiftPrice": 100,
  "TeQuanLevelGiftDiscount": 3,
  "NewContent": [{"Id": 1, "Value": "130"}, {"Id": 2, "Value": "5"}, {"Id": 3, "Value": "2"}],
  "CommonContent": [{"Id": 4, "Value": "4"}, {"Id": 1, "Value": "120"}, {"Id": 2, "Value": "1"},
                    {"Id": 3, "Value": "1"}, {"Id": 4, "Value": "3"}]},
 {"Level": 2, "Exp": 300, "TiLiBuyCount": 4, "JHL": 7, "TL": 140, "GuaJiLimit": 16, "GuaJiTimes": 2,
  "HeroBoxPool": 21, "EquipBoxPool": 12, "CheatBoxPool": 32, "EquipPlaceNum": 100,
  "TeQuanLevelGift": [{"Id": 1001, "Num": 900}], "TeQuanLevelGiftPrice": 200, "TeQuanLevelGiftDiscount": 5,
  "NewContent": [{"Id": 1, "Value": "140"}], "CommonContent": [{"Id": 2, "Value": "10"}, {"Id": 3, "Value": "4"}]},
 {"Level": 3, "Exp": 600, "TiLiBuyCount": 4, "JHL": 8, "TL": 150, "GuaJiLimit": 16, "GuaJiTimes": 3,
  "HeroBoxPool": 21, "EquipBoxPool": 12, "CheatBoxPool": 32, "EquipPlaceNum": 100},
 {"Level": 4, "Exp": 1000, "TiLiBuyCount": 5, "JHL": 9, "TL": 160, "GuaJiLimit": 24, "GuaJiTimes": 3,
  "HeroBoxPool": 21, "EquipBoxPool": 11, "CheatBoxPool": 32, "EquipPlaceNum": 100}
])";

// The privilege lines of a level name these rows by Id and put their Value into {0}: {"Id": 1,
// "Value": "130"} reads 体力上限130.
inline constexpr const char* kDescs = R"([
 {"Id": 1, "Content": "体力上限{0}"}, {"Id": 2, "Content": "挂机收益{0}%"},
 {"Id": 3, "Content": "购买体力{0}次"}, {"Id": 4, "Content": "上阵{0}人"}
])";

// Merged over the base text table: a key given here replaces the same key there and the other base
// texts stay. The tests compare whole strings built from these, so a changed text needs its
// expectations changed too.
inline constexpr const char* kViewTexts =
    R"({"ChouKaCDes1": "十连", "ChouKaCDes2": "百连", "ChouKaCDes3": "千连",
 "ChouKaCDes4": "招募{}次", "ChouKaToastDes2": "背包已满", "ActivityToastDes1": "去获取", "Rate": "概率",
 "ChouKaVDesc4": "装备", "ChouKaVDesc5": "侠客", "ChouKaVDesc6": "秘籍", "SureDesc": "确定",
 "CardVDesc1": "￥{0}", "GetDesc": "领取", "Reward": "奖励", "HasGetDesc": "已领取", "HasBuyDesc": "已购买",
 "Unlock": "解锁", "TeQuanVDesc1": "{0}折", "TeQuanVDesc2": "礼包", "TeQuanVDesc3": "特权", "HasManJi": "已满级",
 "Free": "免费", "VipExp": "经验", "Money": "元", "ShopTiLiDes1": "购买体力", "ShopTiLiDes2": "次数已用完"})";

// SetUp stops short of building the world, so that a test can still register storage or set flags
// first; a test that needs the world calls BuildViews itself.
class ShopViewsTest : public ShopFixture, protected TestSupport::ViewInspect {
protected:
    void SetUp() override {
        Engine::RegisterUI();
        Lumo::UI::RegisterUIFramework();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        // 1080 by 2160 is the size at which the gacha reveal has scale 1 on both axes; a test for
        // another size sets it after this.
        Engine::Screen::SetResolution(1080, 2160);
        // The base set-up comes before the table edits because two of them parse and extend
        // sources that must already be there.
        ShopFixture::SetUp();
        RegisterCommon();
        RegisterRewardViews();
        // These tables are replaced whole, whereas "vertical" and "codei18n" below are patched, so
        // that their other keys survive.
        pack.sources["shop_cardpool"] = kViewCardPools;
        pack.sources["shop_tequanlevel"] = kViewTeQuanLevels;
        pack.sources["tquandescs"] = kDescs;
        // The cards cost 29.99: prices show in whole units with the remainder dropped.
        pack.sources["mall_product"] = R"([{"ID": "p6", "Cents": 600}, {"ID": "p30", "Cents": 2999}])";
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        // Level 2 starts at 300 experience in the table above, so AddVipExp(300) from zero reaches
        // the thousand-draw exactly.
        vertical["UnlockThousandLotteryVIPLevel"] = 2;
        pack.sources["vertical"] = vertical.dump();
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(kViewTexts));
        pack.sources["codei18n"] = texts.dump();
        // Reset and Load follow the last edit of the sources, so the tables the tests read are the
        // edited ones.
        Game::Runtime::ConfigManager::Reset();
        pack.Load();
        CommonServices::SetAd(ad);
    }
    void TearDown() override {
        // Views go first and get two frames to finish closing while the world they read still
        // exists. The manager may be missing, hence the check.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        ShopFixture::TearDown();
        // The time scale is engine-wide state: left changed, it would carry over into the next
        // test.
        Engine::Time::SetTimeScale(1);
    }
    // The shop's world with its screens registered (after the world: a reset forgets the hooks).
    void BuildViews(const std::function<void()>& beforeModels = {}) {
        // The ad service is set again after Build, since SetUp's setting is among the hooks that
        // building the world resets.
        Build(beforeModels);
        CommonServices::SetAd(ad);
        RegisterShopViews();
    }

    static Lumo::UI::UIManager* Manager() { return Lumo::UI::UIManager::Instance(); }
    template <class T> T* Open(std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
        auto task = Manager()->OpenView<T>(std::move(param));
        // Await runs the opening task to its end; the two frames after it let the new view lay out
        // and draw before the test reads it. The result can be null, so callers check it.
        T* view = TestSupport::Await(task);
        Engine::TestLoop::Frames(2);
        return view;
    }
    // Takes the last of the open views of type V, or null when there is none; tests use the null
    // to prove that a view is not open.
    template <class V> static V* Find() {
        auto views = Manager()->GetViews(typeid(V));
        return views && !views->empty() ? dynamic_cast<V*>(views->back()) : nullptr;
    }
    template <class V> static V* WaitFor() {
        // Gives up after 120 frames and then returns whatever Find yields, so a view that was
        // never opened comes back as null and callers assert on it.
        Engine::TestLoop::FramesUntil(
            [] {
                V* v = Find<V>();
                return v && v->IsInitialized;
            },
            120);
        Engine::TestLoop::Frames(1);
        return Find<V>();
    }
    // A tap that the input helper refuses fails the test with its path and reason. The two frames
    // afterwards let the handler's effects reach the screen, which is why many tests read results
    // straight after a tap.
    static bool Tap(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        if (!o) return false;
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << path << ": " << result.error;
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(result);
    }
    // Gives a default Color when the object or its text is missing, so a comparison with an
    // expected colour normally fails instead of crashing.
    static Engine::Color ColorAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetColor() : Engine::Color{};
    }
    // The texts of the toasts shown so far.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // Texts come in child order, and the list is empty before the first toast; a test that
        // takes back() relies on a toast having been shown.
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }

    // Made with the fixture object, so it exists before SetUp hands it out; BuildViews hands out
    // the same one, and its count runs on through the test.
    std::shared_ptr<TestSupport::FakeAd> ad = std::make_shared<TestSupport::FakeAd>();
};

} // namespace ShopTest
