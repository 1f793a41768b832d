// The redeem-code flow of StaticHelper.
#include <algorithm>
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
#include "game/common/RedeemLedger.h"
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

using Lumo::Game::Storage::StorageManager;
namespace Protocol = Lumo::Service::Protocol;

RedeemLedgerData* Ledger() {
    return StorageManager::IsStarted() ? StorageManager::GetStorageModel<RedeemLedgerData>() : nullptr;
}

bool Holds(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Writes now, after a write already under way (which may have taken its copy before the change).
Engine::Task<StorageManager::WriteResult> WriteNow() {
    if (!StorageManager::IsStarted()) co_return StorageManager::WriteResult{};
    auto idle = Engine::WaitUntil([] { return !StorageManager::IsSaving(); });
    co_await idle;
    auto write = StorageManager::WriteData(true);
    co_return co_await write;
}

// The gift written with the record that its code is granted; true once it is on disk.
Engine::Task<bool> WriteGrant(std::string what) {
    auto write = WriteNow();
    const StorageManager::WriteResult written = co_await write;
    if (written.written) co_return true;
    if (StorageManager::IsStarted()) {
        Engine::Log::Warning("Redeem code: " + what + " is not on disk yet (" + written.why +
                             "); it is written again");
        StorageManager::SaveData(true);
    }
    co_return false;
}

// A code's gift into the bag, and a privilege package to the mall; the items granted go in `report`.
void Grant(const std::vector<Protocol::RewardsInfo>& rewards, int32_t privilegeId,
           std::vector<ItemExtend>* report) {
    std::vector<cfg::item::Simple> items;
    for (const auto& r : rewards)
        items.emplace_back(r.itemId, r.itemCount);
    ItemHelper::AddItems(items, report);
    if (privilegeId > 0) {
        const auto* packages = PackageDict();
        if (packages && packages->count(privilegeId)) {
            GetRewardEvent e;
            e.ProductId = std::to_string(packages->at(privilegeId));
            e.PackageId = std::to_string(privilegeId);
            Lumo::Event::TypeEventSystem::Global().Send(e);
        }
    }
}

// The code leaves the pending record: granted (its gift is in the bag) or never counted.
void Settle(RedeemLedgerData* ledger, const std::string& code, bool granted) {
    if (!ledger) return;
    std::erase(ledger->PendingCodes, code);
    if (granted && !Holds(ledger->GrantedCodes, code)) ledger->GrantedCodes.push_back(code);
}

// Codes sent before whose answer never came: the backend's list of the account's used codes says
// which it counted. Each counted one not granted before is granted from its gift pack (into
// `report`), the others leave the record; a pack that cannot be read stays pending. False (all
// stay pending) when the list cannot be read.
Engine::Task<bool> SettlePending(int32_t userId, std::vector<std::string> codes,
                                 std::vector<ItemExtend>* report, bool* changed) {
    auto call = Lumo::Service::CloudService::GetUserRedeemCode({userId});
    const Protocol::GetUserRedeemCodeResp used = co_await call;
    if (!used.IsSuccess() || !used.codeUsed) {
        Engine::Log::Warning("Redeem code: the used codes cannot be read (" + used.errorMessage +
                             "); the pending ones are asked about at the next start");
        co_return false;
    }
    for (const std::string& code : codes) {
        RedeemLedgerData* ledger = Ledger();
        if (!ledger || !Holds(ledger->PendingCodes, code)) continue;
        const auto at = std::find(used.codeUsed->begin(), used.codeUsed->end(), code);
        if (at == used.codeUsed->end() || Holds(ledger->GrantedCodes, code)) {
            // Not counted by the backend, or granted before: nothing to give.
            Settle(ledger, code, false);
            *changed = true;
            continue;
        }
        const auto index = static_cast<size_t>(at - used.codeUsed->begin());
        int32_t packId = 0;
        if (used.giftPackUsed && index < used.giftPackUsed->size()) {
            const std::string& text = (*used.giftPackUsed)[index];
            std::from_chars(text.data(), text.data() + text.size(), packId);
        }
        auto packCall = Lumo::Service::CloudService::GetGiftPack(packId);
        const Protocol::GetGiftPackResp pack = co_await packCall;
        if (!pack.IsSuccess() || !pack.info) {
            Engine::Log::Warning("Redeem code: the gift of code " + code + " cannot be read (" +
                                 pack.errorMessage + "); it stays pending");
            continue;
        }
        ledger = Ledger();
        if (!ledger || !Holds(ledger->PendingCodes, code) || Holds(ledger->GrantedCodes, code)) continue;
        Engine::Log::Info("Redeem code: the gift of code " + code + " was counted but not kept; granted now");
        Grant(pack.info->rewards.value_or(std::vector<Protocol::RewardsInfo>{}), pack.info->privilegeId,
              report);
        Settle(ledger, code, true);
        *changed = true;
    }
    co_return true;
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
    // On disk before the backend can count the use, so a game stopped before the gift is written
    // asks for it at its next start; a code whose record cannot be written is not sent.
    bool sentBefore = false;
    if (auto* ledger = Ledger()) {
        sentBefore = Holds(ledger->PendingCodes, code);
        if (!sentBefore) {
            ledger->PendingCodes.push_back(code);
            auto write = WriteNow();
            const StorageManager::WriteResult written = co_await write;
            if (!written.written) {
                if (auto* again = Ledger()) std::erase(again->PendingCodes, code);
                Engine::Log::Warning("Redeem code: the pending record is not on disk (" + written.why +
                                     "); the code is not sent");
                ShowToast(Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index));
                co_return;
            }
        }
    }
    auto call = Lumo::Service::CloudService::ApplyRedeemCode(login->userId, code,
                                                             Lumo::PluginBridgeService::GetChannel());
    const Protocol::ApplyRedeemCodeResp resp = co_await call;
    if (!resp.IsSuccess()) {
        // A refusal ("兑换码已使用" and the like) is a notice over the settings dialog, not a
        // question: a toast in the backend's words.
        Engine::Log::Info("Redeem code: refused: " + resp.errorMessage);
        // The backend refused this use: this send was not counted. Without its answer (no
        // connection, a server failure) the code stays pending for the next start to ask about.
        using Lumo::Service::ErrorCode;
        if (resp.errorCode != ErrorCode::ClientException && resp.errorCode != ErrorCode::ServerException) {
            if (sentBefore) {
                // An earlier send whose answer was lost may have been counted: that send's use is
                // what this one is refused for ("兑换码已使用"), so the backend's list decides.
                const RedeemLedgerData* before = Ledger();
                const bool grantedBefore = before && Holds(before->GrantedCodes, code);
                std::vector<ItemExtend> report;
                bool changed = false;
                auto settle = SettlePending(login->userId, {code}, &report, &changed);
                co_await settle;
                const RedeemLedgerData* ledger = Ledger();
                if (!grantedBefore && ledger && Holds(ledger->GrantedCodes, code)) {
                    auto write = WriteGrant("the gift of code " + code);
                    co_await write;
                    if (!report.empty())
                        if (auto& show = CommonServices::ShowRewardItems()) show(report);
                    co_return;
                }
                if (changed && StorageManager::IsStarted()) StorageManager::SaveData(false);
            } else {
                Settle(Ledger(), code, false);
                if (StorageManager::IsStarted()) StorageManager::SaveData(false);
            }
        }
        ShowToast(resp.errorMessage.empty() ? Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index)
                                            : resp.errorMessage);
        co_return;
    }
    std::vector<Protocol::RewardsInfo> rewards;
    if (auto parsed = Lumo::Service::CloudService::ParseRedeemRewards(resp)) rewards = std::move(*parsed);
    std::vector<ItemExtend> report;
    Grant(rewards, resp.privilegeId, &report);
    Settle(Ledger(), code, true);
    // The backend has counted the use: the gift is on disk before the player sees it.
    auto write = WriteGrant("the gift of code " + code);
    co_await write;
    if (!report.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(report);
}

Engine::Task<> ResumeRedeemCodes() {
    RedeemLedgerData* ledger = Ledger();
    if (!ledger || ledger->PendingCodes.empty()) co_return;
    const std::optional<Lumo::Game::LoaderInfo> login = Lumo::Game::Loader::TryInfo();
    if (!login) co_return;
    std::vector<ItemExtend> report;
    bool changed = false;
    auto settle = SettlePending(login->userId, ledger->PendingCodes, &report, &changed);
    co_await settle;
    if (!changed) co_return;
    auto write = WriteGrant("a resumed gift");
    co_await write;
    if (!report.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(report);
}

} // namespace Game::Runtime
