/*
 * Decides which red dots are lit. RegisterRules ties each question, such as whether a reward
 * waits, to the event after which its answer may change; a rule asks the owning model or system
 * again and writes 0 or a positive number to one path. The same rules are queued for InitRefresh,
 * which runs them once so that the dots are right before any event arrives. Writes go through
 * SetAndSentRedDot to the manager and to a log that reports changes at the end of the frame. The
 * rules hold pointers into this system, so its destructor unregisters them.
 */
#include "game/features/home/reddot/RedDotSystem.h"

#include <algorithm>
#include <map>

#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/reddot/RedDotMananger.h"
#include "game/features/activities/ActivityEvents.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/manuals/CheatsEvents.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/artifacts/ArtifactEvents.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/heroes/UpGradeSystem.h"
#include "game/features/home/TaskEvents.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/reddot/RedDotTerms.h"
#include "game/features/payment/FirstRechargeEvents.h"
#include "game/features/payment/FirstRechargeSystem.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

using Lumo::RedDot::RedDotMananger;

// Only appends, adding no separator: "a" and "/b" give "a/b", while "a" and "b" would give "ab".
std::string Below(std::string parent, std::string_view segment) {
    parent += segment;
    return parent;
}

// The log says what a badge shows: at the end of each frame, one line of the leaves whose lit
// state differs from what the log last said of them. A leaf written several times in a frame, or
// put out and lit again before the frame ends, is told once or not at all.
struct RedDotLog final : Engine::WorldService {
    // The last reported state of each path. A path not seen before starts as false, so a dot that
    // is unlit from the start is not reported.
    std::map<std::string, bool> said;
    std::vector<std::string> touched; // written this frame, in order of the first write
    // Negative until the first write of all; the hook is then added once and stays for later
    // frames.
    int hook = -1;

    // Records only that the path was written, not the value; Flush reads the value itself. The
    // search keeps one entry per path and the order of the first writes.
    void Touch(const std::string& path) {
        if (std::find(touched.begin(), touched.end(), path) == touched.end()) touched.push_back(path);
        if (hook < 0)
            hook = Engine::World::Get().AddHook(Engine::FramePhase::EndOfFrame, 0, [this] { Flush(); });
    }
    void Flush() {
        if (touched.empty()) return;
        RedDotMananger* dots = RedDotMananger::Instance();
        std::string lit, out;
        for (const std::string& path : touched) {
            // Reads the value as it stands at the end of the frame, which is why a dot lit and put
            // out within one frame leaves no line. Without a manager the path counts as out.
            const int32_t value = dots ? dots->GetValue(path) : 0;
            // A reference into the map, so the assignment below also stores the new state for the
            // next comparison.
            bool& was = said[path];
            // Only the change between zero and positive counts: from 0 to 3 is reported as lit
            // with (3), from 3 to 2 is passed over, and from 2 to 0 is reported as out.
            if (was == (value > 0)) continue;
            was = value > 0;
            if (was)
                lit += (lit.empty() ? "" : ", ") + path + " (" + std::to_string(value) + ")";
            else
                out += (out.empty() ? "" : ", ") + path;
        }
        // Cleared before the return below, so that paths without a change are not looked at again
        // in the next frame.
        touched.clear();
        if (lit.empty() && out.empty()) return;
        Engine::Log::Info("red dots: " + (lit.empty() ? "" : "lit " + lit) +
                          (lit.empty() || out.empty() ? "" : "; ") + (out.empty() ? "" : "out " + out));
    }
};

} // namespace

