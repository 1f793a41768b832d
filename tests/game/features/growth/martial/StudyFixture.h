/*
 * Builds the setting in which a case runs study operations and then reads what they did. SetUp
 * replaces part of the base configuration and installs the fakes; BuildStudy then takes the place
 * of Build and creates the models and the system. After that a case places books and currencies,
 * scripts its rolls, calls the system and compares lists, toasts and event counts. The answers
 * about privileges, month card and gifts come from members read at call time, so they may change
 * between operations.
 */
#pragma once
// The martial-study operations on the small configuration of MartialFixture, with study tiers,
// slot rows, level costs, store goods and texts named after their keys. Toasts, the confirm
// dialog and the rewards popup are recorded; the rolls are scripted, the network and the elite
// progress are the case's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/tables/stores/StoreTables.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/CommonEvents.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/game/features/growth/martial/MartialFixture.h"

namespace MartialTest {

// These match rows of kStudyItems. Studies and store goods here pay silver, scraps (kBroken) or
// the element (kRezozo); level costs take kExp or scraps.
inline constexpr int32_t kSilver = 1001, kYuanBao = 1002, kExp = 2017, kBroken = 2018, kRezozo = 2019;
// A book of a quality above UR: no level-cost column.
inline constexpr int32_t kQgUr2 = 70005;

// Row 70009 is an item of the book type without a row in kStudyBooks, for the case of an item that
// names no book.
inline constexpr const char* kStudyItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "BagType": 1, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 97, "BagType": 1, "Quality": "SR"},
 {"ID": 2017, "Name": "绝学经验", "Flag": "JXExp", "Type": 99, "BagType": 1, "Quality": "SR"},
 {"ID": 2018, "Name": "绝学残卷", "Flag": "JXBroken", "Type": 99, "BagType": 1, "Quality": "SR"},
 {"ID": 2019, "Name": "造化元素", "Flag": "RezozoElement", "Type": 99, "BagType": 1, "Quality": "SSR"},
 {"ID": 30001, "Name": "甲", "Type": 3, "Quality": "SSR"},
 {"ID": 30002, "Name": "乙", "Type": 3, "Quality": "SSR"},
 {"ID": 30003, "Name": "丙", "Type": 3, "Quality": "SR"},
 {"ID": 70001, "Name": "易筋经", "Type": 7, "Quality": "UR"},
 {"ID": 70002, "Name": "九阴真经", "Type": 7, "Quality": "SSR"},
 {"ID": 70003, "Name": "洗髓经", "Type": 7, "Quality": "SR"},
 {"ID": 70004, "Name": "独孤九剑", "Type": 7, "Quality": "SSR"},
 {"ID": 70005, "Name": "天书", "Type": 7, "Quality": "UR2"},
 {"ID": 70009, "Name": "残页", "Type": 7, "Quality": "R"}
])";

// The first four rows equal those of the base configuration; 70005 adds a fourth kind, QG, raising
// CritRate by 5 a level.
inline constexpr const char* kStudyBooks = R"([
 {"Id": 70001, "Type": "ZF", "ItemID": 70001, "BaseAttr": {"Type": "AttackP", "Value": 20}},
 {"Id": 70002, "Type": "ZF", "ItemID": 70002, "BaseAttr": {"Type": "AttackP", "Value": 30}},
 {"Id": 70003, "Type": "NG", "ItemID": 70003, "BaseAttr": {"Type": "AttackP", "Value": 10}},
 {"Id": 70004, "Type": "NZ", "ItemID": 70004, "BaseAttr": {"Type": "CritRate", "Value": 3}},
 {"Id": 70005, "Type": "QG", "ItemID": 70005, "BaseAttr": {"Type": "CritRate", "Value": 5}}
])";

