#pragma once
// The manual collection: one record for every manual of the Cheats.CheatsAttr table, owned or not,
// in display order (owned first, then higher quality, level and id), the manual in use, the manual
// the manual screen shows, and the summed manual attributes CheatsSystem computes.
#include <cstdint>
#include <map>
#include <memory>
#include <tsl/ordered_map.h>
#include <vector>

#include "config/records/Enums.h"
#include "config/records/Role.h"
#include "framework/architecture/Architecture.h"
#include "game/features/equipment/manuals/CheatsModelData.h"

namespace cfg::Cheats {
struct CheatsAttrCfg;
}

namespace Game::Runtime {

// One manual. Its quality for the display order is the row's Type.
class CheatsAtr {
public:
    CheatsAtr() = default;
    explicit CheatsAtr(int32_t id) : Id(id) {}

    int32_t Id = 0; // the CheatsAttr row and the item id
    bool IsHave = false;
    int32_t Level = 1;
    int32_t BookNum = 0; // spare copies that pay for level-ups

    // The manual's row; null when the table has none.
    const cfg::Cheats::CheatsAttrCfg* Cfg() const;
};

class CheatsModel : public Lumo::Architecture::AbstractModel {
public:
    using Records = tsl::ordered_map<int32_t, std::shared_ptr<CheatsAtr>>;
    using Attrs = std::map<cfg::Role::AttrType, float>;

    void UseData();
    void InitData();
    void RecordCheatsSort();
    // num copies of manual id: the first makes it owned, the rest are books. False, with nothing
    // changed, for fewer than one copy or an id without a record.
    bool AddCheats(int32_t id, int32_t num);
    void SetUseCheats(const std::shared_ptr<CheatsAtr>& record);
    void SetShowPresentAttr(const std::shared_ptr<CheatsAtr>& record);
    void SetInitShowPresentAttr();
    void AddValue(cfg::Role::AttrType type, float value);
    void ClearAllAttrs() { _allAttrs.clear(); }
    std::vector<std::shared_ptr<CheatsAtr>> GetCheatsByQuality(cfg::TypeQuality quality) const;

    const Attrs& GetAllAttrs() const { return _allAttrs; }
    const Records& GetHaveCheatsDic() const { return _recordHaveCheats; }
    const Records& GetAllCheatsDic() const { return _recordAllCheats; }
    const std::shared_ptr<CheatsAtr>& GetShowPresentAttr() const { return _cheatsShowPresent; }
    const std::shared_ptr<CheatsAtr>& GetCheatsUse() const { return _cheatsUse; }
    // The live record of an id (owned or not); null when the table has none.
    std::shared_ptr<CheatsAtr> GetCheats(int32_t id) const;
    bool IsInUse(int32_t id) const { return _cheatsUse && _cheatsUse->Id == id; }

    void SaveData();
    CheatsModelData& Data() { return *cheatsModelData; }
    // The highest manual level: the rows of Cheats.CheatsUpLevel (at least 1).
    static int32_t TopLevel();

protected:
    void OnInit() override;

private:
    // A saved record brought into the tables' ranges, warning about each change.
    static void Check(CheatsAtr& record, const char* what);

    Records _recordAllCheats;
    Records _recordHaveCheats;
    Attrs _allAttrs;
    std::shared_ptr<CheatsAtr> _cheatsUse;
    std::shared_ptr<CheatsAtr> _cheatsShowPresent;
    std::shared_ptr<CheatsModelData> ownData_ = std::make_shared<CheatsModelData>();
    CheatsModelData* cheatsModelData = ownData_.get();
};

} // namespace Game::Runtime
