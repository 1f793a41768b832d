/*
 * Carries out the artifact operations on top of ArtifactModel: grants, dressing, intensifying,
 * star rises and quenches, plus the questions and texts the screens need. OnInit unlocks the
 * slots, then hooks the system into ItemHelper and the neighbouring services, and the destructor
 * undoes those hooks. An operation tests its conditions, pays, changes the model, sorts and saves,
 * and only then sends its events. Star rises and quenches are coroutines that open their popup
 * before paying, so they test everything again afterwards. Artifact pointers must be looked up
 * anew after anything that can sort the model.
 */
#include "game/features/growth/artifacts/ArtifactSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

constexpr int32_t kArtifactItemType = static_cast<int32_t>(cfg::ItemType::Artifact);

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// The row counts serve as the highest star, level and quench count, which fits tables keyed from 1
// without gaps. A missing table counts as 0, so that nothing can be raised.
int32_t StarRows() {
    const cfg::Tables* t = T();
    return t && t->ArtifactPromoteStar ? static_cast<int32_t>(t->ArtifactPromoteStar->DataList().size()) : 0;
}
int32_t LevelRows() {
    const cfg::Tables* t = T();
    return t && t->ArtifactIntensify ? static_cast<int32_t>(t->ArtifactIntensify->DataList().size()) : 0;
}
int32_t QuenchRows() {
    const cfg::Tables* t = T();
    return t && t->ArtifactQuenChing ? static_cast<int32_t>(t->ArtifactQuenChing->DataList().size()) : 0;
}
const cfg::Artifacts::ArtifactPromoteStarCfg* StarRow(int32_t star) {
    const cfg::Tables* t = T();
    return t && t->ArtifactPromoteStar ? t->ArtifactPromoteStar->GetOrDefault(star) : nullptr;
}
const cfg::Artifacts::ArtifactQuenChingCfg* QuenchRow(int32_t count) {
    const cfg::Tables* t = T();
    return t && t->ArtifactQuenChing ? t->ArtifactQuenChing->GetOrDefault(count) : nullptr;
}
const cfg::Artifacts::ArtifactIntensifyCfg* IntensifyRow(int32_t level) {
    const cfg::Tables* t = T();
    return t && t->ArtifactIntensify ? t->ArtifactIntensify->GetOrDefault(level) : nullptr;
}

std::string Text(size_t index) {
    return StaticHelper::Text(index);
}

std::string Replace0(std::string text, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder cannot loop forever. "+{0}%" with "15" becomes "+15%", and each occurrence is
    // replaced.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// A cost with the entries of one item summed, in order of first appearance.
std::vector<cfg::item::Simple> Merged(const std::vector<cfg::item::Simple>& costs) {
    std::vector<cfg::item::Simple> merged;
    // Summing matters because a sufficiency test looks at one entry at a time: with 100 held, two
    // entries of 60 of the same item would each pass, while the merged 120 fails.
    for (const cfg::item::Simple& c : costs) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.Id == c.Id; });
        if (same != merged.end())
            same->Num += c.Num;
        else
            merged.emplace_back(c.Id, c.Num);
    }
    return merged;
}

// Spends a cost; a zero amount costs nothing.
bool Pay(const cfg::item::Simple& cost) {
    return cost.Num <= 0 || ItemHelper::UseItem(cost.Id, cost.Num);
}

// Goes out on the global event system, unlike the events sent with SendEvent elsewhere in this
// code.
void RecordArtifactLevel(int32_t level) {
    RecordTaskProgressEvent e;
    e.ConType = kTaskArtifactAchieveLevel;
    e.Value = level;
    e.IsJudgeMaxNum = true;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

} // namespace

ArtifactSystem::ArtifactSystem() = default;

