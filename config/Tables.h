#pragma once
// The registry of every configuration table.
//
// Adding a table (the gameplay and commerce tables land this way):
//  1. Write its row class (a `Record` with `Fields`, see ConfigRecord.h) and its table class (one of
//     the shapes of ConfigTable.h) with `RegistryName` as in TableList.cpp, in its domain's header
//     under config/tables/<domain>/.
//  2. Add its property below, at its load position, named after the last segment of the registry
//     name: `const cfg::Heros::Hero* Hero = nullptr;` (with a forward declaration of the class).
//  3. Add `r.Add(&Tables::Hero);` to the domain's Register...Tables template in its header.
//  4. Give it a source file content/config/<table file name>.json; the pack writer encodes it.
// Load order, the table file name and the mode come from TableList.cpp; Add checks the mode.
//
// A new domain: its header defines `template <class R> void RegisterXTables(R& r)`, its .cpp
// instantiates it for the registry (`template void RegisterXTables(TableRegistry&);`, after including
// TableRegistration.h); declare it below, call it from RegisterAllTables, include the header from
// AllTables.h. The registry's instance builds and resolves tables; the pack writer's instance, the
// only place that sees the JSON import, encodes the sources.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/TableList.h"

namespace cfg {

class Vertical;
class CodeI18N;
class TextMapper;
namespace Items {
class Item;
class RandomItemPool;
class ItemDropPool;
} // namespace Items
namespace Role {
class Attr;
} // namespace Role
class SkillMain;
class SkillImpact;
class BattleSkill;
class FireInfo;
class SkillGenerateObject;
class SkillBuff;
class CameraShark;
class Enemy;
class EnemyChapter;
class EnemyLevel;
class AIData;
class GenConfig;
namespace Heros {
class Fetters;
class Hero;
class AttrEffect;
class HeroUpgradeCost;
class UpgradeGrowingRate;
class HeroPassiveSkill;
} // namespace Heros
class RankToRes;
class HeroRefreshProbability;
class GenreRecommend;
namespace Individuation {
class HeadPortrait;
class Skin;
class SkinLevel;
} // namespace Individuation

class Tables;
class TableRegistry;

// How the writer and the registry build one table class.
struct TableBinding {
    const TableInfo* info = nullptr;
    std::unique_ptr<ConfigTable> (*create)(TableBuffer&) = nullptr;
    std::function<void(Tables&, const ConfigTable*)> bind;
};

class TableRegistry {
public:
    // Defined in TableRegistration.h.
    template <class T> void Add(const T* Tables::*property);

    // Registered tables, in load order.
    std::span<const TableBinding> Bindings() const { return bindings_; }
    const TableBinding* Find(std::string_view registryName) const;
    const TableBinding* FindByFile(std::string_view fileName) const;

private:
    void Insert(TableBinding b);
    std::vector<TableBinding> bindings_;
};

// Each domain lists its tables once, for any registrar with `Add(&Tables::X)`.
template <class R> void RegisterItemTables(R& r);
template <class R> void RegisterConstantTables(R& r);
template <class R> void RegisterTextTables(R& r);
template <class R> void RegisterAttrTables(R& r);
template <class R> void RegisterSkillTables(R& r);
template <class R> void RegisterEnemyTables(R& r);
template <class R> void RegisterGenTables(R& r);
template <class R> void RegisterHeroTables(R& r);

template <class R> void RegisterAllTables(R& r) {
    RegisterItemTables(r);
    RegisterConstantTables(r);
    RegisterTextTables(r);
    RegisterAttrTables(r);
    RegisterSkillTables(r);
    RegisterEnemyTables(r);
    RegisterGenTables(r);
    RegisterHeroTables(r);
}

class Tables {
public:
    // Table file name -> a buffer over its bytes; raises when the pack has no such file.
    using Loader = std::function<TableBuffer(const std::string& fileName)>;

    Tables() = default;
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    ~Tables();

    // The tables in load order. Empty until Load sets them.
    const cfg::Vertical* Vertical = nullptr;                             // 5
    const cfg::Items::Item* Item = nullptr;                              // 6
    const cfg::Items::RandomItemPool* RandomItemPool = nullptr;          // 7
    const cfg::Heros::Fetters* Fetters = nullptr;                        // 20
    const cfg::Heros::Hero* Hero = nullptr;                              // 21
    const cfg::Heros::AttrEffect* AttrEffect = nullptr;                  // 22
    const cfg::Heros::HeroUpgradeCost* HeroUpgradeCost = nullptr;        // 23
    const cfg::Heros::UpgradeGrowingRate* UpgradeGrowingRate = nullptr;  // 24
    const cfg::Heros::HeroPassiveSkill* HeroPassiveSkill = nullptr;      // 25
    const cfg::RankToRes* RankToRes = nullptr;                           // 26
    const cfg::HeroRefreshProbability* HeroRefreshProbability = nullptr; // 27
    const cfg::Role::Attr* Attr = nullptr;                               // 28
    const cfg::SkillMain* SkillMain = nullptr;                           // 29
    const cfg::SkillImpact* SkillImpact = nullptr;                       // 30
    const cfg::BattleSkill* BattleSkill = nullptr;                       // 31
    const cfg::FireInfo* FireInfo = nullptr;                             // 32
    const cfg::SkillGenerateObject* SkillGenerateObject = nullptr;       // 33
    const cfg::SkillBuff* SkillBuff = nullptr;                           // 34
    const cfg::CameraShark* CameraShark = nullptr;                       // 35
    const cfg::Items::ItemDropPool* ItemDropPool = nullptr;              // 41
    const cfg::Enemy* Enemy = nullptr;                                   // 45
    const cfg::EnemyChapter* EnemyChapter = nullptr;                     // 46
    const cfg::EnemyLevel* EnemyLevel = nullptr;                         // 47
    const cfg::AIData* AIData = nullptr;                                 // 48
    const cfg::GenConfig* GenConfig = nullptr;                           // 52
    const cfg::Individuation::HeadPortrait* HeadPortrait = nullptr;      // 81
    const cfg::Individuation::Skin* Skin = nullptr;                      // 82
    const cfg::Individuation::SkinLevel* SkinLevel = nullptr;            // 83
    const cfg::GenreRecommend* GenreRecommend = nullptr;                 // 106
    const cfg::CodeI18N* CodeI18N = nullptr;                             // 117
    const cfg::TextMapper* TextMapper = nullptr;                         // 118

    // Builds every registered table in load order, then resolves them in the same order. The first
    // error ends the load; the tables built before it stay, unresolved.
    void Load(const Loader& loader);
    // Replaces every text field of every table, in load order.
    void TranslateText(const Translator& translator);

    // A loaded table by registry name, or null.
    const ConfigTable* Find(std::string_view registryName) const;

    // The tables this program knows how to build.
    static const TableRegistry& Registry();

private:
    std::vector<std::pair<const TableInfo*, std::unique_ptr<ConfigTable>>> loaded_;
    bool loadStarted_ = false;
};

} // namespace cfg
