/*
 * Holds a run's live state and moves it to and from a saved record. OnInit chooses the record,
 * builds the lookup maps from the config tables and resets the gens; Recover then copies the saved
 * run into the live fields. Fetters and recruit-phase skills are not saved, so RecoverChallenge
 * rebuilds them from the recovered team. During a run, heroes joining the team raise fetter counts
 * through a callback, and gens move between the pool and the owned list. Heroes, fetters and gens
 * are kept as raw pointers to config rows, so the tables must outlive them.
 */
#include "game/features/prepare/CombatPrepareModle.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/Rules.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Random.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/SavedDate.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

// Can be null, and so can a single table in it. The row helpers below turn both cases, and an
// unknown id, into a null row.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
const cfg::GenItemCfg* GenRow(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->GenConfig ? t->GenConfig->GetOrDefault(id) : nullptr;
}
const cfg::Heros::HeroCfg* HeroRow(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Hero ? t->Hero->GetOrDefault(id) : nullptr;
}
// An absent list contains nothing, so a run without limits needs no special case.
bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

} // namespace

// ---- FetterItemData ----------------------------------------------------------------------------

void FetterItemData::SetStayNum(int32_t value) {
    _stayNum = value;
    const int32_t level = CumFetterLevel();
    // Only a rise sets the flag; a fall leaves it as it was until GetIsUp clears it. The
    // comparison needs the old level, so FetterLevel is assigned afterwards.
    if (level > FetterLevel) isUp = true;
    FetterLevel = level;
}

// Counts thresholds from the front and stops at the first one not reached, so they must be in
// ascending order. With thresholds 2, 4, 6 and a count of 5 the level is 2. An unknown Id gives 0.
int32_t FetterItemData::CumFetterLevel() const {
    const cfg::Tables* t = T();
    const cfg::Heros::FettersCfg* row = t && t->Fetters ? t->Fetters->GetOrDefault(Id) : nullptr;
    if (!row) return 0;
    int32_t level = 0;
    for (int32_t need : row->FettersInvokeNum) {
        if (_stayNum < need) break;
        ++level;
    }
    return level;
}

// ---- GenItem -----------------------------------------------------------------------------------

GenItem::GenItem(const cfg::GenItemCfg& cfg) : ID(cfg.ID), Star(cfg.InitialStar()), Cfg(&cfg) {
    // Sets NextExp for the starting star. A gen without stars keeps NextExp at 0.
    CumStar();
}

GenItem::GenItem(const GenItemData& data, const cfg::GenItemCfg& cfg)
    : ID(cfg.ID), Star(data.Star), cashExp(data.CashExp), Cfg(&cfg), NextExp(data.NextExp), _exp(data.Exp) {
    // Recomputes NextExp from the current table instead of relying on the saved value, and can
    // raise the star if the saved experience already meets the threshold.
    CumStar();
}

// With thresholds 4 and 8, a gen at star 1 with 13 experience pays 4, becomes star 2 with 9 left
// and shows NextExp 8. The remaining 9 would pay for star 3, but that takes another call.
void GenItem::CumStar() {
    const cfg::VerticalDefine* v = V();
    // A gen without stars (-1) or past the last threshold leaves here with its experience and
    // NextExp untouched.
    if (!v || Star < 0 || Star > static_cast<int32_t>(v->GenUpStarLevelNeedExps.size())) return;
    const int32_t need = v->GenUpStarLevelNeedExps[static_cast<size_t>(Star - 1)];
    NextExp = need;
    if (_exp >= need) {
        _exp -= need;
        // Spent experience is kept in cashExp, because GetPrice refunds it together with the
        // unspent part.
        cashExp += need;
        Star += 1;
    }
    // On reaching the top star there is no further threshold, and NextExp keeps the one just paid.
    if (Star - 1 < static_cast<int32_t>(v->GenUpStarLevelNeedExps.size()))
        NextExp = v->GenUpStarLevelNeedExps[static_cast<size_t>(Star - 1)];
}

