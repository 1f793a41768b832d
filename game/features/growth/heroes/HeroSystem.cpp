/*
 * Runs hero growth on top of the roster in HeroModel. OnInit must come first: it fetches the model
 * and registers the item hooks through which hero items reach AddHero, SaveAddHeroData,
 * ShowHeroTips and the copy count. An upgrade from level n uses up n spare copies plus the item
 * cost of row n, and both upgrade paths sync the saved entry before they save. Attribute values
 * multiply a star, base and level part by bonuses, most of them read through HeroGrowthTerms. The
 * per-hero attribute set is a single buffer refilled on each request.
 */
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/common/TaskProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tsl/ordered_map.h>

#include "config/ConfigManager.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "config/text/CodeI18N.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/CommonEvents.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroGrowthTerms.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/home/TaskModel.h"

namespace Game::Runtime {
namespace {

using cfg::Role::AttrType;
constexpr int32_t kHeroItemType = static_cast<int32_t>(cfg::ItemType::Hero);

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

const cfg::Heros::HeroCfg* Row(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Hero ? t->Hero->GetOrDefault(id) : nullptr;
}

// 0 without the table, unlike HeroModel::MaxLevel, which never goes below 1.
int32_t CostRows() {
    const cfg::Tables* t = T();
    return t && t->HeroUpgradeCost ? t->HeroUpgradeCost->MaxLevel() : 0;
}

// The cost of upgrading from a level for an item quality; null without a row or above SSR.
const cfg::item::Simple* CostAt(int32_t quality, int32_t level) {
    const cfg::Tables* t = T();
    const cfg::Heros::HeroUpgradeCostCfg* row =
        t && t->HeroUpgradeCost ? t->HeroUpgradeCost->GetOrDefault(level) : nullptr;
    // Quality is -1 for a hero without a row or item, which must not be cast to a TypeQuality.
    if (!row || quality < 0) return nullptr;
    return row->CostFor(static_cast<cfg::TypeQuality>(quality));
}

template <class F> std::string Text(F text) {
    const cfg::Tables* t = T();
    return t && t->CodeI18N ? std::string(text(*t->CodeI18N)) : std::string();
}

// A single-precision value cut toward zero into 64 bits; NaN gives 0.
int64_t Truncate(float v) {
    // Converting NaN or an out-of-range float to an integer is undefined, so these cases are
    // settled before the cast. The limit literal rounds to 2^63, the first float too large for
    // int64. Ordinary values lose their fraction: 3.9 gives 3 and -3.9 gives -3.
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// The star factor, the base and the percentage type of a main attribute; false for another type.
struct MainTerms {
    float P = 0, B = 0, R = 0;
    AttrType Percent = AttrType::NU;
};
bool Terms(const Hero& hero, AttrType type, int32_t star, MainTerms& out) {
    const cfg::Tables* t = T();
    const cfg::Heros::AttrEffectCfg* effect =
        t && t->AttrEffect ? t->AttrEffect->GetOrDefault(star) : nullptr;
    // A star without a row fails here, and the attribute functions then return 0.
    if (!hero.Cfg || !effect) return false;
    switch (type) {
    case AttrType::Attack:
        out = {effect->AttackPercent, static_cast<float>(hero.Cfg->BaseAttack), 0, AttrType::AttackP};
        break;
    case AttrType::HP:
        out = {effect->HpPercent, static_cast<float>(hero.Cfg->BaseHP), 0, AttrType::HPP};
        break;
    case AttrType::Def:
        out = {effect->DefPercent, static_cast<float>(hero.Cfg->BaseDef), 0, AttrType::DefP};
        break;
    default:
        return false;
    }
    // A quality without a growth row grows nothing.
    if (hero.Quality() >= 0 && t->UpgradeGrowingRate)
        if (const auto* rate =
                t->UpgradeGrowingRate->GetOrDefault(static_cast<cfg::TypeQuality>(hero.Quality())))
            out.R = rate->GrowingRate;
    return true;
}

} // namespace

HeroSystem::~HeroSystem() {
    // The hooks hold this object's pointer, so they must go before it does. Each action is built
    // from the same object and method as at registration.
    if (!hooked_) return;
    ItemHelper::UnRegisterItemTypeAddAction(kHeroItemType, ItemHelper::AddAction(this, &HeroSystem::AddHero));
    ItemHelper::UnRegisterItemTypeSaveAction(kHeroItemType,
                                             ItemHelper::SaveAction(this, &HeroSystem::SaveAddHeroData));
    ItemHelper::UnRegisterItemTypeShowAction(kHeroItemType,
                                             ItemHelper::ShowAction(this, &HeroSystem::ShowHeroTips));
    ItemHelper::UnRegisterItemTypeCountAction(kHeroItemType);
}

void HeroSystem::OnInit() {
    heroModel_ = GetModel<HeroModel>();
    // A repeated OnInit must not register the hooks a second time.
    if (!hooked_) {
        ItemHelper::RegisterItemTypeAddAction(kHeroItemType,
                                              ItemHelper::AddAction(this, &HeroSystem::AddHero));
        ItemHelper::RegisterItemTypeSaveAction(kHeroItemType,
                                               ItemHelper::SaveAction(this, &HeroSystem::SaveAddHeroData));
        ItemHelper::RegisterItemTypeShowAction(kHeroItemType,
                                               ItemHelper::ShowAction(this, &HeroSystem::ShowHeroTips));
        // An owned hero is one copy plus its spare ones.
        ItemHelper::RegisterItemTypeCountAction(kHeroItemType, [this](int32_t id) {
            const Hero* hero = heroModel_ && heroModel_->IsHave(id) ? heroModel_->GetHero(id) : nullptr;
            return hero ? int64_t{1} + hero->Num : int64_t{0};
        });
        hooked_ = true;
    }
    const cfg::Tables* t = T();
    if (t && t->Attr) heroAttrs_.Init(t->Attr->DataList());
}

void HeroSystem::AddHero(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* extendList) {
    // Less than one copy grants nothing; more than 32 bits hold is held at their top.
    if (!heroModel_ || num < 1) return;
    // Read before the grant, so that collecting progress is sent only when the hero becomes owned,
    // not for further copies.
    const bool hadBefore = heroModel_->IsHave(id);
    const auto copies = static_cast<int32_t>(std::min<int64_t>(num, std::numeric_limits<int32_t>::max()));
    heroModel_->AddHero(id, copies, true);
    if (extendList) extendList->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num});
    if (isSave) heroModel_->SaveData();
    if (!hadBefore && heroModel_->IsHave(id))
        SendTask(cfg::Tasks::TaskConType::CollectingRole, heroModel_->GetAlreadyHaveHeroNum(), true, false);
}

