/*
 * Runs the competition from unlock to rank reward: it loads the round through the cloud, keeps the
 * shared model up to date, refills tokens, starts battles and books their results. An entry passes
 * the unlock and account checks, fills in what the model lacks, makes the rank lists agree and
 * then opens the screen. That first entry also switches on two frame listeners, one for tokens and
 * the next round, the other for the daily settlement. A battle goes from the enemy's download
 * through the battle event to the outcome, where the token is spent. The entry and battle flows
 * hold a cancellation token across their waits, because the destructor may run in between.
 */
#include "game/features/competition/KungFuCompetitionSystem.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/records/Enums.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionEvents.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/equipment/manuals/CheatsSystem.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/home/reddot/RedDotTerms.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/stages/ChapterModle.h"
#include "startup/loader/Loader.h"

namespace Game::Runtime {
namespace {

using Game::Battle::LevelResult;
using Game::Battle::LevelType;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;
using PlayerModel = GameLogic::Player::PlayerModel;
using PlayerSystem = GameLogic::Player::PlayerSystem;
using KungFuProtocol::PlayerRankData;

// Null while the tables or this sheet are absent, so each caller tests it: some return, others go
// on with default values.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

std::string Text(size_t index) {
    return ViewKit::Text(index);
}

// A text without the placeholder comes back unchanged, and a second occurrence stays. The exchange
// offer nests two calls, so "{0} {1}" with 20 and a name is filled from the inside out.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Why an entry ends without the competition screen, for the log.
bool EntryStops(const char* why) {
    Engine::Log::Info(std::string("competition: the entry stops: ") + why);
    return false;
}

std::string ItemName(const ItemCfg* item) {
    return item ? item->Name : std::string();
}

// The battle's form of a team: the places with an id, empty ones (0) included.
std::vector<Game::Battle::CombatPrepareHero> ToBattleTeam(const std::vector<CombatPrepareHero>& team) {
    // A place with a negative id is dropped and the later ones move up, so ids 7, -1, 0, 9 become
    // 7, 0, 9.
    std::vector<Game::Battle::CombatPrepareHero> out;
    for (const CombatPrepareHero& place : team)
        if (place.ID >= 0) out.push_back({place.ID, place.Star});
    return out;
}

// The top bar's token counter reads the competition's count. A bar may outlive the system (the
// views go when the world does, after the architecture): the system detaches it as it goes, and a
// detached counter reads none and registers nothing.
class CompetitionTokens final : public IChallengeTokens {
public:
    CompetitionTokens(KungFuCompetitionSystem& system, KungFuCompetitionModel& model)
        : _system(&system), _model(&model) {}
    int32_t ChallengeToken() const override { return _model ? _model->ChallengeTokenNum() : 0; }
    void RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) override {
        if (_system) _system->RegisterChallengeTokenChangeEvent(cb);
    }
    void UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) override {
        if (_system) _system->UnRegisterChallengeTokenChangeEvent(cb);
    }
    void Detach() {
        _system = nullptr;
        _model = nullptr;
    }

private:
    // Neither object is owned. Both pointers go null together in Detach.
    KungFuCompetitionSystem* _system;
    KungFuCompetitionModel* _model;
};

} // namespace

// The token handler is made once and kept, because the destructor has to unregister the same
// action that OnInit registers.
KungFuCompetitionSystem::KungFuCompetitionSystem() {
    _addTokens =
        ItemHelper::AddAction([this](int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* list) {
            AddChallengeToken(id, num, isSave, list);
        });
}

// Cancelling comes first: a coroutine that resumes later holds its own copy of the token, sees the
// cancellation and leaves before it touches this object.
KungFuCompetitionSystem::~KungFuCompetitionSystem() {
    _life.Cancel();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // OnInit registers this handler only after it has found the model, so a set model also tells
    // that there is something to unregister.
    if (_model)
        ItemHelper::UnRegisterItemTypeAddAction(static_cast<int32_t>(cfg::ItemType::ChallengeToken),
                                                _addTokens);
    if (_tokens) {
        // The shared slot is emptied only while it still holds this counter, so one put there by
        // someone else stays. Detaching is needed in either case, since a top bar may keep its own
        // reference.
        if (CommonServices::ChallengeTokens() == _tokens) CommonServices::SetChallengeTokens(nullptr);
        std::static_pointer_cast<CompetitionTokens>(_tokens)->Detach();
    }
    // The frame listeners capture this object, so they must be gone before it is. While the
    // application quits the update manager is left alone.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance())
            for (const Lumo::Action<>& listener : _frameListeners)
                update->RemoveUpdateListener(listener);
}

// Handed out by reference, so assigning to it replaces the clock for all instances at once. Poll
// intervals and the age of cached lists are measured with it, while round and settlement times use
// Unix seconds from Now.
std::function<double()>& KungFuCompetitionSystem::EngineClock() {
    static std::function<double()> clock = [] { return OrderSystem::EngineTime(); };
    return clock;
}

double KungFuCompetitionSystem::EngineTime() const {
    return EngineClock()();
}

// Follows the model's clock once there is a model, so the times compared in this class come from
// one source; before that it is the device's local time.
DateTime KungFuCompetitionSystem::Now() const {
    return _model ? _model->GetNowTime() : TimeUtil::LocalNow();
}

double KungFuCompetitionSystem::NowUnix() const {
    return TimeUtil::DateTimeToUnixTime(Now());
}

// Gives 0 while no login information is available.
int32_t KungFuCompetitionSystem::SelfUserId() {
    const auto info = Lumo::Game::Loader::TryInfo();
    return info ? info->userId : 0;
}

// A given cloud is simply taken over, and null builds the standard one. OnInit passes null only
// when none is set, so a cloud supplied before set-up is kept.
void KungFuCompetitionSystem::SetCloud(std::shared_ptr<CompetitionCloud> cloud) {
    if (cloud) {
        _cloud = std::move(cloud);
        return;
    }
    CompetitionCloud::Sources sources;
    sources.artifactModel = GetModel<ArtifactModel>();
    sources.combatPrepareSystem = _combatPrepareSystem;
    // The lambda captures this copied pointer instead of the system itself. Its value is fixed
    // here, so the prepare system has to be looked up before the call, as OnInit does.
    const Game::Battle::ICombatPrepareSystem* prepare = _combatPrepareSystem;
    sources.robotTeam = [prepare](int32_t userId) { return GetRobotPlayerBattleData(userId, prepare); };
    _cloud = std::make_shared<CompetitionCloud>(std::move(sources));
}

// ---- set-up ----------------------------------------------------------------------------------

