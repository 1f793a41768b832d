#pragma once
// A small item table (currencies, a bag material, equipment, heroes, a reward pack), loaded into
// the configuration, and a bag whose save requests are counted.
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigManager.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/ProfanityFilter.h"
#include "game/common/StaticHelper.h"
#include "tests/config/PackFixture.h"

namespace CommonTest {

using namespace Game::Runtime;

inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 1003, "Name": "体力", "Flag": "TiLi", "Type": 99, "Quality": "R"},
 {"ID": 1004, "Name": "江湖令", "Flag": "JiangHuLing", "Type": 99, "BagType": 1, "Quality": "SR"},
 {"ID": 1006, "Name": "特权经验", "Flag": "VipExp", "Type": 96, "Quality": "SSR"},
 {"ID": 2001, "Name": "玄铁", "Type": 99, "BagType": 2, "Quality": "R", "ChildSign": "矿"},
 {"ID": 2002, "Name": "灵石", "Type": 80, "BagType": 2, "Quality": "SR", "MaxNum": 100,
  "ExChange": {"Id": 1001, "Num": 7}, "ExChangeRadio": 3, "ExChange2": {"Id": 1001, "Num": 2},
  "BuyPrice": {"Id": 1002, "Num": 10}},
 {"ID": 10001, "Name": "铁剑", "Type": 1, "Quality": "R"},
 {"ID": 10002, "Name": "玄剑", "Type": 1, "Quality": "SR"},
 {"ID": 10003, "Name": "神剑", "Type": 1, "Quality": "UR3"},
 {"ID": 30001, "Name": "侠客甲", "Type": 3, "Quality": "R"},
 {"ID": 30002, "Name": "侠客乙", "Type": 3, "Quality": "SR"},
 {"ID": 30003, "Name": "侠客丙", "Type": 3, "Quality": "SSR"},
 {"ID": 30004, "Name": "侠客丁", "Type": 3, "Quality": "SR"},
 {"ID": 40001, "Name": "宝箱", "Type": 4, "BagType": 3, "Quality": "R"}
])";

// Pool 40001 is the pack's own pool; 7 and 8 are reward pools of heroes; 9 is empty; 10 names an
// item without a row.
inline constexpr const char* kPools = R"([
 {"ID": 40001, "ItemPools": [{"ID": 2001, "Weight": 1.0}, {"ID": 1001, "Weight": 1.0}]},
 {"ID": 7, "ItemPools": [{"ID": 30001, "Weight": 1.0}, {"ID": 30003, "Weight": 1.0}]},
 {"ID": 8, "ItemPools": [{"ID": 30001, "Weight": 1.0}]},
 {"ID": 9, "ItemPools": []},
 {"ID": 10, "ItemPools": [{"ID": 99999, "Weight": 1.0}]}
])";

// Counts the bag's save requests instead of asking the storage manager.
class CountingSave : public ItemSaveData {
public:
    int saves = 0;
    void SaveData(bool) override { ++saves; }
};

// The configuration and the bag of one case; Reset forgets every class-level table again.
struct CommonWorld {
    CommonWorld() {
        pack.sources["items_item"] = kItems;
        pack.sources["items_randomitempool"] = kPools;
        pack.sources["codei18n"] =
            R"({"SureDesc": "确定", "GetDesc": "领取", "FuncLockDesc": "功能未解锁", "AdvertisingFree": "已免广告",
                "Hero": "侠客", "Equip": "装备", "CommonVDesc2": "挑战", "Shop": "商城", "CommonVDesc1": "闯关",
                "CommonBattleRewardDesc": "看广告领双倍", "CommonAchiveRewardDouble": "双倍领取",
                "TipDesc": "提示", "RedeemCodeEmpty": "请输入兑换码", "AquireDes": "获取途径",
                "ComReAdDes": "今日剩余次数：{}（{}）", "ComResAchToastDes1": "今日次数已用完", "FreeGet": "免费领取",
                "PermanentCardDesc": "永久卡加成", "ActiveDesc": "已激活", "DeactiveDesc": "未激活",
                "CommonBattleRewardLabel1": "掉落", "CommonBattleRewardLabel2": "基础",
                "CommonBattleRewardLabel3": "利息", "KungFuBattleFinalVDesc3": "伤害统计"})";
    }
    // Loads the configuration and starts the bag on `save`.
    void Start() {
        pack.Load();
        ItemHelper::Init(&save);
    }
    static void Reset() {
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        ProfanityFilter::Clear();
        Game::Runtime::ConfigManager::Reset();
    }

    ConfigTest::PackFixture pack;
    CountingSave save;
};

class CommonFixture : public testing::Test {
protected:
    void TearDown() override { CommonWorld::Reset(); }
    void Start() { world.Start(); }
    int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : -1;
    }

    CommonWorld world;
    ConfigTest::PackFixture& pack = world.pack;
    CountingSave& save = world.save;
};

} // namespace CommonTest