// Finishes grants made with isSave false: it sorts and saves the roster, then saves the tasks too,
// because a newly owned hero also reports CollectingRole progress.
void HeroSystem::SaveAddHeroData() {
    SendEvent(IsCanUpGradeEvent{});
    if (!heroModel_) return;
    heroModel_->Sort();
    heroModel_->SaveData();
    if (auto* tasks = GetModel<TaskModel>()) tasks->SaveData();
}

void HeroSystem::ShowHeroTips(int32_t id, int64_t /*num*/) {
    // Forget starts the popup without waiting for it, since this hook is not a coroutine.
    HeroScreens::OpenRoleTipsView(RoleTipsViewParam(RoleTipsUserType::Common, GetHero(id))).Forget();
}

Hero* HeroSystem::GetHero(int32_t id) const {
    return heroModel_ ? heroModel_->GetHero(id) : nullptr;
}

const cfg::Heros::HeroCfg* HeroSystem::GetHeroCfg(int32_t id) const {
    return Row(id);
}

int32_t HeroSystem::GetConsumNum(int32_t heroId) {
    return GetConsumNum(Row(heroId));
}

int32_t HeroSystem::GetConsumNum(const cfg::Heros::HeroCfg* cfg) {
    // Rank value 0 gives 1 and rank value 2 gives 3; a missing row gives 0.
    return cfg ? static_cast<int32_t>(cfg->HeroRank) + 1 : 0;
}

int32_t HeroSystem::GetAlreadyHeroNum() const {
    return heroModel_ ? heroModel_->GetAlreadyHaveHeroNum() : 0;
}

float HeroSystem::GetAlreadyHaveHeroAveLevel() const {
    const std::vector<Hero*> heroes = heroModel_ ? heroModel_->GetAlreadyHaveHeros() : std::vector<Hero*>{};
    int32_t sum = 0;
    for (const Hero* hero : heroes)
        sum += hero->Level;
    return AverageLevel(sum, static_cast<int32_t>(heroes.size()));
}

