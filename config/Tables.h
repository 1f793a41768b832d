/*
 * Gives typed access to the loaded config tables and ties each table class to the code that builds
 * it. A domain's Register template calls Add with a Tables property; the table class is taken from
 * that property's type, and the binding joins a registry sorted by load position. Load goes
 * through the registry, builds each table and sets its property, then resolves references in a
 * second pass, when every registered target exists. Translating text is a separate, later call.
 * The Tables object owns the tables, so the property pointers are good only as long as it lives.
 */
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
// AllTables.h. Its Import.cpp instantiates it for the pack writer's JSON import (see
// detail/JsonImport.h), so adding a table recompiles the import of its own domain only. The
// registry's instance builds and resolves tables; the import's, the only code that sees the JSON
// import, encodes the sources.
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

// Forward declarations are enough because Tables holds only pointers, so including this header
// does not bring in the row layouts. Code that reads a table must include that table's own header,
// and so must code that instantiates Add, which needs T's members and its base class.
class Vertical;
class CodeI18N;
class TextMapper;
namespace Items {
// A class must be declared in the same namespace as its definition. Declared elsewhere, the name
// would mean a different class that stays incomplete, and Add could find no RegistryName or
// constructor on it.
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

namespace Chapter {
class ChapterReward;
class UnLockByChapter;
class MainViewLockBtn;
} // namespace Chapter
namespace Cheats {
class CheatsAttr;
class CheatsUpLevel;
} // namespace Cheats
namespace Skill {
class CheatSkill;
} // namespace Skill
namespace Equipments {
class Equip;
class EquipAttrRate;
class EquipAttr;
class SecondaryAttrLevel;
class EquipPromote;
class RedStarRate;
class EquipPromoteCost;
class EquipType;
class EquipResonance;
} // namespace Equipments
class EquipAwaken;
namespace UpGrade {
class UpGrad;
class UpGradType;
} // namespace UpGrade
namespace Artifacts {
class Artifact;
class ArtifactIntensify;
class ArtifactPromoteStar;
class UnlockArtifactSlot;
class ArtifactQuenChing;
} // namespace Artifacts
class Dungeon;
class DungeonDifficult;
class StrengthenAssistant;
class SweepDungeon;
class SweepDifCountLevel;
class SweepFirstPassRewards;
class EliteChapter;
class ExcellentLearn;
class ExcellentLearnColumnUnLock;
class ExcellentLearnGain;
class ExcellentLearnTypeDes;
class ExcellentLearnUpLevel;
class CustomLevel;
class CustomeLevelTitle;
class CustomStory;
class VeinQualityType;
class VeinLevel;
class PubicRegionLevel;
class Vein;
class VeinTypeName;

namespace Shop {
class TeQuanLevel;
class CardPool;
class Card;
class ShopRes;
} // namespace Shop
class ShopTiLi;
class TQuanDescs;

class Recharge;
namespace Mall {
class Product;
class MallItem;
} // namespace Mall

class TianXiaStore;
class StoreColumn;
class TreasurePlace;
class DungeonStore;
class SkinStore;
class ExcellentLearnStore;

class GiftReward;
class GrowthUp;
class GrowthUpBuy;
class EverydayGift;
class EverydayGiftReward;
class PushCard;

namespace KungFuCompetition {
class RobotTeam;
class KungFuIntegral;
class KungFuRankingReward;
class ZodEzuOrder;
class ZodEzuOrderBuy;
} // namespace KungFuCompetition
class ChallengeOrder;
class ChallengeOrderLevel;

namespace Tasks {
class Task;
} // namespace Tasks
class NewComerIconPath;
class TaskFingerCue;
class TaskCueFocus;

class TbGuide;
class GuideStepAction;

namespace SevenLogins {
class SevenLogin;
} // namespace SevenLogins
class CelebrationTask;
class CelebrationGift;
class TaskNodeReward;
namespace Activity {
class WishingTreasureBox;
class TreasureExchange;
class TreasureExchangeItem;
class AccumulativeRechargeRewards;
class AccumulativeRecharge;
class SustainRecharge;
} // namespace Activity
namespace Auto {
class Expression;
class GameRunState;
} // namespace Auto

// Declared ahead because TableBinding::bind takes a Tables& and Add takes a pointer to a member of
// Tables; the language allows both while the class is incomplete.
class Tables;
class TableRegistry;

// How the writer and the registry build one table class.
struct TableBinding {
    // Entry of the table list that supplies load position, registry name and file name. Insert
    // dereferences it, so it must be set before the binding is handed over; Add does this after
    // its two checks.
    const TableInfo* info = nullptr;
    // Builds the table from its file's bytes and passes ownership to the caller. A plain function
    // pointer is enough because the lambda in Add captures nothing: T is fixed at compile time.
    std::unique_ptr<ConfigTable> (*create)(TableBuffer&) = nullptr;
    // Stores the built table in its Tables property without taking ownership. This needs
    // std::function because the lambda captures which property to set.
    std::function<void(Tables&, const ConfigTable*)> bind;
};

// Invariant: bindings are sorted by info->order and no two share a registry name. Insert is the
// only way in and keeps both, so Load can walk Bindings() from front to back without sorting.
class TableRegistry {
public:
    // Defined in TableRegistration.h.
    template <class T> void Add(const T* Tables::*property);

