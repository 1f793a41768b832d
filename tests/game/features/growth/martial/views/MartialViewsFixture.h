#pragma once
// The martial-studies screens on the small study configuration (three tiers, a study list of 3, a
// package of 5, six slot rows opened by elite chapters 0 to 5, two store goods): the bag, the shop,
// the elite progress and the martial studies in an architecture of their own, the view framework
// with the screens registered, the popup opened for real and the toasts, dialogs and reward popups
// recorded; UR books have their quality effects. Rolls are scripted; the network is on.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/Register.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/ItemHelper.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/growth/martial/Register.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"
#include "game/features/growth/martial/views/Register.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/game/features/growth/martial/StudyFixture.h"

namespace MartialViewsTest {

using namespace Game::Runtime;
using MartialTest::kBroken;
using MartialTest::kExp;
using MartialTest::kSilver;

// Rank frames of every book quality and the texts of the screens, named after their keys.
inline constexpr const char* kRankToRes = R"([
 {"Rank": "N", "RankKey": "rank_N", "RankBgKey": "bg_N", "CubeBgKye": "cube_N"},
 {"Rank": "R", "RankKey": "rank_R", "RankBgKey": "bg_R", "CubeBgKye": "cube_R"},
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "bg_SR", "CubeBgKye": "cube_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "bg_SSR", "CubeBgKye": "cube_SSR"},
 {"Rank": "UR", "RankKey": "rank_UR", "RankBgKey": "bg_UR", "CubeBgKye": "cube_UR"}
])";
inline constexpr const char* kTypeTexts = R"([
 {"ExcellentLearnType": "ZF", "TypeName": "掌法", "Des": "攻击提升X%"},
 {"ExcellentLearnType": "NG", "TypeName": "内功", "Des": "攻击提升X%"},
 {"ExcellentLearnType": "NZ", "TypeName": "拳法", "Des": "暴击提升X%"}
])";
inline constexpr const char* kViewTexts =
    R"({"JXAutoStudy": "JXAutoStudy", "JXCloseAutoStudy": "JXCloseAutoStudy",
 "JXLevel": "JXLevel", "JXType": "JXType", "AquireDes": "AquireDes", "Disboard": "Disboard", "Equip": "Equip",
 "NorEliteChapterReq": "NorEliteChapterReq {0}", "JXNoneAddition": "JXNoneAddition", "JXAddition": "JXAddition",
 "JXPackage": "JXPackage", "JXStudy": "JXStudy", "ExchangeShop": "ExchangeShop", "ManJiUpGrade": "ManJiUpGrade"})";

// The popup opens for real; the rest is recorded.
class ViewScreens final : public IMartialScreens {
public:
    std::vector<std::string> toasts;
    std::vector<std::vector<ItemExtend>> rewards;
    int alerts = 0;
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override {
        return MartialScreens().OpenJueXueTipsView(std::move(param));
    }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam>) override { ++alerts; }
    void OpenRewards(const std::vector<ItemExtend>& list) override { rewards.push_back(list); }
};

