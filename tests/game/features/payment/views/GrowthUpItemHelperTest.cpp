/*
 * Checks two pure calculations behind the pass view: how a reward cell looks in each state, and
 * how far the player is between two levels. Both are called with plain values, so no game state is
 * built.
 */
#include <gtest/gtest.h>

#include "game/features/payment/views/GrowthUpItemHelper.h"

namespace {

using Game::Runtime::PassCellLook;
using Game::Runtime::PassProgress;

TEST(GrowthUpItemHelperTest, FourLooksFromReachedBoughtAndClaimed) {
    struct Case {
        const char* what;
        bool paid, reached, bought, claimed;
        PassCellLook look; // glow, mask, lock, acquired
    };
    // The rows follow four rules: glow needs reached, not claimed, and bought if the cell is paid;
    // mask is the opposite of glow; lock is paid and not bought; acquired equals claimed.
    const Case cases[] = {
        {"free, reached, unclaimed: claimable", false, true, true, false, {true, false, false, false}},
        {"free, not reached", false, false, true, false, {false, true, false, false}},
        {"free, claimed", false, true, true, true, {false, true, false, true}},
        {"free cells never show the padlock", false, true, false, false, {true, false, false, false}},
        {"paid, reached, bought: claimable", true, true, true, false, {true, false, false, false}},
        {"paid, reached, not bought", true, true, false, false, {false, true, true, false}},
        {"paid, bought, not reached", true, false, true, false, {false, true, false, false}},
        {"paid, neither", true, false, false, false, {false, true, true, false}},
        {"paid, claimed", true, true, true, true, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PassCellLook got = PassCellLook::Of(c.paid, c.reached, c.bought, c.claimed);
        EXPECT_EQ(got.glow, c.look.glow);
        EXPECT_EQ(got.mask, c.look.mask);
        EXPECT_EQ(got.lock, c.look.lock);
        EXPECT_EQ(got.acquired, c.look.acquired);
    }
}

TEST(GrowthUpItemHelperTest, ProgressBetweenLevels) {
    EXPECT_EQ(PassProgress::GetMiddleValue(10, 20), 15);
    EXPECT_EQ(PassProgress::GetMiddleValue(3, 8), 5);
    // Half of the step from 5 to 2 is -1.5. Cut to -1 it would give 4; rounded down to -2 it gives
    // 3.
    EXPECT_EQ(PassProgress::GetMiddleValue(5, 2), 3) << "rounded toward minus infinity";
    // One step of five: (16 - 15) / (20 - 15).
    EXPECT_FLOAT_EQ(PassProgress::CalProcess(16, 15, 20), 0.2f);
    EXPECT_FLOAT_EQ(PassProgress::CalProcess(6, 5, 8), 1.0f / 3) << "chapter 6 of a level from 5 to 8";
    // (6 - 3) / (5 - 3) is above 1 and is returned as it is.
    EXPECT_FLOAT_EQ(PassProgress::CalProcess(6, 3, 5), 1.5f) << "past the next level: callers clamp";
}

} // namespace
