#include "game/features/payment/GiftTriggerSystem.h"

#include <limits>

#include "config/ConfigManager.h"
#include "config/tables/gifts/GiftTables.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/advice/StrengthenAssistantServices.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/guide/GuideNeighbours.h"
#include "game/features/payment/FirstRechargeEvents.h"
#include "game/features/payment/GiftTriggerEvents.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/dungeons/DungeonModel.h"

namespace Game::Runtime {

using Engine::Log;

namespace {

const cfg::GiftReward* Gifts() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t ? t->GiftReward : nullptr;
}

const cfg::MallItemCfg* Package(const std::string& packageId) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
}

std::string ReplaceBraces(std::string text, int64_t value) {
    const std::string v = std::to_string(value);
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + v.size()))
        text.replace(at, 2, v);
    return text;
}

// The artifacts' view of the gift packs, while this system lives.
class GiftTriggerOfSystem final : public IGiftTrigger {
public:
    explicit GiftTriggerOfSystem(std::weak_ptr<GiftTriggerSystem*> system) : _system(std::move(system)) {}
    bool IsHaveOnlyGiftShow(GiftTouchEnum type) const override {
        auto s = _system.lock();
        return s && (*s)->IsHaveOnlyGiftShow(type);
    }

private:
    std::weak_ptr<GiftTriggerSystem*> _system;
};

} // namespace

GiftTriggerSystem::~GiftTriggerSystem() {
    _life.Cancel();
    _alive.reset();
    HomeNeighbours::Get().ChapterGiftTouch = nullptr;
    HomeNeighbours::Get().TriggerEveryDayGift = nullptr;
    GuideNeighbours::HaveGiftShowInMainView = nullptr;
    StrengthenAssistantServices::Neighbours().IsFirstFailureGiftShow = nullptr;
    MartialServices::Neighbours().IsHaveOnlyGiftShow = nullptr;
    CommonResouceAchivedNeighbours::Get().IsEquipOrSliverGiftShow = nullptr;
    // The artifacts keep the trigger they took, which answers "no gift" once this system is gone.
    for (auto& r : _registrations)
        if (r) r->Unregister();
}

void GiftTriggerSystem::OnInit() {
    _giftTriggerModel = GetModel<GiftTriggerModel>();
    _taskModel = GetModel<TaskModel>();
    _shopModel = GetModel<ShopModel>();
    _loginDay = _taskModel ? _taskModel->GetLoginDay() : 0;
    _alive = std::make_shared<GiftTriggerSystem*>(this);
    // The pay switch is read once: with payments off at start no report is heard until a restart.
    if (StaticHelper::IsCanPay)
        _registrations.push_back(RegisterEvent<RecordGiftProgressEvent>(
            Lumo::Action<const RecordGiftProgressEvent&>([this](const RecordGiftProgressEvent& e) {
                RecordGiftProgressChange(static_cast<GiftTouchEnum>(e.Type), true, e.Num);
            })));
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(Lumo::Action<const ChapterMaxChangeEvent&>(
        [this](const ChapterMaxChangeEvent&) { _isChapterChange = true; })));
    _registrations.push_back(
        RegisterEvent<EliteChapterMaxChangeEvent>(Lumo::Action<const EliteChapterMaxChangeEvent&>(
            [this](const EliteChapterMaxChangeEvent&) { _isEliteChapterChange = true; })));
    _registrations.push_back(
        RegisterEvent<OpenCommonResouceViewEvent>(Lumo::Action<const OpenCommonResouceViewEvent&>(
            [this](const OpenCommonResouceViewEvent& e) { OpenCommonResouceView(e.cfg); })));
    _registrations.push_back(
        RegisterEvent<ChapterBattleFailEvent>(Lumo::Action<const ChapterBattleFailEvent&>(
            [this](const ChapterBattleFailEvent&) { _isChapterBattleFail = true; })));
    std::weak_ptr<GiftTriggerSystem*> weak = _alive;
    CommonServices::Mall().RegisterGetRewardEvent(
        [weak](GetRewardEvent& e) {
            if (auto s = weak.lock()) (*s)->BeforeBuyResEvent(e);
        },
        [weak](const Payments::OnBuyRewardEvent& e) {
            if (auto s = weak.lock()) (*s)->OnBuyResEvent(e);
        });
    InitEquipGiftShareData();
    HomeNeighbours::Get().ChapterGiftTouch = [this] { ChapterGiftTouch(); };
    HomeNeighbours::Get().TriggerEveryDayGift = [this] { TriggerEveryDayGift(); };
    GuideNeighbours::HaveGiftShowInMainView = [this] { return IsHaveGiftShowInMainView(); };
    ArtifactServices::SetGiftTrigger(std::make_shared<GiftTriggerOfSystem>(weak));
    StrengthenAssistantServices::Neighbours().IsFirstFailureGiftShow = [this] {
        return IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle);
    };
    MartialServices::Neighbours().IsHaveOnlyGiftShow = [this](int32_t kind) {
        return IsHaveOnlyGiftShow(static_cast<GiftTouchEnum>(kind));
    };
    CommonResouceAchivedNeighbours::Get().IsEquipOrSliverGiftShow = [this](int32_t kind) {
        return IsEquipOrSliverGiftShow(static_cast<GiftTouchEnum>(kind));
    };
}