int32_t GenItem::GetPrice() const {
    const cfg::VerticalDefine* v = V();
    if (!v) return 0;
    // With a base price of 10, a cost of 2 per point, 4 points spent on stars and 1 unspent, the
    // price is 10 + 2 * 5 = 20.
    return v->GenSellPrice + v->GenUpExpCost * (cashExp + _exp);
}

int32_t GenItem::SkillId() const {
    if (!Cfg || Cfg->SkillId.empty()) return 0;
    // Gens without stars (-1) use their first skill; this also keeps the index below from going
    // negative.
    if (Star < 1) return Cfg->SkillId.front();
    // A star beyond the skill list (raised through experience or set by a preset) keeps the last.
    const size_t i = std::min(static_cast<size_t>(Star - 1), Cfg->SkillId.size() - 1);
    return Cfg->SkillId[i];
}

// ---- CombatPrepareModle ------------------------------------------------------------------------

CombatPrepareModle::CombatPrepareModle() {
    TempGenList.assign(3, nullptr);
    BindTeam();
}

CombatPrepareModle::~CombatPrepareModle() = default;

// Both callbacks capture this, so the model must stay at its address while teamList can call them.
// The subtraction value is read at each call, so later changes to it take effect.
void CombatPrepareModle::BindTeam() {
    teamList.UpStarNeedNumSubValue = [this] { return UpStarNeedNumSubValue; };
    // Fetter counting for a new hero hangs on this callback. AddHeroInList must not count as well,
    // or the hero would be counted twice.
    teamList.OnHeroJoined = [this](int32_t id) { AddHeroFetterInList(id); };
}

int32_t CombatPrepareModle::HighestChapter() const {
    return chapterModle_ ? chapterModle_->HighestChapter() : 1;
}

void CombatPrepareModle::OnInit() {
    const cfg::Tables* t = T();
    _careerFetterCfgList.clear();
    _roleFetterCfgList.clear();
    if (t && t->Fetters)
        for (const cfg::Heros::FettersCfg* row : t->Fetters->DataList()) {
            if (row->Type == cfg::FetterType::CareerFetter) _careerFetterCfgList.push_back(row);
            if (row->Type == cfg::FetterType::RoleFetter) _roleFetterCfgList.push_back(row);
        }
    using Lumo::Game::Storage::StorageManager;
    // Without started storage or a stored record the model works on its own record, which lives
    // only as long as the model.
    CombatPrepareModleData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<CombatPrepareModleData>() : nullptr;
    data_ = stored ? stored : ownData_.get();
    // Only the values needed before a resume are read here, among them those IsContinueBattle
    // tests. The team, gens and offers wait for Recover.
    _isElite = data_->IsElite;
    IsBattling = data_->IsBattling;
    LevelType = static_cast<Game::Battle::LevelType>(data_->LevelType);
    CurFreeReviveEveryDay = data_->CurFreeReviveEveryDay;
    // Must follow the choice of data_ and the read above: it checks the saved day and on a new day
    // replaces the count just loaded.
    UpdateFreeReviveTimes();

    // Cleared first because a repeated initialisation would otherwise list each hero twice in
    // FettersHerosPool.
    HerosMap.clear();
    FettersMap.clear();
    GenConfigMap.clear();
    HeroTeamPlaceRelayChapter.clear();
    FettersHerosPool.clear();
    if (t && t->Hero)
        for (const cfg::Heros::HeroCfg* row : t->Hero->DataList()) {
            HerosMap[row->ID] = row;
            // Careers and hero fetters share one id space in this pool. A hero with careers 1 and
            // 3 and fetter 20 is listed under all three ids.
            for (int32_t id : row->Careers)
                FettersHerosPool[id].push_back(row);
            for (int32_t id : row->HeroFetter)
                FettersHerosPool[id].push_back(row);
        }
    if (t && t->Fetters)
        for (const cfg::Heros::FettersCfg* row : t->Fetters->DataList())
            FettersMap[row->ID] = row;
    if (t && t->GenConfig)
        for (const cfg::GenItemCfg* row : t->GenConfig->DataList())
            GenConfigMap[row->ID] = row;
    // The first row in table order wins for each place count. Rows giving chapter 1 four places,
    // chapter 2 four and chapter 3 five store 4 -> 1 and 5 -> 3, the chapter where each count
    // begins.
    if (t && t->UnLockByChapter)
        for (const cfg::Chapter::UnLockByChapterCfg* row : t->UnLockByChapter->DataList())
            HeroTeamPlaceRelayChapter.try_emplace(row->HeroPlaceByChapter, row->ChapterID);
    InitGenSystem();
}

