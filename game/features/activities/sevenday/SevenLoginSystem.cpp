/*
 * Drives the login model from two sides: GetRewards claims the current day, and the update
 * listener TimeChangeNextDay moves a claimed day on when the local date changes. Both write
 * through the model, which saves itself, and then report by event. OnInit must find the model
 * before it registers anything, so the poll and the two home callbacks can use model_ without a
 * check.
 */
#include "game/features/activities/sevenday/SevenLoginSystem.h"

#include "config/ConfigManager.h"
#include "config/tables/events/EventTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/RandomSystem.h"
#include "game/features/home/HomeNeighbours.h"

namespace Game::Runtime {

namespace {
using Lumo::Utils::TimeUtil;
constexpr int32_t kQualitySSR = 3;
} // namespace

SevenLoginSystem::~SevenLoginSystem() {
    // The listener and both callbacks hold this object, so they must go before it does; the update
    // manager is left alone once the application quits.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(poll_);
    HomeNeighbours::Get().SevenLoginIsGet = nullptr;
    HomeNeighbours::Get().SevenLoginIsNextDay = nullptr;
}

void SevenLoginSystem::OnInit() {
    model_ = GetModel<SevenLoginModel>();
    if (!model_) {
        Engine::Log::Error("SevenLoginSystem: the seven-day login model is missing");
        return;
    }
    lastTime_ = Engine::Time::GameTime();
    poll_ = Lumo::Action<>(this, &SevenLoginSystem::TimeChangeNextDay);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(poll_);
    HomeNeighbours::Get().SevenLoginIsGet = [this] { return model_->IsGet; };
    HomeNeighbours::Get().SevenLoginIsNextDay = [this] { return model_->IsNextDay; };
}

void SevenLoginSystem::TimeChangeNextDay() {
    const double now = Engine::Time::GameTime();
    // Cheap exit for nearly all updates: the date is compared about once in ten seconds, and
    // lastTime_ moves on below whether or not the day changed.
    if (now - lastTime_ < kPollSeconds) return;
    const auto local = TimeUtil::LocalNow();
    // An unclaimed day stays until it is claimed.
    if (!TimeUtil::IsSameDay(model_->DataTimeLogin, local) && model_->IsGet) {
        // The model wraps the day, so 7 + 1 is stored as 1; the log line reads the day back after
        // that.
        model_->SetCurLoginDay(model_->CurLoginDay + 1, local);
        Engine::Log::Info("SevenLoginSystem: login day " + std::to_string(model_->CurLoginDay));
        SendEvent(RefreshSevenLogin{});
    }
    lastTime_ = now;
}

std::tuple<bool, int32_t, int64_t>
SevenLoginSystem::IsRandomItemAndId(const cfg::item::RandomRewardItem* reward) {
    // A null reward fails both casts and ends at (false, 0, 0). A pool reports count 0, as its
    // item is not known yet.
    if (const auto* table = dynamic_cast<const cfg::item::RewardInTable*>(reward))
        return {false, table->Item.Id, table->Item.Num};
    if (const auto* pools = dynamic_cast<const cfg::item::RewardInPools*>(reward))
        return {true, pools->Pools.ID, 0};
    return {false, 0, 0};
}

void SevenLoginSystem::GetRewards() {
    if (!model_) return;
    // The flag first: a second close or a double tap finds the day claimed.
    model_->SetIsGet();
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* row = t && t->SevenLogin ? t->SevenLogin->GetOrDefault(model_->CurLoginDay) : nullptr;
    RandomSystem* random = GetSystem<RandomSystem>();
    if (!row || !row->RewardItem || !random) {
        Engine::Log::Warning("SevenLoginSystem: no reward for login day " +
                             std::to_string(model_->CurLoginDay));
        return;
    }
    const cfg::item::RandomRewardItem* entries[] = {row->RewardItem.get()};
    SevenLogin::OpenRewardItemViewEvent e;
    e.Rewards = random->AddRandomItem(entries, 1, 0, kQualitySSR, 0, kQualitySSR, -1);
    Engine::Log::Info("SevenLoginSystem: login day " + std::to_string(model_->CurLoginDay) + " claimed");
    SendEvent(e);
    model_->IsNextDay = false;
}

} // namespace Game::Runtime