void GiftTriggerSystem::InitEquipGiftShareData() {
    const auto& rows = _giftTriggerModel ? _giftTriggerModel->RowsOf(GiftTouchEnum::EquipRedUpStart)
                                         : std::vector<const cfg::GiftRewardCfg*>{};
    _equipGiftRewardCfg = rows.empty() ? nullptr : rows.front();
}

bool GiftTriggerSystem::CalBoolValue(const cfg::GiftRewardCfg& cfg, int32_t showGiftId,
                                     int32_t haveTouchNum) const {
    if (haveTouchNum >= cfg.TouchNum) return true;
    if (!cfg.IsShow) return false;
    return _giftTriggerModel && _giftTriggerModel->GetGiftTime(showGiftId);
}

bool GiftTriggerSystem::IsHaveShowGift(const cfg::GiftRewardCfg& cfg) const {
    return CalBoolValue(cfg, cfg.Id,
                        _giftTriggerModel ? _giftTriggerModel->GetGiftAcquireDicValue(cfg.Id) : 0);
}

bool GiftTriggerSystem::MatchesFurther(GiftTouchEnum type, const cfg::GiftRewardCfg& row) {
    const cfg::Gift::GiftTouch* c = row.GiftTouchCondition.get();
    switch (type) {
    case GiftTouchEnum::ChapterPass: {
        auto* chapters = GetModel<ChapterModle>();
        return chapters &&
               static_cast<const cfg::Gift::ChapterCondition*>(c)->PassFixChapter ==
                   chapters->GetPassHighestChapter() &&
               !IsHaveShowGift(row);
    }
    case GiftTouchEnum::EquipRedUpStart:
        return row.Id == _equipGiftId && !IsEquipOrSliverGiftShow(GiftTouchEnum::EquipRedUpStart);
    case GiftTouchEnum::PassBossSpeCustoms: {
        if (IsHaveShowGift(row)) return false;
        auto* dungeons = GetModel<DungeonModel>();
        const auto* boss = static_cast<const cfg::Gift::PassBossSpecifiedCustoms*>(c);
        return dungeons && dungeons->CurEnterDungeonId == boss->DungeonId &&
               dungeons->ThroghIdGetValue(boss->DungeonId) == boss->PassCustoms + 1;
    }
    case GiftTouchEnum::EliteChapterCondition: {
        auto* elite = GetModel<EliteChapterModel>();
        return elite &&
               static_cast<const cfg::Gift::EliteChapterCondition*>(c)->PassFixEliteChapter ==
                   elite->GetPassHighestChapter() &&
               !IsHaveShowGift(row);
    }
    default:
        return !IsHaveShowGift(row);
    }
}

bool GiftTriggerSystem::RecordGiftProgressChange(GiftTouchEnum type, bool isShowGift, int32_t num) {
    if (!_giftTriggerModel) return false;
    if (type == GiftTouchEnum::EquipRedUpStart) _equipGiftId = GetShowPresentEquiipGiftId(num);
    // The rows of the kind are those whose condition class belongs to it, in table order.
    for (const cfg::GiftRewardCfg* row : _giftTriggerModel->RowsOf(type)) {
        if (!MatchesFurther(type, *row)) continue;
        if (isShowGift) TriggerGift(*row, true);
        return true;
    }
    return false;
}

