/*
 * Builds and tears down the world the artifact view tests run in, and gives them the means to
 * change it and to read the screen. SetUp registers the types and puts the table texts into the
 * pack; Build, which each test calls itself, loads them and creates the models and the system, so
 * a test can alter a table in between. Own and SetCount then change artifacts and items,
 * OpenAndWait runs frames until a view is ready, and Tap, Stars, Playing and Toasts act on the
 * live hierarchy or read it. The services are global, so TearDown resets them.
 */
#pragma once
// The artifact screens on the game's content: the artifact world of a small configuration (a UR,
// two SSR and an SR artifact, fifteen intensify levels, five stars, two quench levels, four slots
// of which chapter 2 opens two), the view framework with the artifact screens registered, and
// helpers to reach what a player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/artifacts/Register.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/StageServices.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/game/features/growth/artifacts/ArtifactFixture.h"

namespace ArtifactViewsTest {

using namespace Game::Runtime;
using ArtifactTest::kDebris;
using ArtifactTest::kSilver;

// Table order: the UR sword, the SSR shield (7 % HP, 15 % a level), the SR jade (100 % attack,
// 1 % a level), the SSR bell (9 % HP, 37 % a level).
inline constexpr int32_t kUR = 50001, kSSR = 50002, kSR = 50003, kBell = 4;

// Artifact rows carry neither name nor quality, so both come from here, through the ItemID that
// points to one of these rows. The four artifacts share Type 5.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R", "AltasName": "IconItem", "Icon": "silver"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 2004, "Name": "神器碎片", "Flag": "ArtifactDebris", "Type": 99, "Quality": "SSR", "AltasName": "IconItem", "Icon": "debris"},
 {"ID": 50001, "Name": "倚天剑", "Type": 5, "Quality": "UR", "AltasName": "IconArtifact", "Icon": "icon_50001"},
 {"ID": 50002, "Name": "玄铁盾", "Type": 5, "Quality": "SSR", "AltasName": "IconArtifact", "Icon": "icon_50002"},
 {"ID": 50003, "Name": "小玉", "Type": 5, "Quality": "SR", "AltasName": "IconArtifact", "Icon": "icon_50003"},
 {"ID": 4, "Name": "铜铃", "Type": 5, "Quality": "SSR"}
])";

// Value is the base attribute in per cent and IntensifyAddAttrPercent the share of it each level
// adds: the bell at level 1 gives 9 × 1.37 = 12.33. SkillDescNumList goes by star, its first
// number being for star 1, and fills {0} in SkillDesc. The bell reuses the sword's animation,
// which gives the preload a repeated key.
inline constexpr const char* kArtifacts = R"([
 {"ID": 50001, "BaseAttr": {"Type": "AttackP", "Value": 10}, "IntensifyAddAttrPercent": 25, "SkillPriority": 1,
  "BaseAttrDesc": "全体侠客攻击+{0}", "SkillID": [2001, 2002, 2003, 2004, 2005],
  "SkillDesc": "造成<color=#229258>{0}</color>%伤害", "SkillDescNumList": ["100", "150", "200", "250", "300"],
  "AnimationAsset": "Artifact_50001", "ItemID": 50001},
 {"ID": 50002, "BaseAttr": {"Type": "HPP", "Value": 7}, "IntensifyAddAttrPercent": 15, "SkillPriority": 3,
  "BaseAttrDesc": "全体侠客生命+{0}", "SkillID": [2006, 2007, 2008, 2009, 2010],
  "SkillDesc": "治疗<color=#229258>{0}</color>%生命", "SkillDescNumList": ["5", "8", "12", "16", "20"],
  "AnimationAsset": "Artifact_50002", "ItemID": 50002},
 {"ID": 50003, "BaseAttr": {"Type": "AttackP", "Value": 100}, "IntensifyAddAttrPercent": 1, "SkillPriority": 2,
  "BaseAttrDesc": "全体侠客攻击+{0}", "SkillID": [2011], "SkillDesc": "震退<color=#229258>{0}</color>",
  "SkillDescNumList": ["1"], "AnimationAsset": "Artifact_50003", "ItemID": 50003},
 {"ID": 4, "BaseAttr": {"Type": "HPP", "Value": 9}, "IntensifyAddAttrPercent": 37, "SkillID": [2001],
  "BaseAttrDesc": "全体侠客生命+{0}", "AnimationAsset": "Artifact_50001", "ItemID": 4}
])";

