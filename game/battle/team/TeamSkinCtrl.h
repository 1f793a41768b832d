#pragma once
// A hero team's skin in battle: decorative pieces at the two ends of the chain, a head piece ahead
// of the leader and tail pieces behind the last hero, each turning smoothly after the hero it
// follows. TeamSkinCtrl makes the pieces from the skin row; SkinCtrl is the component on a piece.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace cfg::Individuation {
struct SkinCfg;
}
namespace Engine {
class SkeletonAnimation;
class SceneObject;
} // namespace Engine

namespace Game::Battle {

class BattleSystem;
class HeroTeamCtrl;
class BattleHeroPhyX;

class ISkinCtrl {
public:
    virtual ~ISkinCtrl() = default;
    virtual void OnInit(bool /*isHead*/, HeroTeamCtrl* /*heroTeamCtrl*/) {}
    virtual void OnUpdate() {}
    virtual void OnStart() {}
    virtual void OnEnd() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
};

class SkinCtrl : public Engine::Behaviour, public ISkinCtrl {
public:
    // Beyond this heading difference (150 degrees) a piece turns at once instead of easing.
    static constexpr float _angleThreshold = 2.6179938f;

    const char* TypeName() const override { return "SkinCtrl"; }

    using ISkinCtrl::OnInit;
    void OnInit(bool isHead, HeroTeamCtrl* heroTeamCtrl, const cfg::Individuation::SkinCfg* cfg);
    // Eases the heading 10 % of the way each tick and places the piece at its offset.
    void OnUpdate() override;
    void OnStart() override;
    void OnEnd() override;
    void OnLeave() override;

    // Nothing without a skeleton or for a name the skeleton lacks.
    void SetAnimation(const std::string& name, bool loop);
    void SetInitTargetAngle();
    // The leader's physics for the head piece, the last hero's for a tail piece; null without one.
    BattleHeroPhyX* GetFollowHeroPhyX() const;

    bool IsHead() const { return _isHead; }
    float Offset() const { return _offset; }
    float CurTargetAngle() const { return _curTargetAngle; }
    const std::string& IdleName() const { return _idleName; }
    const std::string& MoveName() const { return _moveName; }

private:
    bool _isHead = false;
    HeroTeamCtrl* _heroTeamCtrl = nullptr;
    Engine::SkeletonAnimation* _skeletonAnim = nullptr;
    float _offset = 0;
    std::string _idleName, _moveName;
    const cfg::Individuation::SkinCfg* _cfg = nullptr;
    float _curTargetAngle = 0;
};

class TeamSkinCtrl {
public:
    void Init(BattleSystem& battleSystem, HeroTeamCtrl& heroTeamCtrl);
    // The skin row of the id, or none.
    void SetCfg(int32_t skinId);
    // Every piece template goes on the battle's preload list.
    void AddLoadRes();
    // Makes the pieces: a missing template stops the making at its key.
    void Make();
    void OnUpdate();
    void OnStart();
    void OnEnd();
    void OnEnter();
    // The pieces are destroyed.
    void OnLeave();

    const cfg::Individuation::SkinCfg* Cfg() const { return _cfg; }
    const std::vector<SkinCtrl*>& Pieces() const { return _skinCtrlList; }

private:
    template <class F> void ForEach(F&& fn);

    std::vector<SkinCtrl*> _skinCtrlList;
    std::vector<Engine::Ref<Engine::SceneObject>> _pieceObjects; // parallel to _skinCtrlList
    const cfg::Individuation::SkinCfg* _cfg = nullptr;
    BattleSystem* _bindSystem = nullptr;
    HeroTeamCtrl* _heroTeamCtrl = nullptr;
};

} // namespace Game::Battle
