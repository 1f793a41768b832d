#pragma once
// The tutorial's engine: after every frame it asks the entry condition of each guide group not yet
// completed, in table order, and opens the guide overlay (UIGuideView) for the first group whose
// condition holds. Completed groups go into the saved GuideModel: a group of EndType 0 as soon as
// its overlay is open, any other once its last step has ended. Once every group is completed the
// engine closes the overlay and removes itself.
//
// The names in the guide table are looked up in three explicit lists (GuideCondition,
// GuideStepAction, GuideStepNextAddCondition); a name that is not there is reported once and
// skipped (a condition answers false). Groups with an id below 1 can never be recorded: they are
// left out of the walk and out of the completeness test.
#include <cstdint>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <unordered_map>
#include <unordered_set>

#include "engine/tasks/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "game/features/home/guide/GuideCondition.h"
#include "game/features/home/guide/GuideModel.h"
#include "game/features/home/guide/GuideStepAction.h"

namespace cfg {
struct GuideGroup;
}

namespace Lumo::Game::UI {

class GuideSystem final : public Lumo::Singleton::MonoSingleton<GuideSystem> {
public:
    static constexpr std::string_view ClassName = "GuideSystem";
    static constexpr std::string_view FullClassName = "Lumo.Game.UI.GuideSystem";
    const char* TypeName() const override { return "GuideSystem"; }

    GuideSystem() = default;

    // Does nothing: reading Instance is what creates the engine.
    void Startup() {}

    bool IsGuideShowing() const { return _isGuideShowing; }
    bool IsGuideComplete();
    void RunStepAction(const std::string& actionName);
    bool CheckNextAddConditons(const std::string& name);
    // The group's overlay is over: showing ends and the group is recorded (nothing for an id
    // below 1). Saving suspended by the group's actions resumes.
    void EndGuide(int32_t groupId);
    // The group's overlay was closed before its end (all views closed, say for a battle): showing
    // ends without recording the group, which plays again when its condition next holds.
    void GuideClosedEarly(int32_t groupId);
    static const cfg::GuideGroup* GetGuideGroupById(int32_t id);

    // The saved progress in use (the archive's, or the engine's own before the archive exists).
    const GuideModel& Model() const { return *_guideModel; }

protected:
    void OnSingletonInit() override;
    void LateUpdate() override;

private:
    void InitMethods();
    void ConditionCheck();
    Engine::Task<> StartGuide(int32_t groupId);
    void AddCompletedGroupId(int32_t id);
    bool IsCompleted(int32_t id) const;
    // Reports a table name with no registered method once per name and kind.
    void ReportUnknown(std::string_view kind, const std::string& name);

    GuideModel _ownModel;
    GuideModel* _guideModel = &_ownModel;
    tsl::ordered_map<std::string, int32_t> _conditonGroups;
    std::unordered_map<std::string, ::Game::Runtime::GuideCondition::Method> _conditonMethods;
    std::unordered_map<std::string, ::Game::Runtime::GuideStepAction::Method> _stepMethods;
    std::unordered_map<std::string, ::Game::Runtime::GuideStepNextAddCondition::Method> _stepNextAddConditons;
    std::unordered_set<std::string> _reported;
    bool _isGuideComplete = false;
    bool _isGuideShowing = false;
};

} // namespace Lumo::Game::UI
