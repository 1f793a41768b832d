/*
 * Builds a chain of heroes from team records, steers its leader, tracks the chain's total HP and
 * removes heroes as they die. AddLoadRes names the resources, MakeTeam creates the heroes and lays
 * the first trail, OnStart attaches the listeners, and OnEnd and OnLeave take this apart again.
 * _battleHeroList, _roleList and _heroObjects run in parallel, one index meaning one hero, so an
 * add or a removal must touch all three. The opposing chain reuses this machinery and overrides
 * where its data comes from and which death events it uses.
 */
#include "game/battle/team/HeroTeamCtrl.h"

#include <cmath>

#include "config/tables/heros/HeroTables.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/resources/ResManager.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/TeamSkinCtrl.h"

namespace Game::Battle {

namespace {

// The input is the sine of the heading error, so the band of 0.075 is about 4.3 degrees. Without
// it the leader would swing from one side of its target to the other.
float Sign(float v) {
    if (v > 0.075f) return 1;
    if (v < -0.075f) return -1;
    return 0;
}

// An absent list adds nothing; ids already in out are added again.
void AppendAll(std::vector<int32_t>& out, const std::optional<std::vector<int32_t>>& ids) {
    if (ids) out.insert(out.end(), ids->begin(), ids->end());
}

} // namespace

HeroTeamCtrl::HeroTeamCtrl() : _teamSkinCtrl(std::make_unique<TeamSkinCtrl>()) {}

HeroTeamCtrl::~HeroTeamCtrl() {
    if (!_started) return;
    // Not through the virtual hooks: either side's death listener may be on.
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    // Inside a base class destructor a virtual call reaches the base version, so UnregisterEvent
    // would miss the opposing chain's listener. Both are therefore removed by hand.
    bus.Unregister<HeroDieEvent>(Lumo::Action<const HeroDieEvent&>(this, &HeroTeamCtrl::OnHeroDieEvent));
    bus.Unregister<EnemyHeroDieEvent>(
        Lumo::Action<const EnemyHeroDieEvent&>(this, &HeroTeamCtrl::OnEnemyHeroDieEvent));
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &HeroTeamCtrl::UpdateSelf));
}