ArtifactSystem::~ArtifactSystem() {
    // Cancelled first: a star rise or quench still waiting for its popup resumes later, sees the
    // cancelled token and ends without touching this object.
    _life.Cancel();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    // Set only at the end of a complete OnInit, so a system that stopped for want of a model does
    // not remove hooks it never placed.
    if (_hooked) {
        ItemHelper::UnRegisterItemTypeAddAction(kArtifactItemType,
                                                ItemHelper::AddAction(this, &ArtifactSystem::AddArtifact));
        ItemHelper::UnRegisterItemTypeSaveAction(kArtifactItemType,
                                                 ItemHelper::SaveAction(this, &ArtifactSystem::SaveAndSort));
        ItemHelper::UnRegisterItemTypeShowAction(kArtifactItemType,
                                                 ItemHelper::ShowAction(this, &ArtifactSystem::ShowTips));
        ItemHelper::UnRegisterItemTypeCountAction(kArtifactItemType);
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::Silver,
                                             ItemHasEvent::Callback(this, &ArtifactSystem::OnSilverChange));
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::YuanBao,
                                             ItemHasEvent::Callback(this, &ArtifactSystem::OnYuanBaoChange));
        ClearNeighbours();
    }
}

void ArtifactSystem::OnInit() {
    _model = GetModel<ArtifactModel>();
    _chapters = GetModel<ChapterModle>();
    if (!_model) {
        Engine::Log::Warning("ArtifactSystem: the artifact model is missing; artifacts cannot be used");
        return;
    }
    // Has to come before ReturnLockedSlots. The unlocked count is not saved and starts at 0, so in
    // the other order each dressed artifact would be taken off at every start.
    UnlockSlot();
    // A save edited to dress into a slot not unlocked gives that artifact back.
    _model->ReturnLockedSlots();
    _registrations.push_back(RegisterEvent<ChapterMaxChangeEvent>(
        Lumo::Action<const ChapterMaxChangeEvent&>([this](const ChapterMaxChangeEvent&) { UnlockSlot(); })));
    ItemHelper::RegisterItemTypeAddAction(kArtifactItemType,
                                          ItemHelper::AddAction(this, &ArtifactSystem::AddArtifact));
    ItemHelper::RegisterItemTypeSaveAction(kArtifactItemType,
                                           ItemHelper::SaveAction(this, &ArtifactSystem::SaveAndSort));
    ItemHelper::RegisterItemTypeShowAction(kArtifactItemType,
                                           ItemHelper::ShowAction(this, &ArtifactSystem::ShowTips));
    // An owned artifact is one copy plus its spare ones.
    ItemHelper::RegisterItemTypeCountAction(kArtifactItemType, [this](int32_t id) {
        const Artifact* a = _model ? _model->GetArtifactInDressedOrAlreadyHave(id) : nullptr;
        // Counted in 64 bits, so the added one cannot overflow a spare count that has saturated.
        // An artifact with Num 2 counts as 3, an unowned one as 0.
        return a ? int64_t{1} + a->Num : int64_t{0};
    });
    ItemHelper::RegisterOnValueChanged(ItemFlag::Silver,
                                       ItemHasEvent::Callback(this, &ArtifactSystem::OnSilverChange));
    ItemHelper::RegisterOnValueChanged(ItemFlag::YuanBao,
                                       ItemHasEvent::Callback(this, &ArtifactSystem::OnYuanBaoChange));
    _hooked = true;
    SetNeighbours();
}

// These functions capture this and use _model unchecked, so they are set only after OnInit has
// found the model and are cleared in the destructor.
void ArtifactSystem::SetNeighbours() {
    PrepareServices::Neighbours().DressedArtifactSkills = [this] {
        return _model->GetDressedArtifactSkills();
    };
    PrepareServices::Neighbours().ArtifactSkills = [this](int32_t id) {
        const cfg::Artifacts::ArtifactCfg* row = _model->GetArtifactCfg(id);
        return row ? row->SkillID : std::vector<int32_t>{};
    };
    StageServices::Neighbours().ArtifactName = [this](int32_t id) {
        const cfg::Artifacts::ArtifactCfg* row = _model->GetArtifactCfg(id);
        const ItemCfg* item = row ? ItemHelper::GetItemCfg(row->ItemID) : nullptr;
        return item ? item->Name : std::string();
    };
}

void ArtifactSystem::ClearNeighbours() {
    PrepareServices::Neighbours().DressedArtifactSkills = nullptr;
    PrepareServices::Neighbours().ArtifactSkills = nullptr;
    StageServices::Neighbours().ArtifactName = nullptr;
}

// ---- slots and item hooks ------------------------------------------------------------------------

