#pragma once
// Events that the common layer sends to the features above it (the task feature, the shop): they
// are declared here so that the common layer need not include those features.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "game/common/ItemHelper.h"
#include "startup/backend/SharedRecords.h"

namespace Game::Runtime {

// Progress of one task condition, sent on the global bus and counted by the tasks
// (game/features/home); it stays here because the common layer sends it too.
struct RecordTaskProgressEvent {
    int32_t ConType = 0; // a cfg::Tasks::TaskConType
    int32_t Value = 0;
    int32_t TargetId = 0;
    // A two-level target (a dungeon and its difficulty) in place of TargetId.
    std::optional<cfg::ConnectId> ConnectTargetId;
    bool IsJudgeMaxNum = false;
    bool IsSaveData = false;
};

// Heroes, equipment, artifacts or manuals changed, so the competition's uploaded defence team is
// outdated: the competition uploads it again at its next entry (architecture bus).
struct OtherSystemDataChangeEvent {};

// The moments that offer a gift pack (game/features/payment's GiftTriggerSystem). They stay in
// this layer because features of stages, growth, equipment and the shop report them.
enum class GiftTouchEnum : int32_t {
    ChapterPass = 1,
    SilverNotEnough = 2,
    EquipRedUpStart = 3,
    PassBossSpeCustoms = 4,
    EliteChapterCondition = 5,
    FirstFailureInBattle = 6,
    JueXueResConSum = 7,
    ArtifactIntensify = 8,
};

// A gift-pack moment (architecture bus). `Type` holds a GiftTouchEnum value; `Num` is the
// equipment's star count for EquipRedUpStart, 0 for the other kinds.
struct RecordGiftProgressEvent {
    int32_t Type = 0;
    int32_t Num = 0;
};

// A rewarded ad paid out (architecture bus).
struct SuccessWatchAdEvent {};

// The privilege level changed (architecture bus); sent by the shop, heard here by the top bars.
struct TeQuanLevelChangeEvent {};

// The resource system paid out an ad: the get-more popup closes (architecture bus).
struct CloseCommonResouceAchivedViewEvent {};

// A package to grant, on the global bus: sent by the purchase flow for a paid order and by the
// redeem path of this layer, granted by the mall (game/features/payment).
struct GetRewardEvent {
    std::string ProductId;
    std::vector<Lumo::Service::Protocol::RewardsInfo> RewardsInfos;
    std::string PackageId;
    // The paid order it delivers; empty for a grant that is no order (a redeemed code).
    std::string OrderId;
};

// What a delivered package granted, handed to the after-purchase hooks. In a namespace of its own
// while the boss dungeons keep a record of that name for their pass purchases.
namespace Payments {
struct OnBuyRewardEvent {
    Game::Runtime::GetRewardEvent GetRewardEvent;
    std::vector<ItemExtend> GetRewardsInfos;
};
} // namespace Payments

} // namespace Game::Runtime
