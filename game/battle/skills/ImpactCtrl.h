#pragma once
// Impacts and their chains. An impact is one effect of a skill, a buff or a hit, run in one of three
// phases (add, update with a stack count, remove). A chain (`ImpactCtrl`) holds the impacts linked by
// their rows' NextImpactID and runs them one after another on one shared target list, which belongs
// to the chain's owner. `ImpactCtrls` is the group of chains of one buff.
//
// A chain is built once per owner and kept while the owner is pooled. A link that comes back to a row
// already in the chain ends the chain there (logged), so neither building nor running can loop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cfg {
struct ImpactCfg;
}

namespace Game::Battle {

class BattleSceneObject;
class BattleRole;
class ImpactCtrl;

enum class ImpactOpt : int32_t { Invalid = 0, Add = 1, Update = 2, Remove = 3 };

class ImpactBase {
public:
    virtual ~ImpactBase() = default;

    // Stores the row and the chain; subclasses then read their parameters.
    virtual void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner);
    virtual void AddPreLoadRes() {}
    virtual void PreCreate(int32_t /*count*/) {}
    virtual void Dispose();
    // A null list keeps the previous attacker and targets.
    virtual void SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets);
    // The phase method of the owner's phase.
    virtual void ExeRun();
    virtual void DoAdd() {}
    virtual void DoUpdate() {}
    virtual void DoRemove() {}

    // False when the impact has no chain (disposed): the rest of the chain does not run.
    bool Run();

    const cfg::ImpactCfg* Cfg() const { return _cfg; }
    ImpactCtrl* Owner() const { return _owner; }
    BattleSceneObject* Attacker() const { return _attacker; }
    std::vector<BattleRole*>* BeHiters() const { return _beHiters; }

protected:
    // True when the row holds at least `count` parameters; otherwise logs the row once per call and
    // the impact keeps its defaults (it must then do nothing).
    bool HasParams(size_t count, const char* className) const;

    const cfg::ImpactCfg* _cfg = nullptr;
    ImpactCtrl* _owner = nullptr;
    BattleSceneObject* _attacker = nullptr;
    std::vector<BattleRole*>* _beHiters = nullptr;
};

// An impact whose one effect runs when it is added and again at every update.
class ImpactEffectBase : public ImpactBase {
public:
    void DoAdd() override { DoEffect(); }
    void DoUpdate() override { DoEffect(); }
    virtual void DoEffect() = 0;
};

class ImpactCtrl {
public:
    virtual ~ImpactCtrl() = default;

    // Builds the chain from its first row; a chain that has impacts is not built again.
    void Create(int32_t impactId);
    // The owner keeps `targets` alive while the chain may run.
    void SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets);
    void Run(ImpactOpt opt);
    // Runs the chain from `impact` in the current phase.
    void ExeImpact(ImpactBase* impact);
    // The chain's own impact of that row id; null when none.
    virtual ImpactBase* GetImpactByID(int32_t id);
    void Dispose();

    ImpactBase* Head() const { return _impactHead; }
    ImpactBase* CurImpact() const { return _curImpact; }
    size_t ImpactCount() const { return _impacts.size(); }
    BattleSceneObject* Attacker() const { return _attacker; }
    std::vector<BattleRole*>* BeHiters() const { return _beHiters; }

    ImpactOpt Opt = ImpactOpt::Invalid;
    int32_t CurStackNum = 0;
    std::string Sign;

protected:
    // One-shot chains link shared instances: a link back to a row already run is logged.
    bool _logRevisit = false;
    ImpactBase* _impactHead = nullptr;
    ImpactBase* _curImpact = nullptr;
    std::vector<std::unique_ptr<ImpactBase>> _impacts;
    BattleSceneObject* _attacker = nullptr;
    std::vector<BattleRole*>* _beHiters = nullptr;
};

// The one-shot runner of the impact manager: every element is the manager's shared instance of its
// class, initialised again with its row. A run started inside another (a hit raised by an impact of
// a one-shot chain) leaves the outer run's attacker, targets and phase as they were.
class ImpactOnceCtrl final : public ImpactCtrl {
public:
    explicit ImpactOnceCtrl(class ImpactManger& manager) : _manager(manager) {}
    ImpactBase* GetImpactByID(int32_t id) override;
    void Execute(BattleSceneObject* attacker, std::vector<BattleRole*>* targets, int32_t id);

private:
    class ImpactManger& _manager;
};

// The chains of one buff.
class ImpactCtrls {
public:
    ImpactCtrls() = default;
    ImpactCtrls(const ImpactCtrls&) = delete;
    ImpactCtrls& operator=(const ImpactCtrls&) = delete;
    ~ImpactCtrls() { Dispose(); }

    // Earlier chains are disposed first; an empty sign becomes "ImpactCtrls".
    void Create(const std::vector<int32_t>* impactIDs, const std::string& sign);
    // Every chain aims at the attacker and a list of this group holding `target`.
    void SetTarget(BattleSceneObject* attacker, BattleRole* target);
    // Every chain aims at a caller's list, which must outlive the runs.
    void SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets);
    void RunAdd();
    void RunUpdate(int32_t curStackNum);
    void RunRemove();
    void Dispose();

    bool IsCreated() const { return _created; }
    const std::vector<std::unique_ptr<ImpactCtrl>>& Ctrls() const { return _impactCtrls; }

private:
    void RunAll(ImpactOpt opt);

    std::vector<std::unique_ptr<ImpactCtrl>> _impactCtrls;
    std::vector<BattleRole*> _targets;
    bool _created = false;
};

} // namespace Game::Battle
