/*
 * Draws weighted rewards and grants them through ItemHelper. AddRandomItem works in stages on one
 * list of results: weighted rolls, the guarantee, the replacement, then the grant, with the fixed
 * entries granted afterwards. GeneralRandomItem rolls and grants a single pool, and is reached
 * through the hook that Attach registers and the destructor removes. Both read the pool rows
 * straight from the configuration; RandomBottomPool draws from the lists RandomModel::Build fills,
 * so it needs an attached model.
 */
#include "game/common/RandomSystem.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "engine/core/Log.h"
#include "game/common/Ledger.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

constexpr int32_t kRandomItemType = static_cast<int32_t>(cfg::ItemType::RandomItem);

const cfg::Items::RandomItemPoolCfg* PoolRow(int32_t id) {
    cfg::Tables* tables = ConfigManager::Tables();
    return tables && tables->RandomItemPool ? tables->RandomItemPool->GetOrDefault(id) : nullptr;
}

// An id without a row gives -1, which matches no quality of 0 or above, so such a result is
// neither a hit for the guarantee nor a target for the replacement there.
int32_t QualityOf(int32_t itemId) {
    const ItemCfg* row = ItemHelper::GetItemCfg(itemId);
    return row ? static_cast<int32_t>(row->Quality) : -1;
}

} // namespace

void RandomModel::Build() {
    // Cleared before the first early return, so a rebuild never appends to old lists and missing
    // tables leave the maps empty.
    RandomItemPoolMap.clear();
    TypeMap.clear();
    ItemTypePool.clear();
    cfg::Tables* tables = ConfigManager::Tables();
    if (!tables) return;
    if (tables->RandomItemPool)
        for (const auto* row : tables->RandomItemPool->DataList()) {
            auto& list = RandomItemPoolMap[row->ID];
            for (const auto& p : row->ItemPools)
                list.push_back(WeightObject<int32_t>{p.ID, 0, p.Weight});
        }
    // The pools above are already filled at this point; only the two type maps stay empty when
    // these tables are missing.
    if (!tables->Item || !tables->Vertical) return;
    for (cfg::ItemType t : tables->Vertical->Data().RewardPoolNeedItemType) {
        const int32_t type = static_cast<int32_t>(t);
        // A type listed twice in the configuration would otherwise collect its rows twice.
        if (TypeMap.count(type)) continue;
        auto& rows = TypeMap[type];
        for (const ItemCfg* row : tables->Item->DataList())
            if (t == cfg::ItemType::All || row->Type == type) rows.push_back(row);
        auto& byQuality = ItemTypePool[type];
        // Each quality from 0 to UR9 gets an entry, even when its list is empty.
        for (int32_t q = 0; q <= static_cast<int32_t>(cfg::TypeQuality::UR9); ++q) {
            auto& list = byQuality[q];
            for (const ItemCfg* row : rows)
                if (static_cast<int32_t>(row->Quality) == q) list.push_back(row);
        }
    }
}

RandomSystem::RandomSystem() {
    // These two entries are placeholders. Sampling sorts the list, so no position keeps its
    // meaning between calls, and IsDoneRelayProbability rewrites both before each draw.
    typeList_.push_back(WeightObject<bool>{true, 0, 0});
    typeList_.push_back(WeightObject<bool>{false, 0, 0});
}

RandomSystem::~RandomSystem() {
    if (hooked_)
        ItemHelper::UnRegisterItemTypeAddAction(
            kRandomItemType, ItemHelper::AddAction(this, &RandomSystem::GeneralRandomItem));
}

void RandomSystem::OnInit() {
    Attach(GetModel<RandomModel>());
}

void RandomSystem::Attach(RandomModel* model) {
    model_ = model;
    // Attaching again swaps the model but does not register the hook a second time.
    if (!hooked_) {
        ItemHelper::RegisterItemTypeAddAction(kRandomItemType,
                                              ItemHelper::AddAction(this, &RandomSystem::GeneralRandomItem));
        hooked_ = true;
    }
}

std::vector<const ItemCfg*> RandomSystem::GetItemsByTypeAndQuality(int32_t type, int32_t quality) {
    std::vector<const ItemCfg*> out;
    for (const ItemCfg* row : ItemHelper::GetItemCfgListByType(type))
        if (static_cast<int32_t>(row->Quality) == quality) out.push_back(row);
    return out;
}

