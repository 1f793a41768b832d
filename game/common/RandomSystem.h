#pragma once
// Reward rolls: lists of pools and fixed rewards, with a guarantee of a minimum number of results
// of one quality and a replacement of results of another; and the opening of reward packs (the
// add hook of item type 4).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "framework/architecture/Architecture.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomHelper.h"

namespace Game::Runtime {

// The lookup tables the rolls read, built once from the item tables.
class RandomModel : public Lumo::Architecture::AbstractModel {
public:
    std::unordered_map<int32_t, std::vector<WeightObject<int32_t>>> RandomItemPoolMap;
    std::unordered_map<int32_t, std::vector<const ItemCfg*>> TypeMap;
    std::unordered_map<int32_t, std::unordered_map<int32_t, std::vector<const ItemCfg*>>> ItemTypePool;

    // Fills the tables from the loaded configuration.
    void Build();

protected:
    void OnInit() override { Build(); }
};

class RandomSystem : public Lumo::Architecture::AbstractSystem {
public:
    RandomSystem();
    ~RandomSystem() override;

    // Takes the model and becomes the reward packs' add hook.
    void Attach(RandomModel* model);

    // Rolls `num` results from the pool entries, applies the guarantee and the replacement, grants
    // them and the table entries, and returns the merged report.
    std::vector<ItemExtend> AddRandomItem(std::span<const cfg::item::RandomRewardItem* const> randomRewards,
                                          int32_t num, int32_t baoDiNum, int32_t baoDiQuality,
                                          int32_t replaceNum, int32_t replaceQuality, int32_t replaceId);
    std::vector<ItemExtend>
    AddRandomItem(const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>& randomRewards, int32_t num,
                  int32_t baoDiNum, int32_t baoDiQuality, int32_t replaceNum, int32_t replaceQuality,
                  int32_t replaceId);
    // The add hook of reward packs: opens `num` of pack `randomItemId`.
    void GeneralRandomItem(int32_t randomItemId, int64_t num, bool isSave,
                           std::vector<ItemExtend>* itemExtendList);
    // One weighted draw from a pool; none for an unknown or empty pool.
    std::optional<int32_t> RandomBottomPool(int32_t poolID);
    bool IsDoneRelayProbability(float chance);
    std::vector<const ItemCfg*> GetItemsByTypeAndQuality(int32_t type, int32_t quality);

protected:
    void OnInit() override;

private:
    RandomModel* model_ = nullptr;
    std::vector<WeightObject<bool>> typeList_;
    bool hooked_ = false;
};

} // namespace Game::Runtime