void KungFuCompetitionSystem::OnInit() {
    // Looked up first because SetCloud copies the pointer into the cloud's sources. The battle
    // flow is registered even when the model turns out to be missing, which is why the flow
    // methods test for the model themselves.
    _combatPrepareSystem = GetSystem<CombatPrepareSystem>();
    _combatPrepareModle = GetModel<CombatPrepareModle>();
    if (!_cloud) SetCloud(nullptr);
    if (_combatPrepareSystem) _combatPrepareSystem->RegisterBattleFlowCtrl(LevelType::HeroBattle, this);
    _model = GetModel<KungFuCompetitionModel>();
    if (!_model) {
        Engine::Log::Warning(
            "KungFuCompetitionSystem: the competition's state is missing; it cannot be played");
        return;
    }
    // Negative stamps stand for "not loaded yet". At engine time 5 the top three already count as
    // 35 old, and EnterBattleReport treats a stamp below zero as no cached records.
    _lastLoadPlayerInfoTime = -30;
    _lastLoadBattleReportTime = -60;
    _lastJudgeCanReceiveTime = EngineTime();
    // Settled before listening starts, so that the chapter event can tell an unlock in this
    // session from one the save already had.
    UpdateKungFuCompetiitonUnlockStatus();
    Listen();
    ItemHelper::RegisterItemTypeAddAction(static_cast<int32_t>(cfg::ItemType::ChallengeToken), _addTokens);
    _tokens = std::make_shared<CompetitionTokens>(*this, *_model);
    CommonServices::SetChallengeTokens(_tokens);
    // The self-selected order rewards are put back into the order rows by the order system, which
    // is set up right before this one.
    NotSameDay();
    // The actions are stored before they are added, because the destructor removes exactly these
    // again.
    _frameListeners.emplace_back([this] { TimeChange(); });
    _frameListeners.emplace_back([this] { IsOverThisRoundEndTime().Forget(); });
    if (auto* update = Lumo::Manager::UpdateManager::Instance())
        for (const Lumo::Action<>& listener : _frameListeners)
            update->AddUpdateListener(listener);
}

// The handlers use the model without a test, so this may run only after OnInit has found it. The
// returned handles are kept for the destructor to unregister.
void KungFuCompetitionSystem::Listen() {
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(
        Lumo::Action<const ChapterMaxChangeEvent&>([this](const ChapterMaxChangeEvent&) {
            const bool wasUnlocked = IsUnlockKungFuCompetition;
            UpdateKungFuCompetiitonUnlockStatus();
            // Unlocked in this session: its first day starts now, as at set-up for an unlocked save,
            // so the screen's first poll refills no token spent since.
            if (!wasUnlocked && IsUnlockKungFuCompetition) NotSameDay();
        })));
    // Raised on each write of the order's experience, for instance after a counted battle. The
    // order works out its claimable rewards first, and only then is the follow-up event sent, so
    // its listeners read the new state.
    _registrations.push_back(RegisterEvent<ZodEzuoOrderChangeEvent>(
        Lumo::Action<const ZodEzuoOrderChangeEvent&>([this](const ZodEzuoOrderChangeEvent&) {
            auto* orders = GetSystem<OrderSystem>();
            IOrderData* order = orders ? orders->GetIOrderDataValue(OrderType::KungFuZodEzuOrder) : nullptr;
            if (order) order->SetCanGetReward();
            SendEvent(ZodEzuoOrderCanGetEvent{});
        })));
    _registrations.push_back(RegisterEvent<OtherSystemDataChangeEvent>(
        Lumo::Action<const OtherSystemDataChangeEvent&>([this](const OtherSystemDataChangeEvent&) {
            // One saved flag stands for any number of changes. It stays set until an entry has
            // uploaded the defence team again, so further events need no extra save.
            if (!IsUnlockKungFuCompetition || _model->IsOtherSystemDataChange) return;
            _model->IsOtherSystemDataChange = true;
            _model->SaveData(false);
        })));
    _registrations.push_back(RegisterEvent<Game::Battle::TimeScaleChangeEvent>(
        Lumo::Action<const Game::Battle::TimeScaleChangeEvent&>(
            [this](const Game::Battle::TimeScaleChangeEvent& e) { _model->SetTimeScale(e.TimeScale); })));
}

// The flag is only ever raised here, never lowered. With an unlock chapter of 10, a highest
// chapter of 10 gives 9 and stays locked, while 11 gives 10 and unlocks.
void KungFuCompetitionSystem::UpdateKungFuCompetiitonUnlockStatus() {
    const ChapterModle* chapters = GetModel<ChapterModle>();
    const cfg::VerticalDefine* v = V();
    if (!chapters || !v) return;
    if (chapters->HighestChapter() - 1 >= v->KungFuCompetitionUnlockChapter) IsUnlockKungFuCompetition = true;
}

// ---- small helpers ----------------------------------------------------------------------------

void KungFuCompetitionSystem::Toast(const std::string& text) {
    CompetitionServices::Screens().ShowToast(text);
}

void KungFuCompetitionSystem::ShowResetToast() {
    Toast(Text(cfg::CodeI18NCfg::KungFuToastDes5_Index) + kResetWindow);
}

void KungFuCompetitionSystem::ShowNetError() {
    Toast(Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index));
}

bool KungFuCompetitionSystem::CostIsEnough(int32_t id, int64_t num) const {
    return ItemHelper::IsEnough(id, num);
}

// One shared career is enough; an empty list on either side gives false.
bool KungFuCompetitionSystem::IsHaveRecommendCareer(const std::vector<int32_t>& career) const {
    if (!_model) return false;
    return std::any_of(career.begin(), career.end(), [&](int32_t id) {
        return std::find(_model->Careers.begin(), _model->Careers.end(), id) != _model->Careers.end();
    });
}

// A single bought entry makes the order active, whichever track it belongs to.
bool KungFuCompetitionSystem::IsActiveOrder(const KungFuCompetitionModel& model) {
    for (const auto& [id, bought] : *model.OrderContentData.UnLockDicShared())
        if (bought) return true;
    return false;
}

bool KungFuCompetitionSystem::IsActiveOrder() const {
    return _model && IsActiveOrder(*_model);
}

void KungFuCompetitionSystem::SetEffectSpeed(float timeScale) {
    if (_model) _model->SetTimeScale(timeScale);
}

// A missing model counts as being inside the window, so callers that stop on true do nothing. The
// same holds until the round's times are loaded, because ResetTime is 0 then. With a ResetTime of
// 1000, second 999 is still open and second 1000 is shut.
bool KungFuCompetitionSystem::IsResetTime(bool isShowToast) {
    const bool inWindow = !_model || NowUnix() >= _model->ResetTime;
    if (inWindow && isShowToast) ShowResetToast();
    return inWindow;
}

// ---- entry ------------------------------------------------------------------------------------

