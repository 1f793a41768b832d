#pragma once
// Waiting for a task in a test: runs frames on the virtual clock until it ends, giving threads that
// work for it (web requests, workers) up to `realSeconds` of real time, then gives its result (or
// throws its fault). A task that does not end fails the case.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/tasks/Task.h"

namespace TestSupport {

// True when the task ended in time; a failure of the case otherwise.
template <class T> bool RunUntilDone(const Engine::Task<T>& t, double realSeconds = 10) {
    bool done = Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 100000, realSeconds);
    EXPECT_TRUE(done) << "the task did not end within " << realSeconds << " s of real time";
    return done;
}

template <class T> decltype(auto) Await(Engine::Task<T>& t, double realSeconds = 10) {
    RunUntilDone(t, realSeconds);
    return t.Result();
}
// For a task made in the call: Await(Load("x")).
template <class T> T Await(Engine::Task<T>&& t, double realSeconds = 10) {
    RunUntilDone(t, realSeconds);
    return t.Result();
}

} // namespace TestSupport