void HeroTeamCtrl::SetSources(const IHeroTeamSources* sources) {
    // Null selects the built-in default, so the other methods can use _sources without a check.
    _sources = sources ? sources : &_defaultSources;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void HeroTeamCtrl::Init(BattleSystem& battleSystem) {
    _bindSystem = &battleSystem;
    _battleModel = battleSystem.GetModel<BattleModel>();
    _heroGlobalAttrCtrl.Init(battleSystem, _battleModel);
    _teamSkinCtrl->Init(battleSystem, *this);
    OnAfterInit();
}

void HeroTeamCtrl::OnEnter() {
    _heroGlobalAttrCtrl.OnEnter();
    _teamSkinCtrl->OnEnter();
}

void HeroTeamCtrl::AddLoadRes() {
    if (!_bindSystem) return;
    // Runs before the skin lines because it sets the skinId that SetCfg reads.
    OnMakeTeam();
    _teamSkinCtrl->SetCfg(skinId);
    _teamSkinCtrl->AddLoadRes();
    _bindSystem->AddPreLoadResKey(_normalTemplateKeyName, PreResType::ObjectTemplate);
    if (const std::vector<MakeHeroDataV2>* records = GetMakeTeamData()) {
        for (const MakeHeroDataV2& record : *records) {
            const cfg::Heros::HeroCfg* row = _sources->GetHeroCfg(record.ID);
            // CreateHero skips a record without a config row too, so the chain can be shorter than
            // its record list.
            if (!row) continue;
            _bindSystem->AddPreLoadResKey(row->ResName, PreResType::SkeletonData);
            // Star counts from 1: star 3 takes SkillList[2]. A star of 0, or one above the list's
            // size, adds no skill.
            if (record.Star >= 1 && record.Star <= static_cast<int32_t>(row->SkillList.size())) {
                int32_t skill = row->SkillList[static_cast<size_t>(record.Star - 1)];
                // Once for the skill itself and twice more for its pre-created objects.
                for (int i = 0; i < 3; ++i)
                    _bindSystem->SkillSystem().AddPreLoadRes(skill);
            }
        }
    }
    _bindSystem->SkillSystem().AddPreLoadResBySkillList(GetCarrySkillDataList());
}

void HeroTeamCtrl::OnStart() {
    // Comes before the heroes begin, so a death during a Begin already finds its listener.
    RegisterEvent();
    _started = true;
    SetTotalHPPer(1);
    // The maximum is summed once and not lowered by deaths. With three heroes of 100 HP it stays
    // 300, so losing one while the others are full gives 200 / 300, about 0.67.
    _totalMaxHP = BigNumber();
    for (BattleHero* hero : _battleHeroList) {
        if (HeroData* sheet = hero->GetHeroData()) {
            _totalMaxHP += sheet->MaxHP;
            sheet->HPChangeEvent.Register(Lumo::Action<int64_t>(this, &HeroTeamCtrl::OnHeroHPChange));
        }
    }
    // A death during a Begin changes the list: walk what was there.
    std::vector<BattleHero*> heroes = _battleHeroList;
    for (BattleHero* hero : heroes)
        hero->Begin();
    if (auto* pump = BattleUpdateManager::Get())
        pump->AddUpdateListener(Lumo::Action<>(this, &HeroTeamCtrl::UpdateSelf));
}

// OnLeave calls this again even after a separate OnEnd, so each step here must bear being done
// twice.
void HeroTeamCtrl::OnEnd() {
    _heroGlobalAttrCtrl.OnEnd();
    _teamSkinCtrl->OnEnd();
    UnregisterEvent();
    for (BattleHero* hero : _battleHeroList) {
        if (HeroData* sheet = hero->GetHeroData())
            sheet->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &HeroTeamCtrl::OnHeroHPChange));
        hero->End();
    }
    // UpdateSelf is about to be unhooked, so a pending HP change is counted and sent now.
    RecountTotalHP();
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &HeroTeamCtrl::UpdateSelf));
    _started = false;
}

void HeroTeamCtrl::OnLeave() {
    OnEnd();
    ClearHeroDieAction();
    // Dropping both caches makes the next battle read its team and skills anew.
    _makeHeroDataList.reset();
    _carrySkillDataList.reset();
    // The members are emptied first, so code reached through Recycle finds no chain. _heroObjects
    // stays until the loop is done, because it tells by index which objects still exist.
    std::vector<BattleHero*> heroes = _battleHeroList;
    _battleHeroList.clear();
    _roleList.clear();
    _leaderHero = nullptr;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The hero is a component of this object, so its pointer may be used only while the object
        // is alive.
        if (_heroObjects[i].IsNull()) continue;
        heroes[i]->Recycle();
        ReturnToPool(heroes[i]);
    }
    _heroObjects.clear();
    _teamSkinCtrl->OnLeave();
}

void HeroTeamCtrl::ReturnToPool(BattleHero* hero) {
    Engine::SceneObject* object = hero->GetSceneObject();
    // With no pool manager to take it, the object is just switched off.
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance())
        pools->Recycle(object);
    else
        object->SetActive(false);
}

// ---- records and skills --------------------------------------------------------------------------

const std::vector<MakeHeroDataV2>* HeroTeamCtrl::GetMakeTeamData() {
    // An unset optional means not built yet, while an empty list is a valid result; a team without
    // records is therefore not built again on each call.
    if (!_makeHeroDataList) {
        const LevelType type = _bindSystem ? _bindSystem->LevelType() : LevelType::Normal;
        std::optional<std::vector<MakeHeroDataV2>> made;
        if (type == LevelType::Custom)
            made = BattleHelper::MakeInitialTeamDataV2(_sources->GetTeamListNow(), _sources->HeroSystem());
        else if (type == LevelType::HeroBattle)
            made = BattleHelper::MakeTeamDataV2(_sources->GetKungFuTeamList(), _sources->HeroSystem(),
                                                _sources->CheatsSystem());
        else
            made = BattleHelper::MakeTeamDataV2(_sources->GetTeamListNow(), _sources->HeroSystem(),
                                                _sources->CheatsSystem());
        _makeHeroDataList = made ? std::move(*made) : std::vector<MakeHeroDataV2>{};
    }
    return &*_makeHeroDataList;
}

