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
#include "engine/tasks/Waits.h"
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
        // A refusal ("兑换码已使用" and the like) is a notice over the settings dialog, not a
        // question: a toast in the backend's words.
        Engine::Log::Info("Redeem code: refused: " + resp.errorMessage);
        ShowToast(resp.errorMessage.empty() ? Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index)
                                            : resp.errorMessage);
        co_return;
    }
    std::vector<cfg::item::Simple> rewards;
    if (auto parsed = Lumo::Service::CloudService::ParseRedeemRewards(resp))
        for (const auto& r : *parsed) {
            rewards.emplace_back(r.itemId, r.itemCount);
        }
    std::vector<ItemExtend> report;
    ItemHelper::AddItems(rewards, &report);
    if (resp.privilegeId > 0) {
        const auto* packages = PackageDict();
        if (packages && packages->count(resp.privilegeId)) {
            GetRewardEvent e;
            e.ProductId = std::to_string(packages->at(resp.privilegeId));
            e.PackageId = std::to_string(resp.privilegeId);
            Lumo::Event::TypeEventSystem::Global().Send(e);
        }
    }
    // The backend has counted the use: the gift is on disk before the player sees it.
    using Lumo::Game::Storage::StorageManager;
    if (StorageManager::IsStarted()) {
        auto idle = Engine::WaitUntil([] { return !StorageManager::IsSaving(); });
        co_await idle;
        auto write = StorageManager::WriteData(true);
        const StorageManager::WriteResult written = co_await write;
        if (!written.written) {
            Engine::Log::Warning("Redeem code: the gift is not on disk yet (" + written.why +
                                 "); it is written again");
            StorageManager::SaveData(true);
        }
    }
    if (!report.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(report);
}

} // namespace Game::Runtime
