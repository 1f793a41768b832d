/*
 * Pairs a holder of widget references with the view class that works on them. MainViewController
 * offers its references by name through Fields, and MainView reaches them through the inherited
 * _controller. The public redraw methods take their data from models, systems and tables at each
 * call, so they can be repeated at will, while SpinedirtyNum and _curChapterCfg remember what is
 * on display to spare restarts and reloads. The protected overrides are the steps of the view's
 * life, from preload to destruction.
 */
#pragma once
// The home screen: the chapter panel with its mode switch, arrows, picture, start and mop-up
// buttons, the idle box with its chest, timer and silver rate, the task hints' strip, the rank
// icon, and one entry per feature. An entry whose feature is not registered hides, or opens nothing
// and says so in the log.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CanLockBtn.h"

namespace cfg::Chapter {
struct UnLockByChapterCfg;
}
namespace Lumo::Game::UI {
class GuideSystem;
}

namespace Game::Runtime {

// Only pointers and references to these types appear below, so their headers are not needed here;
// code that calls into them has to include them itself.
class MainViewModel;
class MainViewSystem;
class CombatPrepareModle;
class TaskFingerCueSystem;
class IChapterDataCtrl;

// Holds references and no behaviour. A new widget needs both a member and a line in Fields, since
// nothing else here passes the member on by name.
class MainViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "MainViewController";
    const char* TypeName() const override { return ClassName; }
    // Feature entries.
    Engine::Ref<CanLockBtn> FirstBuy, GrowthGold, Activey, Task, SevenLoginBtn, WipeOutBtn,
        TaskGuideCanLockBtn;
    // Plain buttons have no CheackFunc. Those with a condition, such as SevenDayCelBtn or
    // CustomerFocusedBtn, are shown and hidden by MainView.
    Engine::Ref<Engine::Button> GiftPack, CustomerFocusedBtn, settingBtn, noticeBtn, UpGradeBtn, ShangPuBtn,
        ArtifactBtn, StrengthenBtn, SevenDayCelBtn, ServiceBtn, AddDeskBtn, MoreGameBtn, IndividuationBtn,
        EverydayGiftBtn, JueXueBtn, VeinBtn;
    // Shown and hidden as a whole by ShowGiftEntry, whereas GiftPack is only the button that opens
    // the view.
    Engine::Ref<Engine::SceneObject> GiftPacksRoot;
    // The lockable buttons below this object check their locks together (all of the view's without it).
    Engine::Ref<Engine::Transform> RefreshUnLockCallBacks;
    // Rank.
    Engine::Ref<Engine::Image> UpGradeNameIcon;
    // Active only for ranks whose type is not Common.
    Engine::Ref<Engine::SkeletonGraphic> UpGradeNameSpine;
    // Task-guide strip.
    Engine::Ref<Engine::Image> TaskGuideRewardIcon, TaskGuideRewardQualityIcon, TaskGuideProcessIcon;
    Engine::Ref<Engine::Text> TaskGuideRewardNum, TaskGuideProcessNum, TaskGuideDes;
    // The first shows the reward tips, the second hands the click to the hint system and may leave
    // elite mode before that.
    Engine::Ref<Engine::Button> TaskGuideTipsBtn, TaskGuideBtn;
    Engine::Ref<Engine::SceneObject> TaskFiniShSpine;
    // Mode switch.
    Engine::Ref<Engine::Button> NormalChapterBtn, EliteChapterBtn;
    // EliteLock excludes EliteSelect and EliteNotSelect: while it shows, both of them are hidden.
    Engine::Ref<Engine::SceneObject> NormalSelect, NormalNotSelect, NormalChapterParent, EliteSelect,
        EliteNotSelect, EliteChapterParent, EliteLock;
    // Chapter.
    Engine::Ref<Engine::Text> CurrentChapter, HightestInChapter;
    Engine::Ref<Engine::Button> LeftBtn, RightBtn;
    // Disabled at creation and enabled once a chapter sprite has been set.
    Engine::Ref<Engine::Image> CurrentChapterIamge;
    Engine::Ref<Engine::SkeletonGraphic> CurrentChapterSpine;
    // Pass rewards.
    Engine::Ref<Engine::SceneObject> NormalPassRewardParent, ElitePassRewardParent;
    Engine::Ref<Engine::Button> PassRewardBoxBtn, ElitePassRewardBoxBtn;
    Engine::Ref<Engine::Text> PassLevelText;
    // Start.
    Engine::Ref<Engine::Button> StartBtn;
    // Its grandparent object is switched off in elite mode, so moving this text in the hierarchy
    // changes what disappears with it.
    Engine::Ref<Engine::Text> StartTLtext;
    Engine::Ref<Engine::Image> StartTextImage;
    // Mop-up.
    Engine::Ref<Engine::SceneObject> WipeParent;
    Engine::Ref<Engine::Image> WipeOutImage;
    Engine::Ref<Engine::Text> WipeOutText;
    // Idle box.
    Engine::Ref<Engine::Button> Box;
    Engine::Ref<Engine::SkeletonGraphic> BoxSpine;
    Engine::Ref<Engine::Text> BoxTime, BoxGain;

