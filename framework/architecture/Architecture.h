#pragma once
// The per-game architecture object: registry and IOC container of every model, system and
// utility, with a bus of its own. Built on the first read of Interface(), never released.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/architecture/IArchitecture.h"

namespace Lumo::Architecture {

namespace detail {
// Holds the architecture for a role; the operations are private, reachable only through the role
// interfaces. The role is a virtual base, so a game interface such as
// `struct IHeroModel : virtual IModel` can be implemented by `struct HeroModel : AbstractModel, IHeroModel`.
template <class Role> class BelongsTo : public virtual Role {
private:
    void SetArchitecture(IArchitecture* architecture) final { _architecture = architecture; }
    IArchitecture* GetArchitecture() const final { return _architecture; }

    IArchitecture* _architecture = nullptr;
};
} // namespace detail

class AbstractModel : public detail::BelongsTo<IModel> {
protected:
    AbstractModel() = default;
    virtual void OnInit() = 0;

private:
    void Init() final { OnInit(); }
};

class AbstractSystem : public detail::BelongsTo<ISystem> {
protected:
    AbstractSystem() = default;
    virtual void OnInit() = 0;

private:
    void Init() final { OnInit(); }
};

// A command carries its arguments in public fields; OnExecute usually calls one system operation.
class AbstractCommand : public detail::BelongsTo<ICommand> {
protected:
    AbstractCommand() = default;
    virtual void OnExecute() = 0;

private:
    void Execute() final { OnExecute(); }
};

template <class TResult> class AbstractQuery : public virtual IQuery<TResult> {
public:
    TResult Execute() final { return OnExecute(); }
    void SetArchitecture(IArchitecture* architecture) final { _architecture = architecture; }
    IArchitecture* GetArchitecture() const final { return _architecture; }

protected:
    virtual TResult OnExecute() = 0;

private:
    IArchitecture* _architecture = nullptr;
};

// Named as its namespace: code that says `using namespace Lumo::Architecture` should not also say
// `using namespace Lumo`, or the name `Architecture` becomes ambiguous.
// T is the concrete architecture itself, with a public parameterless constructor and an Init
// that registers its utilities, models and systems; the order of the RegisterModel calls is the
// order of the models' OnInit, and likewise for the systems.
template <class T> class Architecture : public IArchitecture {
public:
    Architecture(const Architecture&) = delete;
    Architecture& operator=(const Architecture&) = delete;

    // Builds on the first read. Reading it during the build gives the same, not yet initialised,
    // object and starts no second build.
    static IArchitecture* Interface() {
        MakeSureArchitecture();
        return _architecture;
    }

    // Run once during the build, after Init and before the first OnInit.
    static inline Action<T&> OnRegisterPatch;

protected:
    Architecture() = default;

    virtual void Init() = 0;

    void ExecuteCommand(ICommand& command) override {
        command.SetArchitecture(this);
        command.Execute();
    }

private:
    static void MakeSureArchitecture() {
        if (_architecture) return;
        // Stored before anything runs, and kept for the life of the process (never deleted:
        // code running at exit may still reach its models).
        _architecture = new T();
        Architecture& self = *_architecture;
        self.Init();
        if (OnRegisterPatch) OnRegisterPatch(*_architecture);
        self.InitQueued();
    }

    // Every model's OnInit before the first system's. An error leaves the queues as they are and
    // the architecture not initialised; it is not built again.
    void InitQueued() {
        _initialising = true;
        try {
            for (size_t i = 0; i < _models.size(); ++i)
                _models[i]->Init();
            for (size_t i = 0; i < _systems.size(); ++i)
                _systems[i]->Init();
        } catch (...) {
            _initialising = false;
            throw;
        }
        _initialising = false;
        _models.clear();
        _systems.clear();
        _hasInit = true;
    }

    template <class R> void Add(std::vector<std::shared_ptr<R>>& queue, std::shared_ptr<R> object) {
        bool queued = std::any_of(queue.begin(), queue.end(), [&](auto& q) { return q == object; });
        if (_hasInit) {
            object->Init();
        } else if (_initialising) {
            // Registered from an OnInit while the queues are being walked: an object that is not
            // queued is initialised at once; a queued one is reached by the walk.
            if (!queued) object->Init();
        } else if (!queued) {
            queue.push_back(std::move(object));
        }
    }

    IOC::IOCContainer& Container() final { return _container; }
    Event::TypeEventSystem& EventSystem() final { return _eventSystem; }
    void AddModel(std::shared_ptr<IModel> model) final { Add(_models, std::move(model)); }
    void AddSystem(std::shared_ptr<ISystem> system) final { Add(_systems, std::move(system)); }
    void Retain(std::shared_ptr<void> object) final {
        for (auto& kept : _retained)
            if (kept == object) return;
        _retained.push_back(std::move(object));
    }

    bool _hasInit = false;
    bool _initialising = false;
    std::vector<std::shared_ptr<IModel>> _models;   // insertion order, each object once
    std::vector<std::shared_ptr<ISystem>> _systems; // insertion order, each object once
    IOC::IOCContainer _container;
    Event::TypeEventSystem _eventSystem;
    std::vector<std::shared_ptr<void>> _retained; // every object ever registered

    static inline T* _architecture = nullptr;
};

} // namespace Lumo::Architecture
