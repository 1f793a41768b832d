/*
 * Keeps the live hero roster in step with its saved data and feeds open income passives into the
 * shared attribute set. OnInit picks the data store, prepares the attribute set and then calls
 * UseData, which builds the roster from saved or fresh values, sorts it and saves. Later grants go
 * through AddHero, which changes the roster entry and copies it to its saved entry with
 * SyncHeroData. Ownership is held twice, as the flag on the entry and as an id in
 * AlreadyHaveHeros, and both must change together. Hero pointers stay valid through Sort but not
 * through UseData.
 */
#include "game/features/growth/heroes/HeroModel.h"

#include <algorithm>
#include <limits>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Log.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

const cfg::Heros::HeroCfg* Row(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Hero ? t->Hero->GetOrDefault(id) : nullptr;
}

bool IsIncome(cfg::Role::AttrType type) {
    return type == cfg::Role::AttrType::CGSYP || type == cfg::Role::AttrType::GJSYP;
}

// The copies after adding n to a count, held within 32 bits.
int32_t AddCopies(int32_t count, int32_t n) {
    // Summed in 64 bits because 2147483640 + 10 would overflow an int32; here it gives 2147483647.
    const int64_t sum = static_cast<int64_t>(count) + n;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// Owned first, then higher item quality, then lower id.
bool DisplayBefore(const Hero& a, const Hero& b) {
    if (a.IsHave != b.IsHave) return a.IsHave;
    if (a.Quality() != b.Quality()) return a.Quality() > b.Quality();
    return a.Id < b.Id;
}

} // namespace

// HeroSystem finds no upgrade cost for a quality of -1, so a hero without a row or item cannot be
// upgraded.
int32_t Hero::Quality() const {
    const cfg::Items::ItemCfg* item = Cfg ? Cfg->ItemID_Ref.Get() : nullptr;
    return item ? static_cast<int32_t>(item->Quality) : -1;
}

// The comparison comes after the cut to int16, so it sees the value that would be stored. The
// level is not checked against MaxLevel here; callers keep it in range.
void Hero::SetNewLevel(int32_t newLevel) {
    const auto level = static_cast<int16_t>(newLevel);
    if (level == Level) return;
    Level = level;
    UpdatePassiveSkill();
}

void Hero::UpdatePassiveSkill() {
    if (!Cfg || !Model) return;
    const std::string key = "PassiveSkill" + std::to_string(Id);
    for (const auto& ref : Cfg->PassiveSkillList_Ref) {
        const cfg::Heros::HeroPassiveSkillCfg* skill = ref.Get();
        // Only income types go into the shared set. HeroSystem::SetPSkillAttrs writes the open
        // passives of every type into the per-hero set.
        if (!skill || Level < skill->UnlockCondition || !IsIncome(skill->EffectAttr.Type)) continue;
        Model->AllAttrsCtrl.SetValue(skill->EffectAttr.Type, skill->EffectAttr.Value, key, true);
    }
}

// Tests for equality, so it must run after the level has changed and once per level gained. With
// passives at levels 3 and 5, reaching 5 sends index 1 and reaching 4 sends nothing. The index
// counts every place in the list, including entries whose reference does not resolve.
void Hero::SendActivePassiveSkillEvent() {
    if (!Cfg || !Model) return;
    for (size_t i = 0; i < Cfg->PassiveSkillList_Ref.size(); ++i) {
        const cfg::Heros::HeroPassiveSkillCfg* skill = Cfg->PassiveSkillList_Ref[i].Get();
        if (skill && skill->UnlockCondition == Level) {
            Model->SendEvent(HeroActivePassiveSkillEvent{static_cast<int32_t>(i), skill->Id});
            return;
        }
    }
}

void HeroModel::OnInit() {
    using Lumo::Game::Storage::StorageManager;
    HeroModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<HeroModelData>() : nullptr;
    // Without a started storage the model works on its own data, so data_ is never null.
    data_ = stored ? stored : ownData_.get();
    const cfg::Tables* t = T();
    // Must come before UseData, which already writes passive values into this set.
    if (t && t->Attr) AllAttrsCtrl.Init(t->Attr->DataList());
    // The passive texts are made once from their attributes; the tables are loaded once and kept.
    if (t && t->HeroPassiveSkill)
        for (const cfg::Heros::HeroPassiveSkillCfg* row : t->HeroPassiveSkill->DataList())
            const_cast<cfg::Heros::HeroPassiveSkillCfg*>(row)->Desc =
                StaticHelper::MakeAttrDesc(row->EffectAttr);
    UseData();
}