// Averages to one decimal by working on hundredths. Normally the second decimal is cut: 7 levels
// over 3 heroes give 233, then 2.3. When the first decimal is 0 but the second is not, it goes up
// to .1 instead: 49 over 16 gives 306, then 3.1. An exact 3 gives 300 and stays 3. No heroes give
// 0.
float HeroSystem::AverageLevel(int32_t sumLevels, int32_t count) {
    if (count < 1) return 0;
    const float x = static_cast<float>(sumLevels) / static_cast<float>(count) * 100.0f;
    const auto a = static_cast<int32_t>(x);
    const int32_t t = a / 10;
    const int32_t d1 = t % 10;
    const int32_t d2 = a % 10;
    if (d1 == 0 && d2 != 0) return static_cast<float>(t + 1) / 10.0f;
    if (d1 == 0) return static_cast<float>(a / 100);
    return static_cast<float>(t) / 10.0f;
}

bool HeroSystem::CanUpgrade(const Hero* hero) const {
    return hero && hero->IsHave && ResEnough(hero) && !IsLevelUpLimit(hero);
}

bool HeroSystem::ResEnough(const Hero* hero) const {
    if (!hero || !hero->Cfg) return false;
    const cfg::item::Simple* cost = GetUpgradeCostItem(hero);
    if (!cost) return false;
    // Both parts are needed: a level 4 hero needs 4 spare copies as well as the cost item.
    return hero->Num >= hero->Level && ItemHelper::IsEnough(cost->Id, cost->Num);
}

bool HeroSystem::IsLevelUpLimit(const Hero* hero) const {
    // True only exactly at the last cost row; LevelIsUplimit is also true above it.
    return hero && hero->Level == CostRows();
}

bool HeroSystem::LevelIsUplimit(const Hero* hero) const {
    return hero && hero->Level >= CostRows();
}

const cfg::item::Simple* HeroSystem::GetUpgradeCostItem(const Hero* hero) const {
    return hero ? CostAt(hero->Quality(), hero->Level) : nullptr;
}

const cfg::item::Simple* HeroSystem::GetUpgradeCostByLevel(int32_t id, int32_t level) const {
    const Hero* hero = GetHero(id);
    return hero ? CostAt(hero->Quality(), level) : nullptr;
}

// On failure item receives the cost that was not met, or null when there is no cost row. On
// success item is left untouched.
bool HeroSystem::CostIsEnough(const Hero* hero, const cfg::item::Simple** item) const {
    const cfg::item::Simple* cost = GetUpgradeCostItem(hero);
    if (cost && ItemHelper::IsEnough(cost->Id, cost->Num)) return true;
    if (item) *item = cost;
    return false;
}

// Costs of zero or less count as met, so an empty list is enough.
bool HeroSystem::CostIsEnough(const std::vector<cfg::item::Simple>& costs) const {
    return std::all_of(costs.begin(), costs.end(), [](const cfg::item::Simple& c) {
        return c.Num <= 0 || ItemHelper::IsEnough(c.Id, c.Num);
    });
}

// The result of UseItem is not looked at, so the caller must have made sure that the costs can be
// paid.
void HeroSystem::DoCost(const std::vector<cfg::item::Simple>& costs) const {
    for (const cfg::item::Simple& c : costs)
        if (c.Num > 0) ItemHelper::UseItem(c.Id, c.Num);
}

void HeroSystem::Upgrade(int32_t id) {
    Hero* hero = GetHero(id);
    if (!hero || !CanUpgrade(hero)) return;
    // Cannot be null here: CanUpgrade goes through ResEnough, which fails without a cost.
    const cfg::item::Simple* cost = GetUpgradeCostItem(hero);
    // Paid first: a payment that fails changes nothing.
    if (!ItemHelper::UseItem(cost->Id, cost->Num)) return;
    // Booking and deduction both use the old level, so they come before SetNewLevel. A level 3
    // hero with 5 spares books -3, keeps 2 and becomes level 4.
    ItemHelper::BookKept(hero->Id, -hero->Level);
    hero->Num -= hero->Level;
    hero->SetNewLevel(hero->Level + 1);
    // Compares against the level just reached, so it has to follow SetNewLevel.
    hero->SendActivePassiveSkillEvent();
    // SaveData does not read the roster, so the change must be in the saved entry before it is
    // called.
    heroModel_->SyncHeroData(*hero);
    SendEvent(RefreshRoleEvent{});
    SendEvent(SuccessUpgradeEvent{hero});
    SendUpgradeRoleTaskProgressEvent();
    SendRoleAchieveLevelTaskProgressEvent(hero->Level);
    heroModel_->SaveData();
    DataChange();
}

