/*
 * Turns one cast into spawn requests. Init reads the row of the owning deploy and must come before
 * Generate, which marks the strategy busy and runs DoGenerate; that calls the class's ExeGenerate,
 * which sends its objects through Spawn, and then AfterDoGenerate. One-step kinds end there, while
 * repeating kinds count the step and let a timer call DoGenerate again until the count is reached
 * or End is called. Targets are mostly read from the owner's list, which a FindTarget call
 * refreshes first.
 */
#include "game/battle/skills/SkillGenerate.h"

#include <cmath>
#include <string>

#include "config/ConfigManager.h"
#include "engine/core/Random.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"

namespace Game::Battle {

namespace {

// Degrees in [0, 360) from `from` to `to`; 0 for the same point.
float HeadingDegrees(Engine::Vector2 from, Engine::Vector2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    // The factor is 180/pi. From (0, 0) to (0, -1) atan2 gives -90 degrees, which becomes 270.
    float deg = std::atan2(dy, dx) * 57.29577951308232f;
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0
    // and keeps the range half-open.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

const cfg::SkillGenerateObjectCfg* ObjectRow(int32_t genId) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->SkillGenerateObject || genId < 1) return nullptr;
    return tables->SkillGenerateObject->GetOrDefault(genId);
}

// A target value of 0 or below counts as a single target too.
bool IsSingleNearest(const cfg::BattleSkillCfg* row) {
    return row && row->Target.Type == cfg::SkillTarget::NearestEnemys && row->Target.Value <= 1;
}

} // namespace

// ---- base --------------------------------------------------------------------------------------

SkillGenerateBase::~SkillGenerateBase() = default;

// A row without a Generate record leaves the id at 0, for which ObjectRow finds no row.
void SkillGenerateBase::Init(SkillDeploy* skillDeploy) {
    _owner = skillDeploy;
    _isDeploying = false;
    const cfg::BattleSkillCfg* row = _owner ? _owner->Cfg() : nullptr;
    _genId = row && row->Generate ? row->Generate->GenId : 0;
}

void SkillGenerateBase::Generate() {
    // Set before the step runs: a one-step kind reaches End inside DoGenerate, so setting the flag
    // afterwards would leave the deploy busy for good.
    _isDeploying = true;
    DoGenerate();
}

void SkillGenerateBase::DoGenerate() {
    // Without a caster the step is not run at all. The attack sound needs a step that returned
    // true, so a repeating kind plays it once per successful step.
    if (OwnerCaster() && ExeGenerate() && _owner && _owner->Cfg() &&
        _owner->Cfg()->SoundType == cfg::SkillSoundType::Attack)
        _owner->PlaySkillSound();
    // Runs after a failed step as well, so a repeating kind that finds no target still uses up one
    // of its times.
    AfterDoGenerate();
}

void SkillGenerateBase::AfterDoGenerate() {
    End();
}

void SkillGenerateBase::End() {
    _isDeploying = false;
}

void SkillGenerateBase::Dispose() {
    // End is virtual: a repeating kind cancels its timer here, before the owner pointer is
    // cleared.
    End();
    _owner = nullptr;
}

BattleSceneObject* SkillGenerateBase::OwnerCaster() const {
    return _owner ? _owner->Caster() : nullptr;
}

void SkillGenerateBase::Spawn(const SkillData& skillData) {
    BattleSceneObject* caster = OwnerCaster();
    RoleData* roleData = caster ? caster->RefRoleData : nullptr;
    const float hurtPer = _owner && _owner->Cfg() ? _owner->Cfg()->HurtRatio : 0;
    // The hook is called even when no controller exists and the object is not made.
    if (s_OnGenerateObject) s_OnGenerateObject(_genId, skillData, roleData, hurtPer);
    AllBattleGenObjCtrl* objects = BattleHelper::s_AllBattleGenObjCtrl;
    if (!objects) {
        SkillHelper::DebugLog("no spawned-object controller: spawned object " + std::to_string(_genId) +
                              " not made");
        return;
    }
    objects->GenerateObject(_genId, skillData, roleData, hurtPer);
}

float SkillGenerateBase::AimFromTargets(Engine::Vector2 origin) {
    // Rows with several targets get 0 without a search, so the owner's list stays as it was; a
    // single-target row replaces that list through FindTarget.
    if (!_owner || !IsSingleNearest(_owner->Cfg())) return 0;
    _owner->FindTarget();
    if (_owner->Targets().empty() || !_owner->Targets().front()) return 0;
    return HeadingDegrees(origin, _owner->Targets().front()->GetPos());
}

