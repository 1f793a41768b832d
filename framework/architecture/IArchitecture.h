#pragma once
// The architecture's interface, the roles that use it and the capability rules that decide which
// of its operations a role may call. A capability is checked at compile time: a view (controller)
// has no SendEvent unless its class also implements ICanSendEvent.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/architecture/IOCContainer.h"
#include "framework/base/Exceptions.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/TypeKey.h"

namespace Lumo::Architecture {

class IArchitecture;
class ICommand;
template <class TResult> class IQuery;

namespace Rule {

class IBelongToArchitecture {
public:
    virtual ~IBelongToArchitecture() = default;
    virtual IArchitecture* GetArchitecture() const = 0;
};

class ICanSetArchitecture {
public:
    virtual ~ICanSetArchitecture() = default;
    virtual void SetArchitecture(IArchitecture* architecture) = 0;
};

// Each capability carries its operation as a member, the C++ form of the extension call
// `this.GetModel<T>()`; the member forwards to the named extension class below.
class ICanGetModel : public virtual IBelongToArchitecture {
public:
    template <class T> T* GetModel() const;
};
class ICanGetSystem : public virtual IBelongToArchitecture {
public:
    template <class T> T* GetSystem() const;
};
class ICanGetUtility : public virtual IBelongToArchitecture {
public:
    template <class T> T* GetUtility() const;
};
class ICanSendCommand : public virtual IBelongToArchitecture {
public:
    template <class T> void SendCommand() const;
    template <class T> void SendCommand(T&& command) const;
};
class ICanSendEvent : public virtual IBelongToArchitecture {
public:
    template <class T> void SendEvent() const;
    template <class T> void SendEvent(const T& e) const;
};
class ICanRegisterEvent : public virtual IBelongToArchitecture {
public:
    // onEvent: an Action<const T&>, or a callable that makes one.
    template <class T, class L> Event::UnregisterPtr RegisterEvent(L&& onEvent) const;
    template <class T, class L> void UnregisterEvent(L&& onEvent) const;
};
class ICanSendQuery : public virtual IBelongToArchitecture {
public:
    template <class TResult> TResult SendQuery(IQuery<TResult>& query) const;
    template <class TResult> TResult SendQuery(IQuery<TResult>&& query) const;
};

} // namespace Rule

// Roles. Every capability base is virtual, so a class may add capabilities beside its role.
class IController : public virtual Rule::ICanGetModel,
                    public virtual Rule::ICanGetSystem,
                    public virtual Rule::ICanSendCommand,
                    public virtual Rule::ICanRegisterEvent,
                    public virtual Rule::ICanSendQuery {};

class ISystem : public virtual Rule::ICanGetModel,
                public virtual Rule::ICanGetSystem,
                public virtual Rule::ICanGetUtility,
                public virtual Rule::ICanSendEvent,
                public virtual Rule::ICanRegisterEvent,
                public virtual Rule::ICanSetArchitecture {
public:
    virtual void Init() = 0;
};

class IModel : public virtual Rule::ICanGetUtility,
               public virtual Rule::ICanSendEvent,
               public virtual Rule::ICanSetArchitecture {
public:
    virtual void Init() = 0;
};

class ICommand : public virtual Rule::ICanGetModel,
                 public virtual Rule::ICanGetSystem,
                 public virtual Rule::ICanGetUtility,
                 public virtual Rule::ICanSendCommand,
                 public virtual Rule::ICanSendEvent,
                 public virtual Rule::ICanSendQuery,
                 public virtual Rule::ICanSetArchitecture {
public:
    virtual void Execute() = 0;
};

template <class TResult>
class IQuery : public virtual Rule::ICanGetModel,
               public virtual Rule::ICanGetSystem,
               public virtual Rule::ICanSendQuery,
               public virtual Rule::ICanSetArchitecture {
public:
    virtual TResult Execute() = 0;
};

class IUtility {
public:
    virtual ~IUtility() = default;
};

template <class T>
concept Command = std::derived_from<std::remove_cvref_t<T>, ICommand>;

class IArchitecture {
public:
    virtual ~IArchitecture() = default;

