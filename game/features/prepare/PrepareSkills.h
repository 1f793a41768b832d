#pragma once
// Skills that act in the recruit phase of a run, outside any battle: the fetter skill that makes
// star rises one copy cheaper, and the heroes' skills that add interest to a level's Coppers or
// pay Coppers back for paid refreshes. Each controller maps an id to its class; an id without a
// class is no skill.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/events/EasyEvent.h"

namespace Game::Runtime {

class CombatPrepareModle;
class CombatPrepareSystem;

// ---- fetter skills -----------------------------------------------------------------------------

class CombatPrepareFetterSkill {
public:
    virtual ~CombatPrepareFetterSkill() = default;
    virtual void StartImpact(int32_t id) = 0;
    virtual void StopImpact() = 0;

protected:
    bool _isActived = false;
};

// While active every star rise needs one copy fewer.
class WuJueSkill final : public CombatPrepareFetterSkill {
public:
    explicit WuJueSkill(CombatPrepareModle& modle) : modle_(modle) {}
    void StartImpact(int32_t id) override;
    void StopImpact() override;

private:
    CombatPrepareModle& modle_;
};

class CombatPrepareFetterSkillCtrl {
public:
    static constexpr int32_t kWuJueFetterId = 102;
    explicit CombatPrepareFetterSkillCtrl(CombatPrepareModle& modle) : modle_(modle) {}
    void DoEffect(int32_t id);
    void RemoveSkill(int32_t id);
    void Clear();
    void Init() { Clear(); }
    bool IsActive(int32_t id) const;

private:
    CombatPrepareModle& modle_;
    std::map<int32_t, std::unique_ptr<CombatPrepareFetterSkill>> _curSkillMap;
};

// ---- out-of-battle hero skills -----------------------------------------------------------------

class OutSideSkill {
public:
    virtual ~OutSideSkill() = default;
    virtual void StarImpact(int32_t id) = 0;
    virtual void StopImpact() = 0;
};

// Extra interest on a level's Coppers: min(interrestMax, c / interrestBase × interrest).
class WeiXiaoBaoSkillOne final : public OutSideSkill {
public:
    explicit WeiXiaoBaoSkillOne(CombatPrepareSystem& system) : system_(system) {}
    void StarImpact(int32_t id) override;
    void StopImpact() override;

    int32_t interrestBase = 0;
    int32_t interrest = 0;
    int32_t interrestMax = 0;

private:
    CombatPrepareSystem& system_;
    bool registered_ = false;
};

// Coppers back for a paid refresh, a limited number of times per level.
class WeiXiaoBaoSkillThree final : public OutSideSkill {
public:
    WeiXiaoBaoSkillThree(CombatPrepareSystem& system, CombatPrepareModle& modle)
        : system_(system), modle_(modle) {}
    ~WeiXiaoBaoSkillThree() override;
    void StarImpact(int32_t id) override;
    void StopImpact() override;
    void Recover() { Times = MaxTime; }
    void GetReward();

    int32_t Times = 0;
    int32_t MaxTime = 0;
    int32_t interrest = 0;

private:
    void Unlisten();
    CombatPrepareSystem& system_;
    CombatPrepareModle& modle_;
    bool registered_ = false;
    Lumo::Event::UnregisterPtr levelResult_;
};

class CombatPrepareHeroSkillCtrl {
public:
    static bool HasClass(int32_t id);
    explicit CombatPrepareHeroSkillCtrl(CombatPrepareModle& modle) : modle_(modle) {}
    // The run's system; skills register themselves there.
    void Bind(CombatPrepareSystem* system) { system_ = system; }
    // Drops every skill object without stopping it. Dropping one also takes its level-result
    // listener off the bus, so skills of earlier runs never pile up there.
    void init();
    void NewSkillClass(int32_t id);
    void RemoveSkill(const std::vector<int32_t>& list);
    bool IsActive(int32_t id) const { return CurOutSideSkillMap.count(id) != 0; }

    std::map<int32_t, std::unique_ptr<OutSideSkill>> CurOutSideSkillMap;

private:
    CombatPrepareModle& modle_;
    CombatPrepareSystem* system_ = nullptr;
};

} // namespace Game::Runtime
