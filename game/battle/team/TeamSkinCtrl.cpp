/*
 * Places and animates the decorative pieces at the ends of a hero chain. Init must come before
 * SetCfg, because the skin row is read through the team's sources; the row then drives both the
 * preload and Make. Make should follow the building of the chain, since each new piece takes its
 * heading and place from the hero it follows. After that the team object forwards every battle
 * phase to the pieces that still exist.
 */
#include "game/battle/team/TeamSkinCtrl.h"

#include <cmath>

#include "config/tables/heros/HeroTables.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

// ---- one piece -----------------------------------------------------------------------------------

void SkinCtrl::OnInit(bool isHead, HeroTeamCtrl* heroTeamCtrl, const cfg::Individuation::SkinCfg* cfg) {
    _cfg = cfg;
    _heroTeamCtrl = heroTeamCtrl;
    _isHead = isHead;
    if (cfg) {
        // The tail offset is negated so that it points against the heading. With offsets 0.8 and
        // 0.5 and heading 0, the head piece sits 0.8 to the right of the leader and the tail piece
        // 0.5 to the left of the last hero.
        if (isHead && !cfg->Offsets.empty())
            _offset = cfg->Offsets[0];
        else if (!isHead && cfg->Offsets.size() >= 2)
            _offset = -cfg->Offsets[1];
    }
    _skeletonAnim = GetComponent<Engine::SkeletonAnimation>();
    Engine::Renderer* renderer = nullptr;
    // Without a skeleton or two animation names both names stay empty, so later SetAnimation calls
    // return at once and the sprite renderer gets the sorting order instead.
    if (_skeletonAnim && cfg && cfg->Animations.size() >= 2) {
        _idleName = cfg->Animations[0];
        _moveName = cfg->Animations[1];
        renderer = _skeletonAnim->GetMeshRenderer();
    } else {
        renderer = GetComponent<Engine::SpriteRenderer>();
    }
    if (renderer) renderer->sortingOrder = SpriteSortOrder::Normal;
    SetAnimation(_idleName, true);
    // The heading is seeded before the first update, so the piece starts aligned with its hero
    // instead of easing round from 0. It is activated last, once it is in place.
    SetInitTargetAngle();
    OnUpdate();
    GetSceneObject()->SetActive(true);
}

void SkinCtrl::SetAnimation(const std::string& name, bool loop) {
    if (!_skeletonAnim || name.empty()) return;
    if (!_skeletonAnim->HasAnimation(name)) return;
    _skeletonAnim->PlayAnimation(0, name, loop);
}

void SkinCtrl::SetInitTargetAngle() {
    if (BattleHeroPhyX* phyx = GetFollowHeroPhyX()) _curTargetAngle = phyx->CurAngle;
}

BattleHeroPhyX* SkinCtrl::GetFollowHeroPhyX() const {
    if (!_heroTeamCtrl) return nullptr;
    // Leader and tail are asked for on every call, so after a death the piece moves over to
    // whichever hero now holds that end.
    BattleHero* hero = _isHead ? _heroTeamCtrl->GetLeaderHero() : _heroTeamCtrl->GetTailHero();
    return hero ? hero->BattleHeroPhyX : nullptr;
}

void SkinCtrl::OnUpdate() {
    BattleHeroPhyX* phyx = GetFollowHeroPhyX();
    if (!phyx) return;
    // Angles are in radians. From 0.5 towards 1.0 the difference 0.5 is eased and gives 0.55; a
    // jump from 3.1 to -3.1 gives -6.2, which is past the threshold, so the heading is taken over
    // directly and does not swing the long way round.
    float d = phyx->CurAngle - _curTargetAngle;
    if (std::fabs(d) > _angleThreshold) {
        _curTargetAngle = phyx->CurAngle;
    } else {
        // The difference is wrapped as if it were degrees; at this size that changes nothing.
        float wrapped = std::remainder(d, 360.0f);
        _curTargetAngle += 0.1f * wrapped;
    }
    Engine::Vector3 heroPos = phyx->GetTransform()->Position();
    Engine::Vector3 pos(heroPos.x + _offset * std::cos(_curTargetAngle),
                        heroPos.y + _offset * std::sin(_curTargetAngle), 0);
    Engine::Transform* t = GetTransform();
    t->SetPosition(pos);
    // Converts to degrees and adds half a turn, so heading 0 becomes a rotation of 180.
    t->SetEulerAngles(Engine::Vector3(0, 0, _curTargetAngle * (180.0f / 3.14159265f) + 180.0f));
}