int32_t HeroModel::MaxLevel() {
    const cfg::Tables* t = T();
    // At least 1 even without tables, so that the clamp to 1..MaxLevel in UseData has a valid
    // range.
    return t && t->HeroUpgradeCost ? std::max(1, t->HeroUpgradeCost->MaxLevel()) : 1;
}

Hero* HeroModel::CreateHero(const cfg::Heros::HeroCfg& row, int16_t level, int32_t num, bool isHave) {
    auto hero = std::make_unique<Hero>();
    hero->Id = row.ID;
    hero->Level = level;
    hero->Num = num;
    hero->IsHave = isHave;
    hero->Cfg = &row;
    hero->Model = this;
    // Taken before the move, which leaves the unique_ptr empty.
    Hero* raw = hero.get();
    // An entry already under this id is destroyed here, and pointers to it die with it.
    Heros.insert_or_assign(row.ID, std::move(hero));
    return raw;
}

void HeroModel::UseData() {
    Heros.clear();
    AlreadyHaveHeros.clear();
    const cfg::Tables* t = T();
    const std::vector<const cfg::Heros::HeroCfg*> none;
    // Without tables this is an empty list, so the loops over it do nothing.
    const auto& rows = t && t->Hero ? t->Hero->DataList() : none;
    // No saved entries means a new save: every table hero starts unowned at level 1, then the
    // starting heroes are granted.
    if (data_->Heroes.empty()) {
        for (const cfg::Heros::HeroCfg* row : rows) {
            CreateHero(*row, 1, 0, false);
            data_->Heroes.insert_or_assign(row->ID, HeroData{row->ID, 1, 0, false});
        }
        if (t && t->Vertical) {
            // The new player's first grant: booked as the copies it made.
            Ledger::Cause cause(LedgerCause::Reward, "starting heroes");
            for (int32_t id : t->Vertical->Data().StartGameHeros) {
                // An owned hero counts as one copy plus its spares. If an id is listed twice, the
                // count goes 0, 1, 2 and each grant books 1; an id without a row books 0.
                auto copies = [this, id] {
                    const Hero* hero = IsHave(id) ? GetHero(id) : nullptr;
                    return hero ? int64_t{1} + hero->Num : int64_t{0};
                };
                const int64_t before = copies();
                // Unsorted, because one Sort after all the grants is enough.
                AddHero(id, 1, false);
                ItemHelper::BookKept(id, copies() - before);
            }
        }
    } else {
        // An edited archive: entries are brought into the tables' ranges here, and entries of
        // heroes no longer in the table stay in the archive without a roster entry.
        const int32_t maxLevel = MaxLevel();
        for (const auto& [id, saved] : data_->Heroes) {
            const cfg::Heros::HeroCfg* row = Row(id);
            if (!row) {
                Engine::Log::Warning("HeroModel: saved hero " + std::to_string(id) +
                                     " has no Heros.Hero row; it is skipped and kept in the archive");
                continue;
            }
            int16_t level = saved.Level;
            if (level < 1 || level > maxLevel) {
                Engine::Log::Warning("HeroModel: saved hero " + std::to_string(id) + " has level " +
                                     std::to_string(level) + " outside 1.." + std::to_string(maxLevel));
                level = static_cast<int16_t>(std::clamp<int32_t>(level, 1, maxLevel));
            }
            int32_t num = saved.Num;
            if (num < 0) {
                Engine::Log::Warning("HeroModel: saved hero " + std::to_string(id) +
                                     " has a negative copy count; read as 0");
                num = 0;
            }
            CreateHero(*row, level, num, saved.IsHave);
        }
        // Heroes in the table but not in the save join unowned at level 1. They get a saved entry
        // when SyncHeroData first runs for them.
        for (const cfg::Heros::HeroCfg* row : rows)
            if (!Heros.count(row->ID)) CreateHero(*row, 1, 0, false);
    }
    for (auto& [id, hero] : Heros) {
        hero->UpdatePassiveSkill();
        // AddHero has already recorded the starting heroes, so the check keeps their ids from
        // being listed twice.
        if (hero->IsHave && !IsHave(id)) AlreadyHaveHeros.push_back(id);
    }
    Sort();
    SaveData();
}

// The ordered map iterates in insertion order, so sorting means taking the heroes out and
// inserting them again in display order. Only the owning pointers move; the Hero objects stay
// where they are.
void HeroModel::Sort() {
    std::vector<std::unique_ptr<Hero>> list;
    list.reserve(Heros.size());
    for (auto it = Heros.begin(); it != Heros.end(); ++it)
        list.push_back(std::move(it.value()));
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return DisplayBefore(*a, *b); });
    Heros.clear();
    for (auto& hero : list) {
        const int32_t id = hero->Id;
        Heros.insert_or_assign(id, std::move(hero));
    }
}

