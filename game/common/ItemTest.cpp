/*
 * Drives the bag by hand: one grant, one spend, two grants of a flagged item with an observer on
 * for the first only, then a log of bag 1.
 */
#include "game/common/ItemTest.h"

#include <string>

#include "engine/core/Log.h"

namespace Game::Runtime {

void ItemTest::Test() {
    ItemHelper::AddItem(10002, 10000, nullptr, true);
    ItemHelper::UseItem(10001, 5);
    // The callback sits in a variable so that both calls below get the same one.
    const ItemHasEvent::Callback log = [](int64_t count) {
        Engine::Log::Info("ItemValue is " + std::to_string(count));
    };
    ItemHelper::RegisterOnValueChanged(ItemFlag::Soul, log);
    ItemHelper::AddItemByFlag(ItemFlag::Soul, 200);
    ItemHelper::UnRegisterOnValueChanged(ItemFlag::Soul, log);
    ItemHelper::AddItemByFlag(ItemFlag::Soul, 500);
    if (const std::vector<Item*>* bag = ItemHelper::GetBag(1))
        for (const Item* item : *bag)
            Engine::Log::Info("bag 1: " + std::to_string(item->ID) + " x" + std::to_string(item->LeftNum));
}

} // namespace Game::Runtime