    // Visits the base class's references first, then its own. The strings repeat the member names
    // exactly, odd spellings included, so a rename has to consider both.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("FirstBuy", FirstBuy);
        v.Ref("GrowthGold", GrowthGold);
        v.Ref("Activey", Activey);
        v.Ref("Task", Task);
        v.Ref("SevenLoginBtn", SevenLoginBtn);
        v.Ref("WipeOutBtn", WipeOutBtn);
        v.Ref("TaskGuideCanLockBtn", TaskGuideCanLockBtn);
        v.Ref("GiftPack", GiftPack);
        v.Ref("CustomerFocusedBtn", CustomerFocusedBtn);
        v.Ref("settingBtn", settingBtn);
        v.Ref("noticeBtn", noticeBtn);
        v.Ref("UpGradeBtn", UpGradeBtn);
        v.Ref("ShangPuBtn", ShangPuBtn);
        v.Ref("ArtifactBtn", ArtifactBtn);
        v.Ref("StrengthenBtn", StrengthenBtn);
        v.Ref("SevenDayCelBtn", SevenDayCelBtn);
        v.Ref("ServiceBtn", ServiceBtn);
        v.Ref("AddDeskBtn", AddDeskBtn);
        v.Ref("MoreGameBtn", MoreGameBtn);
        v.Ref("IndividuationBtn", IndividuationBtn);
        v.Ref("EverydayGiftBtn", EverydayGiftBtn);
        v.Ref("JueXueBtn", JueXueBtn);
        v.Ref("VeinBtn", VeinBtn);
        v.Ref("GiftPacksRoot", GiftPacksRoot);
        v.Ref("RefreshUnLockCallBacks", RefreshUnLockCallBacks);
        v.Ref("UpGradeNameIcon", UpGradeNameIcon);
        v.Ref("UpGradeNameSpine", UpGradeNameSpine);
        v.Ref("TaskGuideRewardIcon", TaskGuideRewardIcon);
        v.Ref("TaskGuideRewardQualityIcon", TaskGuideRewardQualityIcon);
        v.Ref("TaskGuideRewardNum", TaskGuideRewardNum);
        v.Ref("TaskGuideTipsBtn", TaskGuideTipsBtn);
        v.Ref("TaskGuideProcessIcon", TaskGuideProcessIcon);
        v.Ref("TaskGuideProcessNum", TaskGuideProcessNum);
        v.Ref("TaskGuideDes", TaskGuideDes);
        v.Ref("TaskGuideBtn", TaskGuideBtn);
        v.Ref("TaskFiniShSpine", TaskFiniShSpine);
        v.Ref("NormalChapterBtn", NormalChapterBtn);
        v.Ref("NormalSelect", NormalSelect);
        v.Ref("NormalNotSelect", NormalNotSelect);
        v.Ref("NormalChapterParent", NormalChapterParent);
        v.Ref("EliteChapterBtn", EliteChapterBtn);
        v.Ref("EliteSelect", EliteSelect);
        v.Ref("EliteNotSelect", EliteNotSelect);
        v.Ref("EliteChapterParent", EliteChapterParent);
        v.Ref("EliteLock", EliteLock);
        v.Ref("CurrentChapter", CurrentChapter);
        v.Ref("LeftBtn", LeftBtn);
        v.Ref("RightBtn", RightBtn);
        v.Ref("CurrentChapterIamge", CurrentChapterIamge);
        v.Ref("CurrentChapterSpine", CurrentChapterSpine);
        v.Ref("HightestInChapter", HightestInChapter);
        v.Ref("NormalPassRewardParent", NormalPassRewardParent);
        v.Ref("PassRewardBoxBtn", PassRewardBoxBtn);
        v.Ref("PassLevelText", PassLevelText);
        v.Ref("ElitePassRewardParent", ElitePassRewardParent);
        v.Ref("ElitePassRewardBoxBtn", ElitePassRewardBoxBtn);
        v.Ref("StartBtn", StartBtn);
        v.Ref("StartTLtext", StartTLtext);
        v.Ref("StartTextImage", StartTextImage);
        v.Ref("WipeParent", WipeParent);
        v.Ref("WipeOutImage", WipeOutImage);
        v.Ref("WipeOutText", WipeOutText);
        v.Ref("Box", Box);
        v.Ref("BoxSpine", BoxSpine);
        v.Ref("BoxTime", BoxTime);
        v.Ref("BoxGain", BoxGain);
    }
};

