/*
 * The cases put a martial-study record into the model, by play or by hand-written JSON, and check
 * what the model then holds, saves and reads back. They cover the daily tier-jump count, a full
 * round trip through the archive, records with impossible values, and the instance ids that tell
 * books of one row apart. The clock and the storage have to be set before Build, because loading
 * and the first daily refresh already happen there. Results are read through the model and, where
 * the stored form matters, as JSON.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/features/growth/martial/MartialFixture.h"
#include "tests/support/LogCapture.h"

namespace MartialTest {
namespace {

using TestSupport::LogCapture;

// Local moments of January 2027.
double At(int day, int hour, int minute = 0, int second = 0) {
    // Year and month are fixed, so day and time alone order the moments: At(5, 0, 0, 1) is eleven
    // seconds after At(4, 23, 59, 50).
    return TimeUtil::ToUnixTime(DateTime(2027, 1, day, hour, minute, second));
}

// Runs without an archive, so the record starts from its defaults. The level callback reads the
// member at each call, which lets a case change the privilege level between refreshes.
class DailyRefreshTest : public MartialFixture {
protected:
    void SetUp() override {
        MartialFixture::SetUp();
        // Set before Build, because the refresh on load already asks for the level.
        MartialServices::Neighbours().TeQuanLevel = [this] { return level; };
    }
    // An empty optional stands for a player whose privilege level is not known.
    std::optional<int32_t> level = 3;
};

TEST_F(DailyRefreshTest, TierJumpsResetAtLocalMidnightToThePrivilegeLevelsCount) {
    // Ten seconds before midnight, so the first step below still falls on the same day and the
    // second on the next.
    clock = At(4, 23, 59, 50);
    Build();
    EXPECT_EQ(Model().UnlockTeQuanLevel, 2) << "the first level with tier jumps";
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 2) << "a new archive refreshes at once";
    EXPECT_DOUBLE_EQ(Model().Data().DataTimeRefresh, At(4, 23, 59, 50));

    // Each step: one tier jump left, the clock moved, the privilege level as given.
    struct Step {
        // The date and the count are expected separately: on days 7 to 9 the date moves on
        // although the count stays at 1.
        double at;
        std::optional<int32_t> level;
        int32_t count;
        bool refreshed;
    };
    const std::vector<Step> steps = {
        {At(4, 23, 59, 59), 3, 1, false}, // the same day
        {At(5, 0, 0, 1), 3, 2, true},     // past midnight
        {At(5, 18, 0), 4, 1, false},      // a new level waits for the next day
        {At(6, 0, 0, 0), 4, 4, true},
        {At(7, 9, 0), 1, 1, true},            // below the unlocking level: yesterday's count stays
        {At(8, 9, 0), std::nullopt, 1, true}, // no privilege level known
        {At(9, 9, 0), 9, 1, true},            // a level without a row
    };
    // The date expected in the record, carried from step to step; a step without a refresh must
    // leave the previous one.
    double last = At(4, 23, 59, 50);
    for (const Step& s : steps) {
        SCOPED_TRACE(TimeUtil::ToISO8601String(TimeUtil::ToLocalDateTime(s.at)));
        // 1 is no count in the privilege table (0, 2, 4), so a reset can be told from a count left
        // alone. On day 7 the row of level 1 says 0, yet 1 stays.
        Model().UseGuoHeroRemainCount = 1;
        level = s.level;
        // Clock and level are both in place before the refresh, which decides by them.
        TimeUtil::SetServerTime(s.at);
        Model().RefreshUseGuoHeroRemainCount();
        EXPECT_EQ(Model().UseGuoHeroRemainCount, s.count);
        if (s.refreshed) last = s.at;
        EXPECT_DOUBLE_EQ(Model().Data().DataTimeRefresh, last);
    }
}

class MartialSaveTest : public MartialFixture {};

// The steps give each field of the record a value other than its default, so a field lost in
// writing or reading would show in the comparison after the restart.
TEST_F(MartialSaveTest, TheRecordKeepsItsNamesQueueOrderAndDateThroughTheArchive) {
    UseStorage();
    clock = At(4, 12);
    Build();
    EXPECT_DOUBLE_EQ(StorageManager::GetStorageModel<ExcellentLearnModelData>()->DataTimeRefresh, At(4, 12))
        << "a new archive refreshes at once and saves";
    ItemHelper::AddItem(kZfUr, 2);                                       // instances 1, 2
    ItemHelper::AddItem(kNg, 3);                                         // 3, 4, 5
    Model().AddGainBookList(JueXueItem{kNz, Model().RandomOnlyId(), 1}); // 6
    Model().AddGainBookList(JueXueItem{kNz, Model().RandomOnlyId(), 1}); // 7, in front
    // The book is copied out first, because the next call takes it from the package and the copy
    // is what goes into the slots.
    const JueXueItem worn = *Model().GetPackageOnlyId(1);
    Model().RemovePackageItemToSlot(worn);
    Model().AddEquipSlots(2, worn);
    // Instance 2 passes through career 3 and back into the package, which leaves that career with
    // an empty list. Its id is not freed on the way: the saved queue below has no 2.
    const JueXueItem takenOff = *Model().GetPackageOnlyId(2);
    Model().RemovePackageItemToSlot(takenOff);
    Model().AddEquipSlots(3, takenOff);
    Model().RemoveEquipSlots(3, takenOff, false);
    Model().AddItemPackage(takenOff);
    // 5 is freed before 3, so a queue kept in order of freeing can be told from a sorted one.
    Model().RemovePackage(*Model().GetPackageOnlyId(5), true);
    Model().RemovePackage(*Model().GetPackageOnlyId(3), true);
    // The call flips the tick. Quality 4, flipped once, ends true; quality 2, flipped twice, ends
    // false but keeps its entry.
    Model().SetQualityStatus(4);
    Model().SetQualityStatus(2);
    Model().SetQualityStatus(2);
    Model().SetCurStudyHeroIndex(2);
    Model().UseGuoHeroRemainCount = 1;
    // More than 32 bits hold, so a narrowing anywhere on the way would change the number.
    Model().AddTotalConsumZHYNum(1'234'567'890'123);
    Model().Save();

    // An untouched record pins the names, their order and the number forms, such as 0.0 for the
    // date.
    EXPECT_EQ(
        Saved(ExcellentLearnModelData{}).dump(),
        R"({"CurStudyHeroIndex":0,"GainBookList":[],"Package":[],"EquipSlots":{},"QualityCheckStatus":{},)"
        R"("OnlyIds":[],"OnlyId":0,"UseGuoHeroRemainCount":0,"DataTimeRefresh":0.0,"TotalConsumZHYNum":0})");
    const nlohmann::ordered_json saved = Saved(Model().Data());
    std::vector<std::string> names;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        names.push_back(it.key());
    EXPECT_EQ(names,
              (std::vector<std::string>{"CurStudyHeroIndex", "GainBookList", "Package", "EquipSlots",
                                        "QualityCheckStatus", "OnlyIds", "OnlyId", "UseGuoHeroRemainCount",
                                        "DataTimeRefresh", "TotalConsumZHYNum"}));
    EXPECT_EQ(saved["GainBookList"].dump(),
              R"([{"Id":70004,"OnlyId":7,"Level":1},{"Id":70004,"OnlyId":6,"Level":1}])");
    EXPECT_EQ(saved["EquipSlots"].dump(), R"({"2":[{"Id":70001,"OnlyId":1,"Level":1}]})")
        << "career 3 wears nothing and is left out";
    EXPECT_EQ(saved["QualityCheckStatus"].dump(), R"({"4":true,"2":false})");
    EXPECT_EQ(saved["OnlyIds"].dump(), "[5,3]");
    EXPECT_EQ(saved["OnlyId"], 7);
    // The moment is a whole number of seconds, so equality alone would not notice it being written
    // as an integer.
    EXPECT_TRUE(saved["DataTimeRefresh"].is_number_float());
    EXPECT_DOUBLE_EQ(saved["DataTimeRefresh"].get<double>(), At(4, 12));
    EXPECT_EQ(saved["TotalConsumZHYNum"], 1'234'567'890'123);

    // The clock still holds noon of the 4th and Build sets it again, so no new day starts and the
    // count of 1 survives.
    Restart();
    EXPECT_EQ(Saved(Model().Data()), saved) << "read back as written, on the same day";
    EXPECT_EQ(OnlyIds(Model().GetGainBookList()), (std::vector<int32_t>{7, 6}));
    EXPECT_EQ(OnlyIds(Model().GetEquipSlots(2)), (std::vector<int32_t>{1}));
    EXPECT_TRUE(Model().GetEquipSlots(3).empty()) << "created empty on first access";
    EXPECT_EQ(Model().CurStudyHeroIndex, 2);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 1);
    EXPECT_EQ(Model().TotalConsumZHYNum, 1'234'567'890'123);
    EXPECT_TRUE(Model().GetCheckStatusByQuality(4));
    EXPECT_FALSE(Model().GetCheckStatusByQuality(2));
    EXPECT_FALSE(Model().GetCheckStatusByQuality(3));
    EXPECT_EQ(Model().GetHeroAttrValueByType(30001, AttrType::AttackP), 20) << "career 2's book";
    // Freed ids go out first, in the order they were freed (5, then 3); after that comes the
    // highest issued id plus one, 7 + 1 = 8.
    EXPECT_EQ(Model().RandomOnlyId(), 5);
    EXPECT_EQ(Model().RandomOnlyId(), 3);
    EXPECT_EQ(Model().RandomOnlyId(), 8);
}

// Written by hand: a tier past the table, levels outside 1 to 5, a book and a career no row names,
// freed ids that are held, repeated, below 1 or no integer, negative counts, a date out of range.
TEST_F(MartialSaveTest, AnEditedArchiveLoadsWithWarningsAndKeepsWhatItCannotUse) {
    // Career 2 wears row 70002 at level 2, which gives the 30 x 2 = 60 AttackP expected further
    // down. Career 77 has no row, but its book's id 9 still counts among the held ones.
    UseStorage(R"({"CurStudyHeroIndex": 9,
      "GainBookList": [{"Id": 70003, "OnlyId": 4, "Level": 0}],
      "Package": [{"Id": 70001, "OnlyId": 1, "Level": 99}, {"Id": 79999, "OnlyId": 2, "Level": 1}],
      "EquipSlots": {"2": [{"Id": 70002, "OnlyId": 3, "Level": 2}], "77": [{"Id": 70004, "OnlyId": 9, "Level": 1}]},
      "OnlyIds": [2, 6, 6, -1, 1.5, 7], "OnlyId": 5, "UseGuoHeroRemainCount": -3,
      "DataTimeRefresh": 1e300, "TotalConsumZHYNum": -10})");
    clock = At(4, 12);
    Build();
    for (const char* warning :
         {"study tier 9 is outside the 3 tiers; it is now 2", "had level 0; it is now 1",
          "had level 99; it is now 5", "holds 1 books that no ExcellentLearn row names",
          "freed 3 instance ids", "tier-jump count was -3", "total study spending was -10",
          "highest instance id 5 is below a held book's 9", "date of the last daily refresh is no date"})
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, warning)) << warning;

    EXPECT_EQ(Model().CurStudyHeroIndex, 2);
    EXPECT_EQ(Model().GetGainBookList().front().Level, 1);
    EXPECT_EQ(Model().GetPackageOnlyId(1)->Level, 5);
    EXPECT_EQ(Model().UseGuoHeroRemainCount, 0);
    EXPECT_EQ(Model().TotalConsumZHYNum, 0);
    EXPECT_DOUBLE_EQ(Model().Data().DataTimeRefresh, At(4, 12)) << "refreshed as a new day";
    // 2 is held by a package book, the second 6 repeats, -1 is below 1 and 1.5 is no integer,
    // which leaves 6 and 7.
    EXPECT_EQ(Model().Data().OnlyIds, (OnlyIdQueue{6, 7}));
    EXPECT_EQ(Model().RandomOnlyId(), 6);
    EXPECT_EQ(Model().RandomOnlyId(), 7);
    EXPECT_EQ(Model().RandomOnlyId(), 10) << "above every held id";

    // The unknown book gives nothing and shows nothing, but stays with the career of no row.
    EXPECT_EQ(Model().GetHeroAttrValueByType(30001, AttrType::AttackP), 60);
    Model().ElEquipType = ElEquipType::JueXue;
    ItemHelper::ShowItem(2, 7, 1);
    EXPECT_TRUE(screens->opened.empty()) << "no row to show it by";
    // Saving and starting again shows that the corrected level is kept and that the unknown book
    // and career were not dropped.
    Model().Save();
    Restart();
    EXPECT_NE(Model().GetPackageOnlyId(2), nullptr);
    EXPECT_EQ(OnlyIds(Model().GetEquipSlots(77)), (std::vector<int32_t>{9}));
    EXPECT_EQ(Model().GetPackageOnlyId(1)->Level, 5);
}

} // namespace
} // namespace MartialTest

namespace MartialTest {
namespace {

// Mangled records as a damaged file could hold them: whatever reads, the loaded state keeps the
// tier among the tiers, counts at 0 or more, levels from 1 to 5 and every freed id free and once.
TEST_F(MartialSaveTest, MangledRecordsLoadIntoAConsistentState) {
    UseStorage();
    clock = At(4, 12);
    // The large numbers are the limits of the 16-bit level and the 32-bit ids and counts. No
    // record carries a usable date, so each one refreshes as on a new day.
    const std::vector<const char*> records = {
        R"({"CurStudyHeroIndex": -2147483648, "OnlyId": -1, "OnlyIds": [0, 0, 2147483647]})",
        R"({"OnlyIds": [1e300, -5, 3, 3], "Package": [{"Id": 70001, "OnlyId": 3, "Level": -32768}]})",
        R"({"DataTimeRefresh": -1e20, "UseGuoHeroRemainCount": -2147483648})",
        R"({"EquipSlots": {"1": [{"Id": 0, "OnlyId": 0, "Level": 32767}]}, "OnlyId": 2147483647})",
        R"({"GainBookList": [{"Id": 70004, "OnlyId": 8, "Level": 2}], "OnlyIds": [8], "CurStudyHeroIndex": 3})",
    };
    for (const char* text : records) {
        SCOPED_TRACE(text);
        // A fresh record for each text, so a field the text leaves out has its default and not the
        // previous record's value.
        ExcellentLearnModelData record;
        Lumo::Game::Storage::detail::Read(nlohmann::ordered_json::parse(text), record);
        *StorageManager::GetStorageModel<ExcellentLearnModelData>() = record;
        Build();
        const ExcellentLearnModelData& d = Model().Data();
        EXPECT_GE(Model().CurStudyHeroIndex, 0);
        EXPECT_LE(Model().CurStudyHeroIndex, 2);
        EXPECT_GE(Model().UseGuoHeroRemainCount, 0);
        EXPECT_GE(d.OnlyId, 0);
        std::set<int32_t> held;
        // Checks the levels and gathers the ids of one list. The freed ids can only be judged once
        // all lists have been through it.
        auto look = [&](const std::vector<JueXueItem>& books) {
            for (const JueXueItem& b : books) {
                EXPECT_GE(b.Level, 1);
                EXPECT_LE(b.Level, 5);
                held.insert(b.OnlyId);
            }
        };
        look(d.GainBookList);
        look(d.Package);
        for (const auto& [career, books] : Model().GetEquipSlots())
            look(books);
        std::set<int32_t> freed;
        for (int32_t id : d.OnlyIds) {
            EXPECT_GT(id, 0);
            EXPECT_FALSE(held.count(id)) << id;
            EXPECT_TRUE(freed.insert(id).second) << id;
        }
        EXPECT_DOUBLE_EQ(d.DataTimeRefresh, At(4, 12)) << "a new day for every record here";
        // The fourth record has its highest id at the top of the 32-bit range, where adding one
        // would overflow.
        const int32_t next = Model().RandomOnlyId();
        EXPECT_FALSE(held.count(next)) << "a new book's id is no held book's";
    }
}

} // namespace
} // namespace MartialTest

namespace MartialTest {
namespace {

// Gathers the ids of the study list, the package and the career slots, failing on a repeat.
// Without repeats the size of the set is the number of books.
std::set<int32_t> HeldIds(ExcellentLearnModel& model) {
    std::set<int32_t> held;
    for (const auto* list : {&model.GetGainBookList(), &model.GetPackage()})
        for (const JueXueItem& b : *list)
            EXPECT_TRUE(held.insert(b.OnlyId).second) << "instance id " << b.OnlyId << " twice";
    for (const auto& [career, books] : model.GetEquipSlots())
        for (const JueXueItem& b : books)
            EXPECT_TRUE(held.insert(b.OnlyId).second) << "instance id " << b.OnlyId << " twice";
    return held;
}

// Two books of one id, and one of id 0: each gets an id of its own, and freeing one book's id
// never frees another's.
TEST_F(MartialSaveTest, RepeatedAndNonPositiveInstanceIdsAreRenumberedOnLoad) {
    UseStorage(R"({"Package": [{"Id": 70001, "OnlyId": 3, "Level": 1}, {"Id": 70002, "OnlyId": 3, "Level": 1},
      {"Id": 70003, "OnlyId": 0, "Level": 1}], "EquipSlots": {"2": [{"Id": 70004, "OnlyId": 3, "Level": 1}]},
      "OnlyId": 3})");
    Build();
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "had instance id 3, repeated or not above 0"));
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "had instance id 0, repeated or not above 0"));
    std::set<int32_t> held = HeldIds(Model());
    // One book keeps 3; the other three get 4, 5 and 6, counting on from the recorded highest id.
    EXPECT_EQ(held, (std::set<int32_t>{3, 4, 5, 6}));
    EXPECT_FALSE(held.count(0));

    const JueXueItem first = Model().GetPackage().front();
    Model().RemovePackage(first, true); // decomposed
    const int32_t next = Model().RandomOnlyId();
    EXPECT_EQ(next, first.OnlyId) << "the freed id is reused";
    EXPECT_FALSE(HeldIds(Model()).count(next)) << "and no remaining book holds it";
}

// With 2147483647 held there is no higher id to issue. 1 is held too, so the lowest free one is 2.
TEST_F(MartialSaveTest, AtTheTopOfTheIdsANewBookTakesTheLowestFreeId) {
    UseStorage(R"({"Package": [{"Id": 70001, "OnlyId": 1, "Level": 1}, {"Id": 70002, "OnlyId": 2147483647,
      "Level": 1}], "OnlyId": 2147483647})");
    Build();
    const int32_t a = Model().RandomOnlyId();
    EXPECT_EQ(a, 2);
    // The book now holds 2, which makes 3 the next free id.
    Model().AddItemPackage(JueXueItem{70003, a, 1});
    const int32_t b = Model().RandomOnlyId();
    EXPECT_EQ(b, 3) << "not the top id again";
    Model().AddItemPackage(JueXueItem{70004, b, 1});
    EXPECT_EQ(HeldIds(Model()).size(), 4u);
}

} // namespace
} // namespace MartialTest
