// The demo main line as the shipped tables hold it: chapters numbered on from 1, each with its
// levels, enemies and hero places, and long enough that every feature a chapter opens is reached by
// passing chapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Elite chapters are numbered from here on; the main line stays below.
constexpr int kEliteBegin = 10000;

Json Table(const std::string& name) {
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content/config" / (name + ".json"));
    return Json::parse(in);
}

// The main line's chapters in table order, each with its levels in table order.
std::map<int, std::vector<int>> MainLine() {
    std::map<int, std::vector<int>> levels;
    for (const Json& row : Table("chapter_chapterreward"))
        if (row["ChapterID"].get<int>() < kEliteBegin)
            levels[row["ChapterID"].get<int>()].push_back(row["Level"].get<int>());
    return levels;
}

TEST(DemoChapters, TheMainLineReachesEveryFeatureAChapterOpens) {
    const auto levels = MainLine();
    ASSERT_FALSE(levels.empty());
    const int last = levels.rbegin()->first;
    EXPECT_GE(last, 9) << "the refining paths open by chapter 9";
    int expected = 1;
    for (const auto& [chapter, ignored] : levels)
        EXPECT_EQ(chapter, expected++) << "the chapters are numbered on from 1";
    // A feature opened by N passed chapters is open once chapter N is passed, so N is a chapter.
    const Json vertical = Table("vertical");
    for (const char* opener :
         {"EquipPromoteUnlockChapter", "EquipResonanceChapter", "EquipInheritChapter",
          "EliteUnLockChapterReq", "HuaShanUnLockPassChapter", "KungFuCompetitionUnlockChapter",
          "SweepChallengeUnlockChapter", "HeroFetterUnlockChapter"}) {
        ASSERT_TRUE(vertical.contains(opener)) << opener;
        EXPECT_LE(vertical[opener].get<int>(), last)
            << opener << " opens after a chapter the main line lacks";
    }
}

TEST(DemoChapters, EachChapterHasItsLevelsEnemiesAndPlaces) {
    const auto levels = MainLine();
    std::map<int, const Json*> enemies, places;
    const Json enemyRows = Table("enemychapter"), placeRows = Table("chapter_unlockbychapter");
    for (const Json& row : enemyRows)
        enemies[row["ChapterID"].get<int>()] = &row;
    for (const Json& row : placeRows)
        places[row["ChapterID"].get<int>()] = &row;
    double hp = -1, attack = -1;
    int heroPlaces = 0;
    for (const auto& [chapter, numbers] : levels) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        std::vector<int> expected(numbers.size());
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(numbers, expected) << "levels 1 to n, in order";
        ASSERT_TRUE(enemies.count(chapter)) << "no enemychapter row: the chapter fights the fallback enemies";
        ASSERT_TRUE(places.count(chapter)) << "no chapter_unlockbychapter row: no hero places";
        const Json& enemy = *enemies[chapter];
        EXPECT_GE(enemy["AddHPPer"].get<double>(), hp) << "a later chapter's enemies are no weaker";
        EXPECT_GE(enemy["AddAttackPer"].get<double>(), attack);
        hp = enemy["AddHPPer"].get<double>();
        attack = enemy["AddAttackPer"].get<double>();
        EXPECT_FALSE(enemy["EnemyInfo"].empty());
        EXPECT_FALSE(enemy["BossList"].empty());
        const int place = (*places[chapter])["HeroPlaceByChapter"].get<int>();
        EXPECT_GE(place, heroPlaces) << "a later chapter never takes a hero place away";
        heroPlaces = place;
    }
}

} // namespace
