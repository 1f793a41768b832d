#pragma once
// The small records every pass track shares (the competition's order, the growth fund and the
// dungeons' challenge pass): the live state of one reward cell, the saved claim flags of one
// pass level, and the names of the orders, their paid tracks and the cell states.
#include <cstdint>

namespace Game::Runtime {

enum class OrderType : int32_t { None = 0, KungFuZodEzuOrder = 1, ChallengeOrder = 2 };

// The paid track a self-selected artifact goes to: Low is a level's PayItemOne, High its
// PayItemTwo.
enum class ArtifactSelectType : int32_t { Low = 0, High = 1 };

// What a click on a reward cell does. 0 is only the answer for a cell that does not exist.
enum class GuItemType : int32_t { None = 0, CanShowTip = 1, CanGetReward = 2 };

// One reward cell of one pass level; live only, its claim is saved as a flag.
struct OrderItem {
    bool isGet;
    GuItemType Type;

    OrderItem(bool get, GuItemType type) : isGet(get), Type(type) {}
};

// The reward of cell `index` of a pass level row (0 free, 1 first paid, 2 second paid); null for
// another index.
template <class Row> auto CellReward(const Row& row, int32_t index) -> decltype(&row.FreeItem) {
    switch (index) {
    case 0:
        return &row.FreeItem;
    case 1:
        return &row.PayItemOne;
    case 2:
        return &row.PayItemTwo;
    default:
        return nullptr;
    }
}

// The saved claim flags of one pass level, by field name in the archive.
struct GrowthUpSaveItem {
    bool NoPayItemIsGet = false;
    bool PayItemIsGet = false;

    template <class V> void Fields(V& v) {
        v("NoPayItemIsGet", NoPayItemIsGet);
        v("PayItemIsGet", PayItemIsGet);
    }
};

} // namespace Game::Runtime
