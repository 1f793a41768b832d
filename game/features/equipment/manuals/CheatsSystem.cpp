/*
 * Takes manuals through grants, level-ups and being put in use, and turns the owned ones into
 * bonuses. A change goes into the model first; UpdataAllAttrs then rebuilds the attribute sums
 * from zero and AddValueInHero replaces this system's share of the heroes' shared set. Career
 * weights, hero damage and equipment lifts are not kept in those sums but worked out from the
 * active skills when asked for. OnInit has to find the model before the item hooks, the event
 * callback and the career weight provider are installed, and the destructor removes them again.
 */
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/common/TaskProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/ranks/RankTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonEvents.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/heroes/UpGradeModel.h"
#include "game/features/prepare/PrepareServices.h"

namespace Game::Runtime {
namespace {

using cfg::Role::AttrType;
constexpr int32_t kCheatsItemType = static_cast<int32_t>(cfg::ItemType::Cheats);

// Can be null, so callers test both this pointer and the single table before reading a row.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// Null for a level without a row as well as for absent tables; callers treat the two alike.
const cfg::Cheats::CheatsUpLevelCfg* LevelRow(int32_t level) {
    const cfg::Tables* t = T();
    return t && t->CheatsUpLevel ? t->CheatsUpLevel->GetOrDefault(level) : nullptr;
}

// A fraction that callers use as (lift + 1): 0.5 gives one and a half times the base value, and
// the 0 of a missing row leaves the base value unchanged.
float LiftPercent(int32_t level) {
    const cfg::Cheats::CheatsUpLevelCfg* row = LevelRow(level);
    return row ? row->LiftPercent : 0.0f;
}

// The picker runs only when the text table is there; otherwise the result is an empty string.
template <class F> std::string Text(F text) {
    const cfg::Tables* t = T();
    return t && t->CodeI18N ? std::string(text(*t->CodeI18N)) : std::string();
}

// A single-precision value cut toward zero into 32 bits; NaN gives 0.
int32_t Truncate32(float v) {
    // Has to come first: every comparison with NaN is false, so it would pass both range tests and
    // reach a cast that is undefined for it.
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31; the next one, 2147483648, no longer fits. Values
    // from here up become 2147483647.
    if (v >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    // In range by now, so the cast is defined: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<int32_t>(v);
}

} // namespace

CheatsSystem::CheatsSystem() = default;

// The event callback, the item hooks and the weight provider all hold this object's address, so
// they have to be gone before its members are.
CheatsSystem::~CheatsSystem() {
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // Set only once OnInit has found the model. Without this test an object that never got that
    // far would clear a weight provider it did not install.
    if (!_hooked) return;
    // Built from the same object and method as in OnInit, so that it names the same registration.
    ItemHelper::UnRegisterItemTypeAddAction(kCheatsItemType,
                                            ItemHelper::AddAction(this, &CheatsSystem::AddCheats));
    ItemHelper::UnRegisterItemTypeSaveAction(kCheatsItemType,
                                             ItemHelper::SaveAction(this, &CheatsSystem::SaveData));
    ClearNeighbours();
}

void CheatsSystem::OnInit() {
    _cheatsModel = GetModel<CheatsModel>();
    if (!_cheatsModel) {
        Engine::Log::Warning("CheatsSystem: the manual model is missing; manuals cannot be used");
        return;
    }
    ItemHelper::RegisterItemTypeAddAction(kCheatsItemType,
                                          ItemHelper::AddAction(this, &CheatsSystem::AddCheats));
    ItemHelper::RegisterItemTypeSaveAction(kCheatsItemType,
                                           ItemHelper::SaveAction(this, &CheatsSystem::SaveData));
    _hooked = true;
    // Gives every career its starting weight, so GetSectAttr has entries before the first
    // CalAllSectAttr.
    InitSectAttr();
    UpdataAllAttrs();
    // Registered only after the model was found, which is why the callback can save through the
    // pointer without testing it.
    _registrations.push_back(RegisterEvent<RefreshCheatsAttrEvent>(
        Lumo::Action<const RefreshCheatsAttrEvent&>([this](const RefreshCheatsAttrEvent&) {
            UpdataAllAttrs();
            _cheatsModel->SaveData();
        })));
    SetNeighbours();
}

void CheatsSystem::SetNeighbours() {
    // Recomputed on each call, so the offers follow the present manuals. The caller gets its own
    // unordered copy, not a view of _sectAttr.
    PrepareServices::Neighbours().CareerWeights = [this] {
        const std::map<int32_t, int32_t>& sect = CalAllSectAttr();
        return std::unordered_map<int32_t, int32_t>(sect.begin(), sect.end());
    };
}

void CheatsSystem::ClearNeighbours() {
    PrepareServices::Neighbours().CareerWeights = nullptr;
}

// ---- grants ----------------------------------------------------------------------------------

void CheatsSystem::AddCheats(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* extendList) {
    if (!_cheatsModel) return;
    // More copies than 32 bits hold are held at their top; fewer than one are refused by the model.
    const auto copies = static_cast<int32_t>(
        std::clamp<int64_t>(num, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // A refused grant ends here: nothing is reported, saved or sent.
    if (!_cheatsModel->AddCheats(id, copies)) return;
    // Reports the amount as granted, not the clamped one: a grant of 5000000000 is listed in full
    // while the model is handed 2147483647.
    if (extendList) extendList->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num});
    UpdataAllAttrs();
    // A first copy makes the manual owned, and owned ones come first in the display order, so the
    // order may have changed.
    _cheatsModel->RecordCheatsSort();
    _cheatsModel->SetInitShowPresentAttr();
    // With isSave false the write is left to the caller, which can use the SaveData hook once
    // after several grants.
    if (isSave) _cheatsModel->SaveData();
    SendEvent(CheatsChangeCanSetUseEvent{});
    // The progress is the number of different manuals owned: three copies of one manual count as
    // 1.
    SendTask(cfg::Tasks::TaskConType::CollectingCheats,
             static_cast<int32_t>(_cheatsModel->GetHaveCheatsDic().size()), true, false);
    SendEvent(OtherSystemDataChangeEvent{});
}

void CheatsSystem::SaveData() {
    SendEvent(IsCanUpGradeEvent{});
    if (_cheatsModel) _cheatsModel->SaveData();
}

// ---- level-ups -------------------------------------------------------------------------------

std::pair<int32_t, int64_t> CheatsSystem::GetUpLevelInfo(const CheatsAtr& record) const {
    // The row of the present level holds the price of leaving it, and the quality of the manual's
    // item picks the cost column. A level 3 manual pays by row 3 to reach level 4.
    const cfg::Cheats::CheatsUpLevelCfg* level = LevelRow(record.Level);
    const cfg::Cheats::CheatsAttrCfg* row = record.Cfg();
    const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref.Get() : nullptr;
    if (!level || !item) return {0, 0};
    const cfg::item::Simple cost = level->CostFor(item->Quality);
    return {cost.Id, cost.Num};
}

bool CheatsSystem::Affordable(const CheatsAtr& record) const {
    const auto [itemId, count] = GetUpLevelInfo(record);
    // No cost column means the manual cannot be levelled.
    return itemId != 0 && ItemHelper::IsEnough(itemId, count);
}

bool CheatsSystem::CanUpLevel(const CheatsAtr& record) const {
    if (!_cheatsModel) return false;
    const std::shared_ptr<CheatsAtr> live = _cheatsModel->GetCheats(record.Id);
    // Ownership is asked of the live record too, because the one passed in may be a copy. A level
    // costs as many books as the present level: at level 3, three books are enough and two are
    // not.
    return live && live->IsHave && record.IsHave && record.BookNum >= record.Level &&
           record.Level < CheatsModel::TopLevel() && Affordable(record);
}

// Neither checks nor pays: the caller must have made sure of the books and the top level, and have
// used the coins. Changes the record, then hands over to RecordProgressTask.
void CheatsSystem::RaiseOneLevel(const std::shared_ptr<CheatsAtr>& record) {
    const int32_t oldLevel = record->Level;
    // Has to come before the level rises, as the price is the old level: level 3 with 5 books
    // becomes level 4 with 2. The other way round it would take 4.
    record->BookNum -= record->Level;
    record->Level += 1;
    // The record handed in may be the in-use copy made at load: the live record follows it, and
    // the in-use and shown manual become the live record.
    std::shared_ptr<CheatsAtr> live = _cheatsModel->GetCheats(record->Id);
    // Compares pointers, not ids: when the live record itself was handed in, there is nothing to
    // copy.
    if (live && live != record && record->IsHave) {
        live->Level = record->Level;
        live->BookNum = record->BookNum;
    }
    RecordProgressTask(live ? live : record, oldLevel);
}

void CheatsSystem::CheatsUpLevel(const std::shared_ptr<CheatsAtr>& record) {
    // The null test comes first because CanUpLevel takes a reference.
    if (!record || !CanUpLevel(*record)) {
        Engine::Log::Warning("CheatsSystem: a level-up of manual " + std::to_string(record ? record->Id : 0) +
                             " that is not owned, lacks books or coins, or is at the top is refused");
        return;
    }
    // Read before the raise; afterwards the same call would give the price of the following level.
    const auto [itemId, count] = GetUpLevelInfo(*record);
    // Sent while the old level and attributes still stand; RecordTask sends the matching
    // CheckCheatsChangeEvent after the rebuild.
    Lumo::Event::TypeEventSystem::Global().Send(GoingToChangeCheatsEvent{});
    ItemHelper::UseItem(itemId, count);
    RaiseOneLevel(record);
    RecordTask();
    // Ends this level-up, so the next one can note its own old level. _presentShowOldLevel keeps
    // its value for GetCanLockSkillInfo.
    _isCanSetLevelChange = false;
}

void CheatsSystem::OnOneKeyUpgrade() {
    if (!_cheatsModel) return;
    bool raised = false;
    // Display order: coins go to the manuals shown first, each raised as far as it goes.
    std::vector<std::shared_ptr<CheatsAtr>> records;
    // Works on a list of its own, so the order stays fixed and the model's map is not being walked
    // while the raises send events. The pointers are shared, so the live records are the ones
    // raised.
    for (const auto& [id, record] : _cheatsModel->GetAllCheatsDic())
        records.push_back(record);
    const int32_t top = CheatsModel::TopLevel();
    for (const std::shared_ptr<CheatsAtr>& record : records) {
        // Price and books are looked at afresh for each level. With enough coins, a level 1 manual
        // with 6 books uses 1, 2 and 3 of them and stops at level 4 with none left.
        while (record->IsHave && record->BookNum >= record->Level && record->Level < top &&
               Affordable(*record)) {
            const auto [itemId, count] = GetUpLevelInfo(*record);
            // A failed payment stops this manual before its books or level are touched; the loop
            // then goes on to the next manual.
            if (!ItemHelper::UseItem(itemId, count)) break;
            RaiseOneLevel(record);
            raised = true;
        }
    }
    if (raised) {
        // Once for the whole press, so sorting, rebuilding and saving are not repeated per level,
        // and the UpgradeCheats task is reported as 1 however many levels were gained.
        RecordTask();
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio
                ->PlayOneShot(std::string(AudioPathHelper::ShengJiFX), nullptr,
                              Lumo::Manager::AudioLoadType::AA)
                .Forget();
        StaticHelper::ShowToast(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes7; }));
    } else {
        StaticHelper::ShowToast(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes8; }));
    }
    _isCanSetLevelChange = false;
}

