/*
 * Plays the UI by itself: states read from a table are each tied to a screen, and the chosen one
 * works through a list of actions. Run builds the states and starts a repeating timer, whose Check
 * picks a state and hands it to TakeOver, which enters and runs it. From there the list drives
 * itself, as each finished action calls back into RunNextExpression. A state's Check has to
 * succeed before it is entered, because it also stores the transform its actions work on.
 */
#include "tools/autotest/AutoTestUtil.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/auto/AutoTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Game::Runtime::AutoTest {
namespace {

// An active object by name, or by a path whose first part names an active root.
Engine::SceneObject* FindActive(const std::string& nameOrPath) {
    // "Main/Top/Button" looks up "Main" first and then "Top/Button" beneath it. Without a slash
    // the position is npos, and substr takes the whole text.
    const auto slash = nameOrPath.find('/');
    Engine::SceneObject* first = Engine::SceneObject::Find(nameOrPath.substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    Engine::Transform* found = first->GetTransform()->Find(nameOrPath.substr(slash + 1));
    // The search below a transform can also reach hidden objects, so activity is tested here,
    // parents included.
    return found && found->GetSceneObject()->ActiveInHierarchy() ? found->GetSceneObject() : nullptr;
}

template <class T> std::function<std::shared_ptr<GameRunState>()> Make() {
    return [] { return std::make_shared<T>(); };
}

} // namespace

// ---- states ------------------------------------------------------------------------------------

bool NormalGameRunState::Check() {
    if (!_cfg) return false;
    Engine::SceneObject* screen = FindActive(_cfg->BindUIName);
    auto* canvas = screen ? screen->GetComponent<Engine::Canvas>() : nullptr;
    if (!canvas || !canvas->Enabled()) return false;
    // Stored on every successful check, so the running state's transform is renewed each second
    // too.
    _trans = screen->GetTransform();
    return true;
}

void NormalGameRunState::Enter() {
    _isOver = false;
    _runExpressionIndex = 0;
}

void NormalGameRunState::Leave() {
    _trans = nullptr;
    // A restart still pending would otherwise run the list of a state that has been left.
    _restart.Cancel();
    if (curExpression) {
        curExpression->Interrupt();
        curExpression = nullptr;
    }
}

void NormalGameRunState::Run() {
    RunExpression();
}

const std::vector<int32_t>* NormalGameRunState::GetExpressionIDs() const {
    return _cfg ? &_cfg->ExpressionIDs : nullptr;
}

void NormalGameRunState::RunExpression() {
    const std::vector<int32_t>* ids = GetExpressionIDs();
    if (!ids) {
        _isOver = true;
        return;
    }
    bool atEnd = _runExpressionIndex >= static_cast<int32_t>(ids->size());
    if (curExpression) {
        // Has to be read before Dispose, which resets the answer to false.
        const bool runNext = curExpression->IsRunNext();
        curExpression->Dispose();
        curExpression = nullptr;
        // An action that refuses to go on counts as the end of the list. If the second of three
        // refuses, the third is skipped: a looping list starts over with the first, any other is
        // over.
        atEnd = atEnd || !runNext;
    }
    if (atEnd) {
        // An empty list ends even when marked as looping, since it would only reschedule itself
        // forever.
        if (!_cfg->IsLoop || ids->empty()) {
            _isOver = true;
            return;
        }
        _runExpressionIndex = 0;
        _restart = Engine::Timers::Once(
            nullptr, 0, [this] { RunExpression(); }, Engine::DelayType::Realtime);
        return;
    }
    curExpression = ExpressionManager::Instance().GetExpressionByCfgID((*ids)[_runExpressionIndex]);
    if (!curExpression) {
        // An action the tables do not define is skipped.
        RunNextExpression();
        return;
    }
    curExpression->Init(_trans.Get());
    // An action may finish inside this call, and the callback then disposes it and moves on to the
    // next one. So curExpression is set beforehand and nothing follows here.
    curExpression->InterPret([this] { RunNextExpression(); });
}

void NormalGameRunState::RunNextExpression() {
    ++_runExpressionIndex;
    RunExpression();
}

void RandomBranchRunState::Enter() {
    NormalGameRunState::Enter();
    // 0 to 50 of 0 to 99 picks the second list.
    const int r = Engine::Random::Range(0, 100);
    // Drawn once per entry: 51 of the 100 values choose the second list. A looping state keeps its
    // branch until it is entered again.
    _curSelectExpressionIDs = !_cfg ? nullptr : r <= 50 ? &_cfg->SecondExpressionIDs : &_cfg->ExpressionIDs;
}

// ---- the manager ---------------------------------------------------------------------------------

GameRunStateManager::GameRunStateManager()
    : _allGameRunStateDictType{{"NormalGameRunState", Make<NormalGameRunState>()},
                               {"RandomBranchRunState", Make<RandomBranchRunState>()}} {}

std::shared_ptr<GameRunState> GameRunStateManager::GetOrAddGameRunState(int32_t id,
                                                                        const std::string& typeName) {
    // The type name matters only for a new id; a known id returns its state whatever name is
    // passed.
    if (auto it = _allGameRunStateDict.find(id); it != _allGameRunStateDict.end()) return it->second;
    auto make = _allGameRunStateDictType.find(typeName);
    if (make == _allGameRunStateDictType.end()) {
        Engine::Log::Warning("AutoTest: no run state is named " + typeName);
        return nullptr;
    }
    return _allGameRunStateDict.emplace(id, make->second()).first->second;
}

// ---- the runner ----------------------------------------------------------------------------------

void AutoTestUtil::Run() {
    if (!_isInit) {
        const cfg::Tables* t = ConfigManager::Tables();
        if (t && t->GameRunState) {
            std::vector<const cfg::Auto::GameRunStateDefine*> rows = t->GameRunState->DataList();
            // Falling priority makes the first match in Check the highest one. Being stable, the
            // sort keeps table order among equals.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto* a, const auto* b) { return a->Priority > b->Priority; });
            for (const auto* row : rows)
                if (auto state =
                        GameRunStateManager::Instance().GetOrAddGameRunState(row->ID, row->TypeName)) {
                    state->Init(row);
                    _gameRunStates.push_back(state);
                }
        }
        _isInit = true;
    }
    _checks.push_back(Engine::Timers::Repeat(
        nullptr, 1.0, [this] { Check(); }, Engine::DelayType::Realtime));
}

void AutoTestUtil::Stop() {
    if (_curGameRunState) _curGameRunState->Stop();
}

void AutoTestUtil::Resume() {
    if (_curGameRunState) _curGameRunState->Resume();
}

void AutoTestUtil::Check() {
    for (const auto& state : _gameRunStates) {
        if (!state->Check()) continue;
        if (!_curGameRunState) {
            TakeOver(state);
            return;
        }
        if (state == _curGameRunState) continue;
        // A running state of priority 5 gives way to 6 but not to another 5. Once it is over, any
        // other shown state may follow, even one of priority 3. The current state is skipped
        // above, so it is not entered again until another has taken its place.
        if (_curGameRunState->Cfg()->Priority < state->Cfg()->Priority || _curGameRunState->IsOver()) {
            // Leaving comes first because action objects are shared by type: the old state must
            // interrupt its action before the new one may set up the same object.
            _curGameRunState->Leave();
            TakeOver(state);
            return;
        }
    }
}

void AutoTestUtil::TakeOver(const std::shared_ptr<GameRunState>& state) {
    _curGameRunState = state;
    // Enter resets the index and may choose the list, so it must precede Run, which can work
    // through several actions before returning.
    state->Enter();
    const std::string line = "Auto Test Enter: " + state->Cfg()->BindUIName;
    if (debugOutput)
        debugOutput(line);
    else
        Engine::Log::Info(line);
    state->Run();
}

} // namespace Game::Runtime::AutoTest
