/*
 * Lets callers act on the shop without holding ShopSystem: they fill a command's public fields and
 * execute it, and the system is looked up at that moment. Without a system the shop call is
 * silently skipped, while the events are sent regardless. Results are not handed back.
 */
#pragma once
// The shop's commands: each makes one call on ShopSystem or sends one event.
#include <cstdint>

#include "framework/architecture/Architecture.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopSystem.h"

namespace Game::Runtime {

class ShopCommands : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {}
};
class UpdateShopStatusCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {}
};

// Body is pasted in as the statement under the if, so it can use the local name shop and runs only
// when the system exists. The semicolon after each use closes the class. The macro is undefined
// after the last use to keep it out of including files.
#define GAME_SHOP_COMMAND(Name, Body)                                                                        \
    class Name : public Lumo::Architecture::AbstractCommand {                                                \
    protected:                                                                                               \
        void OnExecute() override {                                                                          \
            if (ShopSystem* shop = GetSystem<ShopSystem>()) Body;                                            \
        }                                                                                                    \
    }

GAME_SHOP_COMMAND(BuyMonthCardCommand, shop->BuyMonthCard());
GAME_SHOP_COMMAND(BuyPermanentCardCommand, shop->BuyPermanentCard());
GAME_SHOP_COMMAND(BuyFreeAdCommand, shop->BuyFreeAd());
GAME_SHOP_COMMAND(WatchEnergyAdCommand, shop->WatchEnergyAd());
GAME_SHOP_COMMAND(WatchSilverAdCommand, shop->WatchSilverAd());
GAME_SHOP_COMMAND(WatchYuanBaoCommand, shop->WatchYuanBaoAd());
// Resets without announcing it; ExitShopCommand makes the same call and then sends the event.
GAME_SHOP_COMMAND(ReSetLotteryStatusCommand, shop->ResetLotteryType());
#undef GAME_SHOP_COMMAND

class ChangeLotteryTypeCommand : public Lumo::Architecture::AbstractCommand {
public:
    // A plain number handed to SetLotteryStatus, unlike the pool type of the draw commands below.
    int32_t Type = 0;

protected:
    void OnExecute() override {
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->SetLotteryStatus(Type);
    }
};

// Differs from SingleLotteryCommand only in the flag passed on: true here, false there.
class FreeLotteryCommand : public Lumo::Architecture::AbstractCommand {
public:
    // A caller that leaves this unset draws from the equipment pool.
    cfg::CardPoolType Type = cfg::CardPoolType::EquipPool;

protected:
    void OnExecute() override {
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->SingleLottery(Type, true);
    }
};

class SingleLotteryCommand : public Lumo::Architecture::AbstractCommand {
public:
    cfg::CardPoolType Type = cfg::CardPoolType::EquipPool;

protected:
    void OnExecute() override {
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->SingleLottery(Type, false);
    }
};

class MultipleLotteryCommand : public Lumo::Architecture::AbstractCommand {
public:
    cfg::CardPoolType Type = cfg::CardPoolType::EquipPool;

protected:
    void OnExecute() override {
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->MultipleLottery(Type);
    }
};

class BuyResCommand : public Lumo::Architecture::AbstractCommand {
public:
    // Passed on unchecked, so it has to be set before executing.
    int32_t Id = 0;

protected:
    void OnExecute() override {
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->BuyRes(Id);
    }
};

class ExitShopCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        // The reset comes first because listeners run inside the send and should find the type
        // already reset.
        if (ShopSystem* shop = GetSystem<ShopSystem>()) shop->ResetLotteryType();
        SendEvent(LotteryTypeChangeEvent{});
    }
};

class OpenMaskCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override { SendEvent(OpenMaskEvent{}); }
};
class CloseMaskCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override { SendEvent(CloseMaskEvent{}); }
};

// Needs no ShopSystem; the target travels in the event and is Main unless set.
class JumpToTargetViewCommand : public Lumo::Architecture::AbstractCommand {
public:
    ViewType Type = ViewType::Main;

protected:
    void OnExecute() override { SendEvent(JumpToTargetViewEvent{Type}); }
};

} // namespace Game::Runtime