const std::vector<int32_t>& HeroTeamCtrl::GetCarrySkillDataList() {
    // Built on first use and kept until OnLeave, so the preload and DeploySkill work from the same
    // list.
    if (_carrySkillDataList) return *_carrySkillDataList;
    std::vector<int32_t> list;
    const LevelType type = _bindSystem ? _bindSystem->LevelType() : LevelType::Normal;
    if (type == LevelType::HeroBattle) {
        if (const ICombatPrepareSystem* prepare = _sources->CombatPrepareSystem()) {
            std::vector<MakeHeroData> heroes;
            if (const std::vector<MakeHeroDataV2>* records = GetMakeTeamData())
                for (const MakeHeroDataV2& r : *records)
                    heroes.push_back(MakeHeroData{r.ID, r.Star, r.HP, r.Attack, r.Def, r.AddSkillHurtP});
            AppendAll(list, prepare->GetFetterSkillIdListByHeroList(heroes));
        }
    } else {
        AppendAll(list, _sources->GetCurFetterSkillIdList());
    }
    // The level type decides the parts: BossChallenge leaves out the Gen skills, Custom the
    // artifact skills, and HeroBattle the Gen skills while taking its fetter skills from its own
    // team records. The level's own skills are added for each type.
    if (type != LevelType::BossChallenge && type != LevelType::HeroBattle)
        AppendAll(list, _sources->GetCurGenSkillIdList());
    if (type != LevelType::Custom) AppendAll(list, _sources->GetDressedArtifactSkills());
    if (_bindSystem) AppendAll(list, _bindSystem->LevelSkillList());
    _carrySkillDataList = std::move(list);
    return *_carrySkillDataList;
}

// Returns a pointer into the team's record list, valid only while that list is kept. If an id
// occurs twice, the first record wins.
const MakeHeroDataV2* HeroTeamCtrl::GetMakeHeroData(int32_t heroId) {
    const std::vector<MakeHeroDataV2>* records = GetMakeTeamData();
    if (!records) return nullptr;
    for (const MakeHeroDataV2& r : *records)
        if (r.ID == heroId) return &r;
    return nullptr;
}

// ---- building ------------------------------------------------------------------------------------

Engine::Task<> HeroTeamCtrl::MakeTeam(Engine::Vector2 startPos, float angle) {
    const std::vector<MakeHeroDataV2>* records = GetMakeTeamData();
    if (!records || records->empty()) co_return;
    // The records stay while the battle lasts; a copy keeps this walk safe from a leave meanwhile.
    std::vector<MakeHeroDataV2> copy = *records;
    for (const MakeHeroDataV2& record : copy) {
        // The index is the number of heroes made so far, so a record that fails leaves no gap: if
        // the first one fails, the second becomes hero 0 and leader. Awaiting each hero in turn
        // keeps the chain in record order.
        auto make = CreateHero(record, static_cast<int32_t>(_battleHeroList.size()), startPos, angle);
        co_await make;
    }
    // Needs all heroes in place, because the trail is drawn through their positions.
    InitFollowCtrlPos();
    PickLeader();
    OnMakeTeam();
    _teamSkinCtrl->Make();
}

