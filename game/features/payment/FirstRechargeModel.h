#pragma once
// Which first-recharge tiers the player has taken, by tier id; saved as
// "Game.Runtime.Model.FirstRechargeModelData" with an immediate upload after every change. A tier
// missing from the map (added to the table after the save was made) counts as not taken.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tsl/ordered_map.h>

#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

struct FirstRechargeModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.FirstRechargeModelData";
    using TakenMap = tsl::ordered_map<int32_t, bool>;
    TakenMap ItemsGet;
    template <class V> void Fields(V& v) { v("ItemsGet", ItemsGet); }
};

class FirstRechargeModel : public Lumo::Architecture::AbstractModel {
public:
    void SetItemsGet(int32_t id, bool isGet);
    const FirstRechargeModelData::TakenMap& GetItemGet() const { return _itemsGet; }
    bool IsTaken(int32_t id) const;
    // Copies the map into the archive and asks for a save with an immediate upload.
    void SaveData();

protected:
    void OnInit() override;

private:
    FirstRechargeModelData::TakenMap _itemsGet;
    FirstRechargeModelData* _firstRechargeModelData = nullptr;
    std::unique_ptr<FirstRechargeModelData> _ownData = std::make_unique<FirstRechargeModelData>();
};

} // namespace Game::Runtime
