#pragma once
// Waiting for a task in a test: runs frames on the virtual clock until it ends, then gives its
// result (or throws its fault). Work on other threads (web requests, workers) lands on fixed frames
// in lockstep, so a task that ends does so within a known number of frames whatever the machine's
// load. A task that does not end fails the case.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/tasks/Task.h"

namespace TestSupport {

// True when the task ended within `maxFrames`; a failure of the case otherwise.
template <class T> bool RunUntilDone(const Engine::Task<T>& t, int maxFrames = 100000) {
    bool done = Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, maxFrames);
    EXPECT_TRUE(done) << "the task did not end within " << maxFrames << " frames";
    return done;
}

template <class T> decltype(auto) Await(Engine::Task<T>& t) {
    RunUntilDone(t);
    return t.Result();
}
// For a task made in the call: Await(Load("x")).
template <class T> T Await(Engine::Task<T>&& t) {
    RunUntilDone(t);
    return t.Result();
}

} // namespace TestSupport