void CheatsSystem::RecordProgressTask(const std::shared_ptr<CheatsAtr>& record, int32_t oldLevel) {
    // IsInUse compares ids, so it also matches when the manual in use is a separate copy; from
    // here on the model holds the record given instead.
    if (_cheatsModel->IsInUse(record->Id)) _cheatsModel->SetUseCheats(record);
    const std::shared_ptr<CheatsAtr>& shown = _cheatsModel->GetShowPresentAttr();
    // The flag lets only the first raise of the shown manual through. When one press takes it from
    // level 2 to 5, the old level stays 2 and the event is sent once, so the skills opened on the
    // way can be found together.
    if (shown && shown->Id == record->Id && !_isCanSetLevelChange) {
        _isCanSetLevelChange = true;
        _presentShowOldLevel = oldLevel;
        SendEvent(CheatsLevelChangeEvent{});
    }
    // Sent for every level gained, unlike the tasks and events of RecordTask.
    SendTask(cfg::Tasks::TaskConType::CheatsAchieveLevel, record->Level, true, true);
}

// Closes a single level-up or a whole batch. The sums are rebuilt before CheckCheatsChangeEvent,
// and the model is saved before the view events, so listeners find the finished state.
void CheatsSystem::RecordTask() {
    _cheatsModel->RecordCheatsSort();
    UpdataAllAttrs();
    Lumo::Event::TypeEventSystem::Global().Send(CheckCheatsChangeEvent{});
    SendTask(cfg::Tasks::TaskConType::UpgradeCheats, 1, false, false);
    _cheatsModel->SaveData();
    SendEvent(IsCanUpGradeEvent{});
    SendEvent(RefreshCheatsViewEvent{});
    SendEvent(OtherSystemDataChangeEvent{});
}

