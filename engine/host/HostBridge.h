#pragma once
// The bridge to the phone's host application: named methods on host objects, host objects made by
// class name, and text messages the host sends back to a receiver known by name. On the desktop
// there is no host: calls answer "not supported" and objects cannot be made.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Action.h"

namespace Engine {

class HostProxy;
// An argument or answer; a proxy lets the host call back into the game.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<HostProxy>>;
using HostArgs = std::vector<HostValue>;

// A game object that implements one of the host's callback interfaces. The host invokes it on a
// thread of its own, so an implementation hops to the main thread before touching game state.
class HostProxy {
public:
    explicit HostProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~HostProxy() = default;
    const std::string& InterfaceName() const { return interfaceName_; }
    virtual void Invoke(const std::string& method, const HostArgs& args) = 0;

private:
    std::string interfaceName_;
};

class HostObject {
public:
    virtual ~HostObject() = default;
    virtual std::string ClassName() const = 0;
    // Nothing when the host has no such method.
    virtual std::optional<HostValue> Call(const std::string& method, const HostArgs& args) = 0;
};

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // The running host activity, or null without a host.
    virtual std::shared_ptr<HostObject> CurrentActivity() = 0;
    // Null when the class does not exist on the host.
    virtual std::shared_ptr<HostObject> CreateObject(const std::string& className, const HostArgs& args) = 0;
    virtual std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                                const HostArgs& args) = 0;
};

class Host {
public:
    static HostBackend& Backend();
    // Null restores the desktop backend.
    static void SetBackend(std::shared_ptr<HostBackend> backend);
    static bool Available() { return Backend().CurrentActivity() != nullptr; }

    // Receivers of host messages, by object name. One receiver per name; the newest wins.
    using Receiver = Action<const std::string& /*method*/, const std::string& /*text*/>;
    static void RegisterReceiver(const std::string& objectName, Receiver receiver);
    static void UnregisterReceiver(const std::string& objectName);
    // Called by the host from any thread; the receiver runs on the main thread in the next frame.
    // A message for a name nobody registered is dropped with a warning.
    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& text);
};

// No host: nothing is installed, nothing is supported.
class DesktopHost : public HostBackend {
public:
    std::shared_ptr<HostObject> CurrentActivity() override { return nullptr; }
    std::shared_ptr<HostObject> CreateObject(const std::string&, const HostArgs&) override { return nullptr; }
    std::optional<HostValue> CallStatic(const std::string&, const std::string&, const HostArgs&) override {
        return std::nullopt;
    }
};

// A scriptable host for tests: methods answer what the test registers, and calls are recorded.
class FakeHost : public HostBackend {
public:
    using Handler = std::function<HostValue(const HostArgs&)>;
    struct CallRecord {
        std::string target, method;
        HostArgs args;
    };

    // "Class.method" for statics and created objects, "activity.method" for the activity.
    void On(const std::string& qualifiedMethod, Handler h) { handlers_[qualifiedMethod] = std::move(h); }
    void AddClass(const std::string& className) { classes_.push_back(className); }
    const std::vector<CallRecord>& Calls() const { return calls_; }

    std::shared_ptr<HostObject> CurrentActivity() override;
    std::shared_ptr<HostObject> CreateObject(const std::string& className, const HostArgs& args) override;
    std::optional<HostValue> CallStatic(const std::string& className, const std::string& method,
                                        const HostArgs& args) override;
    std::optional<HostValue> Dispatch(const std::string& target, const std::string& method,
                                      const HostArgs& args);

private:
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> classes_;
    std::vector<CallRecord> calls_;
};

} // namespace Engine