void ArtifactSystem::UnlockSlot() {
    const cfg::Tables* t = T();
    if (!_model || !t || !t->UnlockArtifactSlot) return;
    // Without the chapter model the player is treated as being in chapter 1.
    const int32_t highest = _chapters ? _chapters->HighestChapter() : 1;
    _model->AlreadyUnlockSlotNum =
        t->UnlockArtifactSlot->UnlockedSlots(_model->AlreadyUnlockSlotNum, highest);
}

// The item hook for granting artifacts. With isSave false the grant stays in memory until a later
// save, such as the one in SaveAndSort; the events are sent either way.
void ArtifactSystem::AddArtifact(int32_t id, int64_t num, bool isSave, std::vector<ItemExtend>* itemExtends) {
    if (num < 1) {
        Engine::Log::Warning("ArtifactSystem: a grant of " + std::to_string(num) + " of artifact " +
                             std::to_string(id) + " is ignored");
        return;
    }
    // The model counts in 32 bits, so a larger amount is cut to INT32_MAX before the cast instead
    // of wrapping to a wrong number. The entry added to itemExtends below keeps the full amount.
    _model->AddArtifact(id, static_cast<int32_t>(std::min<int64_t>(num, INT32_MAX)));
    if (itemExtends) {
        ItemExtend e;
        e.ID = id;
        e.Num = num;
        e.Cfg = ItemHelper::GetItemCfg(id);
        itemExtends->push_back(e);
    }
    if (isSave) _model->SaveData();
    SendEvent(ArtifactCanStarRiseEvent{});
    SendEvent(OtherSystemDataChangeEvent{});
}

void ArtifactSystem::SaveAndSort() {
    _model->Sort();
    _model->SaveData();
}

void ArtifactSystem::ShowTips(int32_t id, int64_t) {
    ArtifactServices::Screens().OpenArtifactTipsView(ArtifactTipsViewParam{id, ArtifactTipType::Common});
}

// The currency hooks ignore the amount: a change in what the player holds may make a rise
// affordable or not, so the red dot is asked to look again.
void ArtifactSystem::OnSilverChange(int64_t) {
    SendEvent(ArtifactCanStarRiseEvent{});
}

void ArtifactSystem::OnYuanBaoChange(int64_t) {
    SendEvent(ArtifactCanStarRiseEvent{});
}

// ---- operations ----------------------------------------------------------------------------------

void ArtifactSystem::DressOrTakeOffArtifact(int32_t id) {
    if (_model->ArtifactIsDressed(id)) {
        _model->TakeOffArtifact(id);
    } else if (!_model->GetAlreadyHaveArtifactById(id)) {
        return; // not owned: a stray request changes nothing
    } else if (_model->IsHaveEmptySlot()) {
        _model->DressArtifact(id);
    } else {
        SendEvent(ArtifactSlotFullEvent{});
        return;
    }
    SendEvent(ArtifactDressOrTakeOffSuccessEvent{});
    SendEvent(OtherSystemDataChangeEvent{});
    SendEvent(ArtifactCanStarRiseEvent{});
}

// Raises the level by one. An unknown artifact or one at the end of the intensify table is refused
// silently, while a reached limit or a short cost sends its own event for the views.
void ArtifactSystem::ArtifactIntensify(int32_t id) {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    if (!a || !_model->GetArtifactCfg(id)) return;
    if (a->Level >= LevelRows()) return;
    if (LevelIsArriveCurrStarUplimit(id)) {
        // The limit was reached below the table's end. Below full star another star is the way on,
        // at full star a quench, and the event tells the view which.
        if (a->Star < StarRows())
            SendEvent(LevelArriveCurrStarUplimitEvent{});
        else
            SendEvent(LevelArriveQuenChinglimitEvent{});
        return;
    }
    // The row of the level to be reached sets the price: going from level 4 to 5 pays row 5.
    const std::vector<cfg::item::Simple> cost = Merged(GetLevelCostSimples(id, a->Level + 1));
    if (!CostIsEnough(cost)) {
        SendEvent(ArtifactIntensifyFailedEvent{});
        return;
    }
    for (const cfg::item::Simple& c : cost)
        if (!Pay(c)) {
            // Checked above; a cost that still fails leaves the level as it was.
            SendEvent(ArtifactIntensifyFailedEvent{});
            return;
        }
    // Looked up again instead of reusing the first pointer, because spending items can run change
    // callbacks and a sort among them would leave that pointer dangling.
    Artifact* paid = _model->GetArtifactInDressedOrAlreadyHave(id);
    // The new level is copied out, as the sort below invalidates the pointer while the task report
    // still needs the number.
    const int32_t level = ++paid->Level;
    _model->IsArtifactUp = true;
    _model->Sort();
    _model->SaveData();
    SendEvent(ArtifactIntensifySuccessEvent{});
    if (IsMaxArtifactLevel(id, level)) RecordArtifactLevel(level);
    DataChange();
}

