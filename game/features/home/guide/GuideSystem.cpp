/*
 * Chooses which tutorial group plays next, records the finished ones and calls step actions and
 * conditions by name. Initialization fills the lookup maps and binds the progress model; after
 * that LateUpdate either finds the tutorial complete or walks the entry conditions, and the first
 * one that holds starts the StartGuide routine. From then on the showing flag blocks further
 * checks until the overlay reports back through EndGuide or GuideClosedEarly, or turns out not to
 * have opened. With storage started, the model is the archive's own object, so recording an id
 * changes it in place.
 */
#include "game/features/home/guide/GuideSystem.h"

#include <algorithm>
#include <memory>

#include "config/ConfigManager.h"
#include "config/tables/guide/GuideTables.h"
#include "engine/core/Log.h"
#include "engine/tasks/Routines.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/ViewKit.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/stages/ChapterModle.h"
#include "startup/storage/StorageManager.h"

namespace Lumo::Game::UI {

using ::Game::Runtime::GuideStepAction;

namespace {

// Null while the config tables are not there. Callers must test the result: the walk is then empty
// and group lookups answer null.
const cfg::TbGuide* Table() {
    const cfg::Tables* t = ::Game::Runtime::ConfigManager::Tables();
    return t ? t->TbGuide : nullptr;
}

// Ties the handler's life to the owner, so the event cannot call it once that object is destroyed.
// Without an architecture nothing is registered.
template <class E> void ResumeSavingOn(Engine::SceneObject* owner) {
    auto* a = ::Game::Runtime::ViewKit::Architecture();
    if (!a) return;
    auto registration =
        a->RegisterEvent<E>(Lumo::Action<const E&>([](const E&) { GuideStepAction::ResumeSaving(); }));
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(registration, owner);
}

} // namespace

void GuideSystem::OnSingletonInit() {
    if (const cfg::TbGuide* table = Table()) {
        _conditonGroups.reserve(table->DataList().size());
        for (const cfg::GuideGroup* group : table->DataList()) {
            if (!group) continue;
            // Such a group could never be recorded and would hold up every row after it.
            if (group->Id < 1) {
                Engine::Log::Warning("guide: group " + std::to_string(group->Id) + " (" + group->Condition +
                                     ") has no valid id and never plays");
                continue;
            }
            _conditonGroups.try_emplace(group->Condition, group->Id);
        }
    }
    // Without a stored model the pointer stays on _ownModel, so the other methods can use it
    // without a null test.
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        if (auto* stored = Lumo::Game::Storage::StorageManager::GetStorageModel<GuideModel>())
            _guideModel = stored;
    // A model may arrive without its list. IsCompleted and AddCompletedGroupId dereference the
    // list unchecked, so it has to exist before the first LateUpdate.
    if (!_guideModel->completedGroupIds) _guideModel->completedGroupIds.emplace();
    InitMethods();
    // The scripted run's suspended saving also ends with the run or its lost battle.
    ResumeSavingOn<::Game::Runtime::NormalChapterOverEvent>(GetSceneObject());
    ResumeSavingOn<::Game::Runtime::EliteChapterOverEvent>(GetSceneObject());
    ResumeSavingOn<::Game::Runtime::ChapterBattleFailEvent>(GetSceneObject());
}

void GuideSystem::InitMethods() {
    for (const auto& [name, method] : ::Game::Runtime::GuideCondition::Methods())
        _conditonMethods.try_emplace(std::string(name), method);
    for (const auto& [name, method] : GuideStepAction::Methods())
        _stepMethods.try_emplace(std::string(name), method);
    for (const auto& [name, method] : ::Game::Runtime::GuideStepNextAddCondition::Methods())
        _stepNextAddConditons.try_emplace(std::string(name), method);
}

// Conditions are polled again and again, so the set keeps one bad table name from filling the log.
// The key joins kind and name, so the same name missing as a step action and as an entry condition
// gives two warnings.
void GuideSystem::ReportUnknown(std::string_view kind, const std::string& name) {
    if (_reported.insert(std::string(kind) + ":" + name).second)
        Engine::Log::Warning("guide: the " + std::string(kind) + " \"" + name +
                             "\" of the guide table is not known; it is skipped");
}

void GuideSystem::LateUpdate() {
    // This test comes before the completeness test on purpose: a group of EndType 0 is recorded
    // while its overlay is still open, and if it is the last one, the engine would otherwise close
    // that overlay and dispose of itself in the middle of the steps.
    if (_isGuideShowing) return;
    if (IsGuideComplete()) {
        if (Lumo::UI::UIManager::HasInstance())
            UIManagerExtension::CloseGuide(Lumo::UI::UIManager::Instance());
        Engine::Log::Info("guide: the tutorial is complete; the guide engine removes itself");
        Dispose();
        return;
    }
    ConditionCheck();
}

void GuideSystem::ConditionCheck() {
    for (const auto& [condition, groupId] : _conditonGroups) {
        if (IsCompleted(groupId)) continue;
        auto it = _conditonMethods.find(condition);
        if (it == _conditonMethods.end()) {
            ReportUnknown("entry condition", condition);
            continue;
        }
        if (!it->second()) continue;
        const int32_t id = groupId;
        Engine::Routines::Start(this, [this, id] { return StartGuide(id); });
        // At most one group starts per walk. The rows after it wait until this group is over and
        // the walk begins again from the top.
        return;
    }
}

Engine::Task<> GuideSystem::StartGuide(int32_t groupId) {
    if (groupId <= 0 || IsCompleted(groupId)) co_return;
    // Set before the open is awaited, so the checks of the next frames stop at once.
    _isGuideShowing = true;
    Engine::Log::Info("guide: group " + std::to_string(groupId) + " starts");
    auto param = std::make_shared<UIGuideViewParam>();
    param->groupId = groupId;
    auto open = UIManagerExtension::ShowGuide(Lumo::UI::UIManager::Instance(), param);
    // A guide that never showed must not hold back the hints and the daily gift for the session.
    std::string failure;
    try {
        co_await open;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    if (failure.empty()) {
        auto* ui = Lumo::UI::UIManager::Instance();
        auto* overlay = ui ? ui->GetSingletonView<Lumo::Game::UI::UIGuideView>() : nullptr;
        if (!overlay || !overlay->IsInitialized) failure = "the overlay did not open";
    }
    // Lowering the flag without recording the group lets a later LateUpdate try it again while its
    // condition holds.
    if (!failure.empty()) {
        _isGuideShowing = false;
        Engine::Log::Warning("guide: group " + std::to_string(groupId) + " could not be shown (" + failure +
                             ")");
        co_return;
    }
    const cfg::GuideGroup* group = GetGuideGroupById(groupId);
    // A group whose row is missing is treated like EndType 0 and recorded here. For other end
    // types the id is added by EndGuide.
    if (!group || group->EndType == 0) AddCompletedGroupId(groupId);
}

void GuideSystem::EndGuide(int32_t groupId) {
    _isGuideShowing = false;
    AddCompletedGroupId(groupId);
    GuideStepAction::ResumeSaving();
}

void GuideSystem::GuideClosedEarly(int32_t groupId) {
    // Nothing is left to do when the group has already ended or never showed. A group recorded at
    // opening (EndType 0) stays recorded, so an early close does not bring that one back.
    if (!_isGuideShowing) return;
    Engine::Log::Info("guide: the overlay of group " + std::to_string(groupId) + " closed before its end");
    _isGuideShowing = false;
    GuideStepAction::ResumeSaving();
}

void GuideSystem::AddCompletedGroupId(int32_t id) {
    // Groups of EndType 0 get here twice, once from StartGuide and once from EndGuide; the
    // duplicate test keeps a single entry.
    if (id < 1 || IsCompleted(id)) return;
    _guideModel->completedGroupIds->push_back(id);
}

bool GuideSystem::IsCompleted(int32_t id) const {
    const auto& ids = *_guideModel->completedGroupIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A true answer is kept, so the table is not scanned again. With rows 0, 1 and 2 and only 1
// recorded, row 0 is passed over, row 1 counts as done and row 2 makes the answer false. Without a
// table there is nothing to play, which counts as complete.
bool GuideSystem::IsGuideComplete() {
    if (_isGuideComplete) return true;
    if (const cfg::TbGuide* table = Table())
        for (const auto& [id, group] : table->DataMap())
            if (id >= 1 && !IsCompleted(id)) return false;
    _isGuideComplete = true;
    return true;
}

void GuideSystem::RunStepAction(const std::string& actionName) {
    auto it = _stepMethods.find(actionName);
    if (it == _stepMethods.end()) {
        ReportUnknown("step action", actionName);
        return;
    }
    // The action receives its own name because that is the key of its parameter row.
    it->second(actionName);
}

bool GuideSystem::CheckNextAddConditons(const std::string& name) {
    // A blank cell means no extra condition, so the step may go on.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    auto it = _stepNextAddConditons.find(name);
    if (it == _stepNextAddConditons.end()) {
        ReportUnknown("next-step condition", name);
        return false;
    }
    return it->second();
}

const cfg::GuideGroup* GuideSystem::GetGuideGroupById(int32_t id) {
    const cfg::TbGuide* table = Table();
    return table ? table->GetOrDefault(id) : nullptr;
}

} // namespace Lumo::Game::UI
