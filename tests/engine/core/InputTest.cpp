/*
 * Feeds device state in through the Input setters, steps frames, and checks what the getters
 * report. Buttons, touches and pointer moves are read after a frame step, while an axis override
 * is seen at once. Input is static, so what a test sets persists across its frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Loop.h"

using namespace Engine;

TEST(Input, DownAndUpHoldForOneFrame) {
    Input::SetMouseButton(0, true);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "seen from the next frame on";
    TestLoop::Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    TestLoop::Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetMouseButton(0, false);
    TestLoop::Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    TestLoop::Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, AxesFromKeysMouseAndOverrides) {
    Input::SetKey(KeyCode::D, true);
    Input::SetKey(KeyCode::S, true);
    Input::SetMousePosition({100, 100});
    // This frame settles the starting position, so the next measures only the move of (30, -20).
    // The mouse axes report a tenth of it: 3 and -2.
    TestLoop::Frames(1);
    Input::SetMousePosition({130, 80});
    Input::AddScroll({0, 2});
    TestLoop::Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    // Wins over the held D key, which alone gives 1.
    Input::SetAxis("Horizontal", 0.25f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    TestLoop::Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "scroll is per frame";
}

TEST(Input, EndedTouchesAreReportedOnce) {
    Input::SetTouches(
        {{1, {10, 10}, {0, 0}, TouchPhase::Began, 0, 1}, {2, {50, 50}, {1, 1}, TouchPhase::Ended, 0, 1}});
    TestLoop::Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    TestLoop::Frames(1);
    // The ended touch is gone, so the remaining one is at index 0. With no new report, its Began
    // has become Stationary.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}
