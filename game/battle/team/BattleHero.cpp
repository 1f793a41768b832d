/*
 * Builds a hero from its configuration row and team record, and carries it through battle start,
 * death and disposal. Init fills the sheet and adds the components; the team then writes its
 * bonuses and calls AfterInitData, and Begin starts listening for the hero's death. OnRoleDie lets
 * the team's hooks stop a death before it is announced. BattleEnemyHero reuses this whole path and
 * replaces only the virtual steps that depend on the side.
 */
#include "game/battle/team/BattleHero.h"

#include <algorithm>
#include <stdexcept>

#include "config/tables/heros/HeroTables.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/AttrCtrl.h"

namespace Game::Battle {

using AT = cfg::Role::AttrType;

// HeroData is only forward declared in the header, so the constructor and destructor are defined
// here, where the unique_ptr can see the full type.
BattleHero::BattleHero() = default;
BattleHero::~BattleHero() = default;

void BattleHero::Init(const cfg::Heros::HeroCfg* cfg, const MakeHeroDataV2* record, bool isLeader,
                      int32_t heroIndex, Game::Battle::HeroTeamCtrl* teamCtrl,
                      const std::vector<BattleRole*>* roleList) {
    // GetId is virtual: an opposing hero gets its multiplied id here.
    if (cfg) Id = GetId(*cfg);
    IsEnemy = false;
    HeroTeamCtrl = teamCtrl;
    _bindRoleList = roleList;

    Cfg = cfg;
    // The sheet is made once and used again when the hero is initialised anew, which is why Clear
    // runs before new values are written. Without a battle system it is built from an empty row
    // list.
    if (!_heroData) {
        static const std::vector<const cfg::Role::AttrCfg*> s_none;
        BattleSystem* system = BattleHelper::s_BattleSystem;
        _heroData = std::make_unique<HeroData>(system ? system->HeroBattleAttrCfgList() : s_none);
    }
    _heroData->Clear();
    // Without a row or record the hero keeps a cleared sheet, and no components are added by this
    // call.
    if (!cfg || !record) return;

    const int32_t skillId = cfg->SkillAt(record->Star);
    AllAttrsCtrl& attrs = _heroData->AllAttrsCtrl;
    attrs.SetValue(AT::HP, record->HP, "origin", true);
    attrs.SetValue(AT::Attack, record->Attack, "origin", true);
    attrs.SetValue(AT::Def, record->Def, "origin", true);
    attrs.SetValue(AT::AddSkillHurtP, record->AddSkillHurtP, "origin", true);
    // Move speed comes from the shared battle setting, not from the record.
    attrs.SetValue(AT::MoveSpeed, BattleHelper::s_HeroMoveSpeed, "origin", true);
    if (!record->AttrStr.empty()) {
        try {
            if (auto useful = Game::Runtime::UsefulAttrsUtil::StrToUsefulAttrs(record->AttrStr))
                for (auto& [type, value] : useful->FinnalAttrDict)
                    attrs.SetValue(static_cast<AT>(type), value, "UsefulAttrs", true);
        } catch (const std::exception& ex) {
            // An upload of another shape keeps the hero's base values.
            BattleHelper::DebugLog(std::string("BattleHero: unreadable attribute set: ") + ex.what());
        }
    }
    // Needs HeroTeamCtrl and the sheet, both set above. For an opposing hero this call also turns
    // IsEnemy back to true after the false set at the top.
    SetProperty();
    _heroData->Bind(this, cfg, record->Star, skillId);
    RefRoleData = _heroData.get();

    // The index must be in place before the components start: BattleHeroPhyX works out its trail
    // distance from it in its own Init.
    SetOrder(isLeader, heroIndex);
    // Comes before the component loop because BattleHeroPhyX looks the body up in its Init.
    GetSceneObject()->GetOrAddComponent<Engine::Rigidbody2D>();
    for (const char* name : BattleHelper::s_HeroComps)
        if (IBattleComponent* c = AddBattleComponent(name)) c->Init(this, nullptr);
    BattleHeroPhyX = GetBattleComponent<Game::Battle::BattleHeroPhyX>();
    if (!BattleHeroPhyX) BattleHeroPhyX = GetComponent<Game::Battle::BattleHeroPhyX>();
    BattleRole::Init();
    if (auto* setup = dynamic_cast<IHeroSkillSetup*>(SkillCtrl))
        setup->SetHeroSkill(cfg->SkillCoolTime, cfg->ID);
}

void BattleHero::SetHeroIndex(int32_t index) {
    if (index == _heroIndex) return;
    _heroIndex = index;
    if (BattleHeroPhyX) BattleHeroPhyX->SetTargetDistance();
}

// Unlike SetHeroIndex, this recalculates the trail distance even when the index is unchanged.
void BattleHero::SetOrder(bool isLeader, int32_t heroIndex) {
    IsLeader = isLeader;
    _heroIndex = heroIndex;
    if (BattleHeroPhyX) BattleHeroPhyX->SetTargetDistance();
}

float BattleHero::GetMoveRadian() const {
    return BattleHeroPhyX ? BattleHeroPhyX->CurAngle : 0.0f;
}

void BattleHero::SetAngleSpeed(float speed) {
    if (BattleHeroPhyX) BattleHeroPhyX->SetAngleSpeed(speed);
}

// Call it after skills and team bonuses have written their shares; it does nothing before Init has
// made the sheet.
void BattleHero::AfterInitData() {
    if (!_heroData) return;
    _heroData->SetInitValue();
    _heroData->BindAttrs();
}

void BattleHero::SetAttrValue(cfg::Role::AttrType type, int64_t value, const std::string& key) {
    if (_heroData) _heroData->AllAttrsCtrl.SetValue(type, value, key, true);
}

void BattleHero::SetAttrValueByList(const std::vector<cfg::Role::AddAttr>* list, const std::string& key) {
    if (_heroData) _heroData->AllAttrsCtrl.SetValueByList(list, key, true);
}

RoleData* BattleHero::GetRoleData() const {
    return _heroData.get();
}

// Looked up on first use and then kept; a failed lookup is tried again on the next call.
SkillBuffCtrl* BattleHero::GetSkillBuffCtrl() {
    if (!_skillBuffCtrl) _skillBuffCtrl = GetComponent<SkillHeroBuffCtrl>();
    return _skillBuffCtrl;
}

const std::vector<BattleRole*>* BattleHero::GetEnemyRoleList() const {
    return BattleHelper::s_ArenaCtrl ? BattleHelper::s_ArenaCtrl->GetEnemyList() : nullptr;
}

// The shadow is placed once. While no child named "Shadow" exists, each call searches again.
void BattleHero::SetShadow() {
    if (_transShadow) return;
    _transShadow = GetTransform()->Find("Shadow");
    if (!_transShadow) return;
    _transShadow->SetLocalPosition(Engine::Vector3(0, Cfg ? Cfg->ShadowOffset : 0.0f, 0));
    if (auto* sprite = _transShadow->GetComponent<Engine::SpriteRenderer>())
        sprite->sortingOrder = SpriteSortOrder::Shadow;
}

void BattleHero::Begin() {
    // The flag keeps a second Begin from registering the handler twice. A hero saved by a team
    // hook is still alive, so a second handler would run the die skill and the hooks again for the
    // same death.
    if (!_dieHandlerOn) {
        OverEvent().Register(Lumo::Action<>(this, &BattleHero::OnRoleDie));
        _dieHandlerOn = true;
    }
    BattleRole::Begin();
}

void BattleHero::End() {
    if (_dieHandlerOn) {
        OverEvent().Unregister(Lumo::Action<>(this, &BattleHero::OnRoleDie));
        _dieHandlerOn = false;
    }
    BattleRole::End();
}

void BattleHero::Recycle() {
    BattleRole::Recycle();
}

void BattleHero::Dispose() {
    // The base class goes first, while RefRoleData still points to a living sheet; the sheet is
    // released last.
    BattleRole::Dispose();
    _dieHandlerOn = false;
    BattleHeroPhyX = nullptr;
    _heroData.reset();
}

int32_t BattleHero::GetId(const cfg::Heros::HeroCfg& cfg) const {
    return cfg.ID;
}

void BattleHero::SetProperty() {
    if (_heroData && HeroTeamCtrl) _heroData->BindGlobalAttrCtrl(&HeroTeamCtrl->HeroGlobalAttrCtrl());
    IsEnemy = false;
}

void BattleHero::SendRoleDieEvent() {
    Lumo::Event::TypeEventSystem::Global().Send(HeroDieEvent{_heroIndex});
}

// The order matters. The die skill runs even if a team hook then saves the hero, in which case
// nothing is announced and IsAlive stays true. Otherwise RealOverEvent fires while IsAlive is
// still true, and the global event goes out once it is false. The first check makes a repeated
// call on a dead hero do nothing.
void BattleHero::OnRoleDie() {
    if (!IsAlive) return;
    DealStatusDieSkill();
    if (HeroTeamCtrl && HeroTeamCtrl->RunHeroDieHooks(this)) return;
    RealOverEvent().Trigger();
    IsAlive = false;
    SendRoleDieEvent();
}

// ---- the opposing chain's heroes ------------------------------------------------------------------

const std::vector<BattleRole*>* BattleEnemyHero::GetEnemyRoleList() const {
    return BattleHelper::s_HeroTeamCtrl ? &BattleHelper::s_HeroTeamCtrl->RoleList() : nullptr;
}

// Hero 12 of the opposing chain gets role id 120. The product is taken in 64 bits, so it cannot
// overflow before the clamp.
int32_t BattleEnemyHero::GetId(const cfg::Heros::HeroCfg& cfg) const {
    // Hero ids are small config keys: times ten stays far inside the range.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{cfg.ID} * 10, INT32_MIN, INT32_MAX));
}

void BattleEnemyHero::SetProperty() {
    if (GetHeroData() && HeroTeamCtrl) GetHeroData()->BindGlobalAttrCtrl(&HeroTeamCtrl->HeroGlobalAttrCtrl());
    IsEnemy = true;
}

// A separate event type tells the sides apart, since the index alone could belong to a hero of
// either chain.
void BattleEnemyHero::SendRoleDieEvent() {
    Lumo::Event::TypeEventSystem::Global().Send(EnemyHeroDieEvent{HeroIndex()});
}

} // namespace Game::Battle