// The segments carry their leading separator.
// clang-format off
std::string RedDotSystem::PassGainPath() { return Below(std::string(root), "/通关奖励"); }
// A group with a single leaf below it; the idle rule writes the leaf, not this path.
std::string RedDotSystem::GuaJiGainPath() { return Below(std::string(root), "/挂机奖励"); }
std::string RedDotSystem::QuickGuaJiGainBtnInGuaJiViewPath() { return Below(GuaJiGainPath(), "/快速挂机奖励"); }
// Paths are built from their parents on each call, so renaming a segment here moves everything
// below it. The rules write only leaves; a group such as this one gets no value of its own in
// RegisterRules.
std::string RedDotSystem::Activity() { return Below(std::string(root), "/运营活动"); }
std::string RedDotSystem::FreeEnergy() { return Below(Activity(), "/免费体力"); }
std::string RedDotSystem::TreasureExchange() { return Below(Activity(), "/珍品兑换"); }
// Both a child of the activities and the parent of the box below, which is the path its rule
// writes.
std::string RedDotSystem::WishingHero() { return Below(Activity(), "/许愿侠客"); }
std::string RedDotSystem::WishHeroBox() { return Below(WishingHero(), "/许愿侠客宝箱"); }
std::string RedDotSystem::AccumulateRecharge() { return Below(Activity(), "/累计充值"); }
std::string RedDotSystem::SustainRecharge() { return Below(Activity(), "/积天豪礼"); }
std::string RedDotSystem::Task() { return Below(std::string(root), "/任务"); }
std::string RedDotSystem::DailyTask() { return Below(Task(), "/日常任务"); }
std::string RedDotSystem::MainLineTask() { return Below(Task(), "/主线任务"); }
// The shop is three levels deep: EquipBox, for instance, goes through ChouKa to Shop and ends as
// the root followed by "/商城/抽卡/装备宝箱".
std::string RedDotSystem::Shop() { return Below(std::string(root), "/商城"); }
std::string RedDotSystem::ChouKa() { return Below(Shop(), "/抽卡"); }
std::string RedDotSystem::EquipBox() { return Below(ChouKa(), "/装备宝箱"); }
std::string RedDotSystem::HeroBox() { return Below(ChouKa(), "/侠客宝箱"); }
std::string RedDotSystem::CheatsBox() { return Below(ChouKa(), "/秘籍宝箱"); }
std::string RedDotSystem::YueKa() { return Below(Shop(), "/月卡"); }
std::string RedDotSystem::MonthCardRewards() { return Below(YueKa(), "/月卡奖励"); }
std::string RedDotSystem::PermanentCardRewards() { return Below(YueKa(), "/永久卡奖励"); }
std::string RedDotSystem::FreeAd() { return Below(Shop(), "/免广告"); }
std::string RedDotSystem::Res() { return Below(Shop(), "/资源"); }
std::string RedDotSystem::WatchEnergyAd() { return Below(Res(), "/商城看广告领体力"); }
std::string RedDotSystem::WatchSilverAd() { return Below(Res(), "/商城看广告领银币"); }
std::string RedDotSystem::WatchYuanBaoAd() { return Below(Res(), "/商城看广告领元宝"); }
std::string RedDotSystem::FirstRechargePath() { return Below(std::string(root), "/首冲奖励"); }
// The parent of the two tokens, each of which has its own event and rule.
std::string RedDotSystem::GrowthUpPath() { return Below(std::string(root), "/圣火令奖励"); }
std::string RedDotSystem::HolyFireToken() { return Below(GrowthUpPath(), "/圣火令"); }
std::string RedDotSystem::EliteToken() { return Below(GrowthUpPath(), "/精英令"); }
std::string RedDotSystem::UpGradePath() { return Below(std::string(root), "/修为晋级"); }
std::string RedDotSystem::EquipPath() { return Below(std::string(root), "/装备"); }
std::string RedDotSystem::EquipSetCheats() { return Below(EquipPath(), "/秘籍"); }
std::string RedDotSystem::EquipResonance() { return Below(EquipPath(), "/装备共鸣"); }
// A leaf directly under the root, like the first-recharge and upgrade paths, so its rule writes it
// without a group between.
std::string RedDotSystem::Artifact() { return Below(std::string(root), "/神兵"); }
// Holds two branches, each with its own order reward; the competition adds its rank reward.
std::string RedDotSystem::DungeonChallenge() { return Below(std::string(root), "/挑战"); }
std::string RedDotSystem::MainDungoenHuaShan() { return Below(DungeonChallenge(), "/华山论剑"); }
std::string RedDotSystem::ChallengeOrder() { return Below(MainDungoenHuaShan(), "/挑战令"); }
std::string RedDotSystem::KungFuCompetition() { return Below(DungeonChallenge(), "/武林争霸"); }
std::string RedDotSystem::ZodEzuOrder() { return Below(KungFuCompetition(), "/豪侠令"); }
std::string RedDotSystem::KungFuRankReward() { return Below(KungFuCompetition(), "/武林争霸排名奖励"); }
// The parent of the seven days, which one single rule writes together.
std::string RedDotSystem::SevenDayCel() { return Below(std::string(root), "/七日庆典"); }
std::string RedDotSystem::SevenDayOne() { return Below(SevenDayCel(), "/庆典第一天"); }
std::string RedDotSystem::SevenDayTwo() { return Below(SevenDayCel(), "/庆典第二天"); }
std::string RedDotSystem::SevenDayThree() { return Below(SevenDayCel(), "/庆典第三天"); }
std::string RedDotSystem::SevenDayFour() { return Below(SevenDayCel(), "/庆典第四天"); }
std::string RedDotSystem::SevenDayFive() { return Below(SevenDayCel(), "/庆典第五天"); }
std::string RedDotSystem::SevenDaySix() { return Below(SevenDayCel(), "/庆典第六天"); }
std::string RedDotSystem::SevenDaySeven() { return Below(SevenDayCel(), "/庆典第七天"); }
std::string RedDotSystem::Individuation() { return Below(std::string(root), "/个性化"); }
std::string RedDotSystem::Skin() { return Below(Individuation(), "/皮肤"); }
// clang-format on

