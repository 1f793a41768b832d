#pragma once
// The seven-day login: one reward per login day over a cycle of seven; the day moves on only after
// its reward was claimed, so an unclaimed day is offered again on the next calendar days. Saved as
// "Game.Runtime.Model.SevenLoginModelData"; days are local days of the server-corrected clock.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/ActivityModelData.h"

namespace Game::Runtime {

struct SevenLoginModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.SevenLoginModelData";
    int32_t Day = 1;
    bool Get = false;
    Lumo::Utils::DateTime LoginTime;
    template <class V> void Fields(V& v) {
        v("Day", Day);
        v("Get", Get);
        v("LoginTime", LoginTime);
    }
};

namespace SevenLogin {
// What the claim granted (architecture bus); the popup shows it.
struct OpenRewardItemViewEvent {
    std::vector<ItemExtend> Rewards;
};
} // namespace SevenLogin

// The login day advanced while the game ran (architecture bus).
struct RefreshSevenLogin {};

class SevenLoginModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int32_t MaxDay = 7;

    int32_t CurLoginDay = 1;
    bool IsGet = false;
    Lumo::Utils::DateTime DataTimeLogin;
    // Not saved: the day advanced while running and its reward was not claimed since.
    bool IsNextDay = false;

    void SetIsGet();
    void SetCurLoginDay(int32_t day, const Lumo::Utils::DateTime& time);
    void SetIsNextDay(bool value) { IsNextDay = value; }
    void SaveData();
    const SevenLoginModelData& Data() const { return *data_; }

protected:
    void OnInit() override;

private:
    void UseData();

    std::unique_ptr<SevenLoginModelData> own_ = std::make_unique<SevenLoginModelData>();
    SevenLoginModelData* data_ = own_.get();
};

} // namespace Game::Runtime