Engine::Task<bool> KungFuCompetitionSystem::EnterKungFuCompetition() {
    if (!_model) co_return false;
    // Copied into the coroutine before the first wait. Afterwards this object may be gone, and
    // only the local copy can still be asked.
    const Engine::CancellationToken life = _life.Token();
    if (!IsUnlockKungFuCompetition) {
        const cfg::VerticalDefine* v = V();
        Toast(ReplaceFirst(Text(cfg::CodeI18NCfg::NorChapterReq_Index), "{0}",
                           std::to_string(v ? v->KungFuCompetitionUnlockChapter : 0)));
        // Counts as handled, since the toast is the whole answer. False would make
        // DoLeaveBattleEvent open the challenge hub on top.
        co_return true;
    }
    const auto info = Lumo::Game::Loader::TryInfo();
    // The login data on the device may be older than the account, so a visitor is looked up again:
    // someone who has bound a login since gets in. When the query fails, the local value decides
    // and the visitor is stopped with the alert.
    if (!StaticHelper::IsIOSCheck && info && info->authSource == Lumo::Service::AuthSource::Visitor) {
        auto query = _cloud->QueryUser(info->userId);
        const auto answer = co_await query;
        if (life.IsCancellationRequested()) co_return false;
        const auto source = answer.IsSuccess() ? answer.authSource : info->authSource;
        if (source == Lumo::Service::AuthSource::Visitor) {
            auto alert = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
            alert->title = Text(cfg::CodeI18NCfg::TipDesc_Index);
            alert->content = Text(cfg::CodeI18NCfg::KungFuCoSyDes4_Index);
            alert->btnConfirmText = Text(cfg::CodeI18NCfg::SureDesc_Index);
            alert->btnCancelText = Text(cfg::CodeI18NCfg::LaterOn_Index);
            alert->btnConfirmCallback = [] { CompetitionServices::Screens().OpenSettingView(); };
            CompetitionServices::Screens().OpenAlert(std::move(alert));
            co_return EntryStops("a visitor account must bind a login first");
        }
    }
    PlayerModel* player = GetModel<PlayerModel>();
    // A profile that is not initialised yet goes up before the round is loaded. If that fails the
    // entry ends here, so no group is requested for this player first.
    if (player && !player->IsInitlized) {
        PlayerSystem* profile = GetSystem<PlayerSystem>();
        if (!profile) co_return EntryStops("no profile to upload");
        auto upload = profile->UpLoadPlayerData();
        const bool uploaded = co_await upload;
        if (life.IsCancellationRequested()) co_return false;
        if (!uploaded) co_return EntryStops("the profile upload failed");
    }
    auto init = InitData(true, true);
    const bool loaded = co_await init;
    if (life.IsCancellationRequested()) co_return false;
    if (!loaded) co_return EntryStops("the round data did not load");
    // Done once per session. It gives the settlement poll its first target time, and the poll
    // itself moves that time on afterwards.
    if (!_isInitlized) {
        _isInitlized = true;
        CalculateThisRoundEndTime();
    }
    // The list is fetched again when it is too old, when the own row is unknown, or when the own
    // rank is 3 or better, because then the player is in the top three and any change of the own
    // score alters that list.
    if (EngineTime() - _lastLoadPlayerInfoTime > kTopThreeReload || !_model->RankingDate ||
        _model->RankingDate->rank <= 3) {
        auto top = LoadRankAndTop3Info(true);
        const bool topLoaded = co_await top;
        if (life.IsCancellationRequested()) co_return false;
        if (!topLoaded) co_return EntryStops("the top three did not load");
    }
    // Has to follow the loads above, because it compares the lists they have put into the model.
    auto clash = DealWithClash();
    const bool consistent = co_await clash;
    if (life.IsCancellationRequested()) co_return false;
    if (!consistent) co_return EntryStops("the rank lists could not be made consistent");
    const std::vector<CombatPrepareHero>* team = _model->GetTeam();
    // The backend still holds the team as it was before the change, so it is sent again before the
    // screen opens. The flag is cleared and saved only after success, which makes the next entry
    // repeat a failed upload. Without a team the flag simply stays set.
    if (_model->IsOtherSystemDataChange && team && !team->empty()) {
        auto upload = UploadTeam(*team);
        const bool uploaded = co_await upload;
        if (life.IsCancellationRequested()) co_return false;
        if (!uploaded) co_return EntryStops("the changed defence team did not upload");
        _model->IsOtherSystemDataChange = false;
        _model->SaveData(false);
    }
    if (auto* orders = GetSystem<OrderSystem>())
        if (IOrderData* order = orders->GetIOrderDataValue(OrderType::KungFuZodEzuOrder))
            order->SetEnterTargetViewValue();
    // From here on the two frame listeners do their work; before the first successful entry they
    // return at once.
    _isOpenTimer = true;
    auto open = CompetitionServices::Screens().OpenKungFuCompetitionView();
    co_await open;
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::InitData(bool isShowToast, bool isErrorReturn) {
    // Being offline ends the load only for callers that want errors reported. The others go on and
    // skip over failed steps.
    if (!StaticHelper::checkNetCan() && isErrorReturn) co_return false;
    // EndTime is 0 until the careers have been loaded, so the first entry of a session takes the
    // new-round branch and loads everything.
    const bool newRound = NowUnix() >= _model->EndTime;
    // Turns a failed step into a stop only when isErrorReturn is set; otherwise a failure counts
    // as passed.
    auto step = [&](bool ok) { return ok || !isErrorReturn; };
    if (newRound) {
        // The order matters: the challenger request sends the group id that this step stores. The
        // careers follow because their answer carries the times of the new round.
        auto group = LoadGroupInfo(isShowToast);
        if (!step(co_await group)) co_return false;
        auto careers = LoadCareerInfo(isShowToast);
        if (!step(co_await careers)) co_return false;
        auto challengers = LoadChallengeInfo(isShowToast);
        if (!step(co_await challengers)) co_return false;
        // Not waited for, as the entry does not depend on the battle records.
        LoadBattleReport().Forget();
    } else {
        // Within a running round only the missing parts are loaded, so entering again normally
        // costs no request for these three.
        if (_model->GroupId <= 0) {
            auto group = LoadGroupInfo(isShowToast);
            if (!step(co_await group)) co_return false;
        }
        if (_model->Careers.empty()) {
            auto careers = LoadCareerInfo(isShowToast);
            if (!step(co_await careers)) co_return false;
        }
        if (_model->ChallengePlayer.empty()) {
            auto challengers = LoadChallengeInfo(isShowToast);
            if (!step(co_await challengers)) co_return false;
        }
    }
    // Needed in both branches. It returns at once while the stored rank still describes the latest
    // settlement.
    auto last = LoadLastRankInfo(isShowToast);
    const bool loaded = co_await last;
    co_return loaded || !isErrorReturn;
}

Engine::Task<bool> KungFuCompetitionSystem::LoadGroupInfo(bool isShowToast) {
    // Without a player model the group is requested with an empty name, the picture "0" and skin
    // 0.
    const PlayerModel* player = GetModel<PlayerModel>();
    auto call = _cloud->CreateOrGetBattleGroupData(SelfUserId(), player ? player->UserName : std::string(),
                                                   std::to_string(player ? player->HeadPortraitId : 0),
                                                   player ? player->SkinId : 0);
    const auto answer = co_await call;
    if (!answer.IsSuccess()) {
        if (isShowToast) {
            // This code gets the toast about the reset window, while other failures share the
            // general one.
            if (answer.errorCode == Lumo::Service::ErrorCode::Complete)
                ShowResetToast();
            else
                Toast(Text(cfg::CodeI18NCfg::KungFuCoSyDes6_Index));
        }
        co_return false;
    }
    _model->GroupId = answer.groupId;
    _model->SaveData(false);
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::LoadCareerInfo(bool isShowToast) {
    auto call = _cloud->GetIncreaseCareer();
    const auto answer = co_await call;
    if (!answer.IsSuccess()) {
        if (isShowToast) Toast(Text(cfg::CodeI18NCfg::KungFuToastDes2_Index));
        co_return false;
    }
    // Careers, round end and reset time arrive in one answer and are stored together. No other
    // place in this class writes the two times, so the change to a new round depends on this call
    // succeeding.
    _model->SetCareers(answer.careerList ? &*answer.careerList : nullptr);
    _model->EndTime = static_cast<double>(answer.endTime);
    _model->ResetTime = static_cast<double>(answer.resetTime);
    _model->SaveData(false);
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::LoadRankAndTop3Info(bool isShowToast) {
    auto call =
        _cloud->GetPlayerBattleRank(SelfUserId(), _model->GroupId, KungFuProtocol::GetRankType::SelfAndTop3);
    const auto rows = co_await call;
    if (!rows) {
        if (isShowToast) Toast(Text(cfg::CodeI18NCfg::KungFuToastDes3_Index));
        co_return false;
    }
    // A missing answer has already returned above, leaving the old rows in place. The stamp that
    // follows is what the entry uses to judge the age of the top three.
    _model->SetSelfAndTop3Data(*rows);
    _lastLoadPlayerInfoTime = EngineTime();
    _model->SaveData(false);
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::LoadChallengeInfo(bool isShowToast) {
    auto call =
        _cloud->GetPlayerBattleRank(SelfUserId(), _model->GroupId, KungFuProtocol::GetRankType::Challenge);
    const auto rows = co_await call;
    if (!rows) {
        if (isShowToast) Toast(Text(cfg::CodeI18NCfg::KungFuToastDes4_Index));
        co_return false;
    }
    _model->SetChallengeData(*rows);
    _model->SaveData(false);
    co_return true;
}

DateTime KungFuCompetitionSystem::SettlementToday(const DateTime& now) const {
    // Puts the configured time of day on the calendar day of now. With 21:30:00 configured, a now
    // of 08:00 and one of 23:00 on the same day give the same instant, so callers must step a day
    // back or forward themselves.
    const cfg::VerticalDefine* v = V();
    const cfg::RefreshTimeItem at = v ? v->KungFuCompetitionEveryDaySettlementTime : cfg::RefreshTimeItem{};
    return now.Date().AddHours(at.Hour).AddMinutes(at.Minute).AddSeconds(at.Second);
}

// Current only when it was loaded at or after the latest settlement instant that has passed: a
// rank from before it no longer describes the last settlement.
bool KungFuCompetitionSystem::IsLastRankCurrent() const {
    // A rank that is not marked valid never counts as current, so each LoadLastRankInfo asks the
    // backend again.
    if (!_model || !_model->LastRank || !_model->LastRank->isValid) return false;
    // The backend's own instant: the next settlement comes a day after it, in any time zone.
    if (const int64_t settled = _model->LastRank->settledAt; settled > 0)
        return NowUnix() < static_cast<double>(settled + kDaySeconds) && _model->LoadLastRankTime >= settled;
    // Without a backend instant the device's calendar is used. With settlement at 21:00 and now
    // 10:00, the latest one was yesterday at 21:00: a rank loaded yesterday at 20:00 is stale, one
    // loaded at 22:00 is still good.
    const DateTime now = Now();
    DateTime latest = SettlementToday(now);
    if (now < latest) latest = latest.AddDays(-1);
    return _model->LoadLastRankTime >= TimeUtil::DateTimeToUnixTime(latest);
}

Engine::Task<bool> KungFuCompetitionSystem::LoadLastRankInfo(bool isShowToast) {
    // Taken before the request, so the stored load time is never later than the answer's content.
    // Asked at 20:59:59 and answered at 21:00:01 with settlement at 21:00, the rank counts as
    // loaded before the settlement and is fetched again.
    const double now = NowUnix();
    if (IsLastRankCurrent()) co_return true;
    auto call = _cloud->GetPlayerLastRank(SelfUserId());
    const auto answer = co_await call;
    if (!answer.IsSuccess()) {
        if (isShowToast) Toast(Text(cfg::CodeI18NCfg::KungFuCoSyDes10_Index));
        co_return false;
    }
    _model->LastRank = std::make_shared<KungFuCompetitionModel::LastRankResp>(answer);
    _model->LoadLastRankTime = now;
    _model->SaveData(false);
    SendEvent(KungFuRankRewardCanReceiveEvent{});
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::LoadBattleReport() {
    if (!StaticHelper::checkNetCan()) co_return false;
    auto call = _cloud->GetBattleRecordData(SelfUserId());
    auto records = co_await call;
    // The model keeps the records newest first, so the received order is turned round.
    if (records) std::reverse(records->begin(), records->end());
    _model->ChallengeRecords = std::move(records);
    _lastLoadBattleReportTime = EngineTime();
    co_return true;
}

// ---- consistency ------------------------------------------------------------------------------

bool KungFuCompetitionSystem::IsWithTop3DataClash() const {
    // Missing data counts as a clash, which makes DealWithClash load it.
    if (!_model->Top3Player || !_model->RankingDate) return true;
    const PlayerRankData& own = *_model->RankingDate;
    const int32_t self = SelfUserId();
    for (const PlayerRankData& t : *_model->Top3Player) {
        // The player's own row in the top three must match the separately kept own row exactly.
        // For other players only the order is checked: with an own score of 1200 at rank 3, a row
        // with 1100 at rank 2 is a clash.
        if (t.userId == self) {
            if (t.score != own.score || t.rank != own.rank) return true;
        } else if (t.score < own.score && own.rank >= t.rank) {
            return true;
        }
    }
    return false;
}

bool KungFuCompetitionSystem::IsWithChallengeDataClash() const {
    if (!_model->RankingDate) return true;
    const PlayerRankData& own = *_model->RankingDate;
    // Ranks must differ, and a higher score must stand at a better rank. With an own score of 1200
    // at rank 50, a challenger with 1300 at rank 51 clashes, and so does one with 1100 at rank 49.
    // Equal scores at different ranks pass.
    for (const PlayerRankData& c : _model->ChallengePlayer) {
        if (c.rank == own.rank) return true;
        if (c.score > own.score && c.rank >= own.rank) return true;
        if (c.score < own.score && own.rank >= c.rank) return true;
    }
    return false;
}

bool KungFuCompetitionSystem::Top3WithChallengeDataClash() const {
    if (!_model->Top3Player) return true;
    for (const PlayerRankData& t : *_model->Top3Player)
        for (const PlayerRankData& c : _model->ChallengePlayer) {
            // The same player in both lists must have the same rank and score. The order tests are
            // skipped for such a pair, since they are meant for two different players.
            if (t.userId == c.userId) {
                if (t.rank != c.rank || t.score != c.score) return true;
                continue;
            }
            if (c.score < t.score && t.rank >= c.rank) return true;
            if (t.score < c.score && c.rank >= t.rank) return true;
        }
    return false;
}

Engine::Task<bool> KungFuCompetitionSystem::DealWithClash() {
    // The own row is put right first because the next test compares the challengers with it. The
    // tests are not run again after a repair, so true means that the lists agreed or were fetched
    // anew. A failed fetch gives false and stops the entry.
    if (IsWithTop3DataClash()) {
        auto top = LoadRankAndTop3Info(true);
        if (!co_await top) co_return false;
        _lastLoadPlayerInfoTime = EngineTime();
    }
    if (IsWithChallengeDataClash()) {
        auto update = UpdateChallengeData();
        if (!co_await update) co_return false;
    }
    if (Top3WithChallengeDataClash()) {
        auto update = UpdateChallengeData();
        co_return co_await update;
    }
    co_return true;
}

Engine::Task<bool> KungFuCompetitionSystem::UpdateChallengeData() {
    // The list is taken by value: an answer may arrive after the challengers were replaced.
    const int32_t group = _model->GroupId;
    for (size_t i = 0; i < _model->ChallengePlayer.size(); ++i) {
        // Copied out of the list because the wait below may outlast the element; it also serves to
        // recognise the row afterwards.
        const int32_t userId = _model->ChallengePlayer[i].userId;
        auto call = _cloud->GetPlayerBattleRank(userId, group, KungFuProtocol::GetRankType::Self);
        const auto rows = co_await call;
        // One failed or empty answer ends the whole update. Rows handled before it keep their new
        // values.
        if (!rows || rows->empty()) co_return false;
        if (i >= _model->ChallengePlayer.size() || _model->ChallengePlayer[i].userId != userId)
            co_return false;
        PlayerRankData& c = _model->ChallengePlayer[i];
        const PlayerRankData& r = rows->front();
        // The row is refreshed in place, so its position in the list and its user id stay as they
        // were.
        c.name = r.name;
        c.icon = r.icon;
        c.skinId = r.skinId;
        c.score = r.score;
        c.rank = r.rank;
    }
    co_return true;
}

Engine::Task<> KungFuCompetitionSystem::RefreshChallengePlayer() {
    if (!_model || IsResetTime(true)) co_return;
    const cfg::VerticalDefine* v = V();
    if (!v) co_return;
    // The price is tested before the request, so a player who cannot pay causes no load and keeps
    // the present challengers.
    const cfg::item::Simple price = v->KungFuRefreshChallengeCost;
    if (!CostIsEnough(price.Id, price.Num) || !StaticHelper::checkNetCan()) co_return;
    auto load = LoadChallengeInfo(true);
    if (!co_await load) co_return;
    // Paid only once the new challengers are in the model, so a failed load costs nothing.
    ItemHelper::UseItem(price.Id, price.Num);
    SendEvent(SuccessRefreshChallengeEvent{});
}

Engine::Task<> KungFuCompetitionSystem::EnterBattleReport() {
    if (!_model || IsResetTime(true)) co_return;
    // Records loaded a short while ago are shown without a request. The test for zero or more
    // keeps the negative start value from passing as a recent load.
    if (_lastLoadBattleReportTime >= 0 && EngineTime() - _lastLoadBattleReportTime <= kRecordsCached) {
        CompetitionServices::Screens().OpenBattleReportView();
        co_return;
    }
    auto load = LoadBattleReport();
    if (co_await load) CompetitionServices::Screens().OpenBattleReportView();
}

// ---- daily cycle ------------------------------------------------------------------------------

void KungFuCompetitionSystem::NotSameDay() {
    if (!_model) return;
    const ChapterModle* chapters = GetModel<ChapterModle>();
    const cfg::VerticalDefine* v = V();
    if (!chapters || !v || chapters->HighestChapter() - 1 < v->KungFuCompetitionUnlockChapter) return;
    const DateTime now = Now();
    if (!IsNewTokenDay(_model->LastLoginTime, TimeUtil::DateTimeToUnixTime(now))) return;
    // Set, not added: tokens left over from the day before, bought ones included, are replaced by
    // the daily number. The stamp written next makes further calls on the same day return early.
    _model->SetChallengeTokenNum(kDailyTokens);
    _model->LastLoginTime = TimeUtil::DateTimeToUnixTime(now);
    _model->SaveData(false);
    SendEvent(KungFuRankRewardCanReceiveEvent{});
}

// Days begin at the backend's midnight, found from the settlement instant it told (its time of
// day is the configured one), so a change of the device's time zone starts no new day. Without
// such an instant yet, the device's calendar decides. A clock moved back starts none either.
bool KungFuCompetitionSystem::IsNewTokenDay(double last, double now) const {
    const int64_t settled = _model && _model->LastRank ? _model->LastRank->settledAt : 0;
    if (settled <= 0 || last < 1)
        return !TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(last), TimeUtil::ToLocalDateTime(now));
    const cfg::VerticalDefine* v = V();
    const cfg::RefreshTimeItem at = v ? v->KungFuCompetitionEveryDaySettlementTime : cfg::RefreshTimeItem{};
    // Going back from the settlement by its time of day gives a midnight. For 21:30:00 that is
    // 77400 seconds, so a settlement at 1077400 puts midnight at 1000000.
    const int64_t midnight = settled - (at.Hour * 3600 + at.Minute * 60 + at.Second);
    // Numbers the days from that midnight. Rounding down matters for times before it: 999999 falls
    // on day -1 and 1000100 on day 0, whereas cutting off the fraction would put both on day 0 and
    // miss the change.
    auto day = [midnight](double t) { return std::floor((t - static_cast<double>(midnight)) / kDaySeconds); };
    return day(now) > day(last);
}

// Called on every frame, but idle until the competition is unlocked and its screen has been
// entered once. After that the engine clock limits it to one pass per kTokenPoll.
void KungFuCompetitionSystem::TimeChange() {
    if (!IsUnlockKungFuCompetition || !_isOpenTimer) return;
    if (!OrderSystem::IsPollDue(EngineTime(), _lastRefreshTime, kTokenPoll)) return;
    NotSameDay();
    // The reset window ends with the round: without the next round's times the screen would stay
    // shut until it is entered again.
    if (_model && _model->EndTime > 0 && NowUnix() >= _model->EndTime) LoadNextRound().Forget();
    _lastRefreshTime = EngineTime();
}

// As an entry after the round's end loads it, without the entry's toasts and alerts: a failed load
// leaves the old end in place, so the next poll tries again.
Engine::Task<> KungFuCompetitionSystem::LoadNextRound() {
    // A poll may come due while an earlier load is still waiting for an answer; the flag keeps a
    // second one from running beside it.
    if (_isLoadingRound) co_return;
    _isLoadingRound = true;
    const Engine::CancellationToken life = _life.Token();
    // Same order as in InitData, because the challenger request needs the group id stored here.
    auto group = LoadGroupInfo(false);
    bool loaded = co_await group;
    if (life.IsCancellationRequested()) co_return;
    if (loaded) {
        auto careers = LoadCareerInfo(false);
        loaded = co_await careers;
        if (life.IsCancellationRequested()) co_return;
    }
    if (loaded) {
        auto challengers = LoadChallengeInfo(false);
        loaded = co_await challengers;
        if (life.IsCancellationRequested()) co_return;
    }
    // Reached after success and failure alike, so a later poll can try again. The cancelled paths
    // above leave the flag alone, since the object may no longer exist.
    _isLoadingRound = false;
    if (!loaded) co_return;
    LoadBattleReport().Forget();
    // The same event as after a paid refresh, because here too the challengers have been replaced.
    SendEvent(SuccessRefreshChallengeEvent{});
}

// The next settlement compares the full time of day: between H:00 and H:M:S today's is still due.
void KungFuCompetitionSystem::CalculateThisRoundEndTime() {
    if (!IsUnlockKungFuCompetition) return;
    // The comparison includes the instant itself. With settlement at 21:30:00, a now of 21:29:59
    // gives today's and 21:30:00 gives tomorrow's.
    const DateTime now = Now();
    DateTime next = SettlementToday(now);
    if (now >= next) next = next.AddDays(1);
    ThisRoundEndTime = TimeUtil::DateTimeToUnixTime(next);
    SendEvent(KungFuRankRewardCanReceiveEvent{});
}

Engine::Task<> KungFuCompetitionSystem::IsOverThisRoundEndTime() {
    // The judging flag is needed because the load below can wait over many frames, and each of
    // them calls this method again.
    if (!IsUnlockKungFuCompetition || !_isOpenTimer || _isJudging) co_return;
    if (!OrderSystem::IsPollDue(EngineTime(), _lastJudgeCanReceiveTime, kSettlementPoll)) co_return;
    _isJudging = true;
    const Engine::CancellationToken life = _life.Token();
    if (ThisRoundEndTime < NowUnix()) {
        // The target moves to the next settlement before the load, so a failed load is not
        // repeated by the next poll. The entry still asks again when the stored rank is out of
        // date.
        CalculateThisRoundEndTime();
        auto load = LoadLastRankInfo(false);
        co_await load;
        if (life.IsCancellationRequested()) co_return;
    }
    // Stamped after the load, so the next interval counts from its end and not from its start.
    _lastJudgeCanReceiveTime = EngineTime();
    _isJudging = false;
}

// One call trades the configured price for one token. Nothing changes when the price cannot be
// paid or the configuration is absent.
void KungFuCompetitionSystem::ExchangeChallengeToken() {
    const cfg::VerticalDefine* v = V();
    if (!_model || !v) return;
    const cfg::item::Simple price = v->ExchangeChallengeTokenRes;
    if (!CostIsEnough(price.Id, price.Num)) return;
    _model->SetChallengeTokenNum(_model->ChallengeTokenNum() + 1);
    ItemHelper::UseItem(price.Id, price.Num);
    _model->SaveData(false);
}

// The item system calls this when items of the token type are granted, which turns them into the
// model's count. The count is narrowed to 32 bits, so num has to fit. The entry added to
// itemExtends reports the grant to the caller, and isSave false leaves the saving to it.
void KungFuCompetitionSystem::AddChallengeToken(int32_t id, int64_t num, bool isSave,
                                                std::vector<ItemExtend>* itemExtends) {
    if (!_model) return;
    _model->SetChallengeTokenNum(_model->ChallengeTokenNum() + static_cast<int32_t>(num));
    if (itemExtends) itemExtends->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num, false});
    if (isSave) _model->SaveData(false);
}

void KungFuCompetitionSystem::RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& tokenChange) {
    if (_model) _model->ChallengeTokenChangeAction.Add(tokenChange);
}

void KungFuCompetitionSystem::UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& tokenChange) {
    if (_model) _model->ChallengeTokenChangeAction.Remove(tokenChange);
}

