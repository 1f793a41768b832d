// The redeem-code flow of StaticHelper.
#include <charconv>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"
#include "startup/backend/CloudService.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

namespace {

// The mall's package ids, each with the value 1; built on first need (once the mall answers).
std::optional<std::unordered_map<int32_t, int32_t>>& PackageDictState() {
    static std::optional<std::unordered_map<int32_t, int32_t>> dict;
    return dict;
}

const std::unordered_map<int32_t, int32_t>* PackageDict() {
    auto& dict = PackageDictState();
    if (!dict) {
        // The mall's answer when it is installed, else the mall table's packages.
        auto& source = CommonServices::MallPackageIds();
        std::vector<std::string> ids;
        if (source) {
            ids = source();
        } else {
            const cfg::Tables* t = ConfigManager::Tables();
            if (!t || !t->MallItem) return nullptr;
            for (const cfg::MallItemCfg* row : t->MallItem->DataList())
                ids.push_back(row->PackageId);
        }
        dict.emplace();
        for (const std::string& text : ids) {
            int32_t id = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
            if (ec != std::errc() || end != text.data() + text.size()) id = 0;
            dict->emplace(id, 1);
        }
    }
    return &*dict;
}

void ShowAlert(const std::string& content) {
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = StaticHelper::Text(cfg::CodeI18NCfg::TipDesc_Index);
    param->content = content;
    param->btnConfirmText = StaticHelper::Text(cfg::CodeI18NCfg::SureDesc_Index);
    param->onlyOneButton = true;
    if (auto* ui = Lumo::UI::UIManager::Instance())
        Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
}

} // namespace

void StaticHelper::ResetRedeem() {
    PackageDictState().reset();
}

void StaticHelper::OnUseRedeemCode(const std::string& code) {
    UseRedeemCode(code).Forget();
}

Engine::Task<> StaticHelper::UseRedeemCode(std::string code) {
    if (code.empty()) {
        ShowToast(Text(cfg::CodeI18NCfg::RedeemCodeEmpty_Index));
        co_return;
    }
    if (!checkNetCan()) co_return;
    const std::optional<Lumo::Game::LoaderInfo> login = Lumo::Game::Loader::TryInfo();
    if (!login) {
        // Only a logged-in player reaches the settings view; without the record nothing is sent.
        Engine::Log::Warning("Redeem code: no login record, nothing sent");
        co_return;
    }
    auto call = Lumo::Service::CloudService::ApplyRedeemCode(login->userId, code,
                                                             Lumo::PluginBridgeService::GetChannel());
    const Lumo::Service::Protocol::ApplyRedeemCodeResp resp = co_await call;
    if (!resp.IsSuccess()) {
        ShowAlert(resp.errorMessage);
        co_return;
    }
    std::vector<cfg::item::Simple> rewards;
    if (auto parsed = Lumo::Service::CloudService::ParseRedeemRewards(resp))
        for (const auto& r : *parsed) {
            rewards.emplace_back(r.itemId, r.itemCount);
        }
    std::vector<ItemExtend> report;
    ItemHelper::AddItems(rewards, &report);
    if (!report.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(report);
    if (resp.privilegeId > 0) {
        const auto* packages = PackageDict();
        if (packages && packages->count(resp.privilegeId)) {
            GetRewardEvent e;
            e.ProductId = std::to_string(packages->at(resp.privilegeId));
            e.PackageId = std::to_string(resp.privilegeId);
            Lumo::Event::TypeEventSystem::Global().Send(e);
        }
    }
    Lumo::Game::Storage::StorageManager::SaveData(true);
}

} // namespace Game::Runtime