// The tips take the sprite of their quality background from here, such as cube_SSR for the shield.
inline constexpr const char* kRankToRes = R"([
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "rankbg_SR", "CubeBgKye": "cube_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "rankbg_SSR", "CubeBgKye": "cube_SSR"},
 {"Rank": "UR", "RankKey": "rank_UR", "RankBgKey": "rankbg_UR", "CubeBgKye": "cube_UR"}
])";

// The tests compare these texts character for character, so a change here must be made in their
// checks too. Some keys share a text, as Intensify and ArtifactVDes15 do, so a matching text does
// not tell which key was read.
inline constexpr const char* kTexts = R"json({"ArtifactVDes1": "已装备", "ArtifactVDes2": "空栏位",
  "ArtifactVDes3": "攻击", "ArtifactVDes4": "生命", "ArtifactVDes5": "基础属性", "ArtifactVDes6": "神器技能",
  "ArtifactVDes7": "淬炼", "ArtifactVDes8": "卸下", "ArtifactVDes9": "攻击", "ArtifactVDes10": "生命",
  "ArtifactVDes11": "神器强化", "ArtifactVDes12": "已满星", "ArtifactVDes13": "当前", "ArtifactVDes14": "下一级",
  "ArtifactVDes15": "强化", "ArtifactVDes17": "升星", "ArtifactTitle": "神器", "ArtifactToastDes1": "材料不足",
  "ArtifactToastDes2": "请先升星", "ArtifactToastDes3": "请先淬炼", "ArtifactToastDes4": "升星材料不足",
  "ArtifactToastDes6": "神器栏位已满", "IntensifyLevel": "强化等级", "Intensify": "强化", "HasManJi": "已满级",
  "UpTop": "装备", "NorChapterReq": "通关第{0}章解锁", "NotGet": "未获得", "ArtifactSyDes6": "已满",
  "ArtifactSyDes7": "当前", "ArtifactSyDes10": "下一星", "ArtifactSyDes11": "已满星", "ArtifactSyDes1": "当前淬炼",
  "ArtifactSyDes4": "下一淬炼", "ArtifactSyDes5": "已满", "ArtifactSyDes13": "等级上限"})json";

