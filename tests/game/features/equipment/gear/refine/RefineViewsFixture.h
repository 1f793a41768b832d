/*
 * Joins the view test base to the equipment tables so that refining views run against real models
 * and a real system. SetUp writes the table texts and installs the recorder, but loads nothing;
 * each test calls Build, which loads them and assembles the architecture, and only then makes
 * pieces and opens views. TearDown goes the other way, views first and architecture last. The
 * reading helpers accept missing objects and answer with a neutral value, so a wrong path shows up
 * as a failed check.
 */
#pragma once
// The refining views of a piece on the game's templates: the equipment world of EquipFixture's
// tables (with the rank resources of the cells) in an architecture the views reach, the screens
// the logic opens recorded, and helpers that read what a player sees.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Loop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/features/equipment/gear/refine/RegisterRefineViews.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"

namespace RefineViewsTest {

using namespace Game::Runtime;
using namespace EquipTest;

// Builds one JSON row for each quality from 0 to 12, with a comma before all but the first.
// Quality 6 gives the rank "UR3" with the background "cube_UR3", the name the tests expect from
// SpriteOf.
inline std::string RankRows() {
    std::string rows = "[";
    for (int q = 0; q <= 12; ++q)
        rows += std::string(q ? "," : "") + R"({"Rank": ")" + QualityName(q) + R"(", "CubeBgKye": "cube_)" +
                QualityName(q) + "\"}";
    return rows + "]";
}

// Laid over the texts of the base fixture and kTexts in SetUp; a key found in both takes its value
// from here.
inline constexpr const char* kViewTexts =
    R"({"EquipPromotionVDesc1": "确定", "EquipPromotionVDesc2": "主属性",
 "EquipPromotionVDesc3": "副属性", "EquipPromotionVDesc4": "晋升成功", "EquipBaptizeVDesc1": "装备洗练",
 "EquipBaptizeVDesc2": "没有可洗练的副属性", "EquipTipsVDesc6": "洗练", "EquipToastDes1": "副属性已全部锁定",
 "EquipToastDes2": "洗练材料不足", "EquipInheritVDec1": "装备传承", "EquipInheritVDec2": "传承来源",
 "EquipInheritVDec3": "穿戴六件装备后开启传承", "EquipInheritVDec4": "传承等级", "RuleDesc": "规则说明",
 "UpGrade": "升级", "HasManJi": "已满级", "EquipResonanceVDesc1": "所有装备主属性+{0}%",
 "EquipResonanceVDesc2": "{0}条相同副属性", "EquipResonanceVDesc3": "穿戴装备总星数达到{0}",
 "EquipResonanceVDesc4": "装备共鸣", "EquipResonanceVDesc5": "当前共鸣", "EquipResonanceVDesc6": "条件",
 "EquipResonanceVDesc7": "共鸣已满级"})";

// The rule text here is what the inherit test reads back from the view, so the two change
// together.
inline constexpr const char* kVerticalRules = R"({"EquipPromoteCost": [{"Id": 2002, "Num": 3}],
 "EquipPromoteUnlockChapter": 1, "EquipResonanceChapter": 1, "EquipInheritChapter": 1,
 "EquipBaptizeRule": "洗练规则", "EquipInheritRule": "传承规则", "EquipResonanceRule": "共鸣规则",
 "EquipAwakeRule": "觉醒规则"})";

// Stars 1 to 5 from the start, 6 to 9 from chapter 5 passed.
inline constexpr const char* kViewStars = R"([
 {"Level": 1, "Rate": 60, "SecondaryAttrNum": 1, "PassChapterNum": 0},
 {"Level": 2, "Rate": 30, "SecondaryAttrNum": 1, "PassChapterNum": 0},
 {"Level": 3, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 0},
 {"Level": 4, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 0},
 {"Level": 5, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 0},
 {"Level": 6, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 7, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 8, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 9, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5}
])";