    // Registered tables, in load order.
    std::span<const TableBinding> Bindings() const { return bindings_; }
    // Linear search by exact, case-sensitive name; null when the table has no binding. The result
    // points into bindings_, so a later Add can leave it dangling. The registry returned by
    // Tables::Registry() is const, so pointers from it stay valid.
    const TableBinding* Find(std::string_view registryName) const;
    const TableBinding* FindByFile(std::string_view fileName) const;

private:
    void Insert(TableBinding b);
    std::vector<TableBinding> bindings_;
};

// Each domain lists its tables once, for any registrar with `Add(&Tables::X)`.
template <class R> void RegisterItemTables(R& r);
// These are declarations only; the bodies belong in the domain headers. A registrar type that goes
// through RegisterAllTables needs every one of them instantiated for it, implicitly from an
// included header or explicitly in some source file. If one is missing, the error appears at link
// time.
template <class R> void RegisterConstantTables(R& r);
template <class R> void RegisterTextTables(R& r);
template <class R> void RegisterAttrTables(R& r);
template <class R> void RegisterSkillTables(R& r);
template <class R> void RegisterEnemyTables(R& r);
template <class R> void RegisterGenTables(R& r);
template <class R> void RegisterHeroTables(R& r);
template <class R> void RegisterChapterTables(R& r);
template <class R> void RegisterCheatsTables(R& r);
template <class R> void RegisterEquipTables(R& r);
template <class R> void RegisterRankTables(R& r);
template <class R> void RegisterArtifactTables(R& r);
template <class R> void RegisterDungeonTables(R& r);
template <class R> void RegisterStudyTables(R& r);
template <class R> void RegisterCustomTables(R& r);
template <class R> void RegisterVeinTables(R& r);
template <class R> void RegisterEventTables(R& r);
template <class R> void RegisterGuideTables(R& r);
template <class R> void RegisterTaskTables(R& r);
template <class R> void RegisterPassTables(R& r);
template <class R> void RegisterGiftTables(R& r);
template <class R> void RegisterStoreTables(R& r);
template <class R> void RegisterMallTables(R& r);
template <class R> void RegisterShopTables(R& r);
template <class R> void RegisterAutoTables(R& r);

// A domain left out here still compiles, but its tables get no binding through this function: Load
// passes over them and their properties stay null. The calls need not follow load positions,
// because TableRegistry sorts on insertion; another registrar receives the tables in the order of
// these calls. Calling one domain twice makes Insert raise on the repeated registry name.
template <class R> void RegisterAllTables(R& r) {
    RegisterItemTables(r);
    RegisterConstantTables(r);
    RegisterTextTables(r);
    RegisterAttrTables(r);
    RegisterSkillTables(r);
    RegisterEnemyTables(r);
    RegisterGenTables(r);
    RegisterHeroTables(r);
    RegisterChapterTables(r);
    RegisterCheatsTables(r);
    RegisterEquipTables(r);
    RegisterRankTables(r);
    RegisterArtifactTables(r);
    RegisterDungeonTables(r);
    RegisterStudyTables(r);
    RegisterCustomTables(r);
    RegisterVeinTables(r);
    RegisterShopTables(r);
    RegisterMallTables(r);
    RegisterStoreTables(r);
    RegisterGiftTables(r);
    RegisterPassTables(r);
    RegisterTaskTables(r);
    RegisterGuideTables(r);
    RegisterEventTables(r);
    RegisterAutoTables(r);
}

// Order of use: construct, call Load once, call TranslateText if the text is to be replaced, then
// read. A property gives a table by type and Find gives it by name; both lead to the same object.
// There is no locking, so Load and TranslateText must finish before other threads read.
class Tables {
public:
    // Table file name -> a buffer over its bytes; raises when the pack has no such file.
    using Loader = std::function<TableBuffer(const std::string& fileName)>;