bool KungFuCompetitionSystem::IsCanReceiveReward() const {
    if (!_model || !IsUnlockKungFuCompetition || _model->FirstBattleTime <= 0 || !_model->LastRank ||
        !_model->LastRank->isValid)
        return false;
    // One claim per settlement instant the backend names, whatever the device's time zone: one
    // whose first challenge came before that settlement, and that was not claimed yet.
    if (const int64_t settled = _model->LastRank->settledAt; settled > 0)
        return _model->FirstBattleTime < static_cast<double>(settled) && _model->ClaimedSettledAt < settled;
    // Without a backend instant the claim is judged by the device's calendar: T and Y are today's
    // and yesterday's settlement, F is the first challenge and Rv the last claim.
    const DateTime now = Now();
    const DateTime T = SettlementToday(now);
    const DateTime Y = T.AddDays(-1);
    const DateTime F = TimeUtil::ToLocalDateTime(_model->FirstBattleTime);
    const DateTime Rv = TimeUtil::ToLocalDateTime(_model->LastReceiveTime);
    // A settlement must lie between the first challenge and now. With T at 21:00 and a first
    // challenge today at 10:00, 20:00 is too early and 22:00 passes. A first challenge yesterday
    // at 22:00 has to wait for today's T as well.
    if (F.Date() == now.Date()) {
        if ((now >= T && F >= T) || (now < T && F < T)) return false;
    } else if (F >= Y && now < T) {
        return false;
    }
    // A claim made today before T was for yesterday's settlement, so today's can follow once T is
    // reached. A claim made after T rules out another today.
    if (Rv.Date() == now.Date()) return now >= T && Rv < T;
    // The last claim is older than yesterday's settlement, so that reward is still open. This also
    // covers a player who has not claimed before.
    if (Rv < Y) return true;
    // What remains is a claim made yesterday after its settlement: the next one opens at T.
    return now >= T;
}