void SkinCtrl::OnStart() {
    SetAnimation(_moveName, true);
}

void SkinCtrl::OnEnd() {
    // With no hero left there is nothing to follow, so the piece disappears; a surviving chain
    // keeps it, standing idle.
    if (_heroTeamCtrl && _heroTeamCtrl->BattleHeroList().empty())
        GetSceneObject()->SetActive(false);
    else
        SetAnimation(_idleName, true);
}

void SkinCtrl::OnLeave() {
    GetSceneObject()->SetActive(false);
    Engine::Object::Destroy(GetSceneObject());
}

// ---- the team's pieces ---------------------------------------------------------------------------

void TeamSkinCtrl::Init(BattleSystem& battleSystem, HeroTeamCtrl& heroTeamCtrl) {
    _bindSystem = &battleSystem;
    _heroTeamCtrl = &heroTeamCtrl;
}

void TeamSkinCtrl::SetCfg(int32_t skinId) {
    // An unknown skin leaves the row null, which turns AddLoadRes and Make into no-ops: the team
    // simply has no pieces.
    _cfg = _heroTeamCtrl ? _heroTeamCtrl->Sources().GetSkinCfg(skinId) : nullptr;
}

void TeamSkinCtrl::AddLoadRes() {
    if (!_cfg || !_bindSystem) return;
    for (const std::string& key : _cfg->Templates)
        _bindSystem->AddPreLoadResKey(key, PreResType::ObjectTemplate);
}

void TeamSkinCtrl::Make() {
    if (!_cfg || !_bindSystem) return;
    // The first template becomes the head piece and each later one a tail piece, all tail pieces
    // sharing one offset. An early return keeps the pieces already made.
    for (size_t i = 0; i < _cfg->Templates.size(); ++i) {
        const std::string& key = _cfg->Templates[i];
        Engine::SceneObject* tmpl = _bindSystem->GetObjectFromCached(key);
        if (!tmpl) {
            BattleHelper::DebugLog("TeamSkinCtrl " + key + " Fail");
            return;
        }
        Engine::SceneObject* piece = Engine::SceneObject::Instantiate(tmpl, _bindSystem->PlayerParent());
        if (!piece) {
            BattleHelper::DebugLog("TeamSkinCtrl " + key + " Fail");
            return;
        }
        auto* ctrl = piece->AddComponent<SkinCtrl>();
        // Both lists grow together, because ForEach uses one index for the two.
        _skinCtrlList.push_back(ctrl);
        _pieceObjects.emplace_back(piece);
        ctrl->OnInit(i == 0, _heroTeamCtrl, _cfg);
    }
}

// The component pointers are raw, so the reference at the same index is checked first; a piece
// destroyed elsewhere is skipped, not dereferenced.
template <class F> void TeamSkinCtrl::ForEach(F&& fn) {
    for (size_t i = 0; i < _skinCtrlList.size(); ++i)
        if (!_pieceObjects[i].IsNull()) fn(*_skinCtrlList[i]);
}

void TeamSkinCtrl::OnUpdate() {
    ForEach([](SkinCtrl& c) { c.OnUpdate(); });
}
void TeamSkinCtrl::OnStart() {
    ForEach([](SkinCtrl& c) { c.OnStart(); });
}
void TeamSkinCtrl::OnEnd() {
    ForEach([](SkinCtrl& c) { c.OnEnd(); });
}
void TeamSkinCtrl::OnEnter() {
    ForEach([](SkinCtrl& c) { c.OnEnter(); });
}
void TeamSkinCtrl::OnLeave() {
    ForEach([](SkinCtrl& c) { c.OnLeave(); });
    // Cleared only after each piece has destroyed itself; a second call then finds nothing to do.
    _skinCtrlList.clear();
    _pieceObjects.clear();
}

} // namespace Game::Battle
