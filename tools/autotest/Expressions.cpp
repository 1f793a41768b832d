/*
 * Holds the actions the automatic UI player can perform: clicks on fixed or random objects, waits,
 * random stops, groups of actions and grants of stamina, heroes and gems. The manager turns a
 * table row into an action by its type name and feeds it the row's parameters. The caller then
 * passes the screen to Init, starts the action with InterPret and learns of its end through the
 * callback; IsRunNext tells whether the list should continue. There is one object per type, reused
 * for every row of that type, so parameters and flags have to be set anew before each use.
 */
#include "tools/autotest/Expressions.h"

#include "config/ConfigManager.h"
#include "config/tables/auto/AutoTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "game/common/ButtonEffect.h"
#include "game/common/Energy.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/prepare/CombatPrepareModle.h"

namespace Game::Runtime::AutoTest {
namespace {

// [0, 99] from the one seeded source.
int Percent() {
    return Engine::Random::Range(0, 100);
}

// Null without an architecture; the hero and gem grants then do nothing.
CombatPrepareModle* Run() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<CombatPrepareModle>() : nullptr;
}

template <class T> std::function<std::shared_ptr<Expression>()> Make() {
    return [] { return std::make_shared<T>(); };
}

} // namespace

bool ClickObject(Engine::SceneObject* target) {
    if (!target) return false;
    // Only the click handler is executed, with no press or release before it.
    Engine::PointerEventData data(Engine::EventSystem::Current());
    return Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(
        target, data, &Engine::IPointerClickHandler::OnPointerClick);
}

// ---- base ----------------------------------------------------------------------------------------

void Expression::Init(Engine::Transform* trans) {
    _trans = trans;
    _isFinish = false;
    // Set again on each use, because the object is shared and a random stop or Dispose may have
    // left it false.
    _isRunNext = true;
}

void Expression::ParseCfg(const ExpressionInput&) {}

void Expression::InterPret(std::function<void()> finishCallBack) {
    ExeInterPret();
    // Set before the callback, which may dispose this object and set it up again as the next
    // action; a later write would land in that new run. A null callback is allowed, as grouped
    // actions pass one.
    _isFinish = true;
    if (finishCallBack) finishCallBack();
}

void Expression::Interrupt() {
    Dispose();
}

void Expression::Dispose() {
    _trans = nullptr;
    _isRunNext = false;
    _isFinish = false;
}

// ---- clicks ------------------------------------------------------------------------------------

Engine::Transform* ClickUIItemExpression::ActiveRoot() const {
    // A screen that is gone or switched off gives null. The click is then dropped without a word
    // and the list goes on.
    Engine::Transform* root = _trans.Get();
    return root && root->GetSceneObject()->ActiveSelf() ? root : nullptr;
}

void ClickUIItemExpression::ParseCfg(const ExpressionInput& input) {
    _path = input.Cfg && !input.Cfg->StrPara.empty() ? input.Cfg->StrPara[0] : std::string();
}

void ClickUIItemExpression::ExeInterPret() {
    DoClick(_path);
}

void ClickUIItemExpression::DoClick(const std::string& objName) {
    Engine::Transform* root = ActiveRoot();
    if (!root) return;
    if (Engine::Transform* target = root->Find(objName)) ClickObject(target->GetSceneObject());
}

void RandomClickUIItemExpression::ParseCfg(const ExpressionInput& input) {
    // An empty list keeps the last choice.
    if (!input.Cfg || input.Cfg->StrPara.empty()) return;
    const auto& paths = input.Cfg->StrPara;
    // The choice is made while parsing, so each fetch of the row draws afresh. The upper bound is
    // excluded: three paths give the indices 0 to 2.
    _path = paths[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(paths.size())))];
}

