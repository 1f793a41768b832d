#pragma once
// The seven-day login's rules: the claim of the current day's reward (its flag set and saved
// before anything is granted) and the new-day poll, every 10 s of engine time, which moves a
// claimed day on once the local day changed.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "game/features/activities/sevenday/SevenLoginModel.h"

namespace cfg::item {
class RandomRewardItem;
}

namespace Game::Runtime {

class SevenLoginSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kPollSeconds = 10.0;

    ~SevenLoginSystem() override;

    SevenLoginModel* Model() const { return model_; }
    void GetRewards();
    // (is a pool reward, item or pool id, count); (false, 0, 0) for any other kind.
    static std::tuple<bool, int32_t, int64_t> IsRandomItemAndId(const cfg::item::RandomRewardItem* reward);
    void TimeChangeNextDay();

protected:
    void OnInit() override;

private:
    SevenLoginModel* model_ = nullptr;
    double lastTime_ = 0;
    Lumo::Action<> poll_;
};

} // namespace Game::Runtime