class MartialViewsTest : public TestSupport::UITest, public TestSupport::ViewInspect {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        RegisterMartial();
        RegisterMartialViews();
        pack.sources["items_item"] = MartialTest::kStudyItems;
        pack.sources["heros_hero"] = MartialTest::kHeros;
        pack.sources["heros_fetters"] = MartialTest::kFetters;
        pack.sources["role_attr"] = MartialTest::kAttrs;
        pack.sources["excellentlearn"] = MartialTest::kStudyBooks;
        // UR books play the content's quality effects.
        nlohmann::json gains = nlohmann::json::parse(MartialTest::kGains);
        gains[4].update({{"SkeletonRes", "jx_quality_4"},
                         {"SkeletonName", "idle"},
                         {"QualitySkeletonRes", "jx_badge_4"},
                         {"QualitySkeletonName", "loop"}});
        pack.sources["excellentlearngain"] = gains.dump();
        pack.sources["excellentlearnuplevel"] = MartialTest::kStudyLevels;
        pack.sources["excellentlearncolumnunlock"] = MartialTest::kSlotRows;
        pack.sources["excellentlearnstore"] = MartialTest::kStore;
        pack.sources["excellentlearntypedes"] = kTypeTexts;
        pack.sources["shop_tequanlevel"] = MartialTest::kPrivileges;
        pack.sources["ranktores"] = kRankToRes;
        pack.sources["vertical"] = MartialTest::kStudyVertical;
        nlohmann::json texts = nlohmann::json::parse(MartialTest::kStudyTexts);
        texts.update(nlohmann::json::parse(kViewTexts));
        pack.sources["codei18n"] = texts.dump();
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
        rolls = std::make_shared<Engine::ScriptedRandom>();
        Engine::Random::SetBackend(rolls);
    }
    void TearDown() override {
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ItemHelper::Shutdown();
        MartialServices::Reset();
        StaticHelper::Reset();
        CommonServices::Reset();
        ConfigManager::Reset();
        Engine::Random::SetBackend(nullptr);
        Engine::Device::SetBackend(nullptr);
        UITest::TearDown();
    }

    // The bag, the shop, the elite progress, the books model and the system, in the game's order.
    void Build() {
        if (!ConfigManager::Tables()) pack.Load();
        screens = std::make_shared<ViewScreens>();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        shop = std::make_shared<ShopModel>();
        architecture->RegisterModel(shop);
        elite = std::make_shared<EliteChapterModel>();
        architecture->RegisterModel(elite);
        architecture->RegisterModel(std::make_shared<ExcellentLearnModel>());
        architecture->RegisterSystem(std::make_shared<ExcellentLearnSystem>());
        CommonServices::Architecture() = architecture.get();
        MartialServices::SetScreens(screens);
    }

    ExcellentLearnModel& Model() { return *architecture->GetModel<ExcellentLearnModel>(); }
    ExcellentLearnSystem& System() { return *architecture->GetSystem<ExcellentLearnSystem>(); }
    // The highest passed elite chapter.
    void PassElite(int32_t chapter) {
        elite->SetEliteHighestChapter(EliteChapterModel::ChapterIdToChapterCfgId(chapter + 1));
    }
    static int64_t Have(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetHave(int32_t id, int64_t n) {
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    JueXueItem InStudy(int32_t id, int16_t level = 1) {
        JueXueItem book{id, Model().RandomOnlyId(), level};
        Model().AddGainBookList(book);
        return book;
    }
    JueXueItem InPackage(int32_t id, int16_t level = 1) {
        JueXueItem book{id, Model().RandomOnlyId(), level};
        Model().AddItemPackage(book);
        return book;
    }
    JueXueItem Worn(int32_t careerId, int32_t id, int16_t level = 1) {
        JueXueItem book{id, Model().RandomOnlyId(), level};
        Model().AddEquipSlots(careerId, book);
        return book;
    }

    // The view once it is shown and its sprites have arrived.
    template <class V> V* OpenView(std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
        Manager()->OpenView<V>(std::move(param)).Forget();
        return WaitFor<V>();
    }
    template <class V> static V* WaitFor() {
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<V>();
                return v && v->IsInitialized && v->ViewObject && v->ViewObject->ActiveInHierarchy();
            },
            120);
        Engine::TestLoop::Frames(3);
        return Manager()->GetSingletonView<V>();
    }
    template <class V> static bool IsOpen() {
        auto* v = Manager()->GetSingletonView<V>();
        return v && v->ViewObject && v->ViewObject->ActiveInHierarchy();
    }
    static void Tap(Engine::SceneObject* o, int frames = 2) {
        ASSERT_NE(o, nullptr);
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(frames);
    }
    static void Tap(Lumo::UI::UIView* view, const std::string& path, int frames = 2) {
        Tap(At(view, path), frames);
    }
    static std::string ColorOf(Engine::SceneObject* o) {
        auto* g = o ? o->GetComponent<Engine::Graphic>() : nullptr;
        return g ? "#" + Engine::ColorUtility::ToHtmlStringRGB(g->GetColor()) : "?";
    }
    // The active children of a container, in order.
    static std::vector<Engine::SceneObject*> ActiveChildren(Engine::Transform* group) {
        std::vector<Engine::SceneObject*> out;
        for (int i = 0; group && i < group->ChildCount(); ++i)
            if (auto* o = group->GetChild(i)->GetSceneObject(); o->ActiveSelf()) out.push_back(o);
        return out;
    }
    static std::vector<Engine::SceneObject*> ShownAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        return ActiveChildren(o ? o->GetTransform() : nullptr);
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<ViewScreens> screens;
    std::shared_ptr<ShopModel> shop;
    std::shared_ptr<EliteChapterModel> elite;
    std::shared_ptr<Engine::FakeDevice> device;
    std::shared_ptr<Engine::ScriptedRandom> rolls;
};

} // namespace MartialViewsTest