int32_t GiftTriggerSystem::GetShowPresentEquiipGiftId(int32_t startNum) const {
    if (startNum == 0 || !_giftTriggerModel) return 0;
    const cfg::GiftRewardCfg* kept = nullptr;
    int32_t keptStars = std::numeric_limits<int32_t>::min();
    for (const cfg::GiftRewardCfg* row : _giftTriggerModel->RowsOf(GiftTouchEnum::EquipRedUpStart)) {
        const int32_t stars =
            static_cast<const cfg::Gift::EquipRedUpStart*>(row->GiftTouchCondition.get())->StartNum;
        if (stars > startNum || IsHaveShowGift(*row)) continue;
        if (!kept || stars > keptStars) {
            kept = row;
            keptStars = stars;
        }
    }
    return kept ? kept->Id : 0;
}

bool GiftTriggerSystem::IsHaveShowEquipGift() const {
    if (!_equipGiftRewardCfg || !_giftTriggerModel) return false;
    int32_t sum = 0;
    for (const cfg::GiftRewardCfg* row : _giftTriggerModel->RowsOf(GiftTouchEnum::EquipRedUpStart))
        sum += _giftTriggerModel->GetGiftAcquireDicValue(row->Id);
    return CalBoolValue(*_equipGiftRewardCfg, _equipGiftId, sum);
}

bool GiftTriggerSystem::IsEquipOrSliverGiftShow(GiftTouchEnum kind) {
    const cfg::GiftReward* gifts = Gifts();
    if (!_giftTriggerModel || !gifts) return false;
    for (const auto& [id, count] : _giftTriggerModel->GetGiftAcquireDic()) {
        // A count left by a row a later table removed is skipped.
        const cfg::GiftRewardCfg* row = gifts->GetById(id);
        if (!row) continue;
        if (GiftTouchKindOf(row->GiftTouchCondition.get()) != kind) continue;
        if (kind == GiftTouchEnum::EquipRedUpStart) return IsHaveShowEquipGift();
        if (kind == GiftTouchEnum::SilverNotEnough) return IsHaveShowGift(*row);
    }
    return false;
}

bool GiftTriggerSystem::IsHaveOnlyGiftShow(GiftTouchEnum kind) {
    if (!_giftTriggerModel) return false;
    for (const cfg::GiftRewardCfg* row : _giftTriggerModel->RowsOf(kind))
        if (_giftTriggerModel->GetGiftAcquireDic().contains(row->Id)) return false;
    switch (kind) {
    case GiftTouchEnum::ArtifactIntensify:
    case GiftTouchEnum::FirstFailureInBattle:
        return _giftTriggerModel->IsNewUser && RecordGiftProgressChange(kind, false, 1);
    case GiftTouchEnum::JueXueResConSum: {
        auto* learn = GetModel<ExcellentLearnModel>();
        return _giftTriggerModel->IsNewUser && learn &&
               learn->TotalConsumZHYNum >= _giftTriggerModel->GetJueXueConsumMaxNum() &&
               RecordGiftProgressChange(kind, false, 1);
    }
    default:
        return false;
    }
}

void GiftTriggerSystem::TriggerGift(const cfg::GiftRewardCfg& cfg, bool isNeedSave) {
    _giftTriggerModel->SetGiftAcquireDic(cfg.Id, 1);
    // The expiry is stored before the popup opens, so its countdown always finds it.
    if (cfg.IsShow) {
        _isHaveNewGiftAdd = true;
        _giftTriggerModel->SetGiftTimeDic(cfg.Id,
                                          GiftTriggerModel::GetLocalNow().AddSeconds(cfg.ContinuTime));
    }
    Log::Info("GiftTriggerSystem: gift " + std::to_string(cfg.Id) + " triggered (" +
              std::to_string(_giftTriggerModel->GetGiftAcquireDicValue(cfg.Id)) + " of " +
              std::to_string(cfg.TouchNum) + ")");
    OpenGiftTouchView(cfg);
    if (cfg.IsShow) SendEvent(RefreshGiftRechargeEvent{});
    if (isNeedSave) _giftTriggerModel->SaveData();
}