void CheatsSystem::SetUseCheats(const std::shared_ptr<CheatsAtr>& record) {
    // The live record is looked up by id, so the manual in use is the very object that later
    // level-ups change, even when a copy is passed in.
    std::shared_ptr<CheatsAtr> live = record && _cheatsModel ? _cheatsModel->GetCheats(record->Id) : nullptr;
    if (!live || !live->IsHave) {
        Engine::Log::Warning("CheatsSystem: manual " + std::to_string(record ? record->Id : 0) +
                             " is not owned and cannot be put in use");
        return;
    }
    Lumo::Event::TypeEventSystem::Global().Send(GoingToChangeCheatsEvent{});
    _cheatsModel->SetUseCheats(live);
    // A full rebuild, since two manuals may change their share: the new one rises to the in-use
    // formula and the former one drops to the unused one.
    UpdataAllAttrs();
    Lumo::Event::TypeEventSystem::Global().Send(CheckCheatsChangeEvent{});
    _cheatsModel->SaveData();
    SendEvent(CheatsChangeCanSetUseEvent{});
}

// ---- bonuses ---------------------------------------------------------------------------------

CheatsSystem::RankLifts CheatsSystem::CurRankLifts() const {
    const UpGradeModel* rank = GetModel<UpGradeModel>();
    // Without a rank model the lowest rank counts. If even its row is missing both lifts are 0,
    // and as NotUse is a factor, unused manuals then add no base attributes.
    const int32_t level = rank ? rank->CurLevelId : UpGradeModel::s_MinLevelId;
    const cfg::Tables* t = T();
    const cfg::UpGrade::UpGradeCfg* row = t && t->UpGrad ? t->UpGrad->GetOrDefault(level) : nullptr;
    return row ? RankLifts{row->UseCheatsUpAttr, row->NotUseCheatsUpAttr} : RankLifts{};
}

