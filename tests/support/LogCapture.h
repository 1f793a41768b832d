#pragma once
// Records engine log lines during a test. Errors and exceptions fail the test unless a test said
// it expects them with ExpectLog.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace TestSupport {

class LogCapture {
public:
    static void Begin() {
        auto& s = State();
        {
            std::lock_guard lock(s.mutex);
            s.entries.clear();
            s.expected.clear();
        }
        Engine::Log::SetHandler([](const Engine::LogEntry& e) {
            auto& st = State();
            bool fail = false;
            {
                std::lock_guard lock(st.mutex);
                st.entries.push_back(e);
                if (e.level == Engine::LogLevel::Error || e.level == Engine::LogLevel::Exception) {
                    fail = true;
                    for (auto& x : st.expected)
                        if (e.message.find(x) != std::string::npos) fail = false;
                }
            }
            if (fail) ADD_FAILURE() << "unexpected " << Engine::ToString(e.level) << " log: " << e.message;
        });
    }
    static void End() { Engine::Log::SetHandler(nullptr); }

    // Errors whose text contains `fragment` are expected for the rest of the test.
    static void Expect(std::string fragment) {
        std::lock_guard lock(State().mutex);
        State().expected.push_back(std::move(fragment));
    }
    static std::vector<Engine::LogEntry> Entries() {
        std::lock_guard lock(State().mutex);
        return State().entries;
    }
    // Whether a line of that level containing `fragment` was logged.
    static bool Contains(Engine::LogLevel level, const std::string& fragment) {
        for (auto& e : Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
        return false;
    }

private:
    struct S {
        std::mutex mutex;
        std::vector<Engine::LogEntry> entries;
        std::vector<std::string> expected;
    };
    static S& State() {
        static S s;
        return s;
    }
};

inline void ExpectLog(std::string fragment) {
    LogCapture::Expect(std::move(fragment));
}

} // namespace TestSupport