// Raises the owned heroes one after another, each as far as its copies, the items and the cost
// rows allow. Events differ from Upgrade: there is one refresh at the end, and no
// SuccessUpgradeEvent or passive event for the single heroes.
void HeroSystem::OneKeyUpgrade() {
    if (!heroModel_) return;
    std::vector<Hero*> heroes = heroModel_->GetAllAlreadyHaveHeros();
    std::stable_sort(heroes.begin(), heroes.end(), [](const Hero* a, const Hero* b) {
        if (a->Quality() != b->Quality()) return a->Quality() > b->Quality();
        return a->Id < b->Id;
    });
    // One running total for everyone, paid once at the end: an earlier hero has first claim.
    tsl::ordered_map<int32_t, int64_t> total;
    auto add = [&](const cfg::item::Simple* c, int64_t sign) {
        // A null cost adds nothing, which covers a level past the last row.
        if (c) total[c->Id] += sign * c->Num;
    };
    auto affordable = [&] {
        for (const auto& [id, num] : total)
            if (num > 0 && !ItemHelper::IsEnough(id, num)) return false;
        return true;
    };
    const int32_t rows = CostRows();
    bool upgradedAny = false;
    for (Hero* hero : heroes) {
        const int32_t level = hero->Level;
        const cfg::item::Simple* first = CostAt(hero->Quality(), level);
        if (!first) continue;
        // The cost of the next step is always in the total before it is tested, so affordable()
        // judges that step together with everything claimed so far.
        add(first, 1);
        int64_t need = level;
        int32_t k = 0;
        // Here need is the number of copies used up to and including the next step. From level 3
        // with 12 spares it goes 3, 7, 12, 18; 12 covers the first three, so k ends at 3 and the
        // hero reaches level 6.
        while (affordable() && hero->Num >= need && level + k < rows) {
            ++k;
            add(CostAt(hero->Quality(), level + k), 1);
            need += level + k;
        }
        if (k == 0) {
            // Not even one step was possible, so its cost leaves the total and later heroes can
            // still use the items.
            add(first, -1);
            continue;
        }
        // The loop ended with the cost of a step that was not taken; without this it would be paid
        // for.
        add(CostAt(hero->Quality(), level + k), -1);
        hero->SetNewLevel(level + k);
        // The copies of the untaken step come off again: in the example 6 - 18 books -12, which is
        // 3 + 4 + 5.
        ItemHelper::BookKept(hero->Id, level + k - need);
        hero->Num -= static_cast<int32_t>(need - (level + k));
        // Sent once per hero with the final level, not for each level passed.
        SendRoleAchieveLevelTaskProgressEvent(level + k);
        heroModel_->SyncHeroData(*hero);
        upgradedAny = true;
    }
    // Nothing was raised and every cost was taken back, so there is nothing to pay or save.
    if (!upgradedAny) {
        StaticHelper::ShowToast(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes8; }));
        return;
    }
    std::vector<cfg::item::Simple> costs;
    for (const auto& [id, num] : total) {
        cfg::item::Simple c;
        c.Id = id;
        c.Num = num;
        costs.push_back(c);
    }
    // Each step kept in the total passed affordable() together with all earlier ones, which is the
    // check DoCost relies on.
    DoCost(costs);
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayOneShot(std::string(AudioPathHelper::ShengJiFX), nullptr, Lumo::Manager::AudioLoadType::AA)
            .Forget();
    SendUpgradeRoleTaskProgressEvent();
    heroModel_->SaveData();
    SendEvent(RefreshRoleEvent{});
    StaticHelper::ShowToast(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes7; }));
    DataChange();
}

void HeroSystem::SendUpgradeRoleTaskProgressEvent() const {
    SendTask(cfg::Tasks::TaskConType::UpgradeRole, 1, false, false);
}

void HeroSystem::SendRoleAchieveLevelTaskProgressEvent(int32_t level) const {
    SendTask(cfg::Tasks::TaskConType::RoleAchieveLevel, level, true, true);
}

void HeroSystem::DataChange() const {
    SendEvent(OtherSystemDataChangeEvent{});
}