void ArtifactSystem::ArtifactUP(ArtifactUpType type, int32_t id) {
    if (type == ArtifactUpType::StartUp)
        ArtifactStarRise(type, id);
    else
        ArtifactQuenChingUp(type, id);
}

void ArtifactSystem::ArtifactStarRise(ArtifactUpType type, int32_t id) {
    // Starts the coroutine and returns at once; the caller learns the outcome from the success or
    // failed event.
    DoStarRise(type, id).Forget();
}

void ArtifactSystem::ArtifactQuenChingUp(ArtifactUpType type, int32_t id) {
    DoQuenChing(type, id).Forget();
}

// Tests, shows the popup, tests again, then pays and raises the star. The row of the next star
// sets the price: at star 2 it is row 3.
Engine::Task<> ArtifactSystem::DoStarRise(ArtifactUpType type, int32_t id) {
    // The token is copied into the coroutine, so it can still be asked after the system has been
    // destroyed.
    const Engine::CancellationToken life = _life.Token();
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    // _rising is shared with the quench, so one artifact has at most one popup pending, and a
    // double tap does not start a second rise. Other artifacts are not held up.
    if (!a || !_model->GetArtifactCfg(id) || _rising.count(id)) co_return;
    if (a->Star >= StarRows()) co_return;
    const cfg::Artifacts::ArtifactPromoteStarCfg* row = StarRow(a->Star + 1);
    if (!row) co_return;
    const cfg::item::Simple cost = GetStarCostSimple(*row, id);
    // Two prices must be met: the item cost and CostOrigin spare copies. Num leaves out the owned
    // copy, so a rise never uses up the artifact itself.
    if (!CostIsEnough(cost.Id, cost.Num) || a->Num < row->CostOrigin) {
        SendEvent(ArtifactStarRiseFailedEvent{});
        co_return;
    }
    _rising.insert(id);
    auto shown = OpenSuccessView(type, id);
    co_await AwaitPopup(shown, id, life);
    // Must come before any member is used, since a cancelled token means the system has gone.
    if (life.IsCancellationRequested()) co_return;
    // The popup took time: what was tested may have been spent meanwhile.
    const Artifact* now = _model->GetArtifactInDressedOrAlreadyHave(id);
    // Pay stands last, so that nothing is spent unless the other tests hold. The star test catches
    // an artifact that rose in the meantime, for which this row would be the wrong price.
    if (!now || now->Star + 1 != row->Star || now->Num < row->CostOrigin || !Pay(cost)) {
        RefuseAfterPopup();
        co_return;
    }
    Artifact* rising = _model->GetArtifactInDressedOrAlreadyHave(id);
    rising->Star = static_cast<int16_t>(rising->Star + 1);
    // Spare copies are taken directly from Num and not through Pay, so ItemHelper is told
    // separately, with a negative amount. A cost of 2 is passed as -2 and turns Num 3 into 1.
    ItemHelper::BookKept(id, -row->CostOrigin);
    rising->Num -= row->CostOrigin;
    AfterRise();
}