std::vector<ItemExtend>
RandomSystem::AddRandomItem(const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>& randomRewards,
                            int32_t num, int32_t baoDiNum, int32_t baoDiQuality, int32_t replaceNum,
                            int32_t replaceQuality, int32_t replaceId) {
    // Borrowed pointers: the caller's list keeps ownership and must outlive the call.
    std::vector<const cfg::item::RandomRewardItem*> raw;
    raw.reserve(randomRewards.size());
    for (const auto& r : randomRewards)
        raw.push_back(r.get());
    return AddRandomItem(raw, num, baoDiNum, baoDiQuality, replaceNum, replaceQuality, replaceId);
}

std::vector<ItemExtend>
RandomSystem::AddRandomItem(std::span<const cfg::item::RandomRewardItem* const> randomRewards, int32_t num,
                            int32_t baoDiNum, int32_t baoDiQuality, int32_t replaceNum,
                            int32_t replaceQuality, int32_t replaceId) {
    // Declared ahead of both grants and in scope until the return, so it spans the rolled and the
    // fixed items.
    Ledger::Cause cause(LedgerCause::Draw);
    std::vector<const cfg::item::RewardInPools*> pools;
    std::vector<const cfg::item::RewardInTable*> fixed;
    for (const auto* entry : randomRewards) {
        // An entry that is neither kind, a null one included, fails both casts and is dropped.
        if (const auto* p = dynamic_cast<const cfg::item::RewardInPools*>(entry))
            pools.push_back(p);
        else if (const auto* t = dynamic_cast<const cfg::item::RewardInTable*>(entry))
            fixed.push_back(t);
    }
    std::vector<ItemExtend> report;

    if (!pools.empty()) {
        std::vector<WeightObject<int32_t>> poolWeights;
        std::unordered_map<int32_t, std::vector<WeightObject<int32_t>>> itemWeights;
        for (const auto* p : pools) {
            poolWeights.push_back(WeightObject<int32_t>{p->Pools.ID, 0, p->Pools.Weight});
            // A pool listed twice appends its items twice to the same list. That leaves their odds
            // alone: weights 1 and 3 become 1, 3, 1, 3, still 25% and 75%.
            auto& items = itemWeights[p->Pools.ID];
            // A pool without a row keeps its weight but has no items, so a roll that lands on it
            // yields nothing and the results can number fewer than num.
            if (const auto* row = PoolRow(p->Pools.ID))
                for (const auto& item : row->ItemPools)
                    items.push_back(WeightObject<int32_t>{item.ID, 0, item.Weight});
        }
        std::vector<cfg::item::Simple> results;
        int32_t hits = 0;
        for (int32_t i = 0; i < num; ++i) {
            const auto poolId = RandomHelper::SampleWeight(poolWeights);
            if (!poolId) break;
            const auto itemId = RandomHelper::SampleWeight(itemWeights[*poolId]);
            if (!itemId) continue; // an empty pool grants nothing
            results.emplace_back(*itemId, 1);
            if (QualityOf(*itemId) == baoDiQuality) ++hits;
        }

        if (!results.empty() && hits < baoDiNum) {
            // The first result's type decides what the guarantee hands out, even where the slot it
            // overwrites held an item of another type.
            const ItemCfg* first = ItemHelper::GetItemCfg(results.front().Id);
            const auto candidates =
                first ? GetItemsByTypeAndQuality(first->Type, baoDiQuality) : std::vector<const ItemCfg*>{};
            const int32_t others = static_cast<int32_t>(results.size()) - hits;
            // Capped by the slots that can still change. With 2 results, no hits and a guarantee
            // of 3, need is 2; a need of 3 would leave the loop below searching forever.
            int32_t need = std::min(baoDiNum - hits, others);
            if (candidates.empty()) {
                Engine::Log::Warning("No item of quality " + std::to_string(baoDiQuality) +
                                     " to guarantee; the results stay as rolled");
                need = 0;
            }
            // Slots are picked at random until one lacks the guaranteed quality. A filled slot
            // then has that quality and is passed over. Rejected tries also use up draws, so
            // reordering these lines changes the sequence a seed gives.
            while (need > 0) {
                const ItemCfg* pick = RandomHelper::Sample(candidates);
                auto& slot =
                    results[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(results.size())))];
                if (QualityOf(slot.Id) == baoDiQuality) continue;
                slot.Id = pick->ID;
                --need;
            }
        }

        // A replaceNum of -1 means no limit; 0 and other negative numbers skip the stage. It runs
        // after the guarantee, so guaranteed items are replaced too when both qualities are equal.
        if (replaceNum > 0 || replaceNum == -1) {
            std::optional<std::vector<const ItemCfg*>> replacements;
            for (auto& slot : results) {
                if (replaceNum == 0) break;
                if (QualityOf(slot.Id) != replaceQuality) continue;
                if (replaceId == -1) {
                    // The replacements are of the first replaced item's type; an id without a row
                    // has no type and stays as rolled.
                    if (!replacements) {
                        const ItemCfg* row = ItemHelper::GetItemCfg(slot.Id);
                        if (!row) continue;
                        replacements = GetItemsByTypeAndQuality(row->Type, replaceQuality);
                    }
                    // The list is looked up once, so when it is empty no later slot could be
                    // replaced either.
                    if (replacements->empty()) break;
                    slot.Id = RandomHelper::Sample(*replacements)->ID;
                } else {
                    slot.Id = replaceId;
                }
                // Counts replaced slots, not visited ones: with replaceNum 2 and three matches,
                // the first two change and the third stays as rolled.
                if (replaceNum != -1) --replaceNum;
            }
        }
        ItemHelper::AddItems(results, &report);
    }

    if (!fixed.empty()) {
        std::vector<const cfg::IAddItemInfo*> items;
        // Points into the caller's reward entries without copying them.
        for (const auto* t : fixed)
            items.push_back(&t->Item);
        ItemHelper::AddItems(items, &report);
    }
    return StaticHelper::CombineItemExtendList(report);
}