// The record refers into MakeTeam's local copy, which lives on while MakeTeam awaits this call.
// Each early return leaves the three lists untouched, so a failed hero is simply absent from the
// chain.
Engine::Task<> HeroTeamCtrl::CreateHero(const MakeHeroDataV2& record, int32_t index, Engine::Vector2 startPos,
                                        float angle) {
    const cfg::Heros::HeroCfg* row = _sources->GetHeroCfg(record.ID);
    if (!row) {
        BattleHelper::DebugLog("Can not find the cfg of id is: " + std::to_string(record.ID));
        co_return;
    }
    Engine::SceneObject* tmpl =
        _bindSystem ? _bindSystem->GetObjectFromCached(_normalTemplateKeyName) : nullptr;
    // A null _bindSystem ends here as well, which is why the lines below use it unchecked.
    if (!tmpl) {
        BattleHelper::DebugLog("HeroTeamCtrl: the hero template cannot be found");
        co_return;
    }
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    Engine::SceneObject* object = pools ? pools->Spawn(tmpl, _bindSystem->PlayerParent()) : nullptr;
    if (!object) {
        BattleHelper::DebugLog("HeroTeamCtrl: the hero template cannot be spawned");
        co_return;
    }
    // The load below suspends this coroutine, and a raw pointer could not tell afterwards whether
    // the object still exists.
    Engine::Ref<Engine::SceneObject> ref(object);
    // A pooled object can still carry the transform of its last use.
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    object->GetTransform()->SetLocalScale(Engine::Vector3(1, 1, 1));
    BattleHero* hero = CreateHeroMainComp(*object);
    if (!hero) {
        BattleHelper::DebugLog("Get BattleHero comp fail");
        co_return;
    }
    if (!row->ResName.empty()) {
        auto load = Lumo::Manager::ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(row->ResName);
        Engine::SkeletonDataAsset* data = co_await load;
        // The battle was left while the data loaded: the pooled object may be gone.
        if (ref.IsNull()) co_return;
        auto* anim = object->GetOrAddComponent<Engine::SkeletonAnimation>();
        // When the load gives nothing the hero still joins the chain, only without new skeleton
        // data.
        if (data) {
            anim->SetSkeletonDataAsset(data);
            anim->Initialize(true);
        }
        if (Engine::Renderer* mesh = anim->GetMeshRenderer()) mesh->sortingOrder = SpriteSortOrder::Normal;
    }
    hero->Init(row, &record, index == 0, index, this, &_roleList);
    hero->SetShadow();
    const float rad = angle * 3.14159265f / 180.0f;
    // The angle moves heroes along x only, and y stays at startPos.y. At 180 degrees the cosine is
    // -1, so the hero at index 2 stands two cells to the left of the start.
    hero->SetPos(Engine::Vector2(startPos.x + std::cos(rad) * BattleHelper::s_HeroPhysCell *
                                                  static_cast<float>(hero->HeroIndex()),
                                 startPos.y));
    hero->SetRotation(0);
    // Added only after the last suspension point and together, which keeps the indices of the
    // three lists matched.
    _battleHeroList.push_back(hero);
    _roleList.push_back(hero);
    _heroObjects.push_back(ref);
    _bindSystem->AddRoleDataMap(hero);
}

BattleHero* HeroTeamCtrl::CreateHeroMainComp(Engine::SceneObject& object) {
    // A negative layer leaves the object on the layer it came with.
    if (BattleHelper::s_HeroLayer >= 0) object.SetLayer(BattleHelper::s_HeroLayer);
    return object.GetOrAddComponent<BattleHero>();
}

void HeroTeamCtrl::OnMakeTeam() {
    Name = _sources->UserName();
    HeadIcon = std::to_string(_sources->HeadPortraitId());
    skinId = _sources->SkinId();
}

void HeroTeamCtrl::PickLeader() {
    // Cleared first, so an empty chain has a null leader; DeploySkill and UpdateInput check for
    // that.
    _leaderHero = nullptr;
    for (BattleHero* hero : _battleHeroList)
        if (hero->IsLeader) {
            _leaderHero = hero;
            break;
        }
}

// ---- fight ---------------------------------------------------------------------------------------

void HeroTeamCtrl::DeploySkill() {
    // The whole chain's skills are deployed on the leader, so this does nothing until MakeTeam has
    // picked one.
    if (!_leaderHero || !_bindSystem) return;
    _bindSystem->SkillSystem().DeploySkillByList(_leaderHero, GetCarrySkillDataList());
}

void HeroTeamCtrl::AfterInitData() {
    for (BattleHero* hero : _battleHeroList)
        hero->AfterInitData();
}