RedDotSystem::~RedDotSystem() {
    // The listeners capture this system or its architecture, so none may be called once the system
    // is gone. Empty registrations are passed over.
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

// For yes-or-no rules: a lit dot has the value 1, which the log then shows as its count.
void RedDotSystem::SentRedDot(const std::string& path, bool isShow) {
    SetAndSentRedDot(path, isShow ? 1 : 0);
}

// The one way by which the rules write a dot, so manager and log see the same writes. A value of 0
// puts the dot out; counts are passed on as they are.
void RedDotSystem::SetAndSentRedDot(const std::string& path, int32_t value) {
    // None once the application quits.
    RedDotMananger* dots = RedDotMananger::Instance();
    // Returns before World is touched as well, so a late event during shutdown starts no log.
    if (!dots) return;
    dots->ChangeValue(path, value);
    Engine::World::Get().Service<RedDotLog>().Touch(path);
}

// Takes a rule without arguments and uses it twice: as the listener, which ignores the event's
// content, and as an entry of the first refresh. A rule must therefore get its answer from the
// models and not from the event.
template <class T> void RedDotSystem::RegisterEvent(std::function<void()> action) {
    // Called through the interface because this template has the same name and would hide the
    // bus's own function.
    const Lumo::Architecture::Rule::ICanRegisterEvent& bus = *this;
    _registrations.push_back(bus.RegisterEvent<T>(Lumo::Action<const T&>([action](const T&) { action(); })));
    // The move comes last on purpose: the listener above has already copied the action, and moving
    // it earlier would give that listener an empty function.
    InitRefreshAction.push_back(std::move(action));
}

// Runs each rule registered so far once. A second call finds an empty list and does nothing, while
// the event listeners keep their own copies and go on working.
void RedDotSystem::InitRefresh() {
    // Dropped before running: a rule that sends an event cannot run the list again.
    std::vector<std::function<void()>> rules = std::move(InitRefreshAction);
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
    InitRefreshAction.clear();
    for (auto& rule : rules)
        rule();
}

// Only registers; no dot is written until an event arrives or InitRefresh is called.
void RedDotSystem::OnInit() {
    RegisterRules();
}

void RedDotSystem::RegisterRules() {
    using cfg::CelTaskType;
    using cfg::GUOrderType;
    using cfg::Tasks::TaskType;
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    // Handed to the rules that ask RedDotTerms, which takes the architecture as an argument.
    Lumo::Architecture::IArchitecture* a = self.GetArchitecture();
    // In this order, which InitRefresh keeps. Each question is asked again when the rule runs; a
    // feature missing from the game answers no.
    auto passGain = [this] {
        auto* chapters = GetModel<ChapterModle>();
        SentRedDot(PassGainPath(), chapters && chapters->IsHasPassGainCanAchived());
    };
    // The same rule answers two events, so it is queued twice and the first refresh asks it twice,
    // with the same result.
    RegisterEvent<ChapterMaxChangeEvent>(passGain);
    RegisterEvent<RefreshPassGainViewChapterEvent>(passGain);
    RegisterEvent<CurQuickGuaJiUseNumChangeEvent>([this] {
        auto* idle = GetModel<MainViewModel>();
        // Passes on the number of quick claims left rather than a yes or no: with a maximum of 3
        // and 1 used the value is 2, and with all used it is 0 and the dot goes out.
        SetAndSentRedDot(QuickGuaJiGainBtnInGuaJiViewPath(),
                         idle ? idle->QuickGuaJiNumMax() - idle->CurQuickGuaJiUseNum() : 0);
    });
    RegisterEvent<FirstGiftCanGetEvent>([this] {
        auto* first = GetSystem<FirstRechargeSystem>();
        SentRedDot(FirstRechargePath(), first && first->IsCanGetReward());
    });
    // Captures the architecture and not the system, which works because SentRedDot and the path
    // functions are static. The two tokens share one question and differ in the order type.
    RegisterEvent<GrowthUpCanGetEvent>([a] {
        SentRedDot(HolyFireToken(), RedDotTerms::IsHolyFireTokenCanGetReward(a, GUOrderType::HolyFireToken));
    });
    RegisterEvent<EliteTokenCanGetEvent>([a] {
        SentRedDot(EliteToken(), RedDotTerms::IsHolyFireTokenCanGetReward(a, GUOrderType::EliteToken));
    });
    RegisterEvent<ChallengeOrderCanGetEvent>([this] {
        auto* dungeons = GetSystem<DungeonSystem>();
        SentRedDot(ChallengeOrder(), dungeons && dungeons->IsCanGetReward());
    });
    RegisterEvent<ZodEzuoOrderCanGetEvent>([this] {
        auto* orders = GetSystem<OrderSystem>();
        // Two steps can come up empty, the system and the order itself; either one leaves the dot
        // out.
        IOrderData* order = orders ? orders->GetIOrderDataValue(OrderType::KungFuZodEzuOrder) : nullptr;
        SentRedDot(ZodEzuOrder(), order && order->IsCanGetReward());
    });
    RegisterEvent<IsCanUpGradeEvent>([this] {
        auto* rank = GetSystem<UpGradeSystem>();
        SentRedDot(UpGradePath(), rank && rank->IsCanUpGrade());
    });
    RegisterEvent<EnergyReceiveStatusChangeEvent>([this] {
        const ActivityModel* m = GetModel<ActivityModel>();
        // The noon and the night portion are judged apart, each needing to be receivable and not
        // yet taken. Having taken the noon one therefore does not keep the dot out in the evening.
        SentRedDot(FreeEnergy(), m && ((m->IsCanReceiveNoonEnergy() && !m->Data().IsReceivedNoonEnergy) ||
                                       (m->IsCanReceiveNightEnergy() && !m->Data().IsReceivedNightEnergy)));
    });
    RegisterEvent<WishingHeroBoxChangeEvent>([this] {
        ActivityModel* m = GetModel<ActivityModel>();
        // Any count but 0 lights the dot, with the value 1 and not the count.
        SentRedDot(WishHeroBox(), m && m->CurrWishingBox().FreeNum != 0);
    });
    RegisterEvent<TodayRewardStatusChangeEvent>([this] {
        const ActivityModel* m = GetModel<ActivityModel>();
        // Without a model the answer is no, although the reward has not been taken: the test for
        // the model comes first.
        SentRedDot(TreasureExchange(), m && !m->TreasureExchangheTodayRewardIsReceive());
    });
    RegisterEvent<AccumulateRechargeReceiveNumChangeEvent>([this] {
        const ActivitySystem* activities = GetSystem<ActivitySystem>();
        // This reward and the next ask the same system but have their own events and paths, so one
        // can light without the other.
        SentRedDot(AccumulateRecharge(), activities && activities->HaveCanReceiveAccumulativeRewards());
    });
    RegisterEvent<SustainRechargeReceiveNumChangeEvent>([this] {
        const ActivitySystem* activities = GetSystem<ActivitySystem>();
        SentRedDot(SustainRecharge(), activities && activities->HaveCanReceiveSustainRewards());
    });
    // Daily and main-line tasks ask the same question of the model with another task type, each
    // after its own progress event.
    RegisterEvent<DailyTaskProgressChangeEvent>([this] {
        auto* tasks = GetModel<TaskModel>();
        SentRedDot(DailyTask(), tasks && tasks->HaveCanReceiveRewardsTask(TaskType::Daily));
    });
    RegisterEvent<MainLineTaskProgressChangeEvent>([this] {
        auto* tasks = GetModel<TaskModel>();
        SentRedDot(MainLineTask(), tasks && tasks->HaveCanReceiveRewardsTask(TaskType::MainLine));
    });
    // The shop's counts (16 to 21) and cards (22, 23).
    auto shopCount = [this](std::string path, int32_t (ShopModel::*count)() const) {
        // The returned rule owns its path and its pointer to the getter, because shopCount itself
        // ends with RegisterRules.
        return [this, path = std::move(path), count] {
            auto* shop = GetModel<ShopModel>();
            // With two free draws left the value is 2; without a shop it is 0.
            SetAndSentRedDot(path, shop ? (shop->*count)() : 0);
        };
    };
    RegisterEvent<EquipBoxFreeNumChangeEvent>(shopCount(EquipBox(), &ShopModel::EquipFreeLotteryNum));
    RegisterEvent<HeroBoxFreeNumChangeEvent>(shopCount(HeroBox(), &ShopModel::HeroFreeLotteryNum));
    RegisterEvent<CheatsBoxFreeNumChangeEvent>(shopCount(CheatsBox(), &ShopModel::CheatsFreeLotteryNum));
    RegisterEvent<WatchEnergyAdNumChangeEvent>(shopCount(WatchEnergyAd(), &ShopModel::WatchEnergyAdNum));
    RegisterEvent<WatchSilverAdNumChangeEvent>(shopCount(WatchSilverAd(), &ShopModel::WatchSilverAdNum));
    RegisterEvent<WatchYuanBaoAdNumChangeEvent>(shopCount(WatchYuanBaoAd(), &ShopModel::WatchYuanBaoAdNum));
    // Needs both the card and an untaken reward, so a player without the card sees no dot.
    RegisterEvent<MonthCardRewardStatusChangeEvent>([this] {
        auto* shop = GetModel<ShopModel>();
        SentRedDot(MonthCardRewards(),
                   shop && shop->IsHaveMonthCard && !shop->IsReceiveMonthCardTodayRewards());
    });
    // Built like the month card, but asks whether the permanent card's rewards were taken, not
    // today's.
    RegisterEvent<PermanentCardRewardStatusChangeEvent>([this] {
        auto* shop = GetModel<ShopModel>();
        SentRedDot(PermanentCardRewards(),
                   shop && shop->IsHavePermanentCard && !shop->IsReceivePermanentCardRewards());
    });
    RegisterEvent<CheatsChangeCanSetUseEvent>([this] {
        auto* manuals = GetSystem<CheatsSystem>();
        SentRedDot(EquipSetCheats(), manuals && manuals->IsCanSetUseCheats());
    });
    RegisterEvent<EquipResonanceUpgradeEvent>([this] {
        auto* equipment = GetSystem<EquipSystem>();
        SentRedDot(EquipResonance(), equipment && equipment->EquipResonanceIsCanUpgrade());
    });
    RegisterEvent<ArtifactCanStarRiseEvent>([this] {
        auto* artifacts = GetSystem<ArtifactSystem>();
        SentRedDot(Artifact(), artifacts && artifacts->HaveCanStarRiseArtifact());
    });
    // Lights a leaf beside the competition's order reward; the two have separate events and do not
    // overwrite each other.
    RegisterEvent<KungFuRankRewardCanReceiveEvent>([this] {
        auto* competition = GetSystem<KungFuCompetitionSystem>();
        SentRedDot(KungFuRankReward(), competition && competition->IsCanReceiveReward());
    });
    // One event renews all seven days, whichever day's task made progress.
    RegisterEvent<DayTaskProcessChangeEvent>([a] {
        // The order of this array is the link between path and day: index i is also cast to the
        // task type, so i = 2 asks for type 2 and writes SevenDayThree. Reordering the array or
        // the enum values would light the wrong day.
        const std::string days[] = {SevenDayOne(),  SevenDayTwo(), SevenDayThree(), SevenDayFour(),
                                    SevenDayFive(), SevenDaySix(), SevenDaySeven()};
        for (int32_t i = 0; i < 7; ++i)
            SentRedDot(days[i], RedDotTerms::SevenDayIsCanGetReward(a, static_cast<CelTaskType>(i)));
    });
    // The skin dot depends on the player model alone; no system is asked.
    RegisterEvent<GameLogic::Player::NewSKinStatusChangeEvent>([this] {
        const auto* player = GetModel<GameLogic::Player::PlayerModel>();
        SentRedDot(Skin(), player && player->IsHaveNewSkin());
    });
}

} // namespace Game::Runtime