    Tables() = default;
    // A copy would carry property pointers into tables owned by another object. Declaring these
    // two also keeps the compiler from generating move operations, so a Tables stays where it was
    // created and is passed by reference or pointer.
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    ~Tables();

    // The tables in load order. Empty until Load sets them.
    const cfg::TbGuide* TbGuide = nullptr;                                                   // 1
    // The number at the end of the line is a note for readers: the program takes load positions
    // from TableInfo::order. Moving a property or changing its number here alters neither the
    // build order nor the resolve order.
    const cfg::Chapter::ChapterReward* ChapterReward = nullptr;                              // 2
    const cfg::Chapter::UnLockByChapter* UnLockByChapter = nullptr;                          // 3
    const cfg::Chapter::MainViewLockBtn* MainViewLockBtn = nullptr;                          // 4
    // The type is spelled from cfg:: because the property has the same name as its class. Inside
    // Tables the bare name means the property, and using it for the class as well would give one
    // name two meanings, which compilers may reject.
    const cfg::Vertical* Vertical = nullptr;                                                 // 5
    // Traced through Load: the loader is called with "items_item", create builds a
    // cfg::Items::Item from that buffer, bind stores its address here, and the map gains the key
    // "Items.Item". Find("Items.Item") then returns the same object as a ConfigTable.
    const cfg::Items::Item* Item = nullptr;                                                  // 6
    const cfg::Items::RandomItemPool* RandomItemPool = nullptr;                              // 7
    const cfg::Cheats::CheatsAttr* CheatsAttr = nullptr;                                     // 8
    const cfg::Skill::CheatSkill* CheatSkill = nullptr;                                      // 9
    // The pointee is const, so readers cannot change a table through its property. TranslateText
    // can, because loaded_ holds the same tables as non-const. The pointer itself has to be public
    // and assignable, since the bind lambda made in TableRegistry::Add sets it.
    const cfg::Equipments::Equip* Equip = nullptr;                                           // 10
    const cfg::Equipments::EquipAttrRate* EquipAttrRate = nullptr;                           // 11
    const cfg::Equipments::EquipAttr* EquipAttr = nullptr;                                   // 12
    const cfg::Equipments::SecondaryAttrLevel* SecondaryAttrLevel = nullptr;                 // 13
    const cfg::Equipments::EquipPromote* EquipPromote = nullptr;                             // 14
    const cfg::Equipments::RedStarRate* RedStarRate = nullptr;                               // 15
    const cfg::Equipments::EquipPromoteCost* EquipPromoteCost = nullptr;                     // 16
    const cfg::Equipments::EquipType* EquipType = nullptr;                                   // 17
    const cfg::Equipments::EquipResonance* EquipResonance = nullptr;                         // 18
    const cfg::Cheats::CheatsUpLevel* CheatsUpLevel = nullptr;                               // 19
    const cfg::Heros::Fetters* Fetters = nullptr;                                            // 20
    // Add(&Tables::Hero) deduces T as cfg::Heros::Hero from this declaration, so the type written
    // here decides which class is built.
    const cfg::Heros::Hero* Hero = nullptr;                                                  // 21
    const cfg::Heros::AttrEffect* AttrEffect = nullptr;                                      // 22
    const cfg::Heros::HeroUpgradeCost* HeroUpgradeCost = nullptr;                            // 23
    const cfg::Heros::UpgradeGrowingRate* UpgradeGrowingRate = nullptr;                      // 24
    const cfg::Heros::HeroPassiveSkill* HeroPassiveSkill = nullptr;                          // 25
    const cfg::RankToRes* RankToRes = nullptr;                                               // 26
    const cfg::HeroRefreshProbability* HeroRefreshProbability = nullptr;                     // 27
    // Comes after the hero tables at 20 to 25. While those are being built this property is still
    // null, so reading across tables has to wait for the resolve pass, when all registered tables
    // are in place.
    const cfg::Role::Attr* Attr = nullptr;                                                   // 28
    const cfg::SkillMain* SkillMain = nullptr;                                               // 29
    const cfg::SkillImpact* SkillImpact = nullptr;                                           // 30
    const cfg::BattleSkill* BattleSkill = nullptr;                                           // 31
    const cfg::FireInfo* FireInfo = nullptr;                                                 // 32
    const cfg::SkillGenerateObject* SkillGenerateObject = nullptr;                           // 33
    const cfg::SkillBuff* SkillBuff = nullptr;                                               // 34
    const cfg::CameraShark* CameraShark = nullptr;                                           // 35
    const cfg::Tasks::Task* Task = nullptr;                                                  // 36
    const cfg::Shop::TeQuanLevel* TeQuanLevel = nullptr;                                     // 37
    const cfg::Shop::CardPool* CardPool = nullptr;                                           // 38
    const cfg::Shop::Card* Card = nullptr;                                                   // 39
    const cfg::Shop::ShopRes* ShopRes = nullptr;                                             // 40
    // Stands apart from the other Items tables at 6 and 7: load positions follow the table list
    // and do not keep a namespace together.
    const cfg::Items::ItemDropPool* ItemDropPool = nullptr;                                  // 41
    const cfg::UpGrade::UpGrad* UpGrad = nullptr;                                            // 42
    const cfg::UpGrade::UpGradType* UpGradType = nullptr;                                    // 43
    const cfg::SevenLogins::SevenLogin* SevenLogin = nullptr;                                // 44
    const cfg::Enemy* Enemy = nullptr;                                                       // 45
    const cfg::EnemyChapter* EnemyChapter = nullptr;                                         // 46
    const cfg::EnemyLevel* EnemyLevel = nullptr;                                             // 47
    const cfg::AIData* AIData = nullptr;                                                     // 48
    const cfg::TianXiaStore* TianXiaStore = nullptr;                                         // 49
    const cfg::StoreColumn* StoreColumn = nullptr;                                           // 50
    const cfg::TreasurePlace* TreasurePlace = nullptr;                                       // 51
    const cfg::GenConfig* GenConfig = nullptr;                                               // 52
    const cfg::Recharge* Recharge = nullptr;                                                 // 53
    const cfg::GiftReward* GiftReward = nullptr;                                             // 54
    const cfg::Activity::WishingTreasureBox* WishingTreasureBox = nullptr;                   // 55
    const cfg::Activity::TreasureExchange* TreasureExchange = nullptr;                       // 56
    const cfg::Activity::TreasureExchangeItem* TreasureExchangeItem = nullptr;               // 57
    const cfg::Activity::AccumulativeRechargeRewards* AccumulativeRechargeRewards = nullptr; // 58
    const cfg::Activity::AccumulativeRecharge* AccumulativeRecharge = nullptr;               // 59
    const cfg::Activity::SustainRecharge* SustainRecharge = nullptr;                         // 60
    const cfg::GrowthUp* GrowthUp = nullptr;                                                 // 61
    const cfg::GrowthUpBuy* GrowthUpBuy = nullptr;                                           // 62
    const cfg::Auto::Expression* Expression = nullptr;                                       // 63
    const cfg::Auto::GameRunState* GameRunState = nullptr;                                   // 64
    const cfg::Mall::Product* Product = nullptr;                                             // 65
    const cfg::Mall::MallItem* MallItem = nullptr;                                           // 66
    const cfg::NewComerIconPath* NewComerIconPath = nullptr;                                 // 67
    const cfg::Artifacts::Artifact* Artifact = nullptr;                                      // 68
    const cfg::Artifacts::ArtifactIntensify* ArtifactIntensify = nullptr;                    // 69
    const cfg::Artifacts::ArtifactPromoteStar* ArtifactPromoteStar = nullptr;                // 70
    const cfg::Artifacts::UnlockArtifactSlot* UnlockArtifactSlot = nullptr;                  // 71
    const cfg::Artifacts::ArtifactQuenChing* ArtifactQuenChing = nullptr;                    // 72
    const cfg::DungeonStore* DungeonStore = nullptr;                                         // 73
    const cfg::Dungeon* Dungeon = nullptr;                                                   // 74
    const cfg::DungeonDifficult* DungeonDifficult = nullptr;                                 // 75
    const cfg::StrengthenAssistant* StrengthenAssistant = nullptr;                           // 76
    const cfg::KungFuCompetition::RobotTeam* RobotTeam = nullptr;                            // 77
    const cfg::KungFuCompetition::KungFuIntegral* KungFuIntegral = nullptr;                  // 78
    const cfg::KungFuCompetition::KungFuRankingReward* KungFuRankingReward = nullptr;        // 79
    const cfg::ChallengeOrder* ChallengeOrder = nullptr;                                     // 80
    const cfg::Individuation::HeadPortrait* HeadPortrait = nullptr;                          // 81
    const cfg::Individuation::Skin* Skin = nullptr;                                          // 82
    const cfg::Individuation::SkinLevel* SkinLevel = nullptr;                                // 83
    const cfg::KungFuCompetition::ZodEzuOrder* ZodEzuOrder = nullptr;                        // 84
    const cfg::SkinStore* SkinStore = nullptr;                                               // 85
    const cfg::CelebrationTask* CelebrationTask = nullptr;                                   // 86
    const cfg::CelebrationGift* CelebrationGift = nullptr;                                   // 87
    // If building this table fails, the registered tables at 1 to 87 have their properties set but
    // no references resolved, while this one and those after it stay null. A property that is not
    // null is therefore no proof that Load succeeded.
    const cfg::TaskNodeReward* TaskNodeReward = nullptr;                                     // 88
    const cfg::GuideStepAction* GuideStepAction = nullptr;                                   // 89
    const cfg::ChallengeOrderLevel* ChallengeOrderLevel = nullptr;                           // 90
    const cfg::KungFuCompetition::ZodEzuOrderBuy* ZodEzuOrderBuy = nullptr;                  // 91
    const cfg::SweepDungeon* SweepDungeon = nullptr;                                         // 92
    const cfg::SweepDifCountLevel* SweepDifCountLevel = nullptr;                             // 93
    const cfg::SweepFirstPassRewards* SweepFirstPassRewards = nullptr;                       // 94
    const cfg::EliteChapter* EliteChapter = nullptr;                                         // 95
    const cfg::ExcellentLearn* ExcellentLearn = nullptr;                                     // 96
    const cfg::ExcellentLearnColumnUnLock* ExcellentLearnColumnUnLock = nullptr;             // 97
    const cfg::ExcellentLearnGain* ExcellentLearnGain = nullptr;                             // 98
    const cfg::ExcellentLearnTypeDes* ExcellentLearnTypeDes = nullptr;                       // 99
    const cfg::ExcellentLearnUpLevel* ExcellentLearnUpLevel = nullptr;                       // 100
    const cfg::EverydayGift* EverydayGift = nullptr;                                         // 101
    const cfg::EverydayGiftReward* EverydayGiftReward = nullptr;                             // 102
    const cfg::ExcellentLearnStore* ExcellentLearnStore = nullptr;                           // 103
    const cfg::ShopTiLi* ShopTiLi = nullptr;                                                 // 104
    const cfg::PushCard* PushCard = nullptr;                                                 // 105
    const cfg::GenreRecommend* GenreRecommend = nullptr;                                     // 106
    const cfg::CustomLevel* CustomLevel = nullptr;                                           // 107
    const cfg::CustomeLevelTitle* CustomeLevelTitle = nullptr;                               // 108
    const cfg::CustomStory* CustomStory = nullptr;                                           // 109
    const cfg::TaskFingerCue* TaskFingerCue = nullptr;                                       // 110
    const cfg::TaskCueFocus* TaskCueFocus = nullptr;                                         // 111
    const cfg::VeinQualityType* VeinQualityType = nullptr;                                   // 112
    const cfg::VeinLevel* VeinLevel = nullptr;                                               // 113
    const cfg::PubicRegionLevel* PubicRegionLevel = nullptr;                                 // 114
    const cfg::Vein* Vein = nullptr;                                                         // 115
    const cfg::VeinTypeName* VeinTypeName = nullptr;                                         // 116
    const cfg::CodeI18N* CodeI18N = nullptr;                                                 // 117
    const cfg::TextMapper* TextMapper = nullptr;                                             // 118
    const cfg::EquipAwaken* EquipAwaken = nullptr;                                           // 119
    // Holds the last load position. One more table needs its own entry in the table list first,
    // since Add raises for a registry name the list does not have.
    const cfg::TQuanDescs* TQuanDescs = nullptr;                                             // 120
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
    // Owns the tables in load order, each beside its table list entry. When the vector grows, the
    // unique_ptrs move but the tables do not, so pointers already given to properties and to the
    // resolve map stay valid. Resolving, TranslateText and Find all go through this list.
    std::vector<std::pair<const TableInfo*, std::unique_ptr<ConfigTable>>> loaded_;
    // Set as Load begins, before the first file is read, and never cleared. A failed load cannot
    // be repeated on the same object, where it would append a second set of tables to loaded_; a
    // retry needs a new Tables.
    bool loadStarted_ = false;
};

} // namespace cfg
