/*
 * Stands in for the network and the device so that backend calls run without either. FakeTransport
 * stores incoming requests and picks a scripted handler by the end of the address, falling back to
 * a connection error. BackendFixture installs it together with fixed settings, clock, device and
 * version, and undoes this after the test. Requests are performed on other threads, so one mutex
 * guards the scripts, the records and the count of running answers. Teardown has to close the
 * transport first, before the state that handlers may use goes away.
 */
#pragma once
// A fake transport for the backend client: records every request and answers with what the test
// scripts for that address.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/device/Device.h"
#include "engine/tasks/Task.h"
#include "engine/web/WebRequest.h"
#include "framework/utils/TimeUtil.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"

namespace BackendTest {

class FakeTransport : public Engine::WebTransport {
public:
    using Handler = std::function<Engine::WebResponse(const Engine::WebRequestDef&)>;

    Engine::WebResponse Perform(const Engine::WebRequestDef& def, Progress&) override {
        Handler h;
        {
            std::lock_guard lock(mutex_);
            // A request arriving after Close is not recorded either.
            if (closed_) return Unreachable();
            // Recorded before a handler is chosen, so tests can also inspect requests that nobody
            // answers.
            requests_.push_back(def);
            h = fallback_;
            // Starts from the fallback and lets any match replace it. When several suffixes match,
            // the last in the map's sorted order wins, not the longest.
            for (auto& [suffix, handler] : handlers_)
                if (def.url.size() >= suffix.size() &&
                    def.url.compare(def.url.size() - suffix.size(), suffix.size(), suffix) == 0)
                    h = handler;
            if (!h) return Unreachable();
            // Raised under the same lock as the closed_ check, so Close either refuses this
            // request or waits for it.
            ++answering_;
        }
        // Lowers the count in a destructor, so it also drops when the handler throws and Close is
        // not left waiting.
        struct Done {
            FakeTransport& t;
            ~Done() {
                std::lock_guard lock(t.mutex_);
                if (--t.answering_ == 0) t.idle_.notify_all();
            }
        } done{*this};
        // Runs on a copy and without the lock, so a handler may call On or Requests, and replacing
        // it meanwhile does no harm.
        return h(def);
    }
    // Refuses every later request and waits for the answers being made: they run on the requests'
    // threads and may read the test's state, which goes once the test is torn down.
    void Close() {
        std::unique_lock lock(mutex_);
        closed_ = true;
        // The wait releases the mutex, which running answers need in order to lower the count.
        // Calling Close from within a handler would wait for itself.
        idle_.wait(lock, [this] { return answering_ == 0; });
        handlers_.clear();
        fallback_ = nullptr;
    }
    // Answers requests whose address ends with `suffix`.
    void On(const std::string& suffix, Handler h) {
        std::lock_guard lock(mutex_);
        handlers_[suffix] = std::move(h);
    }
    // Answers every request no suffix matches.
    void Otherwise(Handler h) {
        std::lock_guard lock(mutex_);
        fallback_ = std::move(h);
    }
    // A function answering {"result": <text>} with status 200.
    void Result(const std::string& function, const std::string& resultText) {
        // The text is wrapped as a string member, not as a nested object, and captured by value
        // because the handler outlives this call.
        On("/1.1/functions/" + function, [resultText](const Engine::WebRequestDef&) {
            return Ok(
                Lumo::Service::Protocol::ToJson(Lumo::Service::Protocol::FunctionAnswerBody{resultText}));
        });
    }
    // Returns a copy, which stays valid while other threads add requests.
    std::vector<Engine::WebRequestDef> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static Engine::WebResponse Ok(std::string body) {
        return {Engine::WebRequestResult::Success, 200, std::move(body), {}, {}};
    }

private:
    static Engine::WebResponse Unreachable() {
        return {Engine::WebRequestResult::ConnectionError, 0, {}, {}, "Cannot connect to destination host"};
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    int answering_ = 0;
    bool closed_ = false;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<Engine::WebRequestDef> requests_;
};

// Settings of two known applications, a fixed device clock and the fake transport.
class BackendFixture : public testing::Test {
protected:
    void SetUp() override {
        Lumo::TapTapServiceSetting s;
        s.AppId = "prodappid000000000";
        s.AppKey = "prodkey";
        s.URL = "https://prod.example";
        s.TestAppId = "testappid000000000";
        s.TestAppKey = "testkey";
        s.TestURL = "https://test.example";
        s.EnableProduction = true;
        s.dummyName = "demo";
        Lumo::TapTapServiceSetting::Replace(s);
        Lumo::Service::CloudServiceSetting::Replace({"0123456789abcdef"});
        Lumo::Service::TapTapService::EnableProductionEnv(true);
        // The cache outlives a single test, so a list left by an earlier one is dropped.
        Lumo::Service::CloudService::ClearFunctionCache();
        transport = std::make_shared<FakeTransport>();
        Engine::WebRequest::SetTransport(transport);
        // Reads the member at each call, so a test moves time by assigning deviceSeconds. The
        // lambda holds this fixture's address, so TearDown must put the previous clock back.
        previousClock = Lumo::Utils::TimeUtil::SetDeviceClock([this] { return deviceSeconds; });
        device = std::make_shared<Engine::FakeDevice>();
        device->channel = "Channel_TapTap";
        Engine::Device::SetBackend(device);
        Engine::Application::SetVersion("1.0.1");
    }
    void TearDown() override {
        transport->Close();
        Engine::WebRequest::SetTransport(nullptr);
        Lumo::Utils::TimeUtil::SetDeviceClock(previousClock);
        Engine::Device::SetBackend(nullptr);
        Engine::Application::SetVersion("1.0.0");
        Lumo::TapTapServiceSetting::Unload();
        Lumo::Service::CloudServiceSetting::Unload();
        Lumo::Service::TapTapService::EnableProductionEnv(true);
        Lumo::Service::CloudService::ClearFunctionCache();
    }
    // Steps frames until the task completes, which lets test bodies read as plain sequential code.
    template <class T> T Run(Engine::Task<T> task) {
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<Engine::FakeDevice> device;
    // A quarter second is exact in binary, so the millisecond text is 1700000000250 without
    // rounding noise.
    double deviceSeconds = 1700000000.25;
    Lumo::Utils::TimeUtil::DeviceClock previousClock;
};

} // namespace BackendTest