// Runs in the same order as DoStarRise, but is measured by the quench count: with q at 1 it pays
// row 2 and leaves the count at 2.
Engine::Task<> ArtifactSystem::DoQuenChing(ArtifactUpType type, int32_t id) {
    const Engine::CancellationToken life = _life.Token();
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    if (!a || !_model->GetArtifactCfg(id) || _rising.count(id)) co_return;
    const int32_t q = _model->GetArtifactQuenChingValue(id);
    if (q >= QuenchRows()) co_return;
    const cfg::Artifacts::ArtifactQuenChingCfg* row = QuenchRow(q + 1);
    if (!row) co_return;
    const cfg::item::Simple cost = GetQurnChingCostSimple(*row, id);
    if (!CostIsEnough(cost.Id, cost.Num) || a->Num < row->CostOrigin) {
        SendEvent(ArtifactStarRiseFailedEvent{});
        co_return;
    }
    _rising.insert(id);
    auto shown = OpenSuccessView(type, id);
    // Nothing is paid before the popup has opened: a popup that fails to open costs nothing.
    co_await AwaitPopup(shown, id, life);
    if (life.IsCancellationRequested()) co_return;
    Artifact* now = _model->GetArtifactInDressedOrAlreadyHave(id);
    // The count must still be the q that the row was chosen for; otherwise the cost would belong
    // to a quench already made.
    if (!now || _model->GetArtifactQuenChingValue(id) != q || now->Num < row->CostOrigin || !Pay(cost)) {
        RefuseAfterPopup();
        co_return;
    }
    ItemHelper::BookKept(id, -row->CostOrigin);
    now->Num -= row->CostOrigin;
    _model->SetArtifactQuenChingValue(id);
    AfterRise();
}

// Waits for the popup and then releases the artifact in _rising, on success and on failure alike.
// The members are touched only while the token is live.
Engine::Task<> ArtifactSystem::AwaitPopup(Engine::Task<> shown, int32_t id, Engine::CancellationToken life) {
    // A popup that fails to open must not leave the artifact waiting for good.
    try {
        co_await shown;
    } catch (...) {
        if (!life.IsCancellationRequested()) _rising.erase(id);
        // Passed on so that the calling coroutine ends here too, before its payment.
        throw;
    }
    if (!life.IsCancellationRequested()) _rising.erase(id);
}

void ArtifactSystem::RefuseAfterPopup() {
    // The popup shows the change as made; a change refused after all takes it away again.
    ArtifactServices::Screens().CloseArtifactStarRiseSuccessView();
    SendEvent(ArtifactStarRiseFailedEvent{});
}

// The shared ending of a star rise and a quench. Listeners are told after the sort and the save,
// so they read the final state; pointers to undressed artifacts are invalid from here on.
void ArtifactSystem::AfterRise() {
    _model->Sort();
    _model->SaveData();
    SendEvent(ArtifactStarRiseSuccessEvent{});
    DataChange();
}

Engine::Task<> ArtifactSystem::OpenSuccessView(ArtifactUpType type, int32_t id) {
    return ArtifactServices::Screens().OpenArtifactStarRiseSuccessView(
        ArtifactStarRiseSuccessViewParam{id, type});
}

// Reports a successful intensify to the gift packs, at most once until the next one. If no pack
// would show now, IsArtifactUp stays set and a later call can still report it.
void ArtifactSystem::ShowGift() {
    // Asked at each use: the gift packs may start, or stop, after this system.
    if (!_model->IsArtifactUp ||
        !ArtifactServices::GiftTrigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify))
        return;
    RecordGiftProgressEvent e;
    e.Type = static_cast<int32_t>(GiftTouchEnum::ArtifactIntensify);
    e.Num = 0;
    SendEvent(e);
    _model->IsArtifactUp = false;
}

void ArtifactSystem::DataChange() {
    SendEvent(OtherSystemDataChangeEvent{});
}

// ---- questions -----------------------------------------------------------------------------------

int32_t ArtifactSystem::GetMaxLevelLimit(int32_t id) const {
    const cfg::Tables* t = T();
    if (!t || !t->ArtifactPromoteStar || !t->ArtifactQuenChing) return 0;
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    return cfg::Artifacts::IntensifyCap(*t->ArtifactPromoteStar, *t->ArtifactQuenChing, a != nullptr,
                                        a ? a->Star : 1, a ? _model->GetArtifactQuenChingValue(id) : 0);
}

bool ArtifactSystem::LevelIsArriveCurrStarUplimit(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    return a && a->Level >= GetMaxLevelLimit(id);
}

bool ArtifactSystem::IsFullStar(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    return a && a->Star >= StarRows();
}

bool ArtifactSystem::IsFullQuenChing(int32_t id) const {
    return _model->IsHave(id) && _model->GetArtifactQuenChingValue(id) >= QuenchRows();
}

