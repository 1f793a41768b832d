#pragma once
// Owns every order and polls each one every frame, and keeps the artifact picker's state: some
// paid rewards are chosen by the player from the configured self-select artifacts. The only order
// is the competition's ZodEzu order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/records/Rewards.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/EasyEvent.h"
#include "game/features/competition/IOrderData.h"
#include "game/features/competition/OrderRecords.h"

namespace cfg::KungFuCompetition {
struct ZodEzuOrderCfg;
}

namespace Game::Runtime {

class OrderSystem : public Lumo::Architecture::AbstractSystem {
public:
    OrderSystem();
    ~OrderSystem() override;

    // Engine time of the orders' last season check.
    double LastTime = 0;
    // The engine time the orders' polls throttle on: seconds since start.
    static double EngineTime();
    // The competition's polls run again once more than `period` engine seconds have passed.
    static bool IsPollDue(double now, double last, double period) { return now - last > period; }
    // Item id of each self-select artifact to its picked flag; at most one is true.
    tsl::ordered_map<int32_t, bool> ArtifactSelectDic;

    // The registered order; only KungFuZodEzuOrder is, any other type is a misuse (null).
    IOrderData* GetIOrderDataValue(OrderType orderType);
    const std::vector<cfg::item::Simple>& GetSimpleList() const { return _simples; }
    // A copy of the self-select entry of that item id (the last one when several), or none.
    std::optional<cfg::item::Simple> IndexSimpleListValue(int32_t id) const;

    // The picker: opened cleared; a tap selects one artifact and shows its tips; the confirm
    // puts the selection into the level row's paid reward and records the pick.
    void EnterArtifactSelect(const cfg::KungFuCompetition::ZodEzuOrderCfg& cfg, ArtifactSelectType type);
    bool GetArtifactSelectDicValue(int32_t id) const;
    void SetArtifactSelectDicValue(int32_t id, bool value);
    void ArtifactSelectConfirm(const cfg::KungFuCompetition::ZodEzuOrderCfg& cfg, ArtifactSelectType type);

protected:
    void OnInit() override;

private:
    void ClearSelection();
    void Poll();

    std::map<OrderType, std::unique_ptr<IOrderData>> _iOrderDataDic;
    std::vector<cfg::item::Simple> _simples;
    std::vector<Lumo::Action<>> _polls;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