    template <class T>
    requires std::derived_from<T, ISystem>
    void RegisterSystem(std::shared_ptr<T> system) { AddSystem(Attach<T>(std::move(system), "system")); }
    template <class T>
    requires std::derived_from<T, IModel>
    void RegisterModel(std::shared_ptr<T> model) { AddModel(Attach<T>(std::move(model), "model")); }
    // A utility gets no architecture, no Init and no queue entry.
    template <class T>
    requires std::derived_from<T, IUtility>
    void RegisterUtility(std::shared_ptr<T> utility) { StoreInContainer<T>(std::move(utility)); }

    // The object stored under exactly T, or null.
    template <class T>
    requires std::derived_from<T, ISystem> T* GetSystem() { return FindInContainer<T>(); }
    template <class T>
    requires std::derived_from<T, IModel> T* GetModel() { return FindInContainer<T>(); }
    template <class T>
    requires std::derived_from<T, IUtility> T* GetUtility() { return FindInContainer<T>(); }

    // A new T for each call.
    template <class T>
    requires std::derived_from<T, ICommand> && std::default_initializable<T>
    void SendCommand() {
        T command{};
        ExecuteCommand(command);
    }
    template <class T>
    requires Command<T>
    void SendCommand(T&& command) { ExecuteCommand(command); }

    template <class TResult> TResult SendQuery(IQuery<TResult>& query) { return ExecuteQuery(query); }
    template <class TResult> TResult SendQuery(IQuery<TResult>&& query) { return ExecuteQuery(query); }

    // This architecture's own bus; nothing sent here reaches TypeEventSystem::Global(), and back.
    template <class T>
    requires std::default_initializable<T>
    void SendEvent() { EventSystem().template Send<T>(); }
    template <class T> void SendEvent(const T& e) { EventSystem().template Send<T>(e); }
    // The listener is an Action<const T&> (or anything that makes one); the bus refuses an
    // Action of another signature, which could never be unregistered.
    template <class T, class L> Event::UnregisterPtr RegisterEvent(L&& onEvent) {
        return EventSystem().template Register<T>(std::forward<L>(onEvent));
    }
    template <class T, class L> void UnregisterEvent(L&& onEvent) {
        EventSystem().template Unregister<T>(std::forward<L>(onEvent));
    }

protected:
    virtual void ExecuteCommand(ICommand& command) = 0;
    // Not overridable: C++ has no virtual member templates.
    template <class TResult> TResult ExecuteQuery(IQuery<TResult>& query) {
        query.SetArchitecture(this);
        return query.Execute();
    }