const cfg::KungFuCompetition::KungFuRankingRewardCfg*
KungFuCompetitionSystem::GetRankRewardCfgByRank(int32_t rank) {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!t || !t->KungFuRankingReward) return nullptr;
    const auto& rows = t->KungFuRankingReward->DataList();
    // The first matching row wins, and the last row takes whatever is left without its range being
    // read. With the rows 1 to 1, 2 to 3 and a final one, rank 2 gets the second and rank 500 the
    // last. The row order of the table therefore matters, and a row without an upper limit matches
    // only in last place.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* row = rows[i];
        if (i + 1 == rows.size()) return row;
        if (row->Ranking.Min <= rank && row->Ranking.Max && rank <= *row->Ranking.Max) return row;
    }
    return nullptr;
}

void KungFuCompetitionSystem::ReceiveRankingRewards() {
    if (!IsCanReceiveReward()) return;
    const auto* row = GetRankRewardCfgByRank(_model->LastRank->rank);
    // The claim is marked before the items are handed out, so IsCanReceiveReward already answers
    // no while the grant runs. The settlement instant is stored too, because it decides whenever
    // the backend names one.
    _model->LastReceiveTime = NowUnix();
    _model->ClaimedSettledAt = _model->LastRank->settledAt;
    SuccessReceiveRankRewardEvent granted;
    if (row) ItemHelper::AddItems(row->Rewards, &granted.Rewards);
    _model->SaveData(false);
    SendEvent(granted);
    // Sent last, so that its listeners ask again with the claim already recorded.
    SendEvent(KungFuRankRewardCanReceiveEvent{});
}