// Makes the same cost tests as DoStarRise without changing anything, so the two must be kept in
// step, or a view would offer a rise that is then refused.
bool ArtifactSystem::IsCanStarRise(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    if (!a || !_model->GetArtifactCfg(id) || IsFullStar(id)) return false;
    const cfg::Artifacts::ArtifactPromoteStarCfg* row = StarRow(a->Star + 1);
    if (!row) return false;
    const cfg::item::Simple cost = GetStarCostSimple(*row, id);
    return CostIsEnough(cost.Id, cost.Num) && a->Num >= row->CostOrigin;
}

// Answers false below full star, whatever the player can pay, and otherwise tests the row of the
// next quench.
bool ArtifactSystem::IsCanQuenChing(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    if (!a || !_model->GetArtifactCfg(id) || IsFullQuenChing(id)) return false;
    const cfg::Artifacts::ArtifactQuenChingCfg* row = QuenchRow(_model->GetArtifactQuenChingValue(id) + 1);
    if (!row || !IsFullStar(id)) return false;
    const cfg::item::Simple cost = GetQurnChingCostSimple(*row, id);
    return CostIsEnough(cost.Id, cost.Num) && a->Num >= row->CostOrigin;
}

// Drives the red dot, and covers more than star rises: a free slot with an undressed artifact to
// fill it is enough, for instance 2 dressed of 3 unlocked slots with one in reserve.
bool ArtifactSystem::HaveCanStarRiseArtifact() const {
    const auto& dressed = _model->GetDressedArtifactMap();
    const auto& undressed = _model->GetAlreadyHaveArtifactMap();
    if (dressed.empty() && undressed.empty()) return false;
    if (static_cast<int32_t>(dressed.size()) < _model->AlreadyUnlockSlotNum && !undressed.empty())
        return true;
    auto counts = [this](const Artifact& a) {
        // An artifact at full star can only go on by quenching, so it is asked that question
        // instead.
        return IsFullStar(a.Id) ? IsCanQuenChing(a.Id) : IsCanStarRise(a.Id);
    };
    for (const auto& [slot, a] : dressed)
        if (counts(a)) return true;
    for (const auto& [id, a] : undressed)
        if (counts(a)) return true;
    return false;
}

bool ArtifactSystem::IsMaxArtifactLevel(int32_t id, int32_t level) const {
    for (const auto& [other, a] : _model->GetAlreadyHaveArtifactMap())
        if (other != id && a.Level >= level) return false;
    return true;
}

// Reports the highest level held as task progress. With no artifact above level 0 nothing is sent.
void ArtifactSystem::InitArtifactTask() {
    int32_t highest = 0;
    for (const auto& [id, a] : _model->GetAlreadyHaveArtifactMap())
        highest = std::max(highest, a.Level);
    // The best artifacts are usually the dressed ones: they count too.
    for (const auto& [slot, a] : _model->GetDressedArtifactMap())
        highest = std::max(highest, a.Level);
    if (highest > 0) RecordArtifactLevel(highest);
}

// Sums over owned artifacts, dressed or not, whose base attribute has the given type. Level 10 at
// 5 percent per level on a base of 200 gives 1 + 50 / 100 = 1.5, so 300 is added.
float ArtifactSystem::GetAllArtifactAttrValueByType(cfg::Role::AttrType type) const {
    float total = 0;
    auto add = [&](const Artifact& a) {
        const cfg::Artifacts::ArtifactCfg* row = _model->GetArtifactCfg(a.Id);
        if (!row || row->BaseAttr.Type != type) return;
        // Single precision, in this order: the hero formula's results depend on it.
        float factor = static_cast<float>(a.Level * row->IntensifyAddAttrPercent) / 100.0f;
        factor = 1.0f + factor;
        const float value = factor * static_cast<float>(row->BaseAttr.Value);
        total = total + value;
    };
    for (const auto& [id, a] : _model->GetAlreadyHaveArtifactMap())
        add(a);
    for (const auto& [slot, a] : _model->GetDressedArtifactMap())
        add(a);
    return total;
}

