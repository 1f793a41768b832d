/*
 * Carries out the competition's requests to open views and dialogs, show rewards, toasts and tips,
 * and play music, by passing each to the UI manager, the audio manager or a shared game service.
 * Callers reach it through CompetitionServices::Screens, which returns the one instance kept in
 * Installed. SetScreens can swap that instance for another implementation. Most view openings are
 * started and not awaited; the two that return a task finish only after the view's opening has
 * been awaited.
 */
#include "game/features/competition/CompetitionScreens.h"

#include <utility>

#include "config/tables/passes/PassTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/views/BattleReportView.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuHeroRecruitView.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/StageServices.h"

namespace Game::Runtime {
namespace {

// The static is built on the first call, so it exists for whichever caller comes first, static
// initialisers included. It is returned by reference so that SetScreens and the reset callback can
// replace the pointer itself.
std::shared_ptr<ICompetitionScreens>& Installed() {
    static std::shared_ptr<ICompetitionScreens> screens = std::make_shared<CompetitionScreens>();
    return screens;
}

} // namespace

void CompetitionScreens::OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) {
    // Without a UI manager the request is dropped and param is released; the other openers here do
    // the same.
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<ArtifactSelectView>(std::move(param)).Forget();
}

void CompetitionScreens::OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, std::move(param)).Forget();
}

void CompetitionScreens::OpenRewardItemView(std::vector<ItemExtend> items) {
    // An empty list opens no popup, so callers can pass a result without checking it first.
    if (items.empty()) return;
    if (auto& show = CommonServices::ShowRewardItems()) show(items);
}

void CompetitionScreens::ShowToast(const std::string& text) {
    StaticHelper::ShowToast(text);
}

void CompetitionScreens::ShowTips(int32_t itemId) {
    // An id without a config row shows nothing. The item's type comes from that row, and the
    // amount shown is fixed at 1.
    if (const ItemCfg* item = ItemHelper::GetItemCfg(itemId)) ItemHelper::ShowItem(item->ID, item->Type, 1);
}

bool CompetitionScreens::IsKungFuCompetitionViewOpen() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // No UI manager, no list of views and an empty list all count as not open.
    auto views = ui ? ui->GetViews(typeid(KungFuCompetitionView)) : std::nullopt;
    return views && !views->empty();
}

Engine::Task<> CompetitionScreens::OpenKungFuCompetitionView() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // The task still completes without a UI manager, so a caller awaiting it isn't left hanging.
    if (!ui) co_return;
    auto open = ui->OpenView<KungFuCompetitionView>();
    co_await open;
}

void CompetitionScreens::OpenBattleReportView() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<BattleReportView>().Forget();
}

void CompetitionScreens::OpenKungFuHeroRecruitView() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<KungFuHeroRecruitView>().Forget();
}

void CompetitionScreens::OpenKungFuBattleFinalView(std::shared_ptr<KungFuBattleFinalViewParam> param) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<KungFuBattleFinalView>(std::move(param)).Forget();
}

void CompetitionScreens::OpenExchangeItemView(CompetitionExchangeOffer offer) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    // The offer is taken by value, so its strings and the confirm callback are moved into the
    // param, which carries them to the dialog.
    auto param = std::make_shared<CommonExchangeItemViewParam>();
    param->Title = std::move(offer.Title);
    param->Desc = std::move(offer.Desc);
    param->ItemId = offer.ItemId;
    param->ItemNum = offer.ItemNum;
    param->CancelBtnDesc = std::move(offer.CancelBtnDesc);
    param->ConfirmBtnDesc = std::move(offer.ConfirmBtnDesc);
    param->ConfirmAction = std::move(offer.ConfirmAction);
    ui->OpenView<CommonExchangeItemView>(param).Forget();
}

void CompetitionScreens::OpenSettingView() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<Lumo::Game::UI::UISettingView>().Forget();
}

Engine::Task<> CompetitionScreens::OpenChallengeHub() {
    auto open = StageServices::Screens().OpenMainDungeonView();
    // The jump event is sent only after the main dungeon view's opening has been awaited. Sent
    // earlier, it could go out before that view is there to react.
    co_await open;
    ViewKit::Send(JumpToTargetViewEvent{ViewType::Challenge});
}

void CompetitionScreens::PlayOtherViewMusic() {
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayBGM(std::string(AudioPathHelper::OtherViewBGM), Lumo::Manager::AudioLoadType::AA).Forget();
}

ICompetitionScreens& CompetitionServices::Screens() {
    // The reference lasts only as long as the installed instance, so fetch it anew for each use
    // instead of keeping it across SetScreens.
    return *Installed();
}

void CompetitionServices::SetScreens(std::shared_ptr<ICompetitionScreens> screens) {
    Installed() = screens ? std::move(screens) : std::make_shared<CompetitionScreens>();
}

namespace {
// Drops whatever SetScreens installed and puts a fresh CompetitionScreens in its place.
const Engine::ProcessReset kReset([] { Installed() = std::make_shared<CompetitionScreens>(); });
} // namespace

} // namespace Game::Runtime
