/*
 * Prepares one test's equipment world and the screens on top of it. SetUp registers the modules
 * and only fills in the table sources, Build then loads the tables and creates the architecture
 * with its models and system, and a test opens a view after that. Pieces made by the helpers go
 * through the real model and system, while taps and look-ups work on the live scene objects. Most
 * helpers reach the world through the architecture member, so Build has to run before they are
 * used. TearDown closes the views first and then clears the global services, so that no state
 * passes to the next test.
 */
#pragma once
// The equipment screens on the game's templates: the equipment world of EquipFixture.h (one piece
// row per slot and quality, caps, costs, stars) with the view framework, the common module and the
// equipment and quick-decomposition views registered, the screens' texts, and helpers to reach what a
// player sees.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "game/common/CommonServices.h"
#include "game/common/Register.h"
#include "game/features/equipment/gear/Register.h"
#include "game/features/equipment/gear/views/EquipView.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/martial/Register.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace GearViews {

using namespace EquipTest;

// Served as the "codei18n" source. A toast or label is compared with the finished text, so a key
// with {0} has to be matched with its number filled in.
inline constexpr const char* kViewTexts = R"json({"Green": "绿色", "Blue": "蓝色", "Purple": "紫色",
  "Orange": "橙色", "Equip": "装备", "RapidDecoVDes1": "红色装备", "RapidDecoVDes2": "九星装备",
  "CommonToastDes3": "请先选择品质", "EquipVDesc1": "背包", "EquipVDesc2": "更换", "RapidDecomposition": "快速分解",
  "PassChapterUnlock": "通关第{0}章解锁", "EquipToastDes6": "尚未解锁", "EquipToastDes3": "已锁定的装备不能分解",
  "EquipToastDes4": "晋升尚未解锁", "EquipToastDes5": "晋升材料不足", "ArtifactToastDes1": "材料不足",
  "EquipTipsVDesc1": "副属性条数：{0}", "EquipTipsVDesc2": "最高{0}星", "EquipTipsVDesc3": "强化",
  "EquipTipsVDesc4": "未获得", "EquipTipsVDesc5": "一键强化", "EquipTipsVDesc6": "洗练",
  "EquipPromotionVDesc2": "主属性", "EquipPromotionVDesc3": "副属性", "Intensify": "强化", "Promoted": "晋升",
  "HasManJi": "已满级", "Decomposition": "分解", "Disboard": "卸下", "DecompositionVDesc1": "分解可获得",
  "RuleDesc": "规则"})json";

inline constexpr const char* kRankToRes = R"([
 {"Rank": "N", "RankKey": "rank_N", "RankBgKey": "rankbg_N", "CubeBgKye": "cube_N"},
 {"Rank": "R", "RankKey": "rank_R", "RankBgKey": "rankbg_R", "CubeBgKye": "cube_R"},
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "rankbg_SR", "CubeBgKye": "cube_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "rankbg_SSR", "CubeBgKye": "cube_SSR"},
 {"Rank": "UR", "RankKey": "rank_UR", "RankBgKey": "rankbg_UR", "CubeBgKye": "cube_UR"}
])";

inline constexpr const char* kEquipTypes = R"([
 {"Type": "Weapon", "Icon": "equip_type_weapon"}, {"Type": "Helmet", "Icon": "equip_type_helmet"},
 {"Type": "Necklace", "Icon": "equip_type_necklace"}, {"Type": "Clothes", "Icon": "equip_type_clothes"},
 {"Type": "Ring", "Icon": "equip_type_ring"}, {"Type": "Shoes", "Icon": "equip_type_shoes"}
])";