// Copies the live fields into the record even when storage is not started; in that case the record
// stays in memory only.
void CombatPrepareModle::Save() {
    CombatPrepareModleData& d = *data_;
    d.CurLevel = CurLevel;
    d.CurChapter = CurChapter;
    d.IsBattling = IsBattling;
    d.Version = s_CurSaveDataVersion;
    d.LevelType = static_cast<int32_t>(LevelType);
    d.TeamList.NumFreePosition = teamList.NumFreePosition;
    d.TeamList.HeroList = teamList.HeroList;
    d.IsElite = _isElite;
    d.WeiXiaoBaoThreeStarSkillAboutNum = WeiXiaoBaoThreeStarSkillAboutNum;
    d.IsGenAchived = IsGenAchived;
    d.CurFreeReviveEveryDay = CurFreeReviveEveryDay;
    d.TempGenList.clear();
    // Empty slots are written as -1 instead of being skipped, so the other offers keep their
    // positions when Recover reads them back.
    for (const cfg::GenItemCfg* g : TempGenList)
        d.TempGenList.push_back(g ? g->ID : -1);
    d.TempHeroList.clear();
    for (const cfg::Heros::HeroCfg* h : TempHeroList)
        d.TempHeroList.push_back(h ? h->ID : -1);
    d.RefreshJHLNum = refreshJHLNum;
    d.OwnGenItemDic.clear();
    for (const auto& [id, gen] : ownGenItemDic)
        d.OwnGenItemDic[id] = gen.ToData();
    d.GenIDListPool.clear();
    // Unlike the offer lists, the pool must not hold null entries.
    for (const cfg::GenItemCfg* g : genConfigListPool)
        d.GenIDListPool.push_back(g->ID);
    if (Lumo::Game::Storage::StorageManager::IsStarted())
        Lumo::Game::Storage::StorageManager::SaveData(false);
}

// Reads the record without testing its version; IsContinueBattle is the check to make beforehand.
// Fetters and skills still need RecoverChallenge afterwards.
bool CombatPrepareModle::Recover() {
    const CombatPrepareModleData& d = *data_;
    CurLevel = d.CurLevel;
    CurChapter = d.CurChapter;
    IsBattling = d.IsBattling;
    LevelType = static_cast<Game::Battle::LevelType>(d.LevelType);
    teamList.NumFreePosition = d.TeamList.NumFreePosition;
    teamList.HeroList = d.TeamList.HeroList;
    // A read-back team has 7 unlocked places until the run refreshes them.
    teamList.UnlockMaxNum = 7;
    teamList.Normalize();
    WeiXiaoBaoThreeStarSkillAboutNum = d.WeiXiaoBaoThreeStarSkillAboutNum;
    IsGenAchived = d.IsGenAchived;
    TempGenList.clear();
    for (int32_t id : d.TempGenList)
        TempGenList.push_back(id == -1 ? nullptr : GenRow(id));
    ownGenItemDic.clear();
    // An owned gen whose config row no longer exists is dropped, since GenItem needs the row.
    for (const auto& [id, data] : d.OwnGenItemDic)
        if (const cfg::GenItemCfg* row = GenRow(id)) ownGenItemDic.emplace_back(id, GenItem(data, *row));
    // The selection is not part of the saved run, so the first owned gen becomes the selected one.
    if (!ownGenItemDic.empty()) curSelectGen = ownGenItemDic.front().first;
    genConfigListPool.clear();
    for (int32_t id : d.GenIDListPool)
        if (const cfg::GenItemCfg* row = GenRow(id)) genConfigListPool.push_back(row);
    TempHeroList.clear();
    // An id without a config row also becomes null and then counts as bought.
    for (int32_t id : d.TempHeroList)
        TempHeroList.push_back(id == -1 ? nullptr : HeroRow(id));
    refreshJHLNum = d.RefreshJHLNum;
    return true;
}