bool KungFuCompetitionSystem::LastReceiveTimeIsThisRound() const {
    if (!_model) return false;
    if (_model->LastRank && _model->LastRank->settledAt > 0)
        return _model->ClaimedSettledAt >= _model->LastRank->settledAt;
    // Without a backend instant, the claim belongs to this round when it lies between yesterday's
    // settlement and ThisRoundEndTime, both ends included. That end must have been calculated
    // before, which the first entry does.
    const double y = TimeUtil::DateTimeToUnixTime(SettlementToday(Now()).AddDays(-1));
    return y <= _model->LastReceiveTime && _model->LastReceiveTime <= ThisRoundEndTime;
}

// ---- battle flow ------------------------------------------------------------------------------

void KungFuCompetitionSystem::Enter() {
    EnterKungFuCompetition().Forget();
}

void KungFuCompetitionSystem::EnterBattle() {
    if (_combatPrepareSystem) _combatPrepareSystem->EnterChallenge(LevelType::HeroBattle);
}

void KungFuCompetitionSystem::DealLevel(const Game::Battle::LevelResultEvent& e) {
    // The outcome flow takes the event by value, because it waits for the network and may outlive
    // the reference given here.
    GetFinalOutcome(e).Forget();
}

// Changes only the list being prepared. The overload that takes a team is the one that uploads it
// and stores it as the defence team.
void KungFuCompetitionSystem::SaveTeam(const SaveTeamEvent& e) {
    if (_combatPrepareModle) _combatPrepareModle->SetTeamListNow(e.CombatPrepareHero);
    SendEvent(RefreshKungFuRecruitEvent{});
}

void KungFuCompetitionSystem::EnterHeroRecruit() {
    if (!_combatPrepareModle || !_combatPrepareSystem || !_model) return;
    CombatPrepareModle& m = *_combatPrepareModle;
    // Places, skills and fetters are cleared first, so nothing left from earlier preparation mixes
    // with the defence team filled in below.
    m.InitTeamList(_combatPrepareSystem->GetMaxHeroPlace());
    m.GetCombatPrepareHeroSkillCtrl().init();
    m.GetTeamFetters().clear();
    if (const std::vector<CombatPrepareHero>* team = _model->GetTeam(); team && !team->empty()) {
        m.SetTeamListNow(*team);
        m.SetTeamListNumNow(KungFuCompetitionModel::GetTeamHeroNum(team));
        // The fetters and outside skills were cleared above, so they are built up again hero by
        // hero. Empty places have no positive id and are skipped.
        for (const CombatPrepareHero& hero : *team)
            if (hero.ID > 0) {
                m.AddHeroFetterInList(hero.ID);
                m.AddHeroOutSideSkillInList(hero.ID);
            }
    }
    CompetitionServices::Screens().OpenKungFuHeroRecruitView();
}