void HeroTeamCtrl::SetTeamProperty(const AllAttrsCtrl* enemyAttrs) {
    if (!enemyAttrs) return;
    for (BattleHero* hero : _battleHeroList) {
        if (!hero->GetHeroData()) continue;
        // Takes the final values as they stand at the call, so it has to run after the other
        // chain's attributes have been set.
        for (auto& [type, attr] : enemyAttrs->AllAttrs())
            hero->SetAttrValue(type, enemyAttrs->GetFinalAttrValue(type), "AllEnemy");
    }
}

void HeroTeamCtrl::TeamAddAttr(const std::vector<cfg::Role::AddAttr>* attrs, const std::string& key) {
    if (!attrs) return;
    for (BattleHero* hero : _battleHeroList)
        hero->SetAttrValueByList(attrs, key);
}

void HeroTeamCtrl::UpdateInput(Engine::Vector2 dir) {
    if (!_leaderHero) return;
    if (std::fabs(dir.x) <= 0.01f && std::fabs(dir.y) <= 0.01f) {
        _leaderHero->SetAngleSpeed(0);
        return;
    }
    // s is sin(t - c), the sine of the angle from heading to target, which needs no care where
    // angles wrap at pi. Heading 0 with a target straight up gives s = 1 and a turn at
    // +_angleSpeed; a target straight ahead or straight behind gives about 0 and no turn.
    const float t = std::atan2(dir.y, dir.x);
    const float c = _leaderHero->GetMoveRadian();
    const float s = std::sin(t) * std::cos(c) - std::cos(t) * std::sin(c);
    _leaderHero->SetAngleSpeed(Sign(s) * _angleSpeed);
}

// Lays an initial trail so that followers have points to stand on before the leader has moved. It
// runs from the tail to the leader because AddFollowInfo takes the oldest point first.
void HeroTeamCtrl::InitFollowCtrlPos() {
    _followCtrl.Clear();
    const size_t n = _battleHeroList.size();
    // With a single hero nobody follows, and the trail stays empty.
    if (n < 2) return;
    for (size_t i = 1; i < n; ++i) {
        Engine::Vector2 a = _battleHeroList[n - i]->GetPos();
        Engine::Vector2 b = _battleHeroList[n - i - 1]->GetPos();
        Engine::Vector2 v = b - a;
        float length = v.Magnitude();
        // Each gap is cut into 20 steps: heroes 0.8 apart give steps of 0.04. The points cover a
        // up to one step short of b, and b is then the first point of the next pair.
        float step = std::fabs(length / 20.0f);
        // Two heroes on the same spot would divide by zero; a zero direction puts all 20 points on
        // a instead.
        Engine::Vector2 u = length <= 0.00001f ? Engine::Vector2(0, 0) : v * (1.0f / length);
        float heading = std::atan2(v.y, v.x);
        // Stamps rise from tail to leader: with three heroes the pairs take 1000 to 1019 and 2000
        // to 2019. DeleteNoUse relies on this order.
        for (int j = 0; j < 20; ++j)
            _followCtrl.AddFollowInfo(a + u * (step * static_cast<float>(j)), step, heading,
                                      1000 * static_cast<int64_t>(i) + j);
    }
}

