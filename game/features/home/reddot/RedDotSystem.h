#pragma once
// The game's red dots: the paths of the red-dot tree that mark what the player can collect or do,
// and thirty rules, each of which hears one event of a feature, asks that feature again and
// writes the answer into one leaf of the tree (1 or 0, or a count). Only leaves are written: the
// tree sums them into their parents, one level per frame, and the badges on the buttons listen.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "framework/events/TypeEventSystem.h"

namespace Game::Runtime {

class RedDotSystem : public Lumo::Architecture::AbstractSystem {
public:
    // The game's top segment, below the tree's own root.
    static constexpr std::string_view root = "Main";

    // Each path is its parent's path and one segment; built again on every read.
    static std::string PassGainPath();
    static std::string GuaJiGainPath();
    static std::string QuickGuaJiGainBtnInGuaJiViewPath();
    static std::string Activity();
    static std::string FreeEnergy();
    static std::string TreasureExchange();
    static std::string WishingHero();
    static std::string WishHeroBox();
    static std::string AccumulateRecharge();
    static std::string SustainRecharge();
    static std::string Task();
    static std::string DailyTask();
    static std::string MainLineTask();
    static std::string Shop();
    static std::string ChouKa();
    static std::string EquipBox();
    static std::string HeroBox();
    static std::string CheatsBox();
    static std::string YueKa();
    static std::string MonthCardRewards();
    static std::string PermanentCardRewards();
    static std::string FreeAd(); // no rule writes it
    static std::string Res();
    static std::string WatchEnergyAd();
    static std::string WatchSilverAd();
    static std::string WatchYuanBaoAd();
    static std::string FirstRechargePath();
    static std::string GrowthUpPath();
    static std::string HolyFireToken();
    static std::string EliteToken();
    static std::string UpGradePath();
    static std::string EquipPath();
    static std::string EquipSetCheats();
    static std::string EquipResonance();
    static std::string Artifact();
    static std::string DungeonChallenge();
    static std::string MainDungoenHuaShan();
    static std::string ChallengeOrder();
    static std::string KungFuCompetition();
    static std::string ZodEzuOrder();
    static std::string KungFuRankReward();
    static std::string SevenDayCel();
    static std::string SevenDayOne();
    static std::string SevenDayTwo();
    static std::string SevenDayThree();
    static std::string SevenDayFour();
    static std::string SevenDayFive();
    static std::string SevenDaySix();
    static std::string SevenDaySeven();
    static std::string Individuation();
    static std::string Skin();

    ~RedDotSystem() override;

    // Runs every rule once, in registration order, then forgets them: a second call does nothing.
    void InitRefresh();

protected:
    void OnInit() override;

private:
    static void SentRedDot(const std::string& path, bool isShow);
    static void SetAndSentRedDot(const std::string& path, int32_t value);
    // The rule runs on every T (its fields unread) and once more at InitRefresh.
    template <class T> void RegisterEvent(std::function<void()> action);
    void RegisterRules();

    std::vector<std::function<void()>> InitRefreshAction;
    std::vector<Lumo::Event::UnregisterPtr> _registrations;
};

} // namespace Game::Runtime