// With P 1, B 100, R 0.5 and level 2 the hero part is 200. S 50 raises it to 300, and A 25 with K
// 25 and J 0 adds up to a factor of 1.5, giving 450. The level is taken as given, without a range
// check. Types other than Attack, HP and Def give 0.
int64_t HeroSystem::GetAttrValue(const Hero* hero, AttrType type, int32_t level, int32_t star) const {
    MainTerms m;
    if (!hero || !Terms(*hero, type, star, m)) return 0;
    const float S =
        heroModel_ ? static_cast<float>(heroModel_->AllAttrsCtrl.GetFinalAttrValue(m.Percent)) : 0.0f;
    const float A = HeroGrowthTerms::ArtifactAttrValue(GetSystem<ArtifactSystem>(), m.Percent);
    const auto K = static_cast<float>(HeroGrowthTerms::SkinAttrValue(m.Percent));
    const auto J = static_cast<float>(
        HeroGrowthTerms::ExcellentAttrValue(GetModel<ExcellentLearnModel>(), hero->Id, m.Percent));
    // Single precision in this order: the shared set multiplies on its own, the rest add up.
    float v = m.P * m.B;
    // Growth counts from level 0, so a level 1 hero already has one step of R.
    v = v * (m.R * static_cast<float>(level) + 1.0f);
    v = v * (S / 100.0f + 1.0f);
    const float factor = ((A / 100.0f + 1.0f) + K / 100.0f) + J / 100.0f;
    v = v * factor;
    // The fraction is cut, so a reordered float calculation that lands just below a whole number
    // would show 1 less.
    return Truncate(v);
}

// Meant for use once the level has been raised: for a hero now at level 5 this gives the level 4
// value and GetAfterUpgradeAttrValue the level 5 value.
int64_t HeroSystem::GetPreUpgradeAttrValue(const Hero* hero, AttrType type, int32_t star) const {
    return hero ? GetAttrValue(hero, type, hero->Level - 1, star) : 0;
}

int64_t HeroSystem::GetPreUpgradeAttrValue(int32_t id, AttrType type, int32_t star) const {
    return GetPreUpgradeAttrValue(GetHero(id), type, star);
}

int64_t HeroSystem::GetAfterUpgradeAttrValue(const Hero* hero, AttrType type, int32_t star) const {
    return hero ? GetAttrValue(hero, type, hero->Level, star) : 0;
}

int64_t HeroSystem::GetAfterUpgradeAttrValue(int32_t id, AttrType type, int32_t star) const {
    return GetAfterUpgradeAttrValue(GetHero(id), type, star);
}

// The star, base and level part alone, without the shared set, artifacts, skin or martial study;
// 200 in the example of GetAttrValue.
int64_t HeroSystem::GetInitialAttrValue(const Hero* hero, AttrType type, int32_t level, int32_t star) const {
    MainTerms m;
    if (!hero || !Terms(*hero, type, star, m)) return 0;
    float v = m.P * m.B;
    v = v * (m.R * static_cast<float>(level) + 1.0f);
    return Truncate(v);
}

int64_t HeroSystem::GetInitialAttrValue(int32_t heroId, AttrType type, int32_t level, int32_t star) const {
    return GetInitialAttrValue(GetHero(heroId), type, level, star);
}

// The result points to the one buffer kept for all heroes, so the next call overwrites it. Read or
// copy what is needed before asking for another hero.
const AllAttrsCtrl* HeroSystem::GetHeroAttrsCtrl(int32_t heroId) const {
    // Comes first, so that values of the hero asked for before do not carry over.
    heroAttrs_.Reset();
    HeroGrowthTerms::SetExcellentAttrsNotUsed(GetModel<ExcellentLearnModel>(), heroId, &heroAttrs_);
    SetPSkillAttrs(heroId);
    return &heroAttrs_;
}

void HeroSystem::SetPSkillAttrs(int32_t heroId) const {
    const Hero* hero = GetHero(heroId);
    if (!hero || !hero->Cfg) return;
    for (const auto& ref : hero->Cfg->PassiveSkillList_Ref) {
        const cfg::Heros::HeroPassiveSkillCfg* skill = ref.Get();
        // Open means that the hero's current level has reached UnlockCondition: a passive at level
        // 5 counts from level 5 on.
        if (!skill || skill->UnlockCondition > hero->Level) continue;
        // Each passive writes under a key made from its own id, whereas the shared roster set uses
        // one key per hero.
        heroAttrs_.SetValue(skill->EffectAttr.Type, skill->EffectAttr.Value,
                            "pskill" + std::to_string(skill->Id), true);
    }
}

} // namespace Game::Runtime
