#pragma once
// Runs the manuals: the item hooks of type Cheats 2 (the grant and the save after a list grant),
// single and one-key level-ups with books and coins, the manual in use, and the bonuses the
// manuals give: attributes into the roster's shared set under "Cheats", career weights for the
// run's recruit offers, damage lifts read by the battle, and the equipment slot lift.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/records/Role.h"
#include "config/tables/cheats/CheatsTables.h"
#include "framework/architecture/Architecture.h"
#include "game/battle/standin/TeamSources.h"
#include "game/common/ItemHelper.h"
#include "game/features/equipment/manuals/CheatsModel.h"

namespace Game::Runtime {

// The query kinds of CalRelatedAttr.
enum class SkillType : int32_t {
    UpEquipAttr = 1,
    SectShow = 2,
    SwordManDamageIncrease = 3,
    HangGold = 4,
    ThroughCustoms = 5
};

class CheatsSystem : public Lumo::Architecture::AbstractSystem, public Game::Battle::ICheatsSystem {
public:
    CheatsSystem();
    ~CheatsSystem() override;

    // Item hooks.
    void AddCheats(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* extendList);
    void SaveData();

    // Whether a single level-up of the record can be paid and is allowed now.
    bool CanUpLevel(const CheatsAtr& record) const;
    // One level-up; refused (nothing changes) when CanUpLevel is false.
    void CheatsUpLevel(const std::shared_ptr<CheatsAtr>& record);
    void OnOneKeyUpgrade();
    // Puts an owned manual in use; a manual not owned is refused.
    void SetUseCheats(const std::shared_ptr<CheatsAtr>& record);
    // The coin cost of the next level: (item id, count), (0, 0) without a row or cost column.
    std::pair<int32_t, int64_t> GetUpLevelInfo(const CheatsAtr& record) const;

    void UpdataAllAttrs();
    float GetAttrValueByType(cfg::Role::AttrType type) const;
    std::map<cfg::Role::AttrType, float> GetAllAttrsValue() const;
    int32_t CalCheatsAttrOrUpAttr(const cfg::Cheats::CheatsAttrCfg& cheatsAttrCfg,
                                  const cfg::Cheats::CheatsUpLevelCfg& cheatsUpLevelCfg,
                                  cfg::Role::AttrType type) const;
    // Career (Fetters id) to its weight in recruit offers: 100 plus the sect skills.
    const std::map<int32_t, int32_t>& CalAllSectAttr();
    const std::map<int32_t, int32_t>& GetSectAttr() const { return _sectAttr; }
    // Hero id to the damage lift of the manuals (a fraction; the battle takes it times 100).
    std::map<int32_t, float> GetHeroDamageAttr() const override;
    // The lift of the main attribute of every piece in that slot; 0 with no manual in use.
    float GetEquipAttr(cfg::Items::EquipType equipType) const;
    float CalRelatedAttr(SkillType skillType, cfg::Items::EquipType equipType, int32_t id) const;
    static float GetRelatedAttr(const cfg::CheatsSkill::ConType* conType, cfg::Items::EquipType equipType,
                                SkillType skillType, int32_t id);
    // (a skill opened, from, to): the skills opened by the level-up under way.
    std::tuple<bool, int32_t, int32_t> GetCanLockSkillInfo(const CheatsAtr& record) const;
    bool IsCanSetUseCheats() const;
    float GetAlreadyHaveCheatsAveLevel() const;

    CheatsModel* Model() const { return _cheatsModel; }
    int32_t PresentShowOldLevel() const { return _presentShowOldLevel; }

protected:
    void OnInit() override;

private:
    struct RankLifts {
        float Use = 0;    // U: every manual's attributes
        float NotUse = 0; // S: the share of a manual not in use
    };
    RankLifts CurRankLifts() const;
    void InitSectAttr();
    // Calls f(skill row) for every skill that works now: all opened skills of the manual in use,
    // only the opened skills that work unused for the other owned manuals.
    template <class F> void ForActiveSkills(F&& f) const;
    template <class F> void ForActiveSkillsOf(int32_t id, const CheatsAtr& record, F&& f) const;
    void FindAllSkillValue(std::map<int32_t, int32_t>* sect, std::map<int32_t, float>* damage) const;
    void AddValueInHero();
    // One level of a record: books, level, the live record and the per-level reports.
    void RaiseOneLevel(const std::shared_ptr<CheatsAtr>& record);
    void RecordProgressTask(const std::shared_ptr<CheatsAtr>& record, int32_t oldLevel);
    void RecordTask();
    bool Affordable(const CheatsAtr& record) const;
    void SetNeighbours();
    void ClearNeighbours();

    CheatsModel* _cheatsModel = nullptr;
    std::string _key = "Cheats";
    bool _isCanSetLevelChange = false;
    int32_t _presentShowOldLevel = 0;
    std::map<int32_t, int32_t> _sectAttr;
    bool _hooked = false;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
