/*
 * Routes calls to the one installed backend and carries text messages from the host back to named
 * receivers on the main thread. The backend and the receiver table are process-wide statics,
 * emptied by the reset at the end. The fake backend funnels static calls and calls on its objects
 * through one dispatch, which logs the call and looks up a scripted answer.
 */
#include "engine/host/HostBridge.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessReset.h"

namespace Engine {

namespace {
std::shared_ptr<HostBackend>& Current() {
    static std::shared_ptr<HostBackend> b;
    return b;
}
std::map<std::string, Host::Receiver>& Receivers() {
    static std::map<std::string, Host::Receiver> r;
    return r;
}

class FakeObject : public HostObject {
public:
    FakeObject(FakeHost* host, std::string cls) : host_(host), cls_(std::move(cls)) {}
    std::string ClassName() const override { return cls_; }
    std::optional<HostValue> Call(const std::string& method, const HostArgs& args) override {
        return host_->Dispatch(cls_, method, args);
    }

private:
    // Not owned: the fake host must outlive the objects it hands out.
    FakeHost* host_;
    std::string cls_;
};
} // namespace

HostBackend& Host::Backend() {
    auto& b = Current();
    if (!b) b = std::make_shared<DesktopHost>();
    return *b;
}

void Host::SetBackend(std::shared_ptr<HostBackend> backend) {
    Current() = std::move(backend);
}

void Host::RegisterReceiver(const std::string& name, Receiver r) {
    Receivers()[name] = std::move(r);
}
void Host::UnregisterReceiver(const std::string& name) {
    Receivers().erase(name);
}

void Host::SendMessage(const std::string& name, const std::string& method, const std::string& text) {
    // The strings are copied because the caller's may be gone when this runs. The receiver is
    // looked up then too, so one registered after the send can still get the message.
    MainThread::Post([name, method, text] {
        auto it = Receivers().find(name);
        if (it == Receivers().end()) {
            Log::Warning("Host message for unknown receiver '" + name + "' dropped");
            return;
        }
        // A copy, since the receiver may unregister or replace itself while it runs.
        Receiver r = it->second;
        r(method, text);
    });
}

std::shared_ptr<HostObject> FakeHost::CurrentActivity() {
    return std::make_shared<FakeObject>(this, "activity");
}

std::shared_ptr<HostObject> FakeHost::CreateObject(const std::string& cls, const HostArgs& args) {
    if (std::find(classes_.begin(), classes_.end(), cls) == classes_.end()) return nullptr;
    calls_.push_back({cls, "<init>", args});
    return std::make_shared<FakeObject>(this, cls);
}

std::optional<HostValue> FakeHost::CallStatic(const std::string& cls, const std::string& method,
                                              const HostArgs& args) {
    return Dispatch(cls, method, args);
}

std::optional<HostValue> FakeHost::Dispatch(const std::string& target, const std::string& method,
                                            const HostArgs& args) {
    // Logged before the lookup, so calls without a handler show up too. Target "activity" and
    // method "finish" look for "activity.finish".
    calls_.push_back({target, method, args});
    auto it = handlers_.find(target + "." + method);
    if (it == handlers_.end()) return std::nullopt;
    return it->second(args);
}

namespace {
const Engine::ProcessReset kReset(
    [] {
        Current().reset();
        Receivers().clear();
    },
    Engine::ProcessReset::Order::Late);
} // namespace

} // namespace Engine
