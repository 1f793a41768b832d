#pragma once
// Small helpers of the task tests: a record of what happened in which frame, and a frame-local
// object that counts how many coroutine frames were unwound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Tasks.h"

namespace TaskTests {

inline std::vector<std::string> g_events;
inline int g_unwound = 0;

inline void Note(const std::string& what) {
    g_events.push_back(what + "@" + std::to_string(Engine::Time::FrameCount()));
}

// Put one in a coroutine: its destructor runs when the frame ends or unwinds.
struct FrameProbe {
    FrameProbe() = default;
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { ++g_unwound; }
};

class TaskTest : public testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        g_unwound = 0;
    }
    void TearDown() override { Engine::TestLoop::SetFrameTime(0); }
};

} // namespace TaskTests