void RandomClickUIChildItemExpression::ExeInterPret() {
    if (!_trans) return;
    Engine::Transform* container = _trans->Find(_path);
    if (!container) return;
    // Hidden children are sorted out before the draw, so a hidden one never wastes the click. Only
    // direct children of the container count.
    std::vector<Engine::SceneObject*> shown;
    for (int i = 0; i < container->ChildCount(); ++i)
        if (Engine::SceneObject* child = container->GetChild(i)->GetSceneObject(); child->ActiveSelf())
            shown.push_back(child);
    if (shown.empty()) return;
    ClickObject(shown[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(shown.size())))]);
}

void RandomClickUICompChildItemExpression::ExeInterPret() {
    if (!_trans) return;
    Engine::Transform* container = _trans->Find(_path);
    if (!container) return;
    std::vector<Engine::SceneObject*> candidates;
    // Searches at any depth and asks for inactive objects too, so the filter looks at the whole
    // hierarchy: a button below a hidden parent is left out.
    for (ButtonEffect* effect : container->GetComponentsInChildren<ButtonEffect>(true))
        if (effect->GetSceneObject()->ActiveInHierarchy()) candidates.push_back(effect->GetSceneObject());
    if (candidates.empty()) return;
    ClickObject(
        candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void ClickUIPanelExpression::ExeInterPret() {
    Engine::Transform* root = _trans.Get();
    if (root && root->GetSceneObject()->ActiveSelf()) ClickObject(root->GetSceneObject());
}

// ---- waits and stops -----------------------------------------------------------------------------

void DelayExpression::ParseCfg(const ExpressionInput& input) {
    // The parameter is in milliseconds, so 1500 waits 1.5 seconds. A row without one keeps the
    // delay of the row parsed before it.
    if (input.Cfg && !input.Cfg->IntPara.empty()) _delayMs = input.Cfg->IntPara[0];
}

// Unlike the base version this returns at once and reports the end from the timer, which holds the
// list at this action. Real time keeps the wait running while the game is paused.
void DelayExpression::InterPret(std::function<void()> finishCallBack) {
    _callback = std::move(finishCallBack);
    _timer.Cancel();
    _timer = Engine::Timers::Once(
        nullptr, _delayMs / 1000.0,
        [this] {
            // Moved to a local first, because the callback may dispose this object or start a new
            // wait on it; both change _callback while the function is still running.
            auto callback = std::move(_callback);
            _callback = nullptr;
            if (callback) callback();
            _isFinish = true;
        },
        Engine::DelayType::Realtime);
}

void DelayExpression::Dispose() {
    // With both timer and callback gone, a wait cut short never reports its end and so cannot push
    // the list forward.
    _timer.Cancel();
    _callback = nullptr;
    Expression::Dispose();
}

void RandomDoNextExpression::ParseCfg(const ExpressionInput& input) {
    if (input.Cfg && !input.Cfg->IntPara.empty()) _chance = input.Cfg->IntPara[0];
}

void RandomDoNextExpression::ExeInterPret() {
    // Draws up to and including the chance go on: 50 passes for 0 to 50, which is 51 of 100, and
    // even 0 passes when the draw is 0. From 99 upwards the list always continues.
    if (_chance < Percent()) _isRunNext = false;
}

void RepetitionExpression::ExeInterPret() {
    // Counts the member itself down: a count of 3 runs the body three times and leaves 0.
    for (; _loopCount > 0; --_loopCount)
        if (_loopBodySequence) _loopBodySequence->InterPret(nullptr);
}

void SequenceExpression::ExeInterPret() {
    for (const auto& e : _expressions)
        if (e) e->InterPret(nullptr);
}

// ---- grants ----------------------------------------------------------------------------------------

void GivePowerExpression::ExeInterPret() {
    // The ordinary grant path, as a reward gives stamina (it may stand above the recovery cap), said
    // in the log.
    const Energy stamina;
    // Read before the grant so that the log can show both sides, for instance 20 -> 30.
    const int64_t was = stamina.Num();
    ItemHelper::AddItemByFlag(ItemFlag::TiLi, 10);
    Engine::Log::Info("autotest: GivePower grants 10 stamina (" + std::to_string(was) + " -> " +
                      std::to_string(stamina.Num()) + ", recovery cap " + std::to_string(stamina.MAX()) +
                      ")");
}

void RandomGiveHeroExpression::ExeInterPret() {
    const cfg::Tables* t = ConfigManager::Tables();
    CombatPrepareModle* run = Run();
    if (!t || !t->Hero || !run) return;
    const auto& heroes = t->Hero->DataList();
    // An empty table has to leave here, since the draw below needs at least one row to index.
    if (heroes.empty()) return;
    // The three draws are independent, so the same hero can come up more than once.
    for (int i = 0; i < 3; ++i) {
        const auto* hero =
            heroes[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(heroes.size())))];
        // The draw covers 0 to 100, so 50 of 101 values give seven copies and the rest one. Over
        // three heroes that makes between 3 and 21 additions.
        const int copies = Engine::Random::Range(0, 101) < 50 ? 7 : 1;
        for (int c = 0; c < copies; ++c)
            run->AddHeroInList(hero->ID, 1);
    }
}