// Uses the model untested, so callers have to check it first; both do, and both pass owned records
// only.
template <class F> void CheatsSystem::ForActiveSkillsOf(int32_t id, const CheatsAtr& record, F&& f) const {
    const cfg::Cheats::CheatsAttrCfg* row = record.Cfg();
    if (!row) return;
    const bool inUse = _cheatsModel->IsInUse(id);
    // The manual in use counts at its in-use record's level.
    const int32_t level = inUse ? _cheatsModel->GetCheatsUse()->Level : record.Level;
    for (const cfg::Cheats::SkillItem& item : row->SkillItemList) {
        const cfg::Skill::CheatSkillCfg* skill = item.SkillId_Ref.Get();
        if (skill && cfg::Cheats::SkillActive(true, level, item, inUse, skill->Value)) f(*skill);
    }
}

// Passes f on as an lvalue because it is called again for each owned manual, so a lambda can
// gather a total across them.
template <class F> void CheatsSystem::ForActiveSkills(F&& f) const {
    if (!_cheatsModel) return;
    for (const auto& [id, record] : _cheatsModel->GetHaveCheatsDic())
        ForActiveSkillsOf(id, *record, f);
}

void CheatsSystem::UpdataAllAttrs() {
    if (!_cheatsModel) return;
    // The values below are added up, so without clearing, each rebuild would count the manuals
    // once more.
    _cheatsModel->ClearAllAttrs();
    const RankLifts lifts = CurRankLifts();
    const float u = lifts.Use, s = lifts.NotUse;
    // Income skills: the kind is the effect's exact class.
    auto income = [this](const cfg::Skill::CheatSkillCfg& skill) {
        const cfg::CheatsSkill::ConType* effect = skill.CheatsSkillConType.get();
        if (!effect) return;
        // The type id match is what makes the static_cast valid. Other effects are left out here
        // and read by FindAllSkillValue or CalRelatedAttr.
        if (effect->GetTypeId() == cfg::CheatsSkill::ConTypeHangGold::TypeId)
            _cheatsModel->AddValue(AttrType::GJSYP,
                                   static_cast<const cfg::CheatsSkill::ConTypeHangGold*>(effect)->LiftNum);
        else if (effect->GetTypeId() == cfg::CheatsSkill::ConTypeThroughCustoms::TypeId)
            _cheatsModel->AddValue(
                AttrType::CGSYP,
                static_cast<const cfg::CheatsSkill::ConTypeThroughCustoms*>(effect)->LiftNum);
    };
    for (const auto& [id, record] : _cheatsModel->GetHaveCheatsDic()) {
        const cfg::Cheats::CheatsAttrCfg* row = record->Cfg();
        if (!row) continue;
        if (_cheatsModel->IsInUse(id)) {
            // Takes the level from the in-use record, as ForActiveSkillsOf does, so attributes and
            // skills agree even when that record is a copy.
            const float p = LiftPercent(_cheatsModel->GetCheatsUse()->Level);
            for (const cfg::Cheats::BaseAttrItem& a : row->BaseAttrList)
                _cheatsModel->AddValue(a.Type, a.Value * (p + 1) * (u + 1));
        } else {
            const float p = LiftPercent(record->Level);
            // The in-use formula times the unused share. Base 10 with a level lift of 0.5 and a
            // rank lift of 0.25 gives 18.75 in use, and 9.375 unused with a share of 0.5.
            for (const cfg::Cheats::BaseAttrItem& a : row->BaseAttrList)
                _cheatsModel->AddValue(a.Type, (p + 1) * a.Value * (u + 1) * s);
        }
        ForActiveSkillsOf(id, *record, income);
    }
    AddValueInHero();
}