void SkillGenerateBase::AddPreCreateInfo(const cfg::BattleSkillCfg* skillCfg) {
    AddPreCreateGenerateInfo(skillCfg);
}

void SkillGenerateBase::AddPreCreateGenerateInfo(const cfg::BattleSkillCfg* skillCfg) {
    if (!skillCfg || !skillCfg->Generate) return;
    const cfg::SkillGenerateObjectCfg* obj = ObjectRow(skillCfg->Generate->GenId);
    SkillSystem* system = SkillSystem::Active();
    if (!obj || !system) return;
    // A nearest-enemy row with a value of 3 and a PreMulti of 2 asks for 6 objects; a row with
    // another target type counts as one target and asks for 2.
    const int32_t n =
        (skillCfg->Target.Type == cfg::SkillTarget::NearestEnemys ? skillCfg->Target.Value : 1) *
        obj->PreMulti;
    system->DoAddPreCreateInfo(obj->Res, n);
    if (!obj->HitEffect.empty()) system->DoAddPreCreateInfo(obj->HitEffect, n);
    system->ImpactManger().DoPreCreate(obj->AttImpacts, 5);
}

// ---- one-step kinds ----------------------------------------------------------------------------

bool SkillGenerateNormal::ExeGenerate() {
    // OwnerCaster goes through _owner, so a caster that is not null also proves that _owner can be
    // used unchecked below.
    BattleSceneObject* caster = OwnerCaster();
    if (!caster) return false;
    _owner->FindTarget();
    // Spawning may change the owner's list (a spawned object casts at once): walk a copy.
    const std::vector<BattleRole*> targets = _owner->Targets();
    for (BattleRole* t : targets)
        if (t) Spawn(SkillData::Spawn(caster, t, caster->IsEnemy, t->GetPos(), 0));
    // True even when no target was found: here only a missing caster counts as failure.
    return true;
}

bool SkillGenerateDirect::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!caster) return false;
    // Uses the position stored in the cast's own data and names no target, so FindTarget is not
    // needed.
    Spawn(SkillData::Spawn(caster, nullptr, caster->IsEnemy, _owner->GetSkillData().Pos, 0));
    return true;
}

int32_t SkillGenerateBeads::GetBallCount() const {
    HeroGlobalAttrCtrl* team = SkillHelper::GetHeroGlobalAttrCtrl(OwnerCaster());
    // Without a hero team the count is 0, which ExeGenerate treats as a step that cannot spawn.
    return team ? team->MonkBallCount : 0;
}

bool SkillGenerateBeads::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    const int32_t n = GetBallCount();
    if (n < 1 || !caster) {
        SkillHelper::DebugLog("ExeDeploy caster is null");
        return false;
    }
    // The caster is passed as the target of its own beads, so it has to be a BattleRole; other
    // scene objects spawn none.
    auto* role = dynamic_cast<BattleRole*>(caster);
    if (!role) return false;
    // Spreads the beads evenly over the circle: 3 beads start at 0, 120 and 240 degrees.
    for (int32_t i = 0; i < n; ++i)
        Spawn(SkillData::Spawn(caster, role, caster->IsEnemy, caster->GetPos(),
                               360.0f / static_cast<float>(n) * static_cast<float>(i)));
    return true;
}

void SkillGenerateEnemyBeads::Init(SkillDeploy* skillDeploy) {
    SkillGenerateBeads::Init(skillDeploy);
    // Cleared first because a strategy can be initialised again: a row whose record is of another
    // class then gives 0 beads instead of the previous row's count.
    _ballCount = 0;
    const cfg::BattleSkillCfg* row = skillDeploy ? skillDeploy->Cfg() : nullptr;
    if (const auto* bean =
            row ? dynamic_cast<const cfg::SkillGenerateEnemyBeads*>(row->Generate.get()) : nullptr)
        _ballCount = bean->BallCount;
}

// ---- repeating kinds ---------------------------------------------------------------------------

SkillGenerateRepeat::~SkillGenerateRepeat() {
    // The timer's callback holds a bare this pointer, so it must not outlive the object.
    _timer.Cancel();
}