void CombatPrepareModle::InitChallenge(Game::Battle::LevelType levelType) {
    IsBattling = true;
    LevelType = levelType;
    Save();
    CurLevel = 1;
    HeroRefreshLocked = false;
    teamFetters.clear();
    _combatPrepareHeroSkillCtrl.init();
    // Drops the owned gens and takes a new list of unlocked gens, so GetNewUnlockGenCfgList
    // reports what was unlocked since this run began.
    InitGenSystem();
}

// Version is written only by Save in this model, so a record of another version is not resumed.
// Custom levels are excluded whatever their state.
bool CombatPrepareModle::IsContinueBattle() const {
    return IsBattling && data_->Version == s_CurSaveDataVersion &&
           LevelType != Game::Battle::LevelType::Custom;
}

// Adds to the existing counts, so teamFetters must be empty beforehand. Two heroes sharing a
// career leave its count at 2.
void CombatPrepareModle::RecoverChallenge() {
    for (int32_t i = 0; i < kTeamPlaces; ++i) {
        const int32_t id = teamList.Place(i).ID;
        if (id <= 0) continue;
        AddHeroFetterInList(id);
        AddHeroOutSideSkillInList(id);
    }
}

void CombatPrepareModle::SetElite(bool isElite) {
    if (isElite == _isElite) return;
    // Only switching elite on needs the unlock; switching it off is allowed at any time.
    if (isElite && !PrepareServices::IsEliteUnlocked()) return;
    _isElite = isElite;
    Save();
    // Sent after the mode is set and saved, so listeners already read the new mode.
    SendEvent(ChapterChangeModelEvent{isElite});
}

// ---- team places -------------------------------------------------------------------------------

bool CombatPrepareModle::AddHeroInList(int32_t heroID, int32_t num) {
    const bool added = teamList.AddHero(heroID, num, true);
    // Must come after AddHero: the skill choice reads the hero's star from the team and does
    // nothing for an absent hero.
    if (added) AddHeroOutSideSkillInList(heroID);
    return added;
}

// Lowers the fetter counts without checking the team, so call it only for a hero that is in it.
void CombatPrepareModle::RemoveHeroInList(int32_t heroID) {
    const cfg::Heros::HeroCfg* row = HeroRow(heroID);
    if (!row) return;
    const std::vector<int32_t> fetters = GetTempHeroFetterList(*row, false);
    for (int32_t id : fetters) {
        auto it = teamFetters.find(id);
        if (it == teamFetters.end()) continue;
        it->second.SetStayNum(it->second.StayNum() - 1);
        // With a first threshold of 2, going from two heroes to one drops the level to 0 and
        // removes the skill, while the entry stays with a count of 1. Only a count of 0 erases it.
        if (it->second.FetterLevel < 1) _fetterSkillCtrl.RemoveSkill(id);
        if (it->second.StayNum() <= 0) teamFetters.erase(it);
    }
    teamList.RemoveHero(heroID);
    // The whole skill list is passed, so the removal does not depend on the star the hero had.
    _combatPrepareHeroSkillCtrl.RemoveSkill(row->SkillList);
}

// The pointer leads into teamList.HeroList and must not be kept across a change of that list. Pass
// an id above 0, since empty places carry an id of 0 or less and could match.
CombatPrepareHero* CombatPrepareModle::GetHeroInTeam(int32_t id) {
    for (CombatPrepareHero& p : teamList.HeroList)
        if (p.ID == id) return &p;
    return nullptr;
}

