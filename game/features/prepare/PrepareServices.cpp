/*
 * Holds one process-wide state, the current screens object and the neighbour hooks, and answers
 * the run from it. The default screens open the popups and the home screen of the common layer;
 * for the run's own views they log the request and, where a callback is given, take one branch at
 * once so that the run does not wait on a view that never opens. The static accessors call a hook
 * when it is set and otherwise return a neutral value. Reset puts the whole state back to these
 * defaults.
 */
#include "game/features/prepare/PrepareServices.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/BattleSystem.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/Register.h"
#include "game/features/home/views/MainView.h"

namespace Game::Runtime {
namespace {

struct State {
    std::shared_ptr<ICombatPrepareScreens> screens = std::make_shared<CommonCombatPrepareScreens>();
    CombatPrepareNeighbours neighbours;
};
// The state is built on first use, so a caller that runs during static initialisation still finds
// it ready.
State& S() {
    static State s;
    return s;
}

void Note(const std::string& what) {
    Engine::Log::Info("combat preparation: " + what + " (the run's views are not registered)");
}

// The plain reward popup, or with `doubled` the one that offers the reward again for an ad.
void OpenFinal(std::vector<ItemExtend> items, std::function<void()> middle, bool doubled = false) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) {
        // Without a UI nobody can press the button, so its action runs here and the caller's flow
        // goes on.
        if (middle) middle();
        return;
    }
    auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
    param->RewardList = std::move(items);
    param->MiddleAction = std::move(middle);
    if (doubled)
        ui->OpenView<CommonAchiveRewardView>(param).Forget();
    else
        ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
}

} // namespace

Engine::Task<> CommonCombatPrepareScreens::OpenHeroRecruitView() {
    Note("HeroRecruitView");
    return Engine::Task<>::Completed();
}
// Publishes the battle result first and opens the popup second, because the popup reads the result
// and not the param for its coppers. The result object is new on each call, so nothing from an
// earlier level stays in it.
void CommonCombatPrepareScreens::OpenBattleOverReward(BattleOverRewardParam param) {
    // The popup reads the copper lines from the battle-result answer.
    auto info = std::make_shared<BattleResultInfo>();
    // Only a full set of base, dropped and interest is taken, for example {100, 20, 5}; the empty
    // list of a run's end leaves the default coppers.
    if (param.CopperLines.size() == 3) info->coppers = param.CopperLines;
    // The damage statistics button shows when the battle kept its heroes' damage.
    if (auto* a = CommonServices::Architecture())
        if (auto* battle = a->GetSystem<Game::Battle::BattleSystem>())
            info->hurtInfo = battle->IsHaveHeroHurtInfo();
    CommonServices::SetBattleResult(info);
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) {
        // With no popup to show, the continue action runs at once; the result above has already
        // been set.
        if (param.MiddleAction) param.MiddleAction();
        return;
    }
    auto view = std::make_shared<CommonBattleOverAchiveRewardViewParam>();
    view->RewardList = std::move(param.RewardList);
    view->MiddleAction = std::move(param.MiddleAction);
    view->Level = param.Level;
    view->MaxLevel = param.MaxLevel;
    view->IsDone = param.IsDone;
    view->LevelType = param.LevelType;
    view->CurLevelKillEnemyCount = param.CurLevelKillEnemyCount;
    view->CurTargetKillEnemyCount = param.CurTargetKillEnemyCount;
    ui->OpenView<CommonBattleOverAchiveRewardView>(view).Forget();
}
// The confirm callback is ignored and cancel runs before this returns, so a caller must have its
// own state ready before the call.
void CommonCombatPrepareScreens::OpenReviveDialog(std::function<void()>, std::function<void()> cancel) {
    Note("UIAlertDeathView; the revive is declined");
    if (cancel) cancel();
}
// Home is the tab bar with the home screen over it: a battle closed every view, so both open
// again, with the home music.
Engine::Task<> CommonCombatPrepareScreens::OpenCommonView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // Makes a repeated call harmless: an open tab bar is kept and not opened a second time.
    if (ui && ui->GetSingletonView<CommonView>()) co_return;
    // The full qualification picks the free function; the plain name would find this member and
    // call itself without end.
    auto common = ::Game::Runtime::OpenCommonView();
    co_await common;
}
Engine::Task<> CommonCombatPrepareScreens::OpenHome() {
    {
        // Here the plain name is the virtual member, so a derived class's own version runs. It is
        // awaited first because the home screen goes on top of the tab bar.
        auto common = OpenCommonView();
        co_await common;
    }
    // The music is started and not awaited, so loading it does not hold up the home screen.
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA).Forget();
    auto home = OpenMainView();
    co_await home;
}
void CommonCombatPrepareScreens::OpenFastChallengeDialog(std::string content, std::function<void()>,
                                                         std::function<void()> cancel) {
    Note("UIAlertView \"" + content + "\"; cancelled");
    if (cancel) cancel();
}
void CommonCombatPrepareScreens::OpenNewGenShowView(std::vector<const cfg::GenItemCfg*>,
                                                    std::function<void()> ok) {
    Note("NewGenShowView");
    // Confirmed at once, unlike the revive and fast-challenge dialogs, which are declined.
    if (ok) ok();
}
void CommonCombatPrepareScreens::OpenGuideFetterView(std::string careerName) {
    Note("GuideFetterView " + careerName);
}
void CommonCombatPrepareScreens::OpenCareerTips(const FetterItemData*) {
    Note("CareerTipsView");
}
// Nothing to close: this class opens no gen refresh view.
void CommonCombatPrepareScreens::CloseGenRefreshView() {}
void CommonCombatPrepareScreens::OpenFinalAchiveReward(std::vector<ItemExtend> items) {
    OpenFinal(std::move(items), nullptr);
}
void CommonCombatPrepareScreens::OpenAchiveReward(std::vector<ItemExtend> items) {
    OpenFinal(std::move(items), nullptr, true);
}
// The assistant after a lost battle: opened without a param, done once it is shown.
Engine::Task<> CommonCombatPrepareScreens::OpenStrengthenAssistant() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // The view is looked up by name, so this code needs no header of it; if it is not registered,
    // the task logs the request and completes.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("StrengthenAssistantView");
    if (!ui || !entry) {
        Note("StrengthenAssistantView");
        co_return;
    }
    auto open = ui->OpenView(entry->type);
    co_await open;
}