void KungFuCompetitionSystem::AddHeroInCombatPrepareTeam(int32_t id) {
    if (!_combatPrepareModle) return;
    // One copy for the hero itself plus those needed for each star step: needs of 2 and 4 give 7
    // copies. Without the configuration a single copy is added.
    int32_t copies = 1;
    if (const cfg::VerticalDefine* v = V())
        for (const auto& [star, need] : v->HeroUpStarNeedNum)
            copies += need;
    _combatPrepareModle->AddHeroInList(id, copies);
    SendEvent(RefreshKungFuRecruitEvent{});
}

void KungFuCompetitionSystem::RemoveHeroInCombatPrepareTeam(int32_t id) {
    if (!_combatPrepareModle) return;
    _combatPrepareModle->RemoveHeroInList(id);
    SendEvent(RefreshKungFuRecruitEvent{});
}

void SaveKungFuRecruitTeamCommand::OnExecute() {
    auto* system = GetSystem<KungFuCompetitionSystem>();
    auto* modle = GetModel<CombatPrepareModle>();
    if (system && modle) system->SaveTeam(modle->GetTeamListNow(-1)).Forget();
}

// The team is taken by value so that the list edited meanwhile cannot change it during the wait.
// The model gets it only after the backend has accepted it, so a failed upload leaves the old
// defence team in place.
Engine::Task<> KungFuCompetitionSystem::SaveTeam(std::vector<CombatPrepareHero> team) {
    if (!_model || IsResetTime(true) || team.empty()) co_return;
    const Engine::CancellationToken life = _life.Token();
    auto upload = UploadTeam(team);
    const bool uploaded = co_await upload;
    if (life.IsCancellationRequested() || !uploaded) co_return;
    _model->SaveTeam(team);
    Toast(Text(cfg::CodeI18NCfg::CommonToastDes6_Index));
}

Engine::Task<bool> KungFuCompetitionSystem::UploadTeam(std::vector<CombatPrepareHero> team) {
    // A hero may stand in a team only once. Sorting brings equal ids together: 7, 0, 9, 7 becomes
    // 7, 7, 9 and is refused before any request. Empty places are left out of the test, since
    // several of them are normal.
    if (team.size() > 1) {
        std::vector<int32_t> ids;
        for (const CombatPrepareHero& hero : team)
            if (hero.ID > 0) ids.push_back(hero.ID);
        std::sort(ids.begin(), ids.end());
        if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) co_return false;
    }
    if (!StaticHelper::checkNetCan()) co_return false;
    auto call = _cloud->UpdateBattleTeamData(SelfUserId(), ToBattleTeam(team), GetSystem<HeroSystem>(),
                                             GetSystem<CheatsSystem>());
    const auto answer = co_await call;
    if (!answer.IsSuccess()) {
        Toast(Text(cfg::CodeI18NCfg::KungFuCoSyDes3_Index));
        co_return false;
    }
    co_return true;
}

Engine::Task<> KungFuCompetitionSystem::EnterHeroBattle(int32_t enemyUserId, std::string enemyName,
                                                        std::string enemyIcon, int32_t enemySkinId) {
    if (!_model || !IsUnlockKungFuCompetition || IsResetTime(true)) co_return;
    const cfg::VerticalDefine* v = V();
    // The token is only checked here. It is spent in GetFinalOutcome once the backend has counted
    // the result, so a battle that does not count costs none.
    if (_model->ChallengeTokenNum() < 1) {
        const cfg::item::Simple price = v ? v->ExchangeChallengeTokenRes : cfg::item::Simple{};
        CompetitionExchangeOffer offer;
        offer.Title = Text(cfg::CodeI18NCfg::KungFuCoSyDes1_Index);
        offer.Desc = ReplaceFirst(
            ReplaceFirst(Text(cfg::CodeI18NCfg::KungFuCoSyDes5_Index), "{0}", std::to_string(price.Num)),
            "{1}", ItemName(ItemHelper::GetItemCfg(price.Id)));
        const ItemCfg* token = ItemHelper::GetItemCfgByFlag(ItemFlag::ChallengeToken);
        offer.ItemId = token ? token->ID : 0;
        offer.ItemNum = 1;
        offer.CancelBtnDesc = Text(cfg::CodeI18NCfg::CancelDesc_Index);
        offer.ConfirmBtnDesc = Text(cfg::CodeI18NCfg::SureDesc_Index);
        // The price is copied into the action, because the player may confirm long after this
        // coroutine has ended. Confirming only buys a token; the battle has to be chosen again.
        offer.ConfirmAction = [this, price] {
            if (CostIsEnough(price.Id, price.Num)) {
                ExchangeChallengeToken();
                return;
            }
            Toast(ReplaceFirst(Text(cfg::CodeI18NCfg::CommonToastDes1_Index), "{}",
                               ItemName(ItemHelper::GetItemCfgByFlag(ItemFlag::YuanBao))));
        };
        CompetitionServices::Screens().OpenExchangeItemView(std::move(offer));
        co_return;
    }
    // The player's own side of the battle requires a saved defence team, so this is tested before
    // the enemy's is downloaded.
    const std::vector<CombatPrepareHero>* team = _model->GetTeam();
    if (!team || team->empty()) {
        Toast(Text(cfg::CodeI18NCfg::KungFuToastDes1_Index));
        co_return;
    }
    if (!StaticHelper::checkNetCan()) co_return;
    const Engine::CancellationToken life = _life.Token();
    auto download = _cloud->GetBattleTeamDataV2(enemyUserId);
    const auto enemy = co_await download;
    if (life.IsCancellationRequested()) co_return;
    if (!enemy) {
        Toast(Text(cfg::CodeI18NCfg::KungFuCoSyDes2_Index));
        co_return;
    }
    // Handed over before the battle event is sent, so the enemy's heroes are in place when the
    // battle begins.
    DealEnemyTeam(*enemy, enemyName, enemyIcon, enemySkinId);
    // Each boosted career of the round adds the skill of its fetter row to the level. A career
    // without a row is skipped.
    std::vector<int32_t> skills;
    if (const cfg::Tables* t = ConfigManager::Tables(); t && t->Fetters)
        for (int32_t career : _model->Careers)
            if (const cfg::Heros::FettersCfg* row = t->Fetters->GetOrDefault(career))
                skills.push_back(row->KungFuSkill);
    // Kept until the battle ends: GetFinalOutcome reports the result against this id and then sets
    // it back to -1.
    _enemyUserId = enemyUserId;
    Game::Battle::EnterBattleEvent enter;
    enter.LevelType = LevelType::HeroBattle;
    enter.LevelSkillList = std::move(skills);
    SendEvent(enter);
    // Only the first challenge is stamped, since 0 and -1 both mean none so far.
    // IsCanReceiveReward needs this time, because a settlement before the first challenge earns
    // nothing.
    if (_model->FirstBattleTime <= 0) {
        _model->FirstBattleTime = NowUnix();
        _model->SaveData(false);
    }
}