// The view behind the home screen. It owns the update listener and the list of resource keys to
// unload, and only borrows the models, systems and table rows it points to.
class MainView final : public Lumo::UI::UIViewOf<MainViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"MainView"};
    // One constant for both ends: OnPreload loads the atlas under this key and OnDestroy unloads
    // it.
    static constexpr const char* kSelfResKeyName = "IconMain";

    ~MainView() override;

    // The idle box's timer text of an idle span in seconds ("45:03", "2:05:07").
    static std::string FormatBoxTime(int64_t seconds);
    // Index of the idle-box stage whose animation was last chosen. -1 matches no stage, so the
    // first refresh that reaches a stage starts its animation.
    int32_t SpinedirtyNum = -1;
    // Null until a chapter row has been found for the first time.
    const cfg::Chapter::UnLockByChapterCfg* CurChapterCfg() const { return _curChapterCfg; }
    const std::set<std::string>& ChapterResList() const { return chapterResList; }

    // The panel's redraws (also run by the handlers of the chapter events).
    void RefreshChapterShow();
    // Repeats the lock checks and redraws silver rate and picture; the chapter number and arrows
    // belong to RefreshChapterShow.
    void ChapterAboutRefresh();
    void ChapterImageAndSpineRefresh();
    // Draws the mode it is given and does not write it to the model, so the caller passes the
    // model's current flag.
    void ShowCurChapterModle(bool isElite);
    void RefreshBoxShow();
    void RunRefreshUnLock();
    void ShowGuideTaskInfo();
    void ShowUpGradeNameIcon();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void RegisterEvents();
    // The flag makes the progress label read as complete, whatever the controller's highest level
    // is.
    void SetStarBtn(IChapterDataCtrl& ctrl, bool earlierOrAllPassed);
    void ShowWipeOutCost();
    void ShowGiftEntry();
    void ShowSevenDayCelEntry();
    void ShowCustomerFocusedEntry();
    void ShowEverydayGiftEntry();
    void CheckSevenLogin();
    void CelebrationCheck();
    void OnClickStart();
    void OnClickElite();
    void OnClickBox();
    void OnClickTaskGuide();
    void OnClickNotice();
    void RemoveCelebrationCheck();
    IChapterDataCtrl* ChapterCtrl() const;

    // These pointers are fetched in OnCreate and may stay null when the architecture lacks the
    // part, so their users test them first.
    MainViewModel* model = nullptr;
    MainViewSystem* _mainViewSystem = nullptr;
    CombatPrepareModle* _combatPrepareModle = nullptr;
    TaskFingerCueSystem* _taskGuideSystem = nullptr;
    Lumo::Game::UI::GuideSystem* _guideSystem = nullptr;
    std::vector<CanLockBtn*> _lockButtons;
    // Key of the MainViewLockBtn row from which CheckSevenLogin reads the required chapter.
    int32_t _sevenLoginUnlockId = 5;
    // Points at the table row on display; comparing it by address tells whether picture and
    // skeleton need loading again.
    const cfg::Chapter::UnLockByChapterCfg* _curChapterCfg = nullptr;
    // Game time of the last celebration check, first set in OnCreate so that the interval counts
    // from there.
    double _lastTime = 0;
    // Picture and skeleton keys of the chapters displayed so far, kept until OnDestroy unloads
    // them.
    std::set<std::string> chapterResList;
    Lumo::Action<> _celebrationCheck;
    // True while the update listener is registered, which lets RemoveCelebrationCheck run more
    // than once.
    bool _checking = false;
    bool _atlasLoaded = false;
};

// Opens the home screen; a build without it logs that and goes on.
Engine::Task<> OpenMainView();

} // namespace Game::Runtime