void CheatsSystem::AddValueInHero() {
    HeroModel* heroes = GetModel<HeroModel>();
    if (!heroes) return;
    // Drops only what was stored under this key, so repeated rebuilds replace the manuals' share
    // instead of piling up.
    heroes->AllAttrsCtrl.ResetValue(_key, true);
    // The shared set holds hundredths.
    for (const auto& [type, value] : _cheatsModel->GetAllAttrs())
        heroes->AllAttrsCtrl.AddValue(type, static_cast<int64_t>(Truncate32(value * 100)), _key, true);
}

float CheatsSystem::GetAttrValueByType(AttrType type) const {
    if (!_cheatsModel) return 0;
    const auto& attrs = _cheatsModel->GetAllAttrs();
    auto it = attrs.find(type);
    return it == attrs.end() ? 0.0f : it->second;
}

std::map<AttrType, float> CheatsSystem::GetAllAttrsValue() const {
    return _cheatsModel ? _cheatsModel->GetAllAttrs() : std::map<AttrType, float>{};
}

// Gives one attribute in hundredths as if the manual were in use, for whichever level row is
// passed, so two levels can be compared without changing a record. Base 10, level lift 0.5 and
// rank lift 0.25 give 1875; a type the manual lacks gives 0.
int32_t CheatsSystem::CalCheatsAttrOrUpAttr(const cfg::Cheats::CheatsAttrCfg& cheatsAttrCfg,
                                            const cfg::Cheats::CheatsUpLevelCfg& cheatsUpLevelCfg,
                                            AttrType type) const {
    float value = 0;
    for (const cfg::Cheats::BaseAttrItem& a : cheatsAttrCfg.BaseAttrList)
        if (a.Type == type) {
            value = a.Value;
            break;
        }
    const float u = CurRankLifts().Use;
    return Truncate32(value * (cheatsUpLevelCfg.LiftPercent + 1) * (u + 1) * 100);
}