void GiftTriggerSystem::OpenGiftTouchView(const cfg::GiftRewardCfg& cfg) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<GiftTriggerViewParam>();
    param->cfg = &cfg;
    ui->OpenView<GiftTriggerView>(param).Forget();
}

bool GiftTriggerSystem::IsHaveGiftShowInMainView() {
    if (!_needOpenChapterGiftView) {
        if ((_isChapterChange && RecordGiftProgressChange(GiftTouchEnum::ChapterPass, false, 1)) ||
            (_isEliteChapterChange &&
             RecordGiftProgressChange(GiftTouchEnum::EliteChapterCondition, false, 1)))
            _needOpenChapterGiftView = true;
        else if (_isChapterBattleFail && IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle))
            _needOpenChapterGiftView = true;
    }
    return _needOpenChapterGiftView;
}

void GiftTriggerSystem::ChapterGiftTouch() {
    if (_isChapterChange) {
        SendEvent(RecordGiftProgressEvent{static_cast<int32_t>(GiftTouchEnum::ChapterPass), 0});
        _isChapterChange = false;
    }
    if (_isEliteChapterChange) {
        SendEvent(RecordGiftProgressEvent{static_cast<int32_t>(GiftTouchEnum::EliteChapterCondition), 0});
        _isEliteChapterChange = false;
    }
}

void GiftTriggerSystem::TriggerEveryDayGift() {
    Engine::CancellationScope scope(_life.Token());
    EveryDayGift().Forget();
}

bool GiftTriggerSystem::FocusView(const char* viewName) {
    auto* ui = Lumo::UI::UIManager::Instance();
    Lumo::UI::UIView* top = ui ? ui->GetTopView() : nullptr;
    return top && top->Name == viewName;
}

Engine::Task<> GiftTriggerSystem::EveryDayGift() {
    if (!_giftTriggerModel || _giftTriggerModel->IsEveryDayGiftHaveShow || _loginDay == 1 ||
        IsHaveGiftShowInMainView() || !StaticHelper::IsCanPay)
        co_return;
    if (_isChapterBattleFail) {
        _isChapterBattleFail = false;
        auto wait = Engine::Delay(3.0, Engine::DelayType::Scaled, _life.Token());
        co_await wait;
        if (!FocusView("MainView")) co_return;
    }
    const size_t n = _giftTriggerModel->GetGiftTimeDic().size();
    const bool newly = _isHaveNewGiftAdd;
    if ((!newly && n > 0) || (newly && n != 1)) {
        if (const cfg::GiftRewardCfg* best = GetAlreadlyShowGift()) OpenGiftTouchView(*best);
    } else {
        const cfg::Tables* t = ConfigManager::Tables();
        const auto* level = t && t->TeQuanLevel && _shopModel
                                ? t->TeQuanLevel->GetOrDefault(_shopModel->TeQuanLevel)
                                : nullptr;
        const cfg::GiftReward* gifts = Gifts();
        if (const cfg::GiftRewardCfg* row = level && gifts ? gifts->GetById(level->GiftId) : nullptr)
            TriggerGift(*row, false);
    }
    _isHaveNewGiftAdd = false;
    _giftTriggerModel->SetIsEveryDayGiftHaveShow(true);
    _giftTriggerModel->SaveData();
}

const cfg::GiftRewardCfg* GiftTriggerSystem::GetAlreadlyShowGift() const {
    const cfg::GiftReward* gifts = Gifts();
    if (!_giftTriggerModel || !gifts) return nullptr;
    const cfg::GiftRewardCfg* best = nullptr;
    float bestRate = 0;
    for (const auto& [id, expiry] : _giftTriggerModel->GetGiftTimeDic()) {
        const cfg::GiftRewardCfg* row = gifts->GetById(id);
        if (!row) continue;
        // An equal rate joins the candidates; the first of them wins.
        if (row->DiscountRate > bestRate || (row->DiscountRate == bestRate && !best)) {
            best = row;
            bestRate = row->DiscountRate;
        }
    }
    return best;
}