// Baptize costs 2 iron a time, so a change of the iron count recolours the cost.
inline std::string IronCaps() {
    std::string rows = Caps();
    // Each hit is overwritten with text that no longer matches, so searching again from the same
    // place moves on and the loop ends. It works on the plain text and would also change these
    // digits inside a longer number.
    for (size_t at = rows.find("2002"); at != std::string::npos; at = rows.find("2002", at))
        rows.replace(at, 4, "2001");
    return rows;
}

class RefineViewsTest : public CommonTest::CommonViewTest {
protected:
    void SetUp() override {
        // The base comes first because it prepares the logic and its table sources, which are
        // filled in below.
        CommonViewTest::SetUp();
        RegisterRefineViews();
        auto& s = logic.pack.sources;
        s["items_item"] = Items();
        s["equipments_equip"] = Equips();
        s["equipments_equipattr"] = Attrs();
        s["equipments_equipattrrate"] = Rates();
        s["equipments_equippromote"] = IronCaps();
        s["equipments_equippromotecost"] = Costs();
        s["equipments_redstarrate"] = kViewStars;
        s["equipments_secondaryattrlevel"] = kSecondaryLevels;
        s["equipments_equipresonance"] = kResonance;
        s["equipawaken"] = kAwaken;
        s["vertical"] = kVerticalRules;
        s["role_attr"] = kRoleAttrs;
        s["ranktores"] = RankRows();
        // The texts already there are kept and extended; update overwrites equal keys, so the last
        // table merged wins.
        nlohmann::json texts = nlohmann::json::parse(s["codei18n"]);
        texts.update(nlohmann::json::parse(kTexts));
        texts.update(nlohmann::json::parse(kViewTexts));
        s["codei18n"] = texts.dump();
        screens = std::make_shared<RecordingTips>();
        // Installed for the whole process, so TearDown has to take it out again.
        EquipScreens::Set(screens);
        // A fixed seed makes the random rolls the same in each run.
        Engine::Random::InitState(7);
    }
    void TearDown() override {
        // Views close while the architecture still exists, because closing can send events through
        // it, as the promotion view does.
        if (Manager()) Manager()->CloseAllView({}, true);
        // One frame lets the closed views really go before the things they use are removed.
        Engine::TestLoop::Frames(1);
        EquipScreens::Set(nullptr);
        // The shared pointer to the architecture does not own it, so it is cleared before the
        // object is destroyed.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        CommonViewTest::TearDown();
    }