// Tier 0 pays silver, grants a scrap and climbs at r <= 0.5, drawing SR, SSR or UR; tier 1 pays
// more silver and climbs only at r = 0, drawing SR or UR; tier 2 (the top) pays the element and
// always climbs, drawing UR. Only the qualities SR, SSR, UR and UR2 have books.
inline constexpr const char* kGains = R"([
 {"Type": "N", "ExpSimple": {"Id": 2017, "Num": 5}, "ConsumRes": {"Id": 1001, "Num": 100},
  "RewardRes": {"Id": 2018, "Num": 1}, "UpPre": 0.5, "RankProbability": [0, 0, 1, 1, 1]},
 {"Type": "R", "ExpSimple": {"Id": 2017, "Num": 10}, "ConsumRes": {"Id": 1001, "Num": 200},
  "UpPre": 0.0, "RankProbability": [0, 0, 1, 0, 1]},
 {"Type": "SR", "ExpSimple": {"Id": 2017, "Num": 15}, "ConsumRes": {"Id": 2019, "Num": 3},
  "UpPre": 1.0, "RankProbability": [0, 0, 0, 0, 1]},
 {"Type": "SSR", "ExpSimple": {"Id": 2017, "Num": 20}, "ConsumRes": {"Id": 1001, "Num": 1}},
 {"Type": "UR", "ExpSimple": {"Id": 2017, "Num": 25}, "ConsumRes": {"Id": 1001, "Num": 1}}
])";

// Levels 1 to 3; the UR column of levels 2 and 3 pays scraps, every other column exp.
inline constexpr const char* kStudyLevels = R"([
 {"Level": 1, "ComsumGoldN": {"Id": 2017, "Num": 1}, "ComsumGoldR": {"Id": 2017, "Num": 1},
  "ComsumGoldSR": {"Id": 2017, "Num": 7}, "ComsumGoldSSR": {"Id": 2017, "Num": 7}, "ComsumGoldUR": {"Id": 2017, "Num": 7}},
 {"Level": 2, "ComsumGoldN": {"Id": 2017, "Num": 2}, "ComsumGoldR": {"Id": 2017, "Num": 2},
  "ComsumGoldSR": {"Id": 2017, "Num": 20}, "ComsumGoldSSR": {"Id": 2017, "Num": 20}, "ComsumGoldUR": {"Id": 2018, "Num": 2}},
 {"Level": 3, "ComsumGoldN": {"Id": 2017, "Num": 3}, "ComsumGoldR": {"Id": 2017, "Num": 3},
  "ComsumGoldSR": {"Id": 2017, "Num": 30}, "ComsumGoldSSR": {"Id": 2017, "Num": 30}, "ComsumGoldUR": {"Id": 2018, "Num": 3}}
])";

// Slot n names elite chapter n - 1: slot 1 names 0 and slot 6 names 5.
inline constexpr const char* kSlotRows = R"([
 {"Id": 1, "UnLockJYChapter": 0}, {"Id": 2, "UnLockJYChapter": 1}, {"Id": 3, "UnLockJYChapter": 2},
 {"Id": 4, "UnLockJYChapter": 3}, {"Id": 5, "UnLockJYChapter": 4}, {"Id": 6, "UnLockJYChapter": 5}
])";

// One good is a book and the other a currency, so a purchase can be tried with an item that has
// instances and one that has only a number.
inline constexpr const char* kStore = R"([
 {"Id": 1, "Name": "易筋经", "ItmeId": 70001, "Consum": {"Id": 2018, "Num": 30}},
 {"Id": 2, "Name": "元宝", "ItmeId": 1002, "Consum": {"Id": 2018, "Num": 5}}
])";

// Three tiers; the study list holds 3 books, the package 5.
inline constexpr const char* kStudyVertical = R"({"JueXueStudyHeroList": [30001, 30002, 30003],
 "JueXueStudyPackageCount": 3, "JueXueEquipPackageCount": 5, "JueXueLightnResConSum": {"Id": 1002, "Num": 50}})";

