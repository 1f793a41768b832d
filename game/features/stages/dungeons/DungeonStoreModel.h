#pragma once
// The dungeon stores' weekly purchases: the count bought of each good since the last weekly reset
// and the moment of that reset, saved as "Game.Runtime.Model.DungeonStore.DungeonStoreModelData".
#include <cstdint>
#include <memory>
#include <string_view>
#include <tsl/ordered_map.h>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"

namespace Game::Runtime {

struct DungeonStoreModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.DungeonStore.DungeonStoreModelData";

    tsl::ordered_map<int32_t, int32_t> ItemBuyCountDic; // good row id to the count bought this week
    double DataTimeRefresh = 0;                         // Unix seconds of the last reset

    template <class V> void Fields(V& v) {
        v("ItemBuyCountDic", ItemBuyCountDic);
        v("DataTimeRefresh", DataTimeRefresh);
    }
};

class DungeonStoreModel : public Lumo::Architecture::AbstractModel {
public:
    Lumo::Utils::DateTime DataTimeRefresh;

    tsl::ordered_map<int32_t, int32_t>& GetItemBuyCountDic() { return _data->ItemBuyCountDic; }
    void SetItemBuyCountDic(int32_t id, int32_t num);
    void ClearItemBuyCountDic() { _data->ItemBuyCountDic.clear(); }
    int32_t ThroughIdGetValue(int32_t id) const;
    void Save();

protected:
    void OnInit() override;

private:
    std::shared_ptr<DungeonStoreModelData> _ownData = std::make_shared<DungeonStoreModelData>();
    DungeonStoreModelData* _data = _ownData.get();
};

} // namespace Game::Runtime