// The reference is to an object owned by the state, so fetch it again for each use; SetScreens and
// Reset replace that object.
ICombatPrepareScreens& PrepareServices::Screens() {
    return *S().screens;
}
void PrepareServices::SetScreens(std::shared_ptr<ICombatPrepareScreens> screens) {
    // Null restores the default screens, which keeps the pointer that Screens dereferences from
    // ever being empty.
    S().screens = screens ? std::move(screens) : std::make_shared<CommonCombatPrepareScreens>();
}
CombatPrepareNeighbours& PrepareServices::Neighbours() {
    return S().neighbours;
}
void PrepareServices::Reset() {
    // Drops the hooks together with the screens, so no callback into a former owner stays behind.
    S() = State{};
}

int32_t PrepareServices::PrivilegeHeroPlace() {
    return S().neighbours.PrivilegeHeroPlace ? S().neighbours.PrivilegeHeroPlace() : 0;
}
// Without the hook each fetter row gets weight 1, so rows 3 and 7 give {3: 1, 7: 1}; with no
// tables loaded the map is empty.
std::unordered_map<int32_t, int32_t> PrepareServices::CareerWeights() {
    if (S().neighbours.CareerWeights) return S().neighbours.CareerWeights();
    std::unordered_map<int32_t, int32_t> weights;
    const cfg::Tables* tables = ConfigManager::Tables();
    if (tables && tables->Fetters)
        for (const cfg::Heros::FettersCfg* row : tables->Fetters->DataList())
            weights[row->ID] = 1;
    return weights;
}
bool PrepareServices::IsEliteUnlocked() {
    return S().neighbours.IsEliteUnlocked ? S().neighbours.IsEliteUnlocked() : false;
}
int64_t PrepareServices::ScaleSilver(int64_t num) {
    // With no hook the amount passes through unscaled: 500 stays 500.
    return S().neighbours.ScaleSilver ? S().neighbours.ScaleSilver(num) : num;
}

namespace {
const Engine::ProcessReset kReset(&PrepareServices::Reset);
} // namespace

} // namespace Game::Runtime