void RandomSystem::GeneralRandomItem(int32_t randomItemId, int64_t num, bool,
                                     std::vector<ItemExtend>* itemExtendList) {
    const auto* row = PoolRow(randomItemId);
    if (!row) return;
    std::vector<WeightObject<int32_t>> weights;
    for (const auto& item : row->ItemPools)
        weights.push_back(WeightObject<int32_t>{item.ID, 0, item.Weight});
    // Merged as they are drawn: a pack of many items never holds one record per draw.
    std::vector<cfg::item::Simple> results;
    // Maps an item id to its position in results. Draws of 7, 9, 7 give two records, 7 with Num 2
    // and 9 with Num 1.
    std::unordered_map<int32_t, size_t> index;
    for (int64_t i = 0; i < num; ++i) {
        const auto id = RandomHelper::SampleWeight(weights);
        if (!id) break;
        // For an id already present emplace changes nothing and returns the old position; the size
        // passed in is right only for a new id, appended next.
        auto [it, fresh] = index.emplace(*id, results.size());
        if (fresh)
            results.emplace_back(*id, 1);
        else
            ++results[it->second].Num;
    }
    Ledger::Cause cause(LedgerCause::Draw, "pool " + std::to_string(randomItemId));
    if (!results.empty()) ItemHelper::AddItems(results, itemExtendList);
}

std::optional<int32_t> RandomSystem::RandomBottomPool(int32_t poolID) {
    if (!model_) return std::nullopt;
    auto it = model_->RandomItemPoolMap.find(poolID);
    if (it == model_->RandomItemPoolMap.end()) return std::nullopt;
    // Sorts the model's own list in place. Each weight moves with its item and keys are drawn anew
    // each time, so the next draw is not affected.
    return RandomHelper::SampleWeight(it->second);
}

bool RandomSystem::IsDoneRelayProbability(float chance) {
    // A certain chance returns without using a draw from the random source. Below that, 0.3 gives
    // weights 0.3 and 0.7, so true wins 30% of the time.
    if (chance >= 1) return true;
    typeList_[0] = WeightObject<bool>{true, 0, chance};
    typeList_[1] = WeightObject<bool>{false, 0, 1 - chance};
    return RandomHelper::SampleWeight(typeList_).value_or(false);
}

} // namespace Game::Runtime