// Nearly all toast texts begin with their own key, so a recorded toast tells which text was used.
// The placeholders show the arguments: JXToastDes3 with 2017 and 5 would read "JXToastDes3
// 2017x5".
inline constexpr const char* kStudyTexts = R"({
 "JXToastDes1": "JXToastDes1", "JXToastDes2": "JXToastDes2", "JXToastDes3": "JXToastDes3 {0}x{1}",
 "JXToastDes4": "JXToastDes4", "JXToastDes5": "JXToastDes5", "JXToastDes6": "JXToastDes6",
 "JXToastDes7": "JXToastDes7", "JXToastDes8": "JXToastDes8", "JXToastDes9": "JXToastDes9",
 "JXToastDes10": "JXToastDes10", "JXToastDes11": "JXToastDes11", "JXToastDes12": "JXToastDes12",
 "JXToastDes13": "JXToastDes13", "JXToastDes14": "JXToastDes14", "JXToastDes15": "JXToastDes15",
 "JXToastDes16": "JXToastDes16 {}", "JXToastDes17": "JXToastDes17", "JXToastDes18": "JXToastDes18",
 "CommonToastDes1": "CommonToastDes1 {}", "CommonToastDes2": "CommonToastDes2", "CommonToastDes3": "CommonToastDes3",
 "AlertDes3": "{0} {1} {2}", "TipDesc": "TipDesc", "SureDesc": "SureDesc", "CancelDesc": "CancelDesc",
 "Green": "绿色", "Blue": "蓝色", "Purple": "紫色", "Orange": "橙色", "Red": "红色", "JX": "绝学"})";

// Toasts, dialogs and popups as the player would have seen them.
class RecordingStudyScreens final : public IMartialScreens {
public:
    // The tips parameter is stored as a copy, so later changes to it do not show here, while
    // alerts keeps the shared parameter itself.
    std::vector<JueXueTipsViewParam> opened;
    std::vector<std::string> toasts;
    std::vector<std::shared_ptr<Lumo::Game::UI::UIAlertViewParam>> alerts;
    std::vector<std::vector<ItemExtend>> rewards;
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override {
        opened.push_back(*param);
        // Already complete, so an operation waiting for the popup can go on without frames being
        // run.
        return Engine::Task<>::Completed();
    }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) override {
        alerts.push_back(param);
    }
    void OpenRewards(const std::vector<ItemExtend>& list) override { rewards.push_back(list); }
};

class StudyFixture : public MartialFixture {
protected:
    // The base runs first, because several of its sources are replaced here; heroes, fetters,
    // attributes and privileges stay as it set them. Nothing is parsed until the pack loads in
    // BuildStudy, so a case may still change a source before that.
    void SetUp() override {
        MartialFixture::SetUp();
        pack.sources["items_item"] = kStudyItems;
        pack.sources["excellentlearn"] = kStudyBooks;
        pack.sources["excellentlearngain"] = kGains;
        pack.sources["excellentlearnuplevel"] = kStudyLevels;
        pack.sources["excellentlearncolumnunlock"] = kSlotRows;
        pack.sources["excellentlearnstore"] = kStore;
        pack.sources["vertical"] = kStudyVertical;
        pack.sources["codei18n"] = kStudyTexts;
        // Device and random backends are process-wide. They are installed here and taken out again
        // in TearDown, so that no later case meets them.
        device = std::make_shared<Engine::FakeDevice>();
        Engine::Device::SetBackend(device);
        rolls = std::make_shared<Engine::ScriptedRandom>();
        Engine::Random::SetBackend(rolls);
        MartialServices::Neighbours().TeQuanLevel = [this] { return std::optional<int32_t>(teQuanLevel); };
        MartialServices::Neighbours().IsHaveMonthCard = [this] { return monthCard; };
        // The kind asked about is noted before answering, so a case can check the question as well
        // as its effect.
        MartialServices::Neighbours().IsHaveOnlyGiftShow = [this](int32_t kind) {
            giftAsked.push_back(kind);
            return giftShows;
        };
    }
    // The base goes first, so the architecture is destroyed while the fakes are still installed.
    void TearDown() override {
        MartialFixture::TearDown();
        Engine::Random::SetBackend(nullptr);
        Engine::Device::SetBackend(nullptr);
    }