// Works on a copy, so the constant tables stay as they are. One match at most is changed:
// Artifact_50001 stands in two rows of kArtifacts, and only the sword's would be replaced. Without
// a match the text comes back unchanged.
inline std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ArtifactViewsTest : public TestSupport::UITest, public TestSupport::ViewInspect {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        RegisterArtifacts();
        pack.sources["items_item"] = kItems;
        pack.sources["artifacts_artifact"] = kArtifacts;
        // Levels, stars, quenches and slots come from the shared artifact fixture, so the costs
        // and caps the view tests expect depend on its rows.
        pack.sources["artifacts_artifactintensify"] = ArtifactTest::IntensifyRows();
        pack.sources["artifacts_artifactpromotestar"] = ArtifactTest::kStars;
        pack.sources["artifacts_artifactquenching"] = ArtifactTest::kQuench;
        pack.sources["artifacts_unlockartifactslot"] = ArtifactTest::kSlots;
        pack.sources["battleskill"] = ArtifactTest::BattleSkills();
        pack.sources["ranktores"] = kRankToRes;
        pack.sources["codei18n"] = kTexts;
    }
    void TearDown() override {
        // Views are closed while the models they show still exist, and the two frames let the
        // closing finish. The manager can be null, so it is checked first.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The global pointer is cleared before its target is destroyed, so nobody can reach a dead
        // architecture through it.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        ArtifactServices::Reset();
        PrepareServices::Reset();
        StageServices::Reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        // Without this the tables would still count as loaded, and the next test's Build would
        // skip its own pack.
        ConfigManager::Reset();
        UITest::TearDown();
    }

    // The artifact world in the game's order; chapter 2 reached opens slots 1 and 2.
    void Build(int32_t highestChapter = 2) {
        // A second Build in one test, as in a loop over cases, keeps the loaded tables and
        // replaces just the architecture with its models.
        if (!ConfigManager::Tables()) pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // The helper gets a raw pointer, so it depends on the architecture to keep the item data
        // alive.
        ItemHelper::Init(items.get());
        auto chapters = std::make_shared<ChapterModle>();
        architecture->RegisterModel(chapters);
        // The chapter is set before the artifact model and system are registered, so whatever they
        // read of it at that moment is already the test's value.
        chapters->SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<ArtifactModel>());
        architecture->RegisterSystem(std::make_shared<ArtifactSystem>());
        // Published last, when all models and the system are in place.
        CommonServices::Architecture() = architecture.get();
    }

    // Both accessors dereference at once, so they need Build first. The references they return end
    // with the next Build or TearDown.
    ArtifactModel& Model() { return *architecture->GetModel<ArtifactModel>(); }
    ArtifactSystem& System() { return *architecture->GetSystem<ArtifactSystem>(); }
    // An item that has no entry counts as 0, like one that has run out.
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding 0 makes sure there is an entry to write to. SetLeftNum then sets the total and
        // does not add: 40 gives 40, whatever was held before.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    Artifact& Own(int32_t id, int32_t level = 0, int16_t star = 1, int32_t spare = 0) {
        // Adding the item is what brings the artifact into the model, where the next line finds
        // it. Level, star and spare copies are then written directly, without paying a price or
        // checking a cap.
        ItemHelper::AddItem(id, 1);
        Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(id);
        a->Level = level;
        a->Star = star;
        a->Num = spare;
        // The grid's order depends on the values just written, so they are sorted again. The
        // artifact is looked up anew for the return, since sorting may move it.
        Model().Sort();
        return *Model().GetArtifactInDressedOrAlreadyHave(id);
    }

    // The view once it is open and shown; null when it does not open within a second.
    template <class V> static V* WaitForView() {
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<V>();
                // The singleton can be found before it has finished loading, so being there is not
                // enough.
                return v && v->IsInitialized;
            },
            60);
        Engine::TestLoop::Frames(2);
        // Looked up again, because a view can close itself during the extra frames.
        return Manager()->GetSingletonView<V>();
    }
    template <class V> V* OpenAndWait(std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
        // The open runs on unawaited while WaitForView advances the frames it needs.
        Manager()->OpenView<V>(std::move(param)).Forget();
        return WaitForView<V>();
    }
    template <class V> static bool IsOpen() {
        // Stricter than finding the singleton: a view still loading, or kept but hidden, does not
        // count as open.
        auto* v = Manager()->GetSingletonView<V>();
        return v && v->IsInitialized && v->ViewObject && v->ViewObject->ActiveInHierarchy();
    }
    // "1" for a lit star and "0" for an unlit one, child by child.
    static std::string Stars(Engine::SceneObject* group) {
        std::string out;
        if (!group) return out;
        for (int i = 0; i < group->GetTransform()->ChildCount(); ++i) {
            const std::string s = SpriteOf(group->GetTransform()->GetChild(i)->GetSceneObject());
            // Any other sprite becomes a question mark, so a wrong picture fails the comparison at
            // its own place, as in 11?00. A null group gives an empty string.
            out += s == "Common_Icon_Star_1_1" ? "1" : s == "Common_Icon_Star_1_3" ? "0" : "?";
        }
        return out;
    }
    // The animation on track 0, or "" when none plays.
    static std::string Playing(Engine::SceneObject* o) {
        auto* s = o ? o->GetComponent<Engine::SkeletonGraphic>() : nullptr;
        auto* state = s ? s->GetAnimationState() : nullptr;
        Engine::TrackEntry* e = state ? state->GetCurrent(0) : nullptr;
        return e ? e->Animation().name : "";
    }
    static bool Interactable(Engine::SceneObject* o) {
        // A missing object or button reads the same as a disabled one, which is why tests that
        // expect false also check the button's text.
        auto* b = o ? o->GetComponent<Engine::Button>() : nullptr;
        return b && b->Interactable();
    }
    static bool Tap(Engine::SceneObject* o) {
        if (!o) return false;
        auto result = Engine::UITestInput::Tap(*o);
        // A refused tap is recorded here with its reason and also returned, so an ASSERT_TRUE at
        // the call can stop the test. The three frames after it let the handlers run and their
        // views start to open.
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(3);
        return static_cast<bool>(result);
    }
    static bool Tap(Lumo::UI::UIView* view, const std::string& path) { return Tap(At(view, path)); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // Toasts are children of this node only while they last, so a test must look before they
        // go. Without the node the list is empty.
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }
    // Compares whole texts: 材料不足 does not match a toast that reads 升星材料不足.
    bool Toasted(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }

    ConfigTest::PackFixture pack;
    // Null until Build. It keeps the models and the system alive, while the global services and
    // ItemHelper hold plain pointers into it.
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
};

} // namespace ArtifactViewsTest