bool CombatPrepareModle::IsHasHeroOrFullStar(int32_t id) {
    const CombatPrepareHero* h = GetHeroInTeam(id);
    // False covers two cases, a hero not in the team and one already at the highest star.
    return h && h->Star < HeroHighestStar();
}

// Copies up to the shorter of the two lists: surplus entries are ignored and places beyond the
// array keep their hero. Fetters and skills are not recounted.
void CombatPrepareModle::SetTeamListNow(const std::vector<CombatPrepareHero>& array) {
    for (size_t i = 0; i < array.size() && i < teamList.HeroList.size(); ++i) {
        CombatPrepareHero p;
        p.Set(array[i]);
        teamList.HeroList[i] = p;
    }
}

// ---- offers ------------------------------------------------------------------------------------

void CombatPrepareModle::CareersHerosAdd(cfg::TypeQuality rank, const cfg::Heros::HeroCfg& hero) {
    // Careers are a vector searched by id, not a map, which keeps them in the order they were
    // first added.
    auto& careers = HeroCareerRankPool[rank];
    for (int32_t career : hero.Careers) {
        auto it =
            std::find_if(careers.begin(), careers.end(), [&](const auto& c) { return c.first == career; });
        if (it == careers.end()) {
            careers.emplace_back(career, std::vector<const cfg::Heros::HeroCfg*>{});
            // The iterator is taken again because emplace_back may have moved the elements.
            it = careers.end() - 1;
        }
        it->second.push_back(&hero);
    }
}

// Keeps each id once. It writes straight into the saved record, but storage sees it only at the
// next save.
void CombatPrepareModle::AddGuideTriggerCareerID(int32_t careerID) {
    std::vector<int32_t>& list = GetHasTriggerGuideCareerIDList();
    if (std::find(list.begin(), list.end(), careerID) == list.end()) list.push_back(careerID);
}

std::vector<int32_t>& CombatPrepareModle::GetHasTriggerGuideCareerIDList() {
    if (!data_->HasTriggerGuideCareerIDList) data_->HasTriggerGuideCareerIDList.emplace();
    return *data_->HasTriggerGuideCareerIDList;
}

// ---- fetters -----------------------------------------------------------------------------------

const std::vector<int32_t>& CombatPrepareModle::GetTempHeroFetterList(const cfg::Heros::HeroCfg& cfg,
                                                                      bool isNeedAll) {
    // One scratch list is refilled by every call, so the returned reference is good only until the
    // next one. Callers that loop over it take a copy.
    _tempFetterList = cfg.Careers;
    if (isNeedAll || IsHeroFetterUnlock())
        _tempFetterList.insert(_tempFetterList.end(), cfg.HeroFetter.begin(), cfg.HeroFetter.end());
    return _tempFetterList;
}

bool CombatPrepareModle::IsHeroFetterUnlock() const {
    const cfg::VerticalDefine* v = V();
    // The highest chapter reached does not count itself. With an unlock chapter of 5, a highest
    // chapter of 5 gives 4 and stays locked, while 6 gives 5 and unlocks.
    return v && HighestChapter() - 1 >= v->HeroFetterUnlockChapter;
}

void CombatPrepareModle::AddHeroFetterInList(int32_t heroID) {
    const cfg::Heros::HeroCfg* row = HeroRow(heroID);
    if (!row) return;
    const std::vector<int32_t> fetters = GetTempHeroFetterList(*row, false);
    for (int32_t id : fetters) {
        auto it = teamFetters.find(id);
        if (it != teamFetters.end()) {
            it->second.SetStayNum(it->second.StayNum() + 1);
            // Runs for each further hero once the level is at least 1, not only when the level
            // rises. A limited career is still counted but gets no effect.
            if (it->second.FetterLevel >= 1 && !Contains(LimitCareer, id)) _fetterSkillCtrl.DoEffect(id);
            continue;
        }
        FetterItemData data;
        data.Id = id;
        data.SetStayNum(1);
        // The lock is fixed when the entry is created, so LimitCareer has to be set before heroes
        // join.
        data.IsLock = Contains(LimitCareer, id);
        teamFetters.emplace(id, data);
    }
}

