#pragma once
// The player's condition-triggered gift packs: how often each pack triggered, which packs are on
// offer and until when (local time), the day of the last start, whether today's daily gift was
// offered and whether the player counts as a new user. Saved as
// "Game.Runtime.Model.GiftTriggerModelData" with an immediate upload after every save.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/CommonEvents.h"

namespace cfg {
struct GiftRewardCfg;
namespace Gift {
class GiftTouch;
}
} // namespace cfg

namespace Game::Runtime {

class TaskModel;

// The archive's form: date-times as ISO 8601 local text, the expiry map in its order (soonest end
// first), so a reload walks it as the running game did.
struct GiftTriggerModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.GiftTriggerModelData";
    using AcquireMap = tsl::ordered_map<int32_t, int32_t>;
    using TimeTextMap = tsl::ordered_map<int32_t, std::string>;

    AcquireMap GiftAcquireDic;
    TimeTextMap GiftTimeDic;
    std::string EnterTime = "0001-01-01T00:00:00.0000000";
    bool IsEveryDayGiftHaveShow = false;
    bool IsNewUser = false;

    template <class V> void Fields(V& v) {
        v("GiftAcquireDic", GiftAcquireDic);
        v("GiftTimeDic", GiftTimeDic);
        v("EnterTime", EnterTime);
        v("IsEveryDayGiftHaveShow", IsEveryDayGiftHaveShow);
        v("IsNewUser", IsNewUser);
    }
};

// One entry of the expiry map while it is sorted.
struct TimeData {
    int32_t Id = 0;
    int64_t Interval = 0; // whole seconds left, negative once expired
    Lumo::Utils::DateTime EnterTime;
};

// The kind of a condition; nullopt for a condition of no known class (it matches nothing).
std::optional<GiftTouchEnum> GiftTouchKindOf(const cfg::Gift::GiftTouch* condition);

class GiftTriggerModel : public Lumo::Architecture::AbstractModel {
public:
    using TimeMap = tsl::ordered_map<int32_t, Lumo::Utils::DateTime>;

    ~GiftTriggerModel() override;
    void SaveData();
    static Lumo::Utils::DateTime GetLocalNow();

    const GiftTriggerModelData::AcquireMap& GetGiftAcquireDic() const { return _giftAcquireDic; }
    int32_t GetGiftAcquireDicValue(int32_t id) const;
    void SetGiftAcquireDic(int32_t id, int32_t num);

    const TimeMap& GetGiftTimeDic() const { return _giftTimeDic; }
    // The expiry of an offer; null when the gift is not on offer.
    const Lumo::Utils::DateTime* GetGiftTime(int32_t id) const;
    void SetGiftTimeDic(int32_t id, Lumo::Utils::DateTime expiry);
    void RemoveGiftTimeDicValue(int32_t id);
    void SortTimeDic();

    bool IsGiftTriggerShow() const;
    int32_t GetJueXueConsumMaxNum() const;
    int32_t GetJueXueResNum() const { return _maxJueXueResNum; }
    Lumo::Utils::DateTime EnterTime() const { return _enterTime; }

    void SetIsEveryDayGiftHaveShow(bool value) { IsEveryDayGiftHaveShow = value; }
    void SetIsCurGiftBuy(bool value) { IsCurGiftBuy = value; }
    void SetIsNewUser(bool value) { IsNewUser = value; }

    // The rows of a kind in table order; empty for a kind without rows.
    const std::vector<const cfg::GiftRewardCfg*>& RowsOf(GiftTouchEnum kind) const;

    bool IsCurGiftBuy = false; // runtime only
    bool IsNewUser = false;
    bool IsEveryDayGiftHaveShow = false;
    std::unordered_map<GiftTouchEnum, std::vector<const cfg::GiftRewardCfg*>> GiftRewardCfgDic;

protected:
    void OnInit() override;

private:
    void InitGiftRewardCfgDic();
    void UseData();

    TaskModel* _taskModel = nullptr;
    GiftTriggerModelData::AcquireMap _giftAcquireDic;
    TimeMap _giftTimeDic;
    Lumo::Utils::DateTime _enterTime;
    std::vector<TimeData> _listtimeSort;
    GiftTriggerModelData* _giftTriggerModelData = nullptr;
    std::unique_ptr<GiftTriggerModelData> _ownData = std::make_unique<GiftTriggerModelData>();
    int32_t _maxJueXueResNum = 0;
};

} // namespace Game::Runtime
