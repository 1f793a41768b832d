/*
 * Owns the order passes, drives their season check from the update loop and handles the choice of
 * an artifact for a paid reward. OnInit builds the order, registers its poll and loads the
 * artifact list before the saved picks are restored. For a choice, EnterArtifactSelect clears the
 * marks, SetArtifactSelectDicValue marks one item, and ArtifactSelectConfirm writes it to the
 * level row and to the model.
 */
#include "game/features/competition/OrderSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/passes/PassTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuZodEzuOrder.h"

namespace Game::Runtime {

OrderSystem::OrderSystem() = default;

OrderSystem::~OrderSystem() {
    // The polls hold `this` and a plain pointer to an order, so they must leave the update loop
    // before either is destroyed. When the application is quitting, the update manager is not
    // touched.
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance())
            for (const Lumo::Action<>& poll : _polls)
                update->RemoveUpdateListener(poll);
}

double OrderSystem::EngineTime() {
    return Engine::Time::GameTime();
}

void OrderSystem::OnInit() {
    // Counting starts now, so the first season check comes 10 seconds after this at the earliest.
    LastTime = EngineTime();
    _iOrderDataDic.clear();
    // Without the model the map stays empty, the rest of the setup still runs, and
    // GetIOrderDataValue answers null.
    KungFuCompetitionModel* model = GetModel<KungFuCompetitionModel>();
    if (model)
        _iOrderDataDic[OrderType::KungFuZodEzuOrder] = std::make_unique<KungFuZodEzuOrder>(*this, *model);
    else
        Engine::Log::Warning(
            "OrderSystem: the competition's state is missing; its order pass is not offered");
    for (auto& [type, order] : _iOrderDataDic) {
        order->InitData();
        // The order lives on the heap behind its unique_ptr, so this pointer stays good for as
        // long as the map holds the order.
        IOrderData* polled = order.get();
        _polls.emplace_back([this, polled] { polled->RefreshTime(*this); });
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_polls.back());
    }
    const cfg::Tables* t = ConfigManager::Tables();
    _simples =
        t && t->Vertical ? t->Vertical->Data().SelfSelectArtifactList : std::vector<cfg::item::Simple>{};
    ArtifactSelectDic.clear();
    // Every artifact gets a key here, marked false, because later calls only change values of
    // existing keys.
    for (const cfg::item::Simple& s : _simples)
        ArtifactSelectDic.emplace(s.Id, false);
    // Has to follow the filling of _simples: the saved picks are looked up there, and with an
    // empty list none would be restored.
    if (auto* order = dynamic_cast<KungFuZodEzuOrder*>(GetIOrderDataValue(OrderType::KungFuZodEzuOrder)))
        order->InitArtifactSelectReward();
}

IOrderData* OrderSystem::GetIOrderDataValue(OrderType orderType) {
    // The assert's result is tested too, so a wrong type returns null where execution goes on
    // after the message.
    if (!ENGINE_ASSERT(
            orderType == OrderType::KungFuZodEzuOrder,
            "OrderSystem: only the ZodEzu order is registered; ask for OrderType::KungFuZodEzuOrder"))
        return nullptr;
    auto it = _iOrderDataDic.find(orderType);
    return it == _iOrderDataDic.end() ? nullptr : it->second.get();
}

std::optional<cfg::item::Simple> OrderSystem::IndexSimpleListValue(int32_t id) const {
    std::optional<cfg::item::Simple> found;
    // The loop does not stop at a match, so the last entry wins if an id is listed twice.
    for (const cfg::item::Simple& s : _simples)
        if (s.Id == id) found = cfg::item::Simple(s.Id, s.Num);
    return found;
}

void OrderSystem::ClearSelection() {
    for (auto it = ArtifactSelectDic.begin(); it != ArtifactSelectDic.end(); ++it)
        it.value() = false;
}

void OrderSystem::EnterArtifactSelect(const cfg::KungFuCompetition::ZodEzuOrderCfg& cfg,
                                      ArtifactSelectType type) {
    // Drops a mark left from an earlier visit that was closed without confirming; it could
    // otherwise be confirmed for this row.
    ClearSelection();
    auto param = std::make_shared<ArtifactSelectViewParam>();
    // The window gets the row's address, and the confirmed pick is written into that row. Pass the
    // table's own row, not a copy.
    param->ZodEzuOrderCfg = &cfg;
    param->ArtifactSelectType = type;
    CompetitionServices::Screens().OpenArtifactSelectView(std::move(param));
}

bool OrderSystem::GetArtifactSelectDicValue(int32_t id) const {
    auto it = ArtifactSelectDic.find(id);
    return it != ArtifactSelectDic.end() && it->second;
}

void OrderSystem::SetArtifactSelectDicValue(int32_t id, bool value) {
    // Clearing first keeps at most one artifact marked, which ArtifactSelectConfirm relies on when
    // it takes the first marked entry.
    ClearSelection();
    if (auto it = ArtifactSelectDic.find(id); it != ArtifactSelectDic.end()) it.value() = value;
    CompetitionServices::Screens().ShowTips(id);
    SendEvent(RefreshArtifactSelectViewEvent{});
}

void OrderSystem::ArtifactSelectConfirm(const cfg::KungFuCompetition::ZodEzuOrderCfg& cfg,
                                        ArtifactSelectType type) {
    auto selected = std::find_if(ArtifactSelectDic.begin(), ArtifactSelectDic.end(),
                                 [](const auto& entry) { return entry.second; });
    // With nothing marked the player gets a message, and neither the row nor the model changes.
    if (selected == ArtifactSelectDic.end()) {
        CompetitionServices::Screens().ShowToast(ViewKit::Text(cfg::CodeI18NCfg::KungFuToastDes8_Index));
        return;
    }
    KungFuCompetitionModel* model = GetModel<KungFuCompetitionModel>();
    // Both the item and the model must be there, so a pick is never shown in the row without also
    // being recorded.
    if (const auto simple = IndexSimpleListValue(selected->first); simple && model) {
        // The pick goes to two places: the config row, from which cells are shown and claimed, and
        // the model, which keeps the item id by row id. Choosing item 7 as High for row 3 sets
        // that row's PayItemTwo and records 7 under 3.
        if (type == ArtifactSelectType::High) {
            cfg.SetPayItemTwo(*simple);
            model->SetArtifactSelectRewardDicValue(cfg.Id, simple->Id);
        } else {
            cfg.SetPayItemOne(*simple);
            model->SetArtifactSelectPrimaryRewardDicValue(cfg.Id, simple->Id);
        }
    }
    SendEvent(RefreshZodEzuoOrderViewEvent{});
}

} // namespace Game::Runtime