void KungFuCompetitionSystem::DealEnemyTeam(const KungFuProtocol::PlayerBattleDataV2& team,
                                            const std::string& name, const std::string& icon,
                                            int32_t skinId) {
    std::vector<Game::Battle::MakeHeroDataV2> heroes;
    // A team without a hero list becomes an empty one, and a missing skill list likewise.
    if (team.MakeHeroDataList)
        for (const auto& h : *team.MakeHeroDataList)
            heroes.push_back({h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, h.AttrStr});
    std::vector<int32_t> skills = team.CarrySkillDataList.value_or(std::vector<int32_t>{});
    // When this callback is set it receives the team in place of the arena.
    if (EnemyTeam) {
        EnemyTeam(std::move(heroes), std::move(skills), name, icon, skinId);
        return;
    }
    // Each step to the enemy's team control may be absent, and then nothing is handed over.
    auto* battle = GetSystem<Game::Battle::BattleSystem>();
    Game::Battle::ArenaCtrl* arena = battle ? battle->ArenaCtrl() : nullptr;
    Game::Battle::HeroBattleProcessCtrl* process = arena ? arena->GetHeroBattleProcessCtrl() : nullptr;
    if (Game::Battle::EnemyHeroTeamCtrl* enemy = process ? process->EnemyHeroTeamCtrl() : nullptr)
        enemy->SetTeamData(std::move(heroes), std::move(skills), name, icon, skinId);
}

std::optional<KungFuProtocol::PlayerBattleDataV2> KungFuCompetitionSystem::GetRobotPlayerBattleData(
    int32_t userId, const Game::Battle::ICombatPrepareSystem* combatPrepareSystem) {
    // An id that leads to no robot row gives no value, which the caller can tell apart from an
    // empty team.
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::KungFuCompetition::RobotTeamCfg* robot =
        t && t->RobotTeam ? t->RobotTeam->GetOrDefault(CompetitionCloud::UserId2RobotId(userId)) : nullptr;
    if (!robot) return std::nullopt;
    KungFuProtocol::PlayerBattleDataV2 team;
    team.MakeHeroDataList.emplace();
    // The same members are collected in two forms: the protocol's for the answer, the battle's for
    // working out the skills the team carries.
    std::vector<Game::Battle::MakeHeroDataV2> heroes;
    for (const cfg::KungFuCompetition::RobotMember& m :
         cfg::KungFuCompetition::RobotTeam::BuildTeam(*robot)) {
        team.MakeHeroDataList->push_back({m.HeroId, m.Star, m.Hp, m.Attack, m.Def, 0, ""});
        heroes.push_back({m.HeroId, m.Star, m.Hp, m.Attack, m.Def, 0, ""});
    }
    team.CarrySkillDataList =
        Game::Battle::BattleHelper::GetKungFuBattleSkillList(nullptr, combatPrepareSystem, heroes);
    return team;
}

Engine::Task<> KungFuCompetitionSystem::GetFinalOutcome(Game::Battle::LevelResultEvent e) {
    if (!_model) co_return;
    const Engine::CancellationToken life = _life.Token();
    auto param = std::make_shared<KungFuBattleFinalViewParam>();
    // Used when no own row has been loaded: just behind the ranked places, at 101, with a score of
    // 1000.
    param->OldRank = KungFuCompetitionModel::kUnrankedRank;
    param->OldScore = 1000;
    if (_model->RankingDate) {
        param->OldRank = _model->RankingDate->rank;
        param->OldScore = _model->RankingDate->score;
    }
    // Not counted until the backend takes the result: the old values stand.
    param->CurRank = param->OldRank;
    param->CurScore = param->OldScore;
    const bool win = e.LevelResult == LevelResult::Win;
    // Inside the reset window nothing is sent: no token is spent and no reward given, but the
    // final view still opens with the old rank and score.
    if (!IsResetTime(false)) {
        Lumo::Service::ErrorCode failure = Lumo::Service::ErrorCode::Success;
        auto upload = _cloud->UpLoadBattleResultData(SelfUserId(), _enemyUserId, win, &failure);
        const auto answer = co_await upload;
        if (life.IsCancellationRequested()) co_return;
        // A client-side failure means that no verdict arrived, so the network toast is shown. Any
        // other failure is the backend's refusal and gets its own message. Neither spends a token.
        if (!answer && failure == Lumo::Service::ErrorCode::ClientException) {
            ShowNetError();
        } else if (!answer) {
            // The backend answered and did not take the result: the battle does not count.
            Engine::Log::Info("competition: the result against user " + std::to_string(_enemyUserId) +
                              " is not counted (" + Lumo::Service::ErrorCodeName(failure) + ")");
            Toast(kNotCounted);
        } else {
            // A player without a loaded row gets one built from the profile, so that the new rank
            // and score have a place to go.
            if (!_model->RankingDate) {
                PlayerRankData own;
                own.userId = SelfUserId();
                if (const PlayerModel* player = GetModel<PlayerModel>()) {
                    own.name = player->UserName;
                    own.icon = std::to_string(player->HeadPortraitId);
                    own.skinId = player->SkinId;
                }
                _model->RankingDate = own;
            }
            _model->RankingDate->rank = answer->rank;
            _model->RankingDate->score = answer->score;
            param->CurRank = answer->rank;
            param->CurScore = answer->score;
            param->IsCounted = true;
            // Token and order experience change only in this branch, after the backend has taken
            // the result. Writing the experience also raises the event that makes the order check
            // its rewards.
            _model->SetChallengeTokenNum(_model->ChallengeTokenNum() - 1);
            _model->SetZodEzuOrderExpNum();
            // After a win a new set of challengers is fetched. After a loss the same ones stay and
            // only their names, ranks and scores are renewed. The outcome is shown even if either
            // request fails.
            if (win) {
                auto reload = LoadChallengeInfo(true);
                co_await reload;
            } else {
                auto refresh = UpdateChallengeData();
                co_await refresh;
            }
            if (life.IsCancellationRequested()) co_return;
            // The record is saved in any case. The random draw only decides whether it is uploaded
            // at once, which a value above 40 asks for, so not every battle causes an upload.
            _model->SaveData(Engine::Random::Range(0, 100) > 40);
            if (const cfg::VerticalDefine* v = V())
                ItemHelper::AddItems(win ? v->KungFuCompetitionSuccessReward : v->KungFuCompetitionFailReward,
                                     &param->RewardList);
        }
    }
    // Cleared on all paths that reach the final view, counted or not, so a later result cannot be
    // reported against this opponent.
    _enemyUserId = -1;
    param->FinalOkAction = [this] { OnClickOkBtnAction(); };
    param->LevelResult = static_cast<int32_t>(e.LevelResult);
    CompetitionServices::Screens().OpenKungFuBattleFinalView(std::move(param));
}

// Leaving the battle and returning to the competition are chained: the leave event carries
// DoLeaveBattleEvent as an action to be awaited.
void KungFuCompetitionSystem::OnClickOkBtnAction() {
    Game::Battle::LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    leave.AwaitableAction = [this] { return DoLeaveBattleEvent(); };
    SendEvent(leave);
}

Engine::Task<> KungFuCompetitionSystem::DoLeaveBattleEvent() {
    const Engine::CancellationToken life = _life.Token();
    CompetitionServices::Screens().PlayOtherViewMusic();
    auto enter = EnterKungFuCompetition();
    const bool entered = co_await enter;
    // False means that no competition screen was opened, so the hub is shown for the player to
    // land on. After a cancellation neither happens, because this object may be gone.
    if (entered || life.IsCancellationRequested()) co_return;
    auto hub = CompetitionServices::Screens().OpenChallengeHub();
    co_await hub;
}

} // namespace Game::Runtime