void RandomGiveDiamondExpression::ExeInterPret() {
    const cfg::Tables* t = ConfigManager::Tables();
    CombatPrepareModle* run = Run();
    if (!t || !t->GenConfig || !run) return;
    const auto& gems = t->GenConfig->DataList();
    if (gems.empty()) return;
    run->AddGen(*gems[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(gems.size())))]);
}

// ---- the manager -----------------------------------------------------------------------------------

ExpressionManager::ExpressionManager()
    : _allExpressionDictType{
          {"ClickUIItemExpression", Make<ClickUIItemExpression>()},
          {"RandomClickUIItemExpression", Make<RandomClickUIItemExpression>()},
          {"RandomClickUIChildItemExpression", Make<RandomClickUIChildItemExpression>()},
          {"RandomClickUICompChildItemExpression", Make<RandomClickUICompChildItemExpression>()},
          {"ClickUIPanelExpression", Make<ClickUIPanelExpression>()},
          {"DelayExpression", Make<DelayExpression>()},
          {"RandomDoNextExpression", Make<RandomDoNextExpression>()},
          {"RepetitionExpression", Make<RepetitionExpression>()},
          {"SequenceExpression", Make<SequenceExpression>()},
          {"GivePowerExpression", Make<GivePowerExpression>()},
          {"RandomGiveHeroExpression", Make<RandomGiveHeroExpression>()},
          {"RandomGiveDiamondExpression", Make<RandomGiveDiamondExpression>()},
      } {}

std::vector<std::string> ExpressionManager::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, make] : _allExpressionDictType)
        names.push_back(name);
    return names;
}

// The returned object carries this row's parameters only until another row of the same type is
// fetched. Two delay rows of 500 and 2000 share one object, whose delay goes from 500 to 2000, so
// an action must be used before the next fetch.
std::shared_ptr<Expression> ExpressionManager::GetExpressionByCfgID(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Auto::ExpressionDefine* row = t && t->Expression ? t->Expression->GetOrDefault(id) : nullptr;
    if (!row) return nullptr;
    auto it = _allExpressionDict.find(row->TypeName);
    if (it == _allExpressionDict.end()) {
        auto make = _allExpressionDictType.find(row->TypeName);
        // An unknown type name yields null like a missing row, and the run state then passes over
        // that action.
        if (make == _allExpressionDictType.end()) {
            Engine::Log::Warning("AutoTest: no action is named " + row->TypeName);
            return nullptr;
        }
        it = _allExpressionDict.emplace(row->TypeName, make->second()).first;
    }
    ExpressionInput_.Cfg = row;
    // Parsed on every fetch, also for an object made earlier, because its fields still hold the
    // values of the last row.
    it->second->ParseCfg(ExpressionInput_);
    return it->second;
}

} // namespace Game::Runtime::AutoTest