    virtual IOC::IOCContainer& Container() = 0;
    virtual Event::TypeEventSystem& EventSystem() = 0;
    // Queued for the build, or initialised at once once it is done.
    virtual void AddModel(std::shared_ptr<IModel> model) = 0;
    virtual void AddSystem(std::shared_ptr<ISystem> system) = 0;
    // Keeps a registered object alive as long as the architecture, also after a later
    // registration replaced it in the container: its listeners may still be on a bus.
    virtual void Retain(std::shared_ptr<void> object) = 0;

private:
    // Gives the object this architecture and stores it under T.
    template <class T> std::shared_ptr<T> Attach(std::shared_ptr<T> object, const char* name) {
        if (!object) throw ArgumentNullError(name);
        static_cast<Rule::ICanSetArchitecture&>(*object).SetArchitecture(this);
        StoreInContainer<T>(object);
        return object;
    }
    template <class T> void StoreInContainer(std::shared_ptr<T> instance) {
        if (instance) Retain(instance);
        Container().template Register<T>(std::move(instance));
    }
    template <class T> T* FindInContainer() { return Container().template Get<T>(); }
};

namespace Rule {

namespace detail {
inline IArchitecture& ArchitectureOf(const IBelongToArchitecture& self) {
    IArchitecture* architecture = self.GetArchitecture();
    if (!architecture) throw NullReferenceError("Object reference not set to an instance of an object.");
    return *architecture;
}
} // namespace detail

// Each takes the capable object, asks it for its architecture once and forwards; an object
// without an architecture raises NullReferenceError (there is no fallback).
struct CanGetModelExtension {
    template <class T> static T* GetModel(const ICanGetModel& self) {
        return detail::ArchitectureOf(self).GetModel<T>();
    }
};
struct CanGetSystemExtension {
    template <class T> static T* GetSystem(const ICanGetSystem& self) {
        return detail::ArchitectureOf(self).GetSystem<T>();
    }
};
struct CanGetUtilityExtension {
    template <class T> static T* GetUtility(const ICanGetUtility& self) {
        return detail::ArchitectureOf(self).GetUtility<T>();
    }
};
struct CanSendCommandExtension {
    template <class T> static void SendCommand(const ICanSendCommand& self) {
        detail::ArchitectureOf(self).SendCommand<T>();
    }
    template <class T>
    requires Command<T>
    static void SendCommand(const ICanSendCommand& self, T&& command) {
        detail::ArchitectureOf(self).SendCommand(std::forward<T>(command));
    }
};
struct CanSendEventExtension {
    template <class T> static void SendEvent(const ICanSendEvent& self) {
        detail::ArchitectureOf(self).SendEvent<T>();
    }
    template <class T> static void SendEvent(const ICanSendEvent& self, const T& e) {
        detail::ArchitectureOf(self).SendEvent<T>(e);
    }
};
struct CanRegisterEventExtension {
    template <class T, class L>
    static Event::UnregisterPtr RegisterEvent(const ICanRegisterEvent& self, L&& onEvent) {
        return detail::ArchitectureOf(self).RegisterEvent<T>(std::forward<L>(onEvent));
    }
    template <class T, class L> static void UnregisterEvent(const ICanRegisterEvent& self, L&& onEvent) {
        detail::ArchitectureOf(self).UnregisterEvent<T>(std::forward<L>(onEvent));
    }
};
struct CanSendQueryExtension {
    template <class TResult> static TResult SendQuery(const ICanSendQuery& self, IQuery<TResult>& query) {
        return detail::ArchitectureOf(self).SendQuery(query);
    }
};

template <class T> T* ICanGetModel::GetModel() const {
    return CanGetModelExtension::GetModel<T>(*this);
}
template <class T> T* ICanGetSystem::GetSystem() const {
    return CanGetSystemExtension::GetSystem<T>(*this);
}
template <class T> T* ICanGetUtility::GetUtility() const {
    return CanGetUtilityExtension::GetUtility<T>(*this);
}
template <class T> void ICanSendCommand::SendCommand() const {
    CanSendCommandExtension::SendCommand<T>(*this);
}
template <class T> void ICanSendCommand::SendCommand(T&& command) const {
    CanSendCommandExtension::SendCommand(*this, std::forward<T>(command));
}
template <class T> void ICanSendEvent::SendEvent() const {
    CanSendEventExtension::SendEvent<T>(*this);
}
template <class T> void ICanSendEvent::SendEvent(const T& e) const {
    CanSendEventExtension::SendEvent<T>(*this, e);
}
template <class T, class L> Event::UnregisterPtr ICanRegisterEvent::RegisterEvent(L&& onEvent) const {
    return CanRegisterEventExtension::RegisterEvent<T>(*this, std::forward<L>(onEvent));
}
template <class T, class L> void ICanRegisterEvent::UnregisterEvent(L&& onEvent) const {
    CanRegisterEventExtension::UnregisterEvent<T>(*this, std::forward<L>(onEvent));
}
template <class TResult> TResult ICanSendQuery::SendQuery(IQuery<TResult>& query) const {
    return CanSendQueryExtension::SendQuery(*this, query);
}
template <class TResult> TResult ICanSendQuery::SendQuery(IQuery<TResult>&& query) const {
    return CanSendQueryExtension::SendQuery(*this, query);
}

} // namespace Rule

} // namespace Lumo::Architecture
