#pragma once
// The tutorial's names, one class per kind: the entry conditions of the guide groups, the actions
// that steps run when they start and end, and the extra conditions a press step waits for. The
// guide table calls them by name; each class lists its names explicitly (Methods), and nothing
// else can be called from data.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Runtime {

// Group entry conditions. The top view is the view manager's top view, by name; a test of it is
// false without a view manager or a top view.
class GuideCondition {
public:
    using Method = bool (*)();
    // The names the guide table may use; FocusView takes an argument and is not among them.
    static const std::vector<std::pair<std::string_view, Method>>& Methods();

    static bool EnterGroup_1();
    static bool EnterGroup_4();
    static bool EnterGroup_5();
    static bool EnterGroup_101();
    static bool EnterGroup_102();
    static bool EnterGroup_103();
    static bool EnterGroup_104();
    static bool EnterGroup_105();
    static bool EnterGroup_106();
    static bool FocusView(const std::string& viewName);

private:
    // The highest chapter reached is `chapter` and the run stands at `level`.
    static bool IsFitChapterAndLvl(int chapter, int level);
    static bool EnterHome(int leastChapter);
};

} // namespace Game::Runtime