std::vector<std::pair<int32_t, FetterItemData>> CombatPrepareModle::GetTeamCareersAndSort() const {
    std::vector<std::pair<int32_t, FetterItemData>> list(teamFetters.begin(), teamFetters.end());
    // Locked fetters come first, then higher levels, then larger counts. std::sort is not stable,
    // so full ties have no guaranteed order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.second.IsLock != b.second.IsLock) return a.second.IsLock;
        if (a.second.FetterLevel != b.second.FetterLevel) return a.second.FetterLevel > b.second.FetterLevel;
        return a.second.StayNum() > b.second.StayNum();
    });
    return list;
}

bool CombatPrepareModle::IsCareerLimit(int32_t careerId) const {
    return LimitCareer && !LimitCareer->empty() && Contains(LimitCareer, careerId);
}

// ---- gens --------------------------------------------------------------------------------------

std::vector<const cfg::GenItemCfg*> CombatPrepareModle::GetUnlockGenList() const {
    const cfg::Tables* t = T();
    if (!t || !t->GenConfig) return {};
    return t->GenConfig->OfferPool(HighestChapter());
}

void CombatPrepareModle::InitGenSystem() {
    genConfigListPool = GetUnlockGenList();
    // This snapshot is what later unlocks are compared with.
    _lastUnLockGenList.clear();
    for (const cfg::GenItemCfg* g : genConfigListPool)
        _lastUnLockGenList.insert(g->ID);
    TempGenList.clear();
    ownGenItemDic.clear();
}

// If the snapshot held gens 1 and 2 and the unlocked list is now 1, 2, 5, the result is gen 5. The
// snapshot is not moved, so asking again gives gen 5 again.
std::vector<const cfg::GenItemCfg*> CombatPrepareModle::GetNewUnlockGenCfgList() const {
    std::vector<const cfg::GenItemCfg*> out;
    for (const cfg::GenItemCfg* g : GetUnlockGenList())
        if (!_lastUnLockGenList.count(g->ID)) out.push_back(g);
    return out;
}

void CombatPrepareModle::GetRandomGen(int32_t num) {
    // An empty pool leaves the previous offers in place.
    if (genConfigListPool.empty()) return;
    // The draw passes an inclusive upper bound, and the lambda adds one for Range: bounds 0 and 9
    // become Range(0, 10).
    TempGenList =
        cfg::DrawGenOffers(genConfigListPool, num, _guideGenCareerID, _guideGenAddWeight,
                           [](int32_t lo, int32_t hi) { return Engine::Random::Range(lo, hi + 1); });
}

void CombatPrepareModle::AddGen(const cfg::GenItemCfg& item) {
    const cfg::GenItemCfg* row = GenRow(item.ID);
    if (row) {
        // Taking a gen already owned resets it in place to its initial star and no experience,
        // keeping its position in the list.
        if (GenItem* owned = FindGen(row->ID))
            *owned = GenItem(*row);
        else
            ownGenItemDic.emplace_back(row->ID, GenItem(*row));
        // An owned gen leaves the pool so it is not offered again. The match is by pointer, so the
        // pool has to point at the same table rows.
        std::erase(genConfigListPool, row);
    }
    Save();
}

void CombatPrepareModle::RemoveGen(const cfg::GenItemCfg& cfg) {
    auto it = std::find_if(ownGenItemDic.begin(), ownGenItemDic.end(),
                           [&](const auto& e) { return e.first == cfg.ID; });
    if (it != ownGenItemDic.end()) {
        // Read before the erase, which invalidates the iterator. The gen then returns to the end
        // of the pool and can be offered again.
        const cfg::GenItemCfg* row = it->second.Cfg;
        ownGenItemDic.erase(it);
        if (row) genConfigListPool.push_back(row);
    }
    Save();
}