// Starts every career at 100. Clearing first also throws away the lifts added by an earlier
// CalAllSectAttr.
void CheatsSystem::InitSectAttr() {
    _sectAttr.clear();
    const cfg::Tables* t = T();
    if (t && t->Fetters)
        for (const cfg::Heros::FettersCfg* row : t->Fetters->DataList())
            _sectAttr[row->ID] = 100;
}

void CheatsSystem::FindAllSkillValue(std::map<int32_t, int32_t>* sect,
                                     std::map<int32_t, float>* damage) const {
    // A null map means that kind is not wanted. Values are added to what the map already holds, so
    // the caller decides the starting point.
    ForActiveSkills([&](const cfg::Skill::CheatSkillCfg& skill) {
        const cfg::CheatsSkill::ConType* effect = skill.CheatsSkillConType.get();
        if (!effect) return;
        if (sect && effect->GetTypeId() == cfg::CheatsSkill::ConTypeSectShow::TypeId) {
            const auto* e = static_cast<const cfg::CheatsSkill::ConTypeSectShow*>(effect);
            (*sect)[e->Id] += Truncate32(e->LiftNum);
        } else if (damage && effect->GetTypeId() == cfg::CheatsSkill::ConTypeSwordManDamageIncrease::TypeId) {
            const auto* e = static_cast<const cfg::CheatsSkill::ConTypeSwordManDamageIncrease*>(effect);
            (*damage)[e->Id] += e->LiftNum;
        }
    });
}

// The reset has to come first, or the lifts would grow with each call. The reference is to the
// member, so the next call rewrites what the caller sees.
const std::map<int32_t, int32_t>& CheatsSystem::CalAllSectAttr() {
    InitSectAttr();
    FindAllSkillValue(&_sectAttr, nullptr);
    return _sectAttr;
}

// Only heroes that some active skill lifts have an entry; the fractions are kept uncut.
std::map<int32_t, float> CheatsSystem::GetHeroDamageAttr() const {
    std::map<int32_t, float> damage;
    FindAllSkillValue(nullptr, &damage);
    return damage;
}