void HeroTeamCtrl::DealHeroDie(int32_t index) {
    // An index outside the chain is ignored.
    if (index < 0 || index >= static_cast<int32_t>(_battleHeroList.size())) return;
    const size_t at = static_cast<size_t>(index);
    BattleHero* hero = _battleHeroList[at];
    hero->End();
    // The qualified name runs BattleRole's own Recycle, past any override in a hero class.
    hero->BattleRole::Recycle();
    // The next hero becomes leader from where it stands, so the trail ahead of it must go: if it
    // stands on stamp 500 and the newest is 520, then 501 to 520 are removed. This has to happen
    // before the erase, while at + 1 still names that hero.
    if (hero == _leaderHero && at + 1 < _battleHeroList.size()) {
        BattleHeroPhyX* next = _battleHeroList[at + 1]->BattleHeroPhyX;
        if (next && next->HasFollowInfo) _followCtrl.DeleteNoUse(next->FollowInfo.TimeStamp);
    }
    if (HeroData* sheet = hero->GetHeroData())
        sheet->HPChangeEvent.Unregister(Lumo::Action<int64_t>(this, &HeroTeamCtrl::OnHeroHPChange));
    _battleHeroList.erase(_battleHeroList.begin() + index);
    _roleList.erase(_roleList.begin() + index);
    // Copied before its entry is erased, as it is still needed to tell whether there is an object
    // to give back.
    Engine::Ref<Engine::SceneObject> object = _heroObjects[at];
    _heroObjects.erase(_heroObjects.begin() + index);
    if (!object.IsNull()) ReturnToPool(hero);
    // Those behind the gap move up one place, and the new first hero is marked leader. PickLeader
    // reads that mark, so it must follow.
    for (size_t i = 0; i < _battleHeroList.size(); ++i)
        _battleHeroList[i]->SetOrder(i == 0, static_cast<int32_t>(i));
    PickLeader();
    _isTotalHPNeedUpdate = true;
    // A virtual call: each side reports its defeat with its own event.
    if (_battleHeroList.empty()) SendAllHeroDieEvent();
}

Engine::Vector2 HeroTeamCtrl::GetTeamCenterPos() const {
    // An empty chain gives the origin and avoids dividing by zero.
    if (_battleHeroList.empty()) return Engine::Vector2(0, 0);
    Engine::Vector2 sum(0, 0);
    for (BattleHero* hero : _battleHeroList)
        sum = sum + hero->GetPos();
    return sum * (1.0f / static_cast<float>(_battleHeroList.size()));
}

BattleHero* HeroTeamCtrl::GetTailHero() const {
    return _battleHeroList.empty() ? nullptr : _battleHeroList.back();
}

// ---- deaths and totals ---------------------------------------------------------------------------

int32_t HeroTeamCtrl::RegisterHeroDie(HeroDieHook hook) {
    // An empty hook is not stored and returns 0.
    if (!hook) return 0;
    int32_t handle = _nextHookHandle++;
    _onHeroDieAction.emplace_back(handle, std::move(hook));
    return handle;
}

void HeroTeamCtrl::UnRegisterHeroDie(int32_t handle) {
    std::erase_if(_onHeroDieAction, [&](auto& e) { return e.first == handle; });
}

void HeroTeamCtrl::ClearHeroDieAction() {
    _onHeroDieAction.clear();
}

bool HeroTeamCtrl::RunHeroDieHooks(BattleRole* hero) {
    // The first hook that saves the hero decides: a later one must not overrule a revive that
    // already refilled the hero's HP.
    auto hooks = _onHeroDieAction;
    // Walking a copy lets a hook add or remove hooks without breaking the loop. One removed
    // meanwhile still has its turn in this pass.
    for (auto& [handle, hook] : hooks)
        if (hook(hero)) return true;
    return false;
}

void HeroTeamCtrl::OnHeroHPChange(int64_t /*delta*/) {
    // Only marks the total as stale, so many hits between two updates cost a single recount.
    _isTotalHPNeedUpdate = true;
}

void HeroTeamCtrl::UpdateSelf() {
    if (_isTotalHPNeedUpdate) RecountTotalHP();
    _teamSkinCtrl->OnUpdate();
}

void HeroTeamCtrl::RecountTotalHP() {
    _curTotalHP = BigNumber();
    // HP at or below 0 is left out, so a hero hit past zero does not lower the others' sum.
    for (BattleHero* hero : _battleHeroList)
        if (HeroData* sheet = hero->GetHeroData(); sheet && sheet->CurHP > 0) _curTotalHP += sheet->CurHP;
    // With no maximum there is nothing to divide by, and the last ratio stays.
    if (_totalMaxHP.IsPositive()) SetTotalHPPer(_curTotalHP.Ratio(_totalMaxHP));
    _isTotalHPNeedUpdate = false;
}

void HeroTeamCtrl::SetTotalHPPer(double per) {
    _totalHPPer = per;
    if (_bindSystem) _bindSystem->SendEvent(_totalHPPerChangeEvent.Set(per, GetIsEnemyTeam()));
}