// Tests each entry on its own, so a list that may name an item twice has to go through Merged
// first. An empty list counts as enough.
bool ArtifactSystem::CostIsEnough(const std::vector<cfg::item::Simple>& costs) const {
    return std::all_of(costs.begin(), costs.end(),
                       [](const cfg::item::Simple& c) { return ItemHelper::IsEnough(c.Id, c.Num); });
}

bool ArtifactSystem::CostIsEnough(int32_t id, int64_t num) const {
    return ItemHelper::IsEnough(id, num);
}

// Chooses the price column by the item's quality. An id without an item row falls back to the
// ordinary column.
bool ArtifactSystem::PaysUR(int32_t id) const {
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    return item && cfg::Artifacts::PaysURColumn(item->Quality);
}

// A level without a row gives an empty list, which CostIsEnough accepts. The caller must rule out
// such levels beforehand, as ArtifactIntensify does with LevelRows.
std::vector<cfg::item::Simple> ArtifactSystem::GetLevelCostSimples(int32_t id, int32_t level) const {
    const cfg::Artifacts::ArtifactIntensifyCfg* row = IntensifyRow(level);
    if (!row) return {};
    std::vector<cfg::item::Simple> out;
    for (const cfg::item::Simple& c : PaysUR(id) ? row->IntensifyCostUR : row->IntensifyCost)
        out.emplace_back(c.Id, c.Num);
    return out;
}

// Returns a copy, which DoStarRise keeps across the wait for its popup, so the amount paid is the
// amount tested.
cfg::item::Simple ArtifactSystem::GetStarCostSimple(const cfg::Artifacts::ArtifactPromoteStarCfg& row,
                                                    int32_t id) const {
    const cfg::item::Simple& c = PaysUR(id) ? row.ComsumGoldUR : row.Cost;
    return cfg::item::Simple(c.Id, c.Num);
}

cfg::item::Simple ArtifactSystem::GetQurnChingCostSimple(const cfg::Artifacts::ArtifactQuenChingCfg& row,
                                                         int32_t id) const {
    const cfg::item::Simple& c = PaysUR(id) ? row.ComsumGoldUR : row.Cost;
    return cfg::item::Simple(c.Id, c.Num);
}

// ---- texts ---------------------------------------------------------------------------------------

namespace {

using I = cfg::CodeI18NCfg;

// The list counts from 0 while stars count from 1, so star 1 reads entry 0. A missing row or an
// index outside the list gives an empty text; the sign is tested before the cast, which would turn
// -1 into a huge index.
std::string SkillNum(const cfg::Artifacts::ArtifactCfg* row, int32_t k) {
    if (!row || k < 0 || static_cast<size_t>(k) >= row->SkillDescNumList.size()) return std::string();
    return row->SkillDescNumList[static_cast<size_t>(k)];
}

std::string Skill(const cfg::Artifacts::ArtifactCfg* row, int32_t k) {
    return row ? Replace0(row->SkillDesc, SkillNum(row, k)) : std::string();
}

std::string CapLine(int32_t cap) {
    return Text(I::ArtifactSyDes13_Index) + "：" +
           Replace0("<color=#229258>{0}</color>", std::to_string(cap));
}

std::string SuccessCap(size_t title, int32_t cap) {
    return Text(title) + "：<color=#ffffff>" + Text(I::ArtifactSyDes13_Index) + "：</color>" +
           Replace0("<color=#52FF8B>{0}</color>", std::to_string(cap));
}

// The number gets its own colour tag nested inside the white one, so it stands out and the rest of
// the description stays white.
std::string SuccessSkill(size_t title, const cfg::Artifacts::ArtifactCfg* row, int32_t k) {
    const std::string desc = row ? row->SkillDesc : std::string();
    return Text(title) + "：<color=#ffffff>" +
           Replace0(desc, "<color=#52FF8B>" + SkillNum(row, k) + "</color>") + "</color>";
}

int32_t QuenchCap(int32_t count) {
    const cfg::Artifacts::ArtifactQuenChingCfg* row = QuenchRow(count);
    return row ? row->IntensifyUplimit : 0;
}

} // namespace

