#pragma once
// The everyday gift's rules: a child pack bought once per local day, or all of them together as the
// all-in-one package while nothing was bought that day; purchases go through the mall and are
// recognised in its hooks by package id. The day is polled every 5 s of engine time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "game/common/CommonEvents.h"
#include "game/features/activities/everydaygift/EverydayGiftModel.h"

namespace cfg {
struct ChildGiftItem;
}

namespace Game::Runtime {

class EverydayGiftSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kPollSeconds = 5.0;

    ~EverydayGiftSystem() override;

    EverydayGiftModel* Model() const { return _model; }
    void BuyChildGift(int32_t childId);
    void BuyAllGift();
    void BuyGift(const std::string& packageId);
    // The count an entry shows and grants (the commerce tables' rule, with the idle silver rate).
    int64_t GetGiftFinalNum(const cfg::ChildGiftItem& entry) const;
    void BeforeBuyResEvent(GetRewardEvent& e) const;
    void OnBuyResEvent(const Payments::OnBuyRewardEvent& e);
    void OnTimeChange();

protected:
    void OnInit() override;

private:
    EverydayGiftModel* _model = nullptr;
    double _lastRefreshTime = 0;
    Lumo::Action<> _poll;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class BuyChildGiftCommand final : public Lumo::Architecture::AbstractCommand {
public:
    int32_t childId = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<EverydayGiftSystem>()) s->BuyChildGift(childId);
    }
};

class BuyAllGiftCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<EverydayGiftSystem>()) s->BuyAllGift();
    }
};

} // namespace Game::Runtime