    // The tables, the bag and the equipment in the game's order, the highest chapter set first.
    void Build(int32_t highestChapter = 0) {
        // The tables must be loaded before models and system are registered, as those work from
        // them.
        logic.pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // ItemHelper gets a plain pointer; the registration above keeps the item data alive.
        ItemHelper::Init(items.get());
        auto chapters = std::make_shared<ChapterModle>();
        architecture->RegisterModel(chapters);
        chapters->SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<EquipModel>());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        auto system = std::make_shared<EquipSystem>();
        privilege = std::make_shared<FakePrivilege>();
        privilege->row.EquipPlaceNum = 3;
        // Set before the system is registered, so it is in place when the system starts.
        system->SetPrivilege(privilege);
        architecture->RegisterSystem(system);
        // Done last, so code that looks up the shared architecture finds it complete.
        CommonServices::Architecture() = architecture.get();
    }

    EquipModel& Model() { return *architecture->GetModel<EquipModel>(); }
    EquipSystem& System() { return *architecture->GetSystem<EquipSystem>(); }

    EquipPtr Piece(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        return MakePiece(Model(), slot, q, level, std::move(secondaries));
    }
    // Makes a piece and adds it to the bag, while Piece alone leaves it outside.
    EquipPtr Bag(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Piece(slot, q, level, std::move(secondaries));
        Model().AddEquipToPackage(e);
        return e;
    }
    EquipPtr Worn(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Bag(slot, q, level, std::move(secondaries));
        // Dressing goes through the system from the bag, so attributes and slots are updated as in
        // play. The piece must not be worn already, since the call toggles.
        System().DressOrUnEquip(e);
        return e;
    }
    static EquipAttr Sec(AttrType type, float base, int16_t level = 1) {
        return MakeSec(type, base, 0, level);
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding none first gives an item not held yet an entry to set. The count is then
        // replaced, not added to; if there is still no entry, nothing happens.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }

    // What a player sees.
    static Engine::SceneObject* Find(Engine::SceneObject* root, const std::string& path) {
        Engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetSceneObject() : nullptr;
    }
    static std::string TextOf(Engine::SceneObject* root, const std::string& path = "") {
        Engine::SceneObject* o = path.empty() ? root : Find(root, path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    static std::string TextAt(Lumo::UI::UIView* view, const std::string& path) {
        // The view itself must not be null; tests assert on it right after opening.
        return TextOf(view->ViewObject.Get(), path);
    }
    static bool Shown(Engine::SceneObject* root, const std::string& path = "") {
        Engine::SceneObject* o = path.empty() ? root : Find(root, path);
        // A hidden parent hides its children too. A missing object also counts as hidden, so a
        // check that something is not shown passes on a mistyped path as well.
        return o && o->ActiveInHierarchy();
    }
    static bool ShownAt(Lumo::UI::UIView* view, const std::string& path) {
        return Shown(view->ViewObject.Get(), path);
    }
    static std::string SpriteOf(Engine::SceneObject* root, const std::string& path = "") {
        Engine::SceneObject* o = path.empty() ? root : Find(root, path);
        auto* image = o ? o->GetComponent<Engine::Image>() : nullptr;
        // An empty name can mean no object, no image or no sprite; the tests use it for stars left
        // unlit.
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    // The animation playing on track 0, or "" when none plays.
    static std::string Playing(Engine::SceneObject* root, const std::string& path = "") {
        Engine::SceneObject* o = path.empty() ? root : Find(root, path);
        auto* spine = o ? o->GetComponent<Engine::SkeletonGraphic>() : nullptr;
        Engine::AnimationState* state = spine ? spine->GetAnimationState() : nullptr;
        Engine::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : "";
    }
    // Children that are still there at the end of the frame.
    static std::vector<Engine::SceneObject*> Children(Engine::SceneObject* parent) {
        // Inactive children are included and the order is that of the siblings; a null parent
        // gives an empty list.
        std::vector<Engine::SceneObject*> out;
        for (int i = 0; parent && i < parent->GetTransform()->ChildCount(); ++i)
            out.push_back(parent->GetTransform()->GetChild(i)->GetSceneObject());
        return out;
    }
    static bool TapObject(Engine::SceneObject* o) {
        if (!o) return false;
        auto r = Engine::UITestInput::Tap(*o);
        // A tap that does not land fails the test here with its reason, besides returning false.
        EXPECT_TRUE(r) << r.error;
        // Two frames let the handlers run and the views redraw before the caller reads them.
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(r);
    }
    bool TapAt(Lumo::UI::UIView* view, const char* path) {
        const bool ok = Tap(view, path);
        Engine::TestLoop::Frames(2);
        return ok;
    }
    bool Toasted(const std::string& text) {
        // Looks through the toasts recorded so far for an exact match, whatever their order.
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }
    template <class V> V* OpenWith(std::shared_ptr<Lumo::UI::UIViewParam> param) {
        V* view = Open<V>(std::move(param));
        // Two more frames after opening, so the first drawing is done before anything is read.
        Engine::TestLoop::Frames(2);
        return view;
    }

    // The tips popup and the get-more dialog the views ask for.
    class RecordingTips : public RegisteredEquipScreens {
    public:
        // Both lists keep the order of the requests. The overrides only record, so no popup covers
        // the view under test.
        std::vector<EquipTipsViewParam> tips;
        std::vector<int32_t> getMore;
        void OpenEquipTipsView(EquipTipsViewParam param) override { tips.push_back(param); }
        void OpenResouceAchived(int32_t itemId) override { getMore.push_back(itemId); }
    };

    // Null until Build has run, so Model, System and the event calls work only after it.
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    // Shared with EquipScreens, so a test can read what was recorded while the views use it.
    std::shared_ptr<RecordingTips> screens;
    std::shared_ptr<FakePrivilege> privilege;
};

} // namespace RefineViewsTest
