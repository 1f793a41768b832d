#include "game/features/stages/StageServices.h"

#include "config/tables/custom/CustomTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/device/Device.h"

namespace Game::Runtime {
namespace {

struct State {
    std::shared_ptr<IStageScreens> screens = std::make_shared<StandInStageScreens>();
    StageNeighbours neighbours;
};
// Built on first use, so static initialisers in other files can call in whatever their order.
State& S() {
    static State s;
    return s;
}

void Note(const std::string& what) {
    Engine::Log::Info("stages: " + what + " (no stage views registered)");
}

} // namespace

void StandInStageScreens::OpenEliteSelectEffectView() {
    Note("EliteSelectEffectView");
}
Engine::Task<> StandInStageScreens::OpenDungeonHeroRecruitView() {
    Note("DungeonHeroRecruitView");
    return Engine::Task<>::Completed();
}
void StandInStageScreens::OpenDungeonBattleFinalView(DungeonBattleFinalParam param) {
    // A present but empty reward list still counts as won; only a missing list means lost.
    Note(param.RewardList ? "DungeonBattleFinalView (won)" : "DungeonBattleFinalView (lost)");
    if (param.OkAction) param.OkAction();
}
Engine::Task<> StandInStageScreens::OpenDungeonChallengeView() {
    Note("DungeonChallengeView");
    return Engine::Task<>::Completed();
}
Engine::Task<> StandInStageScreens::OpenDungeonChallengeCustomsView(int32_t dungeonId) {
    Note("DungeonChallengeCustomsView of dungeon " + std::to_string(dungeonId));
    return Engine::Task<>::Completed();
}
Engine::Task<> StandInStageScreens::OpenSweepChallengeView() {
    Note("SweepChallengeView");
    return Engine::Task<>::Completed();
}
Engine::Task<> StandInStageScreens::OpenMainDungeonView() {
    Note("MainDungeonView");
    return Engine::Task<>::Completed();
}
void StandInStageScreens::OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                                              std::function<void(int32_t id)> picked) {
    Note("CustomLevelView of stage " + std::to_string(stage) + "; the story is skipped and the first of " +
         std::to_string(rows.size()) + " battles is played");
    // Picks synchronously, before this call returns. With no rows the callback is not run and no
    // battle follows.
    if (!rows.empty() && picked) picked(rows.front()->Id);
}

// The confirm callback is dropped unnamed, so whatever waits for a yes does not happen here.
void StandInStageScreens::OpenConfirm(std::string content, std::function<void()>) {
    Note("UIAlertView \"" + content + "\"; cancelled");
}
void StandInStageScreens::OpenRewardItemView(std::vector<ItemExtend> items) {
    Note("RewardItemView with " + std::to_string(items.size()) + " items");
}

IStageScreens& StageServices::Screens() {
    return *S().screens;
}
void StageServices::SetScreens(std::shared_ptr<IStageScreens> screens) {
    S().screens = screens ? std::move(screens) : std::make_shared<StandInStageScreens>();
}
StageNeighbours& StageServices::Neighbours() {
    return S().neighbours;
}
// Replaces the whole state, so callbacks installed by other features go too and have to be set
// again.
void StageServices::Reset() {
    S() = State{};
}

std::string StageServices::ArtifactName(int32_t artifactId) {
    if (S().neighbours.ArtifactName) return S().neighbours.ArtifactName(artifactId);
    const ItemCfg* item = ItemHelper::GetItemCfg(artifactId);
    return item ? item->Name : std::string();
}
bool StageServices::IsHavePermanentCard() {
    return S().neighbours.IsHavePermanentCard ? S().neighbours.IsHavePermanentCard() : false;
}
bool StageServices::IsNetworkReachable() {
    if (S().neighbours.IsNetworkReachable) return S().neighbours.IsNetworkReachable();
    // Any kind of connection counts; only NotReachable gives false.
    return Engine::Device::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

namespace {
const Engine::ProcessReset kReset(&StageServices::Reset);
} // namespace

} // namespace Game::Runtime
