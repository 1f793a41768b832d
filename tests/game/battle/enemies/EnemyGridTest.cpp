// The neighbour grid on fields of other sizes than the wave battle's.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/enemies/AllEnemyCtrl.h"

namespace {

using Game::Battle::AllEnemyCtrl;

// The wave field keeps its 6 x 12 cells and a smaller field as many; a larger one gets more cells
// of at least the wave field's cell size, so a cell holds as many enemies at the same density, up
// to 16 times as many along each side.
TEST(EnemyGrid, ALargerFieldGetsMoreCellsOfTheWaveFieldsSize) {
    struct Case {
        Engine::Vector2 field;
        int32_t cells;
    };
    for (Case c :
         {Case{{14.04f, 21.6f}, 72}, Case{{10.368f, 15.552f}, 72}, Case{{42.12f, 64.8f}, 18 * 36},
          Case{{20, 21.6f}, 8 * 12}, Case{{std::nanf(""), 21.6f}, 72}, Case{{1e30f, 1e5f}, 96 * 192}}) {
        SCOPED_TRACE(testing::Message() << c.field.x << " x " << c.field.y);
        AllEnemyCtrl reg;
        reg.FallbackFieldSize = c.field;
        reg.OnEnter();
        EXPECT_EQ(reg.CellCount(), c.cells);
        EXPECT_EQ(reg.BoardNearby().size(), static_cast<size_t>(c.cells));
    }
}

TEST(EnemyGrid, CellsOfALargerFieldAreFoundAndClampedLikeTheWaveFields) {
    AllEnemyCtrl reg;
    reg.FallbackFieldSize = {42.12f, 64.8f}; // 18 x 36 cells of 2.34 x 1.8
    reg.OnEnter();
    EXPECT_EQ(reg.CellIndexOf({0.1f, 0.1f}), 9 + 18 * 18);
    EXPECT_EQ(reg.CellIndexOf({-21.06f, -32.4f}), 0);
    EXPECT_EQ(reg.CellIndexOf({100, 100}), 18 * 36 - 1) << "beyond the far corner: the corner cell";
    EXPECT_EQ(reg.BoardNearby()[9 + 18 * 18].size(), 9u);
    EXPECT_EQ(reg.BoardNearby()[0], (std::vector<int32_t>{1, 18, 19, 0}));
}

} // namespace