// Build is not called by SetUp: each test calls it with the chapter it wants, and until then
// architecture, privilege and canUpGrade are null.
class GearViewsTest : public TestSupport::UITest, public TestSupport::ViewInspect {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        Game::Runtime::RegisterCommon();
        Game::Runtime::RegisterGear();
        Game::Runtime::RegisterMartial();
        // A fixed seed makes draws from this generator repeat from run to run.
        Engine::Random::InitState(7);
        // The sources are only stored here and are read at the first Build, so a test can still
        // replace one of them in between.
        pack.sources["items_item"] = Items();
        pack.sources["equipments_equip"] = Equips();
        pack.sources["equipments_equipattr"] = Attrs();
        pack.sources["equipments_equipattrrate"] = Rates();
        pack.sources["equipments_equippromote"] = Caps();
        pack.sources["equipments_equippromotecost"] = Costs();
        pack.sources["equipments_redstarrate"] = kStars;
        pack.sources["equipments_secondaryattrlevel"] = kSecondaryLevels;
        pack.sources["equipments_equipresonance"] = kResonance;
        pack.sources["equipments_equiptype"] = kEquipTypes;
        pack.sources["equipawaken"] = kAwaken;
        pack.sources["vertical"] = kVertical;
        pack.sources["role_attr"] = kRoleAttrs;
        pack.sources["ranktores"] = kRankToRes;
        pack.sources["codei18n"] = kViewTexts;
        // Records the reward list instead of showing it, one entry per call. The lambda holds
        // this, so it must not be called once the fixture is gone.
        CommonServices::ShowRewardItems() = [this](const std::vector<ItemExtend>& list) {
            shownRewards.push_back(list);
        };
    }
    void TearDown() override {
        // Views close while the architecture and the services still exist, because their closing
        // code may use them. The frames after it let pending work of the closing run before the
        // world goes away.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The global pointer is cleared before its object is destroyed, so nothing can reach a
        // dead architecture through it.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        EquipScreens::Set(nullptr);
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        // Build loads a pack only when no tables are set, so without this reset the next test
        // would run on this test's tables.
        ConfigManager::Reset();
        UITest::TearDown();
    }

    // The equipment's world in the game's order, with the highest chapter set first.
    void Build(int32_t highestChapter = 0) {
        // A second Build in the same test keeps the loaded tables. Changing a pack source after
        // the first Build therefore has no effect, while models and system start anew.
        if (!ConfigManager::Tables()) pack.Load();
        architecture.reset();
        ItemHelper::Shutdown();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        CommonServices::Architecture() = architecture.get();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // The helper gets a bare pointer, and the local shared pointer ends with Build, so the
        // registration above is what has to keep the item data alive.
        ItemHelper::Init(items.get());
        auto chapters = std::make_shared<ChapterModle>();
        architecture->RegisterModel(chapters);
        // Set before the equipment model and system are registered, so whatever they read of the
        // chapter on the way already has the wanted value.
        chapters->SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<EquipModel>());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        auto system = std::make_shared<EquipSystem>();
        privilege = std::make_shared<FakePrivilege>();
        privilege->row.EquipPlaceNum = 30;
        // The same object stays in the privilege member, so a test can reach the row after Build
        // too.
        system->SetPrivilege(privilege);
        architecture->RegisterSystem(system);
        // Registered last, so events sent while the world is being set up are not counted.
        canUpGrade = Count<IsCanUpGradeEvent>();
    }
    // Counts the events of type E from this call on. The handler shares the counter, so the number
    // can still be read after the architecture is gone, but a counter made before another Build
    // belongs to the old architecture and no longer moves.
    template <class E> std::shared_ptr<int> Count() {
        auto n = std::make_shared<int>(0);
        architecture->RegisterEvent<E>(
            Lumo::Action<const E&>(std::function<void(const E&)>([n](const E&) { ++*n; })));
        return n;
    }

    EquipModel& Model() { return *architecture->GetModel<EquipModel>(); }
    EquipSystem& System() { return *architecture->GetSystem<EquipSystem>(); }
    // Makes a piece that is in neither the bag nor a slot. The main attribute has base 100 plus 2
    // per level, so level 5 gives an additional value of 10, and the stars come from the quality.
    EquipPtr Piece(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        auto e = std::make_shared<Equip>();
        e->Id = ItemId(slot, q);
        e->OnlyId = Model().RandomOnlyId();
        e->EquipType = slot;
        e->Quality = Int(q);
        // The row is used without a check, so slot and quality must name a piece that the
        // equipment table has.
        const cfg::Equipments::EquipCfg* row = Model().GetEquipCfg(e->Id);
        e->MainAttr.Type = static_cast<int32_t>(row->MainAttrType);
        e->MainAttr.BaseValue = 100;
        e->MainAttr.AdditionalValue = 2.0f * static_cast<float>(level);
        e->Level = level;
        e->Star = static_cast<int16_t>(cfg::RedStars(q));
        e->SecondaryAttrs = std::move(secondaries);
        return e;
    }
    EquipPtr Bag(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Piece(slot, q, level, std::move(secondaries));
        Model().AddEquipToPackage(e);
        return e;
    }
    // The piece enters the bag first and is then put on by the system's own switch, so the usual
    // effects of dressing take place. Events counted by canUpGrade may include those of this call;
    // compare with the count before.
    EquipPtr Worn(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Bag(slot, q, level, std::move(secondaries));
        System().DressOrUnEquip(e);
        return e;
    }
    static EquipAttr Sec(AttrType type, float base, int16_t level = 1) {
        EquipAttr a;
        a.Type = Int(type);
        a.BaseValue = base;
        a.AttrQualityLevel = level;
        return a;
    }
    static int64_t Have(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    // Sets the number instead of adding to it: 5 after an earlier 3 leaves 5. Adding 0 first is
    // meant to give an item not held yet a record; if there still is none, the call does nothing.
    static void SetHave(int32_t id, int64_t n) {
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }

    // The view once it is open and shown; null when it does not open within a second.
    template <class V> static V* WaitForView() {
        Engine::TestLoop::FramesUntil(
            [] {
                // A view can be present before it is initialized, so both are awaited, for 60
                // frames at the most.
                auto* v = Manager()->GetSingletonView<V>();
                return v && v->IsInitialized;
            },
            60);
        Engine::TestLoop::Frames(2);
        return Manager()->GetSingletonView<V>();
    }
    template <class V> V* OpenAndWait(std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
        // The task is dropped because the wait below polls the manager for the view instead.
        Manager()->OpenView<V>(std::move(param)).Forget();
        return WaitForView<V>();
    }
    // Reads the object's own flag only, so an active object below a hidden parent counts as shown.
    // A missing path gives false.
    static bool ShownUnder(Engine::SceneObject* root, const std::string& path) {
        Engine::SceneObject* o = Under(root, path);
        return o && o->ActiveSelf();
    }
    static bool TapObject(Engine::SceneObject* o) {
        // A missing object only returns false, while a refused tap also fails the test with the
        // object's name and the reason. Callers that need the tap should check the result.
        if (!o) return false;
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(result);
    }
    static bool Tap(Lumo::UI::UIView* view, const std::string& path) { return TapObject(At(view, path)); }
    // The active children of an object.
    static std::vector<Engine::SceneObject*> ActiveChildren(Engine::SceneObject* o) {
        std::vector<Engine::SceneObject*> out;
        // A null object gives an empty list, as the condition tests it before each step.
        // Grandchildren are not visited.
        for (int i = 0; o && i < o->GetTransform()->ChildCount(); ++i)
            if (auto* c = o->GetTransform()->GetChild(i)->GetSceneObject(); c->ActiveSelf()) out.push_back(c);
        return out;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // The toast root is looked up on each call; without it there are no toasts. Each child
        // gives the first text found in it, and a child without text is left out.
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }
    // The whole text must match: for chapter 3 the unlock toast is "通关第3章解锁", not the template
    // with {0}.
    bool Toasted(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }
    // The colour of a text as "#RRGGBB".
    static std::string Hex(Engine::SceneObject* o) {
        auto* t = o ? o->GetComponent<Engine::Graphic>() : nullptr;
        if (!t) return "?";
        const Engine::Color c = t->GetColor();
        char buf[8];
        // Adding 0.5 rounds to the nearest step: 0.5 x 255 + 0.5 is 128, written as 80. The buffer
        // holds exactly "#", six digits and the end mark, so channels have to lie between 0 and 1.
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                      static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
        return buf;
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<FakePrivilege> privilege;
    std::shared_ptr<int> canUpGrade;
    std::vector<std::vector<ItemExtend>> shownRewards;
};

} // namespace GearViews
