#include "game/features/competition/CompetitionScreens.h"

#include <utility>

#include "config/tables/passes/PassTables.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/StaticHelper.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"

namespace Game::Runtime {
namespace {

std::shared_ptr<ICompetitionScreens>& Installed() {
    static std::shared_ptr<ICompetitionScreens> screens = std::make_shared<CompetitionScreens>();
    return screens;
}

} // namespace

void CompetitionScreens::OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<ArtifactSelectView>(std::move(param)).Forget();
}

void CompetitionScreens::OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, std::move(param)).Forget();
}

void CompetitionScreens::OpenRewardItemView(std::vector<ItemExtend> items) {
    if (items.empty()) return;
    if (auto& show = CommonServices::ShowRewardItems()) show(items);
}

void CompetitionScreens::ShowToast(const std::string& text) {
    StaticHelper::ShowToast(text);
}

void CompetitionScreens::ShowTips(int32_t itemId) {
    if (const ItemCfg* item = ItemHelper::GetItemCfg(itemId)) ItemHelper::ShowItem(item->ID, item->Type, 1);
}

ICompetitionScreens& CompetitionServices::Screens() {
    return *Installed();
}

void CompetitionServices::SetScreens(std::shared_ptr<ICompetitionScreens> screens) {
    Installed() = screens ? std::move(screens) : std::make_shared<CompetitionScreens>();
}

} // namespace Game::Runtime