void SkillGenerateRepeat::Init(SkillDeploy* skillDeploy) {
    SkillGenerateBase::Init(skillDeploy);
    // InitData writes these only for a record of its own class. With any other record Times stays
    // 0 and Generate spawns nothing.
    _times = 0;
    _interal = 0;
    const cfg::BattleSkillCfg* row = skillDeploy ? skillDeploy->Cfg() : nullptr;
    if (row && row->Generate) InitData(row->Generate.get());
}

void SkillGenerateRepeat::Generate() {
    _isDeploying = true;
    // The count starts over at each cast, and StartRepeat replaces a timer still running from an
    // earlier one, so two casts never step side by side.
    _curGenerateTimes = 0;
    StartRepeat();
}

void SkillGenerateRepeat::StartRepeat() {
    // With Times 3 one step runs here and the timer brings the other two. A negative count skips
    // this step and leaves even the first one to the timer.
    if (_times > 0) DoGenerate();
    // With Times 1 the step above has already reached the count and called End, so no timer is
    // started.
    if (_times >= 0 && _curGenerateTimes >= _times) {
        // Nothing to spawn at all: the deploy is not kept busy by an empty generation.
        if (_times == 0) _isDeploying = false;
        return;
    }
    _timer.Cancel();
    // A timer needs an interval above 0: an interval of 0 steps once per frame.
    const double interval = std::isfinite(_interal) && _interal > 0 ? _interal : 1e-6;
    _timer = Engine::Timers::Repeat(nullptr, interval, [this] { DoGenerate(); });
}

void SkillGenerateRepeat::AfterDoGenerate() {
    // Does not call the base version, which would end the generation after its first step.
    ++_curGenerateTimes;
    if (_times >= 0 && _curGenerateTimes >= _times) End();
}

void SkillGenerateRepeat::End() {
    // Often reached from inside the timer's own callback, when the last step is counted.
    _timer.Cancel();
    _timer = {};
    SkillGenerateBase::End();
}

namespace {
template <class Base> const Base* RepeatBean(const cfg::SkillGenerate* bean) {
    return dynamic_cast<const Base*>(bean);
}
// Converts milliseconds to seconds, so 250 becomes 0.25. A record that is not a repeating one
// leaves both outputs untouched.
void ReadRepeat(const cfg::SkillGenerate* bean, int32_t& times, float& interval) {
    if (const auto* r = RepeatBean<cfg::SkillRepeatGenerate>(bean)) {
        times = r->Times;
        interval = static_cast<float>(r->Interval) / 1000.0f;
    }
}
} // namespace

void SkillGenerateNearest::InitData(const cfg::SkillGenerate* skillGenerate) {
    // The class check comes first because ReadRepeat accepts a record of any repeating kind.
    if (dynamic_cast<const cfg::SkillGenerateNearest*>(skillGenerate))
        ReadRepeat(skillGenerate, _times, _interal);
}

bool SkillGenerateNearest::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    // Rows with another target type are refused before the search, so the owner's list is not
    // touched.
    if (!caster || !_owner->Cfg() || _owner->Cfg()->Target.Type != cfg::SkillTarget::NearestEnemys)
        return false;
    _owner->FindTarget();
    const std::vector<BattleRole*> targets = _owner->Targets();
    // The objects start at the caster and are turned towards their targets, whereas the normal
    // kind places them on the targets. With the caster at (0, 0) and a target at (0, 5) the
    // heading is 90.
    const Engine::Vector2 origin = caster->GetPos();
    for (BattleRole* t : targets)
        if (t)
            Spawn(SkillData::Spawn(caster, t, caster->IsEnemy, origin, HeadingDegrees(origin, t->GetPos())));
    // A step that finds nobody reports failure, so it plays no attack sound.
    return !targets.empty();
}

void SkillGenerateRandomRange::Init(SkillDeploy* skillDeploy) {
    SkillGenerateRepeat::Init(skillDeploy);
    BattleSceneObject* caster = OwnerCaster();
    const RoleData* data = caster ? caster->RefRoleData : nullptr;
    // Must follow the base Init, which sets Times from the row. The roll is made once per
    // initialisation, not per cast: at a value of 30, a roll of 30 or less turns 2 times into 3.
    if (data && data->MoreDeployOneP >= 1 && data->MoreDeployOneP >= Engine::Random::Range(1, 101)) ++_times;
}