// Pairs the present star with the next: at star 3 the left skill text uses entry 2 and the right
// one entry 3. At full star the right side shows fixed texts, as there is no next entry to read.
std::array<std::string, 6> ArtifactSystem::GetStarAttrStr(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    const cfg::Artifacts::ArtifactCfg* row = _model->GetArtifactCfg(id);
    const int32_t star = a ? a->Star : 1;
    const bool more = star < StarRows();
    return {Text(I::ArtifactSyDes7_Index), Text(more ? I::ArtifactSyDes10_Index : I::HasManJi_Index),
            Skill(row, star - 1),          more ? Skill(row, star) : Text(I::ArtifactSyDes11_Index),
            Text(I::ArtifactSyDes8_Index), Text(I::ArtifactSyDes9_Index)};
}

std::array<std::string, 6> ArtifactSystem::GetQuenChingAttrStr(int32_t id) const {
    const int32_t q = _model->GetArtifactQuenChingValue(id);
    const bool more = q < QuenchRows();
    return {Text(I::ArtifactSyDes1_Index), Text(more ? I::ArtifactSyDes4_Index : I::ArtifactSyDes6_Index),
            CapLine(GetMaxLevelLimit(id)), more ? CapLine(QuenchCap(q + 1)) : Text(I::ArtifactSyDes5_Index),
            Text(I::ArtifactSyDes2_Index), Text(I::ArtifactSyDes3_Index)};
}

// Reads the star as it stands, taking it as "before" and the next as "after". It therefore gives
// the right pair only while the rise has not yet been applied, as when DoStarRise opens the popup.
std::pair<std::string, std::string> ArtifactSystem::GetStarSuccessAttrStr(int32_t id) const {
    const Artifact* a = _model->GetArtifactInDressedOrAlreadyHave(id);
    const cfg::Artifacts::ArtifactCfg* row = _model->GetArtifactCfg(id);
    const int32_t star = a ? a->Star : 1;
    std::string before = SuccessSkill(I::ArtifactSyDes7_Index, row, star - 1);
    std::string after = star < StarRows() ? SuccessSkill(I::ArtifactSyDes10_Index, row, star)
                                          : "<color=#ffffff>" + Text(I::ArtifactSyDes11_Index) + "</color>";
    return {std::move(before), std::move(after)};
}

// Like the star version, it must be asked before the quench count goes up; afterwards both sides
// would be one step too far.
std::pair<std::string, std::string> ArtifactSystem::GetQuenChingSuccessAttrStr(int32_t id) const {
    const int32_t q = _model->GetArtifactQuenChingValue(id);
    std::string before = SuccessCap(I::ArtifactSyDes1_Index, GetMaxLevelLimit(id));
    std::string after = q < QuenchRows() ? SuccessCap(I::ArtifactSyDes4_Index, QuenchCap(q + 1))
                                         : "<color=#ffffff>" + Text(I::ArtifactSyDes5_Index) + "</color>";
    return {std::move(before), std::move(after)};
}

std::pair<std::string, std::string> ArtifactSystem::GetColorStr(const Artifact& artifact,
                                                                const cfg::item::Simple& cost, int32_t cur,
                                                                int32_t max, int32_t costOrigin) const {
    constexpr const char* kEnough = "31415A";
    constexpr const char* kShort = "AA472F";
    // At the maximum there is nothing left to pay, so neither part is marked as short. Otherwise
    // the first colour answers for the item cost and the second for the spare copies.
    if (cur >= max) return {kEnough, kEnough};
    return {CostIsEnough(cost.Id, cost.Num) ? kEnough : kShort, artifact.Num < costOrigin ? kShort : kEnough};
}

// ---- commands ------------------------------------------------------------------------------------

void DressOrTakeOffArtifactCommand::OnExecute() {
    // The commands do nothing when the system is not registered.
    if (auto* system = GetSystem<ArtifactSystem>()) system->DressOrTakeOffArtifact(Id);
}

void ArtifactgIntensifyCommand::OnExecute() {
    if (auto* system = GetSystem<ArtifactSystem>()) system->ArtifactIntensify(Id);
}

void ArtifactStarRiseCommand::OnExecute() {
    // ArtifactUpType is the command's own field here, not the enum of that name; its value decides
    // between a star rise and a quench.
    if (auto* system = GetSystem<ArtifactSystem>()) system->ArtifactUP(ArtifactUpType, Id);
}

} // namespace Game::Runtime