std::string GiftTriggerSystem::GetGiftTitleDes(const cfg::GiftRewardCfg& cfg) const {
    const cfg::Gift::GiftTouch* c = cfg.GiftTouchCondition.get();
    if (const auto* chapter = dynamic_cast<const cfg::Gift::ChapterCondition*>(c))
        return ReplaceBraces(cfg.Title, chapter->PassFixChapter);
    if (const auto* equip = dynamic_cast<const cfg::Gift::EquipRedUpStart*>(c))
        return ReplaceBraces(cfg.Title, equip->StartNum);
    if (const auto* elite = dynamic_cast<const cfg::Gift::EliteChapterCondition*>(c))
        return ReplaceBraces(cfg.Title, elite->PassFixEliteChapter);
    return cfg.Title;
}

std::string GiftTriggerSystem::GetGiftConDes(const cfg::GiftRewardCfg& cfg) const {
    return ReplaceBraces(cfg.Desc, cfg.TouchNum);
}

int64_t GiftTriggerSystem::SilverBonus(const cfg::GiftRewardCfg& cfg) const {
    auto* idle = GetSystem<MainViewSystem>();
    return (idle ? idle->GetCurGJSYWithoutBuff() : 0) * cfg.Silver;
}

std::vector<cfg::item::Simple>& GiftTriggerSystem::IsAddSliver(std::vector<cfg::item::Simple>& items,
                                                               const cfg::GiftRewardCfg& cfg) const {
    const cfg::MallItemCfg* package = Package(cfg.PackageId);
    if (package) items.insert(items.end(), package->GiftContent.begin(), package->GiftContent.end());
    if (cfg.Silver != 0)
        if (const ItemCfg* silver = ItemHelper::GetItemCfgByFlag("Silver"))
            items.emplace_back(silver->ID, SilverBonus(cfg));
    if (package) items.push_back(package->VipExp);
    return items;
}

void GiftTriggerSystem::OnClickButtonBuy(const cfg::GiftRewardCfg& cfg) {
    CommonServices::Mall().PayBuyProduct(cfg.PackageId);
}

void GiftTriggerSystem::BeforeBuyResEvent(GetRewardEvent& e) {
    const cfg::GiftReward* gifts = Gifts();
    const cfg::GiftRewardCfg* row = gifts ? gifts->GetByPackageId(e.PackageId) : nullptr;
    if (!row || row->Silver == 0) return;
    const ItemCfg* silver = ItemHelper::GetItemCfgByFlag("Silver");
    if (!silver) return;
    // The bonus follows the idle income at grant time, not what the card showed.
    e.RewardsInfos.push_back({silver->ID, SilverBonus(*row)});
}

void GiftTriggerSystem::OnBuyResEvent(const Payments::OnBuyRewardEvent& e) {
    const cfg::GiftReward* gifts = Gifts();
    const cfg::GiftRewardCfg* row = gifts ? gifts->GetByPackageId(e.GetRewardEvent.PackageId) : nullptr;
    if (!row || !_giftTriggerModel) return;
    _giftTriggerModel->SetIsCurGiftBuy(true);
    SendEvent(CloseGiftShowViewEvent{});
    SendEvent(CloseGiftTriggerViewEvent{});
    RemoveGift(row->Id);
    if (auto& show = CommonServices::ShowRewardItems()) show(e.GetRewardsInfos);
}

void GiftTriggerSystem::RemoveGift(int32_t id) {
    if (!_giftTriggerModel) return;
    _giftTriggerModel->RemoveGiftTimeDicValue(id);
    _giftTriggerModel->SaveData();
    SendEvent(RefreshGiftRechargeEvent{});
}

void GiftTriggerSystem::ShowCommonResourceView(const cfg::GiftRewardCfg& cfg) {
    if (!_giftTriggerModel) return;
    if (_giftTriggerModel->IsCurGiftBuy) {
        _giftTriggerModel->SetIsCurGiftBuy(false);
        return;
    }
    SendEvent(OpenCommonResouceViewEvent{&cfg});
}

void GiftTriggerSystem::OpenCommonResouceView(const cfg::GiftRewardCfg* cfg) {
    if (!cfg || GiftTouchKindOf(cfg->GiftTouchCondition.get()) != GiftTouchEnum::SilverNotEnough) return;
    if (const ItemCfg* silver = ItemHelper::GetItemCfgByFlag(ItemFlag::Silver))
        OpenCommonResouceAchivedOf(silver->ID);
}

} // namespace Game::Runtime