void SkillGenerateRandomRange::InitData(const cfg::SkillGenerate* skillGenerate) {
    _width = _height = 0;
    if (const auto* bean = dynamic_cast<const cfg::SkillGenerateRandomRange*>(skillGenerate)) {
        ReadRepeat(skillGenerate, _times, _interal);
        _width = static_cast<float>(bean->Width);
        _height = static_cast<float>(bean->Height);
    }
}

bool SkillGenerateRandomRange::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!caster) return false;
    // A width of 10 gives an x offset between -5 and 5 around the camera position, read anew at
    // each step so that the area follows the camera.
    const float x = Engine::Random::Range(-_width / 2, _width / 2);
    const float y = Engine::Random::Range(-_height / 2, _height / 2);
    BattleSystem* battle = BattleHelper::s_BattleSystem;
    const Engine::Vector2 centre = battle ? battle->CurSceneCameraPos() : Engine::Vector2();
    // The side comes from the cast's data here, not from the caster as in the other kinds.
    Spawn(SkillData::Spawn(caster, nullptr, _owner->GetSkillData().IsEnemy,
                           Engine::Vector2(centre.x + x, centre.y + y), 0));
    return true;
}

void SkillGenerateRepeatNewTarget::InitData(const cfg::SkillGenerate* skillGenerate) {
    if (dynamic_cast<const cfg::SkillGenerateRepeatNewTarget*>(skillGenerate))
        ReadRepeat(skillGenerate, _times, _interal);
}

bool SkillGenerateRepeatNewTarget::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!caster) return false;
    // Searches again at each step, so a volley moves on to whichever target is first in the list
    // by then.
    _owner->FindTarget();
    if (_owner->Targets().empty() || !_owner->Targets().front()) return false;
    BattleRole* t = _owner->Targets().front();
    _targetPos = t->GetPos();
    Spawn(SkillData::Spawn(caster, t, caster->IsEnemy, _targetPos, 0));
    return true;
}

void SkillGenerateRepeatSameTarget::InitData(const cfg::SkillGenerate* skillGenerate) {
    if (dynamic_cast<const cfg::SkillGenerateRepeatSameTarget*>(skillGenerate))
        ReadRepeat(skillGenerate, _times, _interal);
}

void SkillGenerateRepeatSameTarget::Generate() {
    if (!_owner) return;
    _owner->FindTarget();
    // Without a target the base Generate is not reached: no step runs, no timer starts and the
    // busy flag is not set.
    if (_owner->Targets().empty() || !_owner->Targets().front()) return;
    // Stored before the base Generate, which may run the first step at once and reads this
    // position.
    _targetPos = _owner->Targets().front()->GetPos();
    SkillGenerateRepeat::Generate();
}

bool SkillGenerateRepeatSameTarget::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!caster) return false;
    // Only the position is kept between steps, so no target is passed and the objects land there
    // even after the target has moved or gone.
    Spawn(SkillData::Spawn(caster, nullptr, caster->IsEnemy, _targetPos, 0));
    return true;
}

// ---- bullets -----------------------------------------------------------------------------------

bool SkillGenerateBullet::IsOwnBean(const cfg::SkillGenerate* bean) const {
    // A dynamic_cast of a null pointer gives null, so a missing record is not an own one.
    return dynamic_cast<const cfg::SkillGenerateBullet*>(bean) != nullptr;
}
bool SkillGenerateBulletTwo::IsOwnBean(const cfg::SkillGenerate* bean) const {
    return dynamic_cast<const cfg::SkillGenerateBulletTwo*>(bean) != nullptr;
}
bool SkillGenerateBulletPos::IsOwnBean(const cfg::SkillGenerate* bean) const {
    return dynamic_cast<const cfg::SkillGenerateBulletPos*>(bean) != nullptr;
}

namespace {
int32_t FireInfoOf(const cfg::SkillGenerate* bean) {
    if (const auto* b = dynamic_cast<const cfg::SkillGenerateBullet*>(bean)) return b->FireInfo;
    if (const auto* b = dynamic_cast<const cfg::SkillGenerateBulletTwo*>(bean)) return b->FireInfo;
    if (const auto* b = dynamic_cast<const cfg::SkillGenerateBulletPos*>(bean)) return b->FireInfo;
    // A missing record, or one of another class, gives pattern id 0.
    return 0;
}
} // namespace