// The pointer leads into a vector, so adding, removing or clearing gens can invalidate it.
GenItem* CombatPrepareModle::FindGen(int32_t id) {
    for (auto& [gid, gen] : ownGenItemDic)
        if (gid == id) return &gen;
    return nullptr;
}

// Falls back to the first owned gen without storing that choice; CurSelectGen does store it.
GenItem* CombatPrepareModle::GetCurGenItem() {
    if (GenItem* g = FindGen(curSelectGen)) return g;
    return ownGenItemDic.empty() ? nullptr : &ownGenItemDic.front().second;
}

int32_t CombatPrepareModle::CurSelectGen() {
    if (FindGen(curSelectGen)) return curSelectGen;
    if (!ownGenItemDic.empty()) curSelectGen = ownGenItemDic.front().first;
    // With no owned gens this is the last selected id, which may name a gen that is gone.
    return curSelectGen;
}

void CombatPrepareModle::SetCurSelectGen(int32_t value) {
    if (value == curSelectGen) return;
    if (FindGen(curSelectGen))
        curSelectGen = value;
    else if (!ownGenItemDic.empty())
        curSelectGen = ownGenItemDic.front().first;
    SendEvent(GenSelectedEvent{});
}

// ---- out-of-battle skills ----------------------------------------------------------------------

void CombatPrepareModle::AddHeroOutSideSkillInList(int32_t heroID) {
    const cfg::VerticalDefine* v = V();
    if (!v) return;
    auto listIt = v->OutSideSkillHeros.find(heroID);
    const CombatPrepareHero* hero = GetHeroInTeam(heroID);
    const cfg::Heros::HeroCfg* row = HeroRow(heroID);
    if (listIt == v->OutSideSkillHeros.end() || !hero || !row) return;
    const std::vector<int32_t>& L = listIt->second;
    const std::vector<int32_t>& S = row->SkillList;
    // The range test also covers a star higher than the number of skills.
    auto listed = [&](int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(S.size()) &&
               std::find(L.begin(), L.end(), S[static_cast<size_t>(i)]) != L.end();
    };
    const int32_t s = hero->Star;
    int32_t i = s - 1;
    // A full-star hero can get two skills. With a full star of 3, skills 10, 11, 12 and 10 and 12
    // listed, star 3 adds 12 and then searches down from star 2 and adds 10. Star 2 adds only 10.
    if (s >= kFullStar) {
        if (listed(s - 1)) _combatPrepareHeroSkillCtrl.NewSkillClass(S[static_cast<size_t>(s - 1)]);
        i = s - 2;
    }
    // Searches downwards and stops at the first listed skill, so only the highest one reached is
    // added.
    for (; i >= 0; --i)
        if (listed(i)) {
            _combatPrepareHeroSkillCtrl.NewSkillClass(S[static_cast<size_t>(i)]);
            break;
        }
}

// ---- revives -----------------------------------------------------------------------------------

void CombatPrepareModle::UpdateFreeReviveTimes() {
    using Lumo::Utils::TimeUtil;
    const Lumo::Utils::DateTime now = TimeUtil::LocalNow();
    Lumo::Utils::DateTime last;
    // Only a saved date that was read and falls on today keeps the count. A missing or unreadable
    // date counts as a new day.
    if (ReadSavedDate(data_->LastFreeReviveTime, last, "prepare", "day of the free revives",
                      "today's free revives are given again") == SavedDate::Read &&
        TimeUtil::IsSameDay(now, last))
        return;
    // Stamps the day in the record together with the renewed count, so a second call on the same
    // day changes nothing. Writing to storage is left to a later save.
    data_->LastFreeReviveTime = TimeUtil::ToISO8601String(now);
    const cfg::VerticalDefine* v = V();
    CurFreeReviveEveryDay = v ? v->FreeReviveEveryDay : 0;
    data_->CurFreeReviveEveryDay = CurFreeReviveEveryDay;
}

} // namespace Game::Runtime