    // The bag, the elite progress, the model and the system; every event of the martial pages
    // counted.
    void BuildStudy() {
        // The clock is set before the models exist, because the learn model refreshes its daily
        // count on load.
        if (clock) TimeUtil::SetServerTime(*clock);
        // The tables are loaded once per case; changing a source after the first build has no
        // effect on later ones.
        if (!ConfigManager::Tables()) pack.Load();
        // A second call in a case starts over. ItemHelper was given a plain pointer to the old
        // bag, so it is shut down before the new one is handed over.
        if (architecture) {
            architecture.reset();
            ItemHelper::Shutdown();
        }
        study = std::make_shared<RecordingStudyScreens>();
        MartialServices::SetScreens(study);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // The bag is connected before the learn model and system are registered, so that items can
        // be looked up while they start.
        ItemHelper::Init(items.get());
        elite = std::make_shared<EliteChapterModel>();
        architecture->RegisterModel(elite);
        architecture->RegisterModel(std::make_shared<ExcellentLearnModel>());
        architecture->RegisterSystem(std::make_shared<ExcellentLearnSystem>());
        // Listeners are added after registration, so events sent while loading are not counted.
        // Assigning fresh values keeps the addresses the listeners refer to, and a case may reset
        // the counts in the same way.
        events = {};
        Count<RefreshELStudySpineUIEvent>(events.spine);
        Count<RefreshExcellenLearnUIEvent>(events.study);
        Count<RefreshExcellenLearnEquipUIEvent>(events.equip);
        Count<RefreshExcellenLearnEquipSlotUIEvent>(events.slot);
        Count<RefreshExcellenLearnEquipPackageUIEvent>(events.package);
        Count<RefreshExcellenLearnStoreUIEvent>(events.store);
        Count<RefreshTipsEvent>(events.tips);
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [this](const RecordGiftProgressEvent& e) { gifts.push_back(e.Type); }));
    }

    // Passed elite chapters (the number of the highest one).
    void PassElite(int32_t chapter) {
        // The model is given the chapter after the last one passed: PassElite(2) sets the config
        // id of chapter 3. BuildStudy has to come first, since it creates the model.
        elite->SetEliteHighestChapter(EliteChapterModel::ChapterIdToChapterCfgId(chapter + 1));
    }

    static int64_t Have(int32_t id) {
        // An item the bag has no entry for counts as 0.
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetHave(int32_t id, int64_t n) {
        // Adding zero gives the bag the chance to create the entry, and the amount is then set
        // outright. SetHave(kExp, 20) means exactly 20, whatever was there before.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    // Rolls for one study: a key per drawable quality, the book's index roll, then r.
    void Rolls(const std::vector<double>& values) {
        // Tier 0 can draw three qualities, so one study there takes 3 + 1 + 1 = 5 values; tier 1
        // draws from two and takes 4. A wrong number shifts the meaning of the values after it.
        for (double v : values)
            rolls->Push(v);
    }
    // Empties the record as it returns it, so the next check sees only toasts shown since this
    // one.
    std::vector<std::string> TakeToasts() { return std::exchange(study->toasts, {}); }
    // Puts books straight into a list (instance ids issued by the model).
    JueXueItem InStudy(int32_t id, int16_t level = 1) {
        // The book goes in through the model and not through a study, so nothing is paid or
        // rolled. A later book stands in front of earlier ones. The returned copy carries the
        // issued id, for finding the book again.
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
        // Bypasses the system's wear operation, so a case can start from slots already filled.
        // Nothing is saved here.
        Model().AddEquipSlots(careerId, book);
        return book;
    }

    struct Events {
        int spine = 0, study = 0, equip = 0, slot = 0, package = 0, store = 0, tips = 0;
    };

    std::shared_ptr<Engine::FakeDevice> device;
    std::shared_ptr<Engine::ScriptedRandom> rolls;
    std::shared_ptr<RecordingStudyScreens> study;
    std::shared_ptr<EliteChapterModel> elite;
    // Level 0 has no tier jumps in the privilege table; a case that needs them sets 2 or more
    // before building.
    int32_t teQuanLevel = 0;
    bool monthCard = true;
    bool giftShows = false;
    // The kinds the system asked about, in order; the list below holds the kinds reported by
    // gift-progress events.
    std::vector<int32_t> giftAsked;
    std::vector<int32_t> gifts;
    Events events;

private:
    template <class E> void Count(int& counter) {
        // The counter is captured by reference and must outlive the architecture. The members of
        // events do, since TearDown destroys the architecture before the fixture itself ends.
        architecture->RegisterEvent<E>(Lumo::Action<const E&>([&counter](const E&) { ++counter; }));
    }
};

} // namespace MartialTest