void SkillGenerateBullet::InitData(const cfg::SkillGenerate* skillGenerate) {
    _fireInfoId = 0;
    if (!IsOwnBean(skillGenerate)) return;
    ReadRepeat(skillGenerate, _times, _interal);
    _fireInfoId = FireInfoOf(skillGenerate);
}

std::shared_ptr<const FireInfoList> SkillGenerateBullet::GetListInfos(int32_t fireInfoId, float) const {
    // The angle is ignored, so this fan's offsets do not turn with the aim; only the headings do,
    // in SpawnFan.
    return SkillHelper::GetFireInfos(fireInfoId);
}

std::shared_ptr<const FireInfoList> SkillGenerateBullet::GetListInfos2(int32_t fireInfoId,
                                                                       float angle) const {
    return SkillHelper::s_SkillFireCtrl.CalcuateTwo(fireInfoId, angle);
}

std::shared_ptr<const FireInfoList> SkillGenerateBulletTwo::GetListInfos(int32_t fireInfoId,
                                                                         float angle) const {
    // This swap is all that makes the inherited ExeGenerate use offsets turned with the aim.
    return GetListInfos2(fireInfoId, angle);
}

void SkillGenerateBullet::SpawnFan(BattleSceneObject* caster, Engine::Vector2 origin, float aim,
                                   const FireInfoList& infos) {
    // An aim of 90 with a rotation of 15 gives 105. The sum is not wrapped, so 350 and 30 give
    // 380.
    for (const FireInfo& info : infos)
        Spawn(SkillData::Spawn(caster, nullptr, caster->IsEnemy,
                               Engine::Vector2(origin.x + info.Pos.x, origin.y + info.Pos.y),
                               aim + info.Rotation));
}

bool SkillGenerateBullet::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!_owner || !caster) return false;
    const Engine::Vector2 origin = caster->GetPos();
    // The aim has to be known before the fan is fetched, because the override in
    // SkillGenerateBulletTwo builds its fan from it.
    const float aim = AimFromTargets(origin);
    const std::shared_ptr<const FireInfoList> infos = GetListInfos(_fireInfoId, aim);
    // A missing pattern row fails the step, while an empty fan spawns nothing and still succeeds.
    if (!infos) return false;
    SpawnFan(caster, origin, aim, *infos);
    return true;
}

bool SkillGenerateBulletPos::ExeGenerate() {
    BattleSceneObject* caster = OwnerCaster();
    if (!_owner || !caster) return false;
    const Engine::Vector2 origin = _owner->GetSkillData().Pos;
    float aim = 0;
    if (IsSingleNearest(_owner->Cfg())) {
        std::vector<BattleRole*> found;
        // Searches around the cast position with a list of its own, so the owner's targets stay
        // unchanged.
        SkillHelper::GetNearestEnemy(origin, &found, caster->GetEnemyRoleList());
        if (!found.empty()) aim = HeadingDegrees(origin, found.front()->GetPos());
    }
    const std::shared_ptr<const FireInfoList> infos = GetListInfos2(_fireInfoId, aim);
    if (!infos) return false;
    SpawnFan(caster, origin, aim, *infos);
    return true;
}

void SkillGenerateBullet::AddPreCreateGenerateInfo(const cfg::BattleSkillCfg* skillCfg) {
    if (!skillCfg || !IsOwnBean(skillCfg->Generate.get())) return;
    const cfg::SkillGenerateObjectCfg* obj = ObjectRow(skillCfg->Generate->GenId);
    SkillSystem* system = SkillSystem::Active();
    if (!obj || !system) return;
    const int32_t fireInfo = FireInfoOf(skillCfg->Generate.get());
    // Works from the row alone, so the instance needs no Init. Angle 0 will do, since the number
    // of projectiles comes from the pattern row and not from the aim.
    const std::shared_ptr<const FireInfoList> infos = GetListInfos(fireInfo, 0);
    const int32_t shots = infos ? static_cast<int32_t>(infos->size()) : 1;
    // A fan of 5 with a PreMulti of 2 asks for 10 objects; a missing pattern row counts as one
    // shot.
    const int32_t n = shots * obj->PreMulti;
    system->DoAddPreCreateInfo(obj->Res, n);
    if (!obj->HitEffect.empty()) system->DoAddPreCreateInfo(obj->HitEffect, n);
}

} // namespace Game::Battle
