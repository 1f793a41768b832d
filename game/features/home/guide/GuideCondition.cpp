/*
 * Answers whether a guide group may start, from the top view's name, the highest chapter, the
 * run's level and, for some groups, a waiting gift or IsGenAchived. Methods maps table names to
 * these functions, and the EnterGroup functions combine a few shared tests. They only read state,
 * so they can be asked repeatedly.
 */
#include "game/features/home/guide/GuideCondition.h"

#include "framework/ui/UIManager.h"
#include "game/common/ViewKit.h"
#include "game/features/home/guide/GuideNeighbours.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

// Built once on the first call. A new condition has to be entered here before the table can name
// it.
const std::vector<std::pair<std::string_view, GuideCondition::Method>>& GuideCondition::Methods() {
    static const std::vector<std::pair<std::string_view, Method>> methods{
        {"EnterGroup_1", &EnterGroup_1},     {"EnterGroup_4", &EnterGroup_4},
        {"EnterGroup_5", &EnterGroup_5},     {"EnterGroup_101", &EnterGroup_101},
        {"EnterGroup_102", &EnterGroup_102}, {"EnterGroup_103", &EnterGroup_103},
        {"EnterGroup_104", &EnterGroup_104}, {"EnterGroup_105", &EnterGroup_105},
        {"EnterGroup_106", &EnterGroup_106},
    };
    return methods;
}

bool GuideCondition::FocusView(const std::string& viewName) {
    if (!Lumo::UI::UIManager::HasInstance()) return false;
    const Lumo::UI::UIView* top = Lumo::UI::UIManager::Instance()->GetTopView();
    return top && top->Name == viewName;
}

// The chapter must match exactly: once chapter 2 is reached, tests for chapter 1 fail whatever the
// level. A missing architecture or model also gives false.
bool GuideCondition::IsFitChapterAndLvl(int chapter, int level) {
    auto* a = ViewKit::Architecture();
    auto* chapters = a ? a->GetModel<ChapterModle>() : nullptr;
    auto* run = a ? a->GetModel<CombatPrepareModle>() : nullptr;
    return chapters && run && chapters->HighestChapter() == chapter && run->CurLevel == level;
}

// A lower bound, unlike the exact match above: with 2, chapters 2, 3 and later pass. A waiting
// gift pack holds the group back.
bool GuideCondition::EnterHome(int leastChapter) {
    auto* a = ViewKit::Architecture();
    auto* chapters = a ? a->GetModel<ChapterModle>() : nullptr;
    if (!chapters || chapters->HighestChapter() < leastChapter) return false;
    return FocusView("MainView") && !GuideNeighbours::IsHaveGiftShowInMainView();
}

bool GuideCondition::EnterGroup_1() {
    return FocusView("MainView");
}
bool GuideCondition::EnterGroup_4() {
    return EnterHome(2);
}
bool GuideCondition::EnterGroup_5() {
    return EnterHome(3);
}
bool GuideCondition::EnterGroup_101() {
    return IsFitChapterAndLvl(1, 1) && FocusView("HeroRecruitView");
}
bool GuideCondition::EnterGroup_102() {
    return IsFitChapterAndLvl(1, 2) && FocusView("HeroRecruitView");
}
bool GuideCondition::EnterGroup_103() {
    return IsFitChapterAndLvl(1, 3) && FocusView("HeroRecruitView");
}
bool GuideCondition::EnterGroup_104() {
    return IsFitChapterAndLvl(1, 4) && FocusView("HeroRecruitView");
}
bool GuideCondition::EnterGroup_105() {
    if (!IsFitChapterAndLvl(1, 5) || !FocusView("GenRefreshView")) return false;
    auto* a = ViewKit::Architecture();
    auto* run = a ? a->GetModel<CombatPrepareModle>() : nullptr;
    // Group 106 tests the same chapter and level but needs this flag set, so the two groups cannot
    // both fit at one moment.
    return run && !run->IsGenAchived;
}
bool GuideCondition::EnterGroup_106() {
    if (!IsFitChapterAndLvl(1, 5) || !FocusView("HeroRecruitView")) return false;
    auto* a = ViewKit::Architecture();
    auto* run = a ? a->GetModel<CombatPrepareModle>() : nullptr;
    return run && run->IsGenAchived;
}

} // namespace Game::Runtime