void HeroTeamCtrl::SendAllHeroDieEvent() {
    Lumo::Event::TypeEventSystem::Global().Send(AllHeroDieEvent{});
}

// Each side listens to its own death event type, so one chain does not react to the other's
// losses. An override here needs a matching one of UnregisterEvent.
void HeroTeamCtrl::RegisterEvent() {
    Lumo::Event::TypeEventSystem::Global().Register<HeroDieEvent>(
        Lumo::Action<const HeroDieEvent&>(this, &HeroTeamCtrl::OnHeroDieEvent));
}

void HeroTeamCtrl::UnregisterEvent() {
    Lumo::Event::TypeEventSystem::Global().Unregister<HeroDieEvent>(
        Lumo::Action<const HeroDieEvent&>(this, &HeroTeamCtrl::OnHeroDieEvent));
}

void HeroTeamCtrl::DebugOutHeroInfo(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_battleHeroList.size())) return;
    const HeroData* sheet = _battleHeroList[static_cast<size_t>(index)]->GetHeroData();
    // The index counts from 0, the logged hero number from 1.
    BattleHelper::DebugLog("Hero" + std::to_string(index + 1) + " AttrInfo: \n" +
                           (sheet ? sheet->AllAttrsCtrl.GetAllAttrInfo() : std::string()));
}

// ---- the opposing chain --------------------------------------------------------------------------

void EnemyHeroTeamCtrl::SetTeamData(std::vector<MakeHeroDataV2> records, std::vector<int32_t> skills,
                                    std::string name, std::string headIcon, int32_t skin) {
    // Call this before AddLoadRes, which reads the records and builds the skill cache; skills set
    // after that are not seen until OnLeave drops the cache.
    _tempMakeHeroDataList = std::move(records);
    _tempSkillDataList = std::move(skills);
    Name = std::move(name);
    HeadIcon = std::move(headIcon);
    skinId = skin == 0 ? BattleHelper::s_DefaultSkinID : skin;
}

const std::vector<MakeHeroDataV2>* EnemyHeroTeamCtrl::GetMakeTeamData() {
    // Never null, but empty until SetTeamData has supplied records. The level type plays no part
    // here.
    return &_tempMakeHeroDataList;
}

const std::vector<int32_t>& EnemyHeroTeamCtrl::GetCarrySkillDataList() {
    if (!_carrySkillDataList) {
        // Works on a copy, so the level's skills do not enter the supplied list and are not added
        // twice when the cache is rebuilt.
        std::vector<int32_t> list = _tempSkillDataList;
        if (_bindSystem) AppendAll(list, _bindSystem->LevelSkillList());
        _carrySkillDataList = std::move(list);
    }
    return *_carrySkillDataList;
}

BattleHero* EnemyHeroTeamCtrl::CreateHeroMainComp(Engine::SceneObject& object) {
    if (BattleHelper::s_EnemyHeroLayer >= 0) object.SetLayer(BattleHelper::s_EnemyHeroLayer);
    return object.GetOrAddComponent<BattleEnemyHero>();
}

void EnemyHeroTeamCtrl::SendAllHeroDieEvent() {
    // HeroBattleProcessCtrl listens for this and turns it into the win.
    Lumo::Event::TypeEventSystem::Global().Send(AllEnemyHeroDieEvent{});
}

void EnemyHeroTeamCtrl::RegisterEvent() {
    // The cast matches the object pointer to the base class method, the same pairing that the base
    // destructor uses to remove this listener.
    Lumo::Event::TypeEventSystem::Global().Register<EnemyHeroDieEvent>(Lumo::Action<const EnemyHeroDieEvent&>(
        static_cast<HeroTeamCtrl*>(this), &HeroTeamCtrl::OnEnemyHeroDieEvent));
}

void EnemyHeroTeamCtrl::UnregisterEvent() {
    Lumo::Event::TypeEventSystem::Global().Unregister<EnemyHeroDieEvent>(
        Lumo::Action<const EnemyHeroDieEvent&>(static_cast<HeroTeamCtrl*>(this),
                                               &HeroTeamCtrl::OnEnemyHeroDieEvent));
}

} // namespace Game::Battle