// Adding 3 copies to an unowned hero makes it owned with 2 spares; adding 3 more gives 5 spares.
// The saved entry is updated but not written to storage, so the caller follows up with SaveData.
// Passing false for IsSort lets a caller add several heroes and sort once.
void HeroModel::AddHero(int32_t id, int32_t num, bool IsSort) {
    const cfg::Heros::HeroCfg* row = Row(id);
    if (!row || num < 1) return;
    Hero* hero = GetHero(id);
    if (!hero) {
        hero = CreateHero(*row, 1, num - 1, true);
        // UseData's pass over the roster has not seen this new entry, so its passives are applied
        // here.
        hero->UpdatePassiveSkill();
        AlreadyHaveHeros.push_back(id);
    } else if (hero->IsHave) {
        hero->Num = AddCopies(hero->Num, num);
    } else {
        hero->Num = num - 1;
        hero->IsHave = true;
        if (!IsHave(id)) AlreadyHaveHeros.push_back(id);
    }
    SyncHeroData(*hero);
    if (IsSort) Sort();
}

void HeroModel::SyncHeroData(const Hero& hero) {
    auto it = data_->Heroes.find(hero.Id);
    if (it == data_->Heroes.end()) it = data_->Heroes.insert({hero.Id, HeroData{}}).first;
    // The map's iterators expose the value as const; value() gives the writable one.
    HeroData& saved = it.value();
    saved.Id = hero.Id;
    saved.Level = hero.Level;
    saved.Num = hero.Num;
    saved.IsHave = hero.IsHave;
}

void HeroModel::SaveData() {
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

Hero* HeroModel::GetHero(int32_t id) const {
    auto it = Heros.find(id);
    return it == Heros.end() ? nullptr : it->second.get();
}

std::vector<Hero*> HeroModel::GetAllHeros() const {
    std::vector<Hero*> out;
    out.reserve(Heros.size());
    for (const auto& [id, hero] : Heros)
        out.push_back(hero.get());
    return out;
}

// In display order as of the last Sort, whereas GetAlreadyHaveHeros follows the order in which the
// heroes were recorded.
std::vector<Hero*> HeroModel::GetAllAlreadyHaveHeros() const {
    std::vector<Hero*> out;
    for (const auto& [id, hero] : Heros)
        if (hero->IsHave) out.push_back(hero.get());
    return out;
}

std::vector<Hero*> HeroModel::GetHerosByQuality(int32_t quality) const {
    std::vector<Hero*> out;
    for (const auto& [id, hero] : Heros)
        if (hero->Quality() == quality) out.push_back(hero.get());
    return out;
}

std::vector<Hero*> HeroModel::GetHaveHerosByQuality(int32_t quality) const {
    std::vector<Hero*> out;
    for (const auto& [id, hero] : Heros)
        if (hero->IsHave && hero->Quality() == quality) out.push_back(hero.get());
    return out;
}

std::vector<Hero*> HeroModel::GetAlreadyHaveHeros() const {
    std::vector<Hero*> out;
    for (int32_t id : AlreadyHaveHeros)
        if (Hero* hero = GetHero(id)) out.push_back(hero);
    return out;
}

std::vector<const cfg::Heros::HeroCfg*> HeroModel::GetAlreadyHaveHeroCfgs() const {
    std::vector<const cfg::Heros::HeroCfg*> out;
    for (int32_t id : AlreadyHaveHeros)
        if (const cfg::Heros::HeroCfg* row = Row(id)) out.push_back(row);
    return out;
}

// Highest quality first; the stable sort leaves heroes of equal quality in recorded order.
std::vector<const cfg::Heros::HeroCfg*> HeroModel::GetAlreadyHaveSortHeroCfgs() const {
    std::vector<const cfg::Heros::HeroCfg*> out = GetAlreadyHaveHeroCfgs();
    auto quality = [](const cfg::Heros::HeroCfg* row) {
        const cfg::Items::ItemCfg* item = row->ItemID_Ref.Get();
        return item ? static_cast<int32_t>(item->Quality) : -1;
    };
    std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return quality(a) > quality(b); });
    return out;
}

// Answers from the recorded list by a linear search, not from the flag on the roster entry.
bool HeroModel::IsHave(int32_t id) const {
    return std::find(AlreadyHaveHeros.begin(), AlreadyHaveHeros.end(), id) != AlreadyHaveHeros.end();
}

} // namespace Game::Runtime
