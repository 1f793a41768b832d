/*
 * Overlays payment rows and texts on the common pack sources, so that a case starts the logic only
 * after SetUp, either directly or through StartFirstRecharge. The architecture, the mall and the
 * reward hook are reached through CommonServices, which the helpers read again instead of using
 * the members. Requests to show rewards collect in a vector and bus events in shared counters, so
 * a case compares what was asked for. TearDown drops the listeners while the architecture that
 * carries their bus still exists.
 */
#pragma once
// The payment screens on the game's templates: the common test items, three first-recharge tiers
// (6, 30 and 98 yuan), two pass packages, the screens' texts, first recharge registered on the
// test architecture, and a mall that records what it is asked to sell.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/features/payment/FirstRechargeModel.h"
#include "game/features/payment/FirstRechargeSystem.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/payment/views/PayViews.h"
#include "tests/fixtures/payment/RecordingMall.h"
#include "tests/game/common/CommonViewFixture.h"

namespace PayViewsTest {

using namespace Game::Runtime;

// RechargeNum counts whole yuan, while Cents in the products below counts hundredths: the 30 of
// tier 2 is the 3000 of p.30.
inline constexpr const char* kTiers = R"([
 {"Id": 1, "GiftItem": [{"Id": 30001, "Num": 1}, {"Id": 1002, "Num": 100}], "RechargeNum": 6,
  "AltasName": "Icon", "Icon": "cube_SSR", "HeroIcon": "", "AniName": "", "Des": "首充6元"},
 {"Id": 2, "GiftItem": [{"Id": 1002, "Num": 300}], "RechargeNum": 30,
  "AltasName": "Icon", "Icon": "cube_SSR", "HeroIcon": "", "AniName": "", "Des": "累充30元"},
 {"Id": 3, "GiftItem": [{"Id": 1002, "Num": 980}], "RechargeNum": 98,
  "AltasName": "Icon", "Icon": "cube_UR", "HeroIcon": "", "AniName": "", "Des": "累充98元"}
])";
// 3000 cents are a whole 30 yuan and 99 cents are 0.99 yuan, so the pair gives one price without
// and one with a fraction.
inline constexpr const char* kProducts = R"([
 {"ID": "p.30", "Name": "战令", "Desc": "", "Cents": 3000, "ThirdPartyId": ""},
 {"ID": "p.99", "Name": "小额", "Desc": "", "Cents": 99, "ThirdPartyId": ""}
])";
// ProductId must match an ID in kProducts, as the price stands only there.
inline constexpr const char* kPackages = R"([
 {"PackageId": "pass.30", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 30}, "ProductId": "p.30", "Desc": ""},
 {"PackageId": "pass.99", "GiftContent": [], "VipExp": {"Id": 1006, "Num": 0}, "ProductId": "p.99", "Desc": ""}
])";
inline constexpr const char* kTexts =
    R"({"FirstProcessText": "首充进度", "FirstGetBtn1": "前往充值", "HasGetDesc": "已领取",
  "FirstRechageToastDes1": "首充奖励已领取", "CancelDesc": "取消", "BuyBtnDes1": "{}元购买",
  "OrderBuyToastDes1": "自选神兵"})";

class PaymentArchitecture final : public Lumo::Architecture::LocalArchitecture {};

class PaymentTest : public CommonTest::CommonViewTest {
protected:
    void SetUp() override {
        CommonViewTest::SetUp();
        // An architecture of the case's own: its bus and systems go with it.
        architecture = std::make_unique<PaymentArchitecture>();
        // Architecture() hands out the slot itself, which holds a plain pointer; ownership stays
        // with the member, and TearDown frees it last.
        CommonServices::Architecture() = architecture.get();
        RegisterPaymentViews();
        auto& sources = logic.pack.sources;
        sources["recharge"] = kTiers;
        sources["mall_product"] = kProducts;
        sources["mall_mallitem"] = kPackages;
        // update replaces equal keys and keeps the others, so the common screens keep their texts.
        // The source must already hold a JSON object, because parse throws on anything else.
        nlohmann::json texts = nlohmann::json::parse(sources["codei18n"]);
        texts.update(nlohmann::json::parse(kTexts));
        sources["codei18n"] = texts.dump();
        mall = std::make_shared<TestSupport::RecordingMall>();
        CommonServices::SetMall(mall);
        // Each call adds one whole list, so the outer size counts the calls and not the items.
        CommonServices::ShowRewardItems() = [this](const std::vector<ItemExtend>& list) {
            shownRewards.push_back(list);
        };
    }
    void TearDown() override {
        for (auto& r : listening_)
            r->Unregister();
        // The chosen channel is read through static calls and would otherwise carry over into the
        // next case.
        PayViewTerms::ForTests::Reset();
        CommonViewTest::TearDown();
        system.reset();
        model.reset();
        architecture.reset();
    }
    // Loads the tables and starts first recharge on the test architecture.
    void StartFirstRecharge() {
        // The tables come before the model and the model before the system, so a system that looks
        // up its model while it is registered finds it.
        logic.Start();
        auto* a = CommonServices::Architecture();
        model = std::make_shared<FirstRechargeModel>();
        a->RegisterModel(model);
        system = std::make_shared<FirstRechargeSystem>();
        a->RegisterSystem(system);
    }
    // Counts E on the test architecture's bus for the rest of the case.
    template <class E> std::shared_ptr<int> Count() {
        // The handler and the caller share the counter, so it stays valid even if the caller drops
        // its copy before the last event.
        auto n = std::make_shared<int>(0);
        listening_.push_back(CommonServices::Architecture()->RegisterEvent<E>(
            Lumo::Action<const E&>(std::function<void(const E&)>([n](const E&) { ++*n; }))));
        return n;
    }
    static int64_t Owned(int32_t id) {
        // An item the bag has no record of counts as 0, the same as one that is used up.
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static std::string TextAt(Lumo::UI::UIView* view, const char* path) {
        Engine::SceneObject* o = At(view, path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // The cells shown under a cell root.
    static int ActiveChildren(Lumo::UI::UIView* view, const char* path) {
        // Counts direct children by their own active flag, so hidden cells are left out. A path
        // that finds nothing gives 0.
        Engine::SceneObject* o = At(view, path);
        int n = 0;
        for (int i = 0; o && i < o->GetTransform()->ChildCount(); ++i)
            if (o->GetTransform()->GetChild(i)->GetSceneObject()->ActiveSelf()) ++n;
        return n;
    }
    // Returns a copy of the list, so views that open or close later do not change it; the pointers
    // in it still go stale when a view is destroyed.
    template <class V> std::vector<Lumo::UI::UIView*> OpenViews() {
        auto views = Manager()->GetViews(typeid(V));
        return views ? *views : std::vector<Lumo::UI::UIView*>{};
    }

    std::unique_ptr<PaymentArchitecture> architecture;
    std::shared_ptr<TestSupport::RecordingMall> mall;
    std::shared_ptr<FirstRechargeModel> model;
    std::shared_ptr<FirstRechargeSystem> system;
    std::vector<std::vector<ItemExtend>> shownRewards;

private:
    std::vector<Lumo::Event::UnregisterPtr> listening_;
};

} // namespace PayViewsTest