// Gives the lift only when the effect's class belongs to the query kind. The slot matters only for
// UpEquipAttr, the id only for SectShow and SwordManDamageIncrease; the two income kinds ignore
// both.
float CheatsSystem::GetRelatedAttr(const cfg::CheatsSkill::ConType* conType, cfg::Items::EquipType equipType,
                                   SkillType skillType, int32_t id) {
    namespace K = cfg::CheatsSkill;
    if (!conType) return 0;
    switch (conType->GetTypeId()) {
    case K::ConTypeUpEquipAttr::TypeId: {
        const auto* e = static_cast<const K::ConTypeUpEquipAttr*>(conType);
        return skillType == SkillType::UpEquipAttr && e->Type == equipType ? e->LiftNum : 0.0f;
    }
    case K::ConTypeSectShow::TypeId: {
        const auto* e = static_cast<const K::ConTypeSectShow*>(conType);
        return skillType == SkillType::SectShow && e->Id == id ? e->LiftNum : 0.0f;
    }
    case K::ConTypeSwordManDamageIncrease::TypeId: {
        const auto* e = static_cast<const K::ConTypeSwordManDamageIncrease*>(conType);
        return skillType == SkillType::SwordManDamageIncrease && e->Id == id ? e->LiftNum : 0.0f;
    }
    case K::ConTypeHangGold::TypeId:
        return skillType == SkillType::HangGold ? static_cast<const K::ConTypeHangGold*>(conType)->LiftNum
                                                : 0.0f;
    case K::ConTypeThroughCustoms::TypeId:
        return skillType == SkillType::ThroughCustoms
                   ? static_cast<const K::ConTypeThroughCustoms*>(conType)->LiftNum
                   : 0.0f;
    default:
        return 0;
    }
}

float CheatsSystem::CalRelatedAttr(SkillType skillType, cfg::Items::EquipType equipType, int32_t id) const {
    // With no manual in use the answer is 0, even if unused ones have working skills. Once one is
    // in use, the skills of all owned manuals are summed.
    if (!_cheatsModel || !_cheatsModel->GetCheatsUse()) return 0;
    float sum = 0;
    ForActiveSkills([&](const cfg::Skill::CheatSkillCfg& skill) {
        sum += GetRelatedAttr(skill.CheatsSkillConType.get(), equipType, skillType, id);
    });
    return sum;
}

float CheatsSystem::GetEquipAttr(cfg::Items::EquipType equipType) const {
    return CalRelatedAttr(SkillType::UpEquipAttr, equipType, 0);
}

// Compares the last skill open at the noted old level with the last one open now. With unlock
// levels 1, 5 and 10, going from level 4 to 10 gives (true, 0, 2). Taking the last match relies on
// the list being in rising unlock order.
std::tuple<bool, int32_t, int32_t> CheatsSystem::GetCanLockSkillInfo(const CheatsAtr& record) const {
    const cfg::Cheats::CheatsAttrCfg* row = record.Cfg();
    if (!row) return {false, -1, -1};
    const auto& skills = row->SkillItemList;
    int32_t from = -1;
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i].UnlockLevel <= _presentShowOldLevel) from = static_cast<int32_t>(i);
    int32_t to = from;
    // When no skill was open before, from is -1 and the search starts at index 0.
    for (size_t i = static_cast<size_t>(from + 1); i < skills.size(); ++i)
        if (skills[i].UnlockLevel <= record.Level) to = static_cast<int32_t>(i);
    // With nothing newly opened the last value is -1: staying at level 4 in the same example gives
    // (false, 0, -1).
    return {from != to, from, from != to ? to : -1};
}

// True only while no manual has been put in use and at least one is owned.
bool CheatsSystem::IsCanSetUseCheats() const {
    return _cheatsModel && !_cheatsModel->GetCheatsUse() && !_cheatsModel->GetHaveCheatsDic().empty();
}

float CheatsSystem::GetAlreadyHaveCheatsAveLevel() const {
    if (!_cheatsModel) return 0;
    int32_t sum = 0;
    for (const auto& [id, record] : _cheatsModel->GetHaveCheatsDic())
        sum += record->Level;
    // Only owned manuals count: levels 2, 3 and 7 pass on a sum of 12 and a count of 3.
    return HeroSystem::AverageLevel(sum, static_cast<int32_t>(_cheatsModel->GetHaveCheatsDic().size()));
}

} // namespace Game::Runtime
