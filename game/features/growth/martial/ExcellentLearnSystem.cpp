/*
 * Runs martial studies over one shared model: a paid draw puts a random book on the study list and
 * moves the study tier, and books go on to the package, into a career's slots, or out through
 * decomposition for a refund. OnInit has to find the model first, because actions on it return
 * early without one; it also registers the item hooks through which grants, counts, saves and
 * popups of books arrive. Paid actions finish their checks and the payment before they touch books
 * or tiers, so a refusal costs nothing. AutoStudy repeats the draw in a coroutine that a model
 * flag or the destructor stops.
 */
#include "game/features/growth/martial/ExcellentLearnSystem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/records/Enums.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/stores/StoreTables.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/update/UpdateManager.h"
#include "game/common/CommonEvents.h"
#include "game/common/Ledger.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

// The key for the item hooks: OnInit and the destructor must use the same value. It also stands in
// as the type passed to ShowItem when a book has no item row.
constexpr int32_t kBookItemType = static_cast<int32_t>(cfg::ItemType::ExtremeLearn);

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null when the tables or the Vertical table are absent. Callers then fall back to a limit or tier
// count of 0, or to a default-built price, so each use needs the null test.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

std::string Text(size_t index) {
    return StaticHelper::Text(index);
}

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again: "a{}" with "{}x" for "{}" gives "a{}x" and the next search
// starts at 4. `from` must not be empty, since an empty string matches at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An unknown item gives an empty name, so a message built from it still appears, with a gap where
// the name belongs.
std::string ItemName(int32_t itemId) {
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    return item ? item->Name : std::string();
}

// "Not enough of <item>".
std::string ShortOf(int32_t itemId) {
    return ReplaceAll(Text(cfg::CodeI18NCfg::CommonToastDes1_Index), "{}", ItemName(itemId));
}

// A price of zero or less counts as met without asking for the item, which lets free rows pass.
// Pay below uses the same test, so the two agree on what is free.
bool Affordable(const cfg::item::Simple& cost) {
    return cost.Num <= 0 || ItemHelper::IsEnough(cost.Id, cost.Num);
}

// Takes the price and reports whether that worked. It can still fail after Affordable said yes, so
// callers stop on false before they change a book or a tier.
bool Pay(const cfg::item::Simple& cost) {
    return cost.Num <= 0 || ItemHelper::UseItem(cost.Id, cost.Num);
}

// The quality of a book's item; none without an item row.
std::optional<cfg::TypeQuality> BookQuality(int32_t bookId) {
    const ItemCfg* item = ItemHelper::GetItemCfg(bookId);
    if (!item) return std::nullopt;
    return item->Quality;
}

// Without the table the limit is 0, and as callers test size >= limit, even an empty study list
// then counts as full. PackageLimit works the same way.
int32_t StudyLimit() {
    return V() ? V()->JueXueStudyPackageCount : 0;
}
int32_t PackageLimit() {
    return V() ? V()->JueXueEquipPackageCount : 0;
}

// `index` is a zero-based position in the table's row order, not a row key. A negative or too
// large index gives null, which GetSlotUnlockChapter turns into chapter 0.
const cfg::ExcellentLearnColumnUnLockCfg* SlotRow(int32_t index) {
    const cfg::Tables* t = T();
    if (!t || !t->ExcellentLearnColumnUnLock || index < 0) return nullptr;
    const auto& rows = t->ExcellentLearnColumnUnLock->DataList();
    return static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)] : nullptr;
}

// The number of daily tier jumps a level grants; a level without a row grants none.
int32_t JumpCount(int32_t teQuanLevel) {
    const cfg::Tables* t = T();
    const cfg::Shop::TeQuanLevelCfg* row =
        t && t->TeQuanLevel ? t->TeQuanLevel->GetOrDefault(teQuanLevel) : nullptr;
    return row ? row->JueXueClickHeroCount : 0;
}

} // namespace

ExcellentLearnSystem::ExcellentLearnSystem() = default;

ExcellentLearnSystem::~ExcellentLearnSystem() {
    // Cancelled before anything else is torn down: an AutoStudy waiting in its delay checks this
    // token when it resumes and must leave without touching the members.
    _life.Cancel();
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (_poll && Lumo::Manager::UpdateManager::HasInstance())
        Lumo::Manager::UpdateManager::Instance()->RemoveUpdateListener(_poll);
    // The item hooks exist only if OnInit got as far as setting hooked_; the listeners above are
    // handled apart from it. The hooks hold `this` or the model, so they must not outlive the
    // system, and each must be removed with the same target and method it was registered with.
    if (!hooked_) return;
    ItemHelper::UnRegisterItemTypeAddAction(kBookItemType,
                                            ItemHelper::AddAction(this, &ExcellentLearnSystem::AddJueXue));
    if (_model)
        ItemHelper::UnRegisterItemTypeSaveAction(kBookItemType,
                                                 ItemHelper::SaveAction(_model, &ExcellentLearnModel::Save));
    ItemHelper::UnRegisterItemTypeShowAction(
        kBookItemType, ItemHelper::ShowAction(this, &ExcellentLearnSystem::ShowJueXueInfo));
    ItemHelper::UnRegisterItemTypeCountAction(kBookItemType);
}

void ExcellentLearnSystem::OnInit() {
    _model = GetModel<ExcellentLearnModel>();
    _eliteChapterModel = GetModel<EliteChapterModel>();
    // Starting values for the two change detectors: RefreshPlayNum measures its interval from this
    // time, and CheckTeQuanLevelChange credits only what later levels add to this one. A missing
    // level counts as 0.
    _lastTime = Engine::Time::GameTime();
    _lastTeQuanLevel = MartialServices::TeQuanLevel().value_or(0);
    // A repeated OnInit refreshes the fields above but registers nothing twice. The return without
    // a model also lets the count hook below use _model without a null test.
    if (hooked_ || !_model) return;
    ItemHelper::RegisterItemTypeAddAction(kBookItemType,
                                          ItemHelper::AddAction(this, &ExcellentLearnSystem::AddJueXue));
    ItemHelper::RegisterItemTypeSaveAction(kBookItemType,
                                           ItemHelper::SaveAction(_model, &ExcellentLearnModel::Save));
    ItemHelper::RegisterItemTypeShowAction(
        kBookItemType, ItemHelper::ShowAction(this, &ExcellentLearnSystem::ShowJueXueInfo));
    // Books of an item on the study list, in the package and worn.
    ItemHelper::RegisterItemTypeCountAction(kBookItemType, [this](int32_t itemId) {
        // Each book is an entry of its own and carries no quantity, so the count is the number of
        // entries with this Id. Two copies in the package and one worn give 3.
        int64_t held = 0;
        auto count = [&](const std::vector<JueXueItem>& books) {
            for (const JueXueItem& b : books)
                held += b.Id == itemId ? 1 : 0;
        };
        count(_model->GetGainBookList());
        count(_model->GetPackage());
        for (const auto& [career, books] : _model->GetEquipSlots())
            count(books);
        return held;
    });
    hooked_ = true;

    // Groups the book rows by the quality of their item, which is how GainJueXue draws: first a
    // quality, then a book within it. Rows without an item have no quality and so can never be
    // drawn.
    JueXueRankPool.clear();
    const cfg::Tables* t = T();
    if (t && t->ExcellentLearn)
        for (const cfg::ExcellentLearnCfg* row : t->ExcellentLearn->DataList())
            if (row->ItemID_Ref)
                JueXueRankPool[static_cast<int32_t>(row->ItemID_Ref->Quality)].push_back(row);

    // The action is kept in a member because the destructor needs it again to remove the listener.
    _poll = Lumo::Action<>(this, &ExcellentLearnSystem::RefreshPlayNum);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
    _registrations.push_back(
        RegisterEvent<TeQuanLevelChangeEvent>(Lumo::Action<const TeQuanLevelChangeEvent&>(
            [this](const TeQuanLevelChangeEvent&) { CheckTeQuanLevelChange(); })));
}

void ExcellentLearnSystem::Toast(const std::string& text) const {
    MartialServices::Screens().ShowToast(text);
}

// ---- item-type hooks ----------------------------------------------------------------------------

const cfg::ExcellentLearnCfg* ExcellentLearnSystem::GetJueXueId(int32_t itemId) {
    const cfg::Tables* t = T();
    return t && t->ExcellentLearn ? t->ExcellentLearn->ForItem(itemId) : nullptr;
}

// Granted and bought books always enter the package, whatever its limit.
void ExcellentLearnSystem::AddJueXue(int32_t itemId, int64_t count, bool isSave,
                                     std::vector<ItemExtend>* itemExtendList) {
    // An item id without a book row is dropped without a message; the store's tips and this hook
    // share the same lookup.
    const cfg::ExcellentLearnCfg* row = GetJueXueId(itemId);
    if (!row || !_model) return;
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    // Each unit is a book of its own: one grant brings at most a thousand books (or a full package
    // where it holds more), so a count typed into a tool cannot make books without end.
    const int64_t most = std::max<int64_t>(PackageLimit(), 1000);
    if (count > most) {
        Engine::Log::Warning("martial studies: a grant of " + std::to_string(count) + " of book " +
                             std::to_string(itemId) + " is cut to " + std::to_string(most));
        count = most;
    }
    // A count of zero or less adds nothing. Each unit gets its own instance id and its own entry
    // in the caller's list: a count of 3 gives three level-1 books and three entries of one, not
    // one entry of 3.
    for (int64_t i = 0; i < count; ++i) {
        _model->AddItemPackage(JueXueItem{row->Id, _model->RandomOnlyId(), 1});
        if (itemExtendList) itemExtendList->push_back(ItemExtend{itemId, item, 1, false});
    }
    // With isSave false the package stays unsorted and unsaved, so a caller making several grants
    // has to see to both afterwards.
    if (isSave) {
        ExcellentLearnModel::SortJueXueList(_model->GetPackage());
        _model->Save();
    }
}

void ExcellentLearnSystem::ShowJueXueInfo(int32_t id, int64_t) {
    // What `id` means depends on the model's ElEquipType, which the click handlers set before they
    // call ShowItem: for Store it is the book's own Id, for JueXue and Study an instance id. In
    // the JueXue case worn books are looked up before the package.
    if (!_model) return;
    std::optional<JueXueItem> book;
    switch (_model->ElEquipType) {
    case ElEquipType::Store:
        book = JueXueItem{id, 0, 1};
        break;
    case ElEquipType::JueXue:
        if (const JueXueItem* worn =
                _model->IsContainTargetInSlots(id) ? _model->GetEquipSlotOnlyId(id) : nullptr)
            book = *worn;
        else if (const JueXueItem* held = _model->GetPackageOnlyId(id))
            book = *held;
        break;
    case ElEquipType::Study:
        if (const JueXueItem* gained = _model->GetGainBookListOnlyId(id)) book = *gained;
        break;
    }
    if (!book) {
        // Taken as an item id: the first package book of that item.
        for (const JueXueItem& held : _model->GetPackage())
            if (held.Id == id) {
                // The popup is switched to Store here, as this book was found by item id and not
                // by a click on one certain instance. The value stays in the model until the next
                // click sets it.
                book = held;
                _model->ElEquipType = ElEquipType::Store;
                break;
            }
        if (!book) return;
    }
    // A book of an old archive whose row is gone has nothing to show.
    if (!ExcellentLearnModel::GetExcellentLearnCfg(book->Id)) {
        Engine::Log::Info("martial studies: book " + std::to_string(book->Id) +
                          " has no row; nothing is shown");
        return;
    }
    auto param = std::make_shared<JueXueTipsViewParam>();
    param->JueXueItem = *book;
    param->ElEquipType = _model->ElEquipType;
    MartialServices::Screens().OpenJueXueTipsView(param).Forget();
}

// ---- the study ladder ---------------------------------------------------------------------------

int32_t ExcellentLearnSystem::TierCount() {
    // The length of the study hero list, and so one more than the highest zero-based tier index.
    // NextTier and the tier jump both take their bounds from it.
    return V() ? static_cast<int32_t>(V()->JueXueStudyHeroList.size()) : 0;
}

// One table serves two uses of the same number: the study ladder passes a tier index to get its
// price and weights, while GetDecompositionItems passes a book's quality to get its ExpSimple. A
// change to the keys affects both.
const cfg::ExcellentLearnGainCfg* ExcellentLearnSystem::GetGainCfg(int32_t typeQuality) {
    const cfg::Tables* t = T();
    return t && t->ExcellentLearnGain
               ? t->ExcellentLearnGain->GetOrDefault(static_cast<cfg::TypeQuality>(typeQuality))
               : nullptr;
}

void ExcellentLearnSystem::OnClickStudyHeroBtn(int32_t typeQuality) {
    if (!_model) return;
    // Manual studies are refused while the automatic run is on, so the two do not draw from the
    // same tier and list in turns.
    if (_model->IsAutoStudyHaveOpen) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes1_Index));
        return;
    }
    GainJueXue(typeQuality, false);
}

// A weight for a quality that has no book would take the price for nothing, so the draw is made
// among the qualities that have books.
std::vector<WeightObject<cfg::TypeQuality>>
ExcellentLearnSystem::DrawableQualities(const cfg::ExcellentLearnGainCfg& gain) const {
    std::vector<WeightObject<cfg::TypeQuality>> list;
    // The position in RankProbability is the quality value itself. With weights 50, 0, 30, 20 and
    // no books of quality 3, the list holds quality 0 at 50 and quality 2 at 30; the dropped 20 is
    // shared out in proportion, as only the relative weights count.
    for (size_t i = 0; i < gain.RankProbability.size(); ++i) {
        const float weight = gain.RankProbability[i];
        auto pool = JueXueRankPool.find(static_cast<int32_t>(i));
        if (weight <= 0 || pool == JueXueRankPool.end() || pool->second.empty()) continue;
        WeightObject<cfg::TypeQuality> entry;
        entry.Data = static_cast<cfg::TypeQuality>(i);
        entry.Weight = weight;
        list.push_back(entry);
    }
    return list;
}

// Returns true only when a book was gained. Each refusal comes before the payment, and AutoStudy
// takes false as the sign to stop.
bool ExcellentLearnSystem::GainJueXue(int32_t typeQuality, bool isAutoStudy) {
    if (!_model || !StaticHelper::checkNetCan()) return false;
    // The limit is tested here for manual studies only, because AutoStudy tests it before each
    // pass and ends its run with its own message.
    if (!isAutoStudy && static_cast<int32_t>(_model->GetGainBookList().size()) >= StudyLimit()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes2_Index));
        return false;
    }
    // Only the current tier can be studied. AutoStudy passes the current index and so always gets
    // past this test; a click on another tier's button does not.
    if (typeQuality != _model->CurStudyHeroIndex) {
        Toast(Text(cfg::CodeI18NCfg::CommonToastDes2_Index));
        return false;
    }
    const cfg::ExcellentLearnGainCfg* gain = GetGainCfg(typeQuality);
    if (!gain) {
        Engine::Log::Warning("martial studies: tier " + std::to_string(typeQuality) +
                             " has no ExcellentLearnGain row; nothing is studied");
        return false;
    }
    if (!Affordable(gain->ConsumRes)) {
        Toast(ShortOf(gain->ConsumRes.Id));
        return false;
    }
    // Worked out before the payment, so that a tier with nothing to draw is refused free of
    // charge.
    TempHeroRefreshProbabilityList = DrawableQualities(*gain);
    if (TempHeroRefreshProbabilityList.empty()) {
        Engine::Log::Warning("martial studies: tier " + std::to_string(typeQuality) +
                             " draws no quality that has books; nothing is charged");
        Toast(Text(cfg::CodeI18NCfg::JXToastDes12_Index));
        return false;
    }
    // The point of no return: past this line the price is gone, and the rest of the method has no
    // path that leaves without a book.
    if (!Pay(gain->ConsumRes)) return false;
    if (const ItemCfg* costItem = ItemHelper::GetItemCfg(gain->ConsumRes.Id);
        costItem && costItem->Flag == ItemFlag::RezozoElement)
        _model->AddTotalConsumZHYNum(gain->ConsumRes.Num);
    // Lowering the flag does not undo this study. The book is still drawn and true is returned,
    // and the automatic run ends when it checks the flag after its delay.
    if (MartialServices::IsHaveOnlyGiftShow(kGiftTouchJueXueResConSum)) {
        if (isAutoStudy) _model->IsAutoStudyHaveOpen = false;
        SendEvent(RecordGiftProgressEvent{kGiftTouchJueXueResConSum, 0});
    }
    if (gain->RewardRes && gain->RewardRes->Id != 0) {
        ItemHelper::AddItem(gain->RewardRes->Id, gain->RewardRes->Num, nullptr, true);
        Toast(ReplaceAll(
            ReplaceAll(Text(cfg::CodeI18NCfg::JXToastDes3_Index), "{0}", ItemName(gain->RewardRes->Id)),
            "{1}", std::to_string(gain->RewardRes->Num)));
    }

    // The list is known not to be empty, and DrawableQualities let in only qualities with a filled
    // pool, so neither the at() below nor the pick from the pool meets an empty one. The pick
    // relies on Range leaving out its upper bound.
    const cfg::TypeQuality quality = *RandomHelper::SampleWeight(TempHeroRefreshProbabilityList);
    const std::vector<const cfg::ExcellentLearnCfg*>& pool = JueXueRankPool.at(static_cast<int32_t>(quality));
    const cfg::ExcellentLearnCfg* drawn =
        pool[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
    const float r = Engine::Random::Value();

    // The old tier has to be kept before the next line overwrites it. NextTier also needs the old
    // index, together with the roll and the tier count, to choose the tier that follows.
    LastStudyHeroIndex = _model->CurStudyHeroIndex;
    _model->SetCurStudyHeroIndex(gain->NextTier(_model->CurStudyHeroIndex, r, TierCount()));
    _model->AddGainBookList(JueXueItem{drawn->Id, _model->RandomOnlyId(), 1});
    Ledger::RecordKept(drawn->Id, ItemName(drawn->Id), 1, LedgerCause::Draw);
    _model->Save();
    if (quality == cfg::TypeQuality::UR) _model->RequestUpload();
    SendEvent(RefreshELStudySpineUIEvent{});
    return true;
}

void ExcellentLearnSystem::AquireJueXue(const JueXueItem& jueXueItem) {
    if (!_model) return;
    if (static_cast<int32_t>(_model->GetPackage().size()) >= PackageLimit()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes4_Index));
        return;
    }
    // Looked up again by instance id, since the caller's copy may be older than the list. That
    // keeps a second press from putting the same book into the package twice.
    const JueXueItem* held = _model->GetGainBookListOnlyId(jueXueItem.OnlyId);
    if (!held) return; // collected already
    // Copied because `held` points into the study list, which the removal below changes. The
    // removal passes false, where decomposition passes true, as the book keeps its instance id in
    // the package.
    const JueXueItem book = *held;
    _model->AddItemPackage(book);
    _model->RemoveGainBookList(book, false);
    ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    _model->Save();
    SendEvent(RefreshExcellenLearnUIEvent{});
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

void ExcellentLearnSystem::OnClickAllGetBtn() {
    if (!_model) return;
    std::vector<JueXueItem>& list = _model->GetGainBookList();
    const int32_t held = static_cast<int32_t>(_model->GetPackage().size());
    if (list.empty()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes6_Index));
        return;
    }
    if (held >= PackageLimit()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes4_Index));
        return;
    }
    // All or nothing: with a limit of 100 and 95 books held, five places are free, so a list of
    // six is refused whole and a list of five moves completely.
    if (PackageLimit() - held < static_cast<int32_t>(list.size())) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes5_Index));
        return;
    }
    // The study list is only read here and emptied after the loop; clearing it first would lose
    // the books, as `list` refers to the model's own vector.
    for (const JueXueItem& book : list)
        _model->AddItemPackage(book);
    ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    _model->ReSetGainBookList();
    _model->Save();
    SendEvent(RefreshExcellenLearnUIEvent{});
}

void ExcellentLearnSystem::OnClickLightenGuoHeroBtn() {
    if (!_model) return;
    // The gates run from the level needed, through the jumps left today, to the dialog. Nothing is
    // charged here: the payment happens in OnClickUseComfirmBtn, which reads the price again and
    // repeats the check on remaining jumps.
    if (MartialServices::TeQuanLevel().value_or(0) < _model->UnlockTeQuanLevel) {
        Toast(ReplaceAll(Text(cfg::CodeI18NCfg::JXToastDes16_Index), "{}",
                         std::to_string(_model->UnlockTeQuanLevel)));
        return;
    }
    if (_model->UseGuoHeroRemainCount <= 0) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes15_Index));
        return;
    }
    const cfg::item::Simple price = V() ? V()->JueXueLightnResConSum : cfg::item::Simple{};
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->title = Text(cfg::CodeI18NCfg::TipDesc_Index);
    param->content = ReplaceAll(
        ReplaceAll(ReplaceAll(Text(cfg::CodeI18NCfg::AlertDes3_Index), "{0}", std::to_string(price.Num)),
                   "{1}", ItemName(price.Id)),
        "{2}", std::to_string(_model->UseGuoHeroRemainCount));
    param->btnConfirmText = Text(cfg::CodeI18NCfg::SureDesc_Index);
    param->btnCancelText = Text(cfg::CodeI18NCfg::CancelDesc_Index);
    param->btnConfirmCallback = [this] { OnClickUseComfirmBtn(); };
    MartialServices::Screens().OpenAlert(param);
}

// From tier count - 2 up a jump would hold or lower the tier while spending a daily jump.
bool ExcellentLearnSystem::CanLightenGuoHero() const {
    // With five tiers the jump lands on index 3, so it is offered from indices 0 to 2. With no
    // tier list the bound is -2, and a tier of 0 or above is refused.
    return _model && _model->CurStudyHeroIndex < TierCount() - 2;
}

void ExcellentLearnSystem::OnClickUseComfirmBtn() {
    if (!_model) return;
    // The dialog may have been open for a while, so price, tier and remaining jumps are checked
    // against the present state and not against what the dialog showed.
    const cfg::item::Simple price = V() ? V()->JueXueLightnResConSum : cfg::item::Simple{};
    if (!Affordable(price)) {
        Toast(ShortOf(price.Id));
        return;
    }
    if (!CanLightenGuoHero()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes17_Index));
        return;
    }
    // A second confirm of a stale dialog may come after the day's jumps are gone.
    if (_model->UseGuoHeroRemainCount <= 0) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes15_Index));
        return;
    }
    if (!Pay(price)) return;
    // The target is the second highest tier, index 3 of five, which leaves the top one to be
    // reached by studying. The tier and the count change together and are saved once.
    _model->SetCurStudyHeroIndex(TierCount() - 2);
    _model->UseGuoHeroRemainCount -= 1;
    _model->Save();
    SendEvent(RefreshExcellenLearnUIEvent{});
}

void ExcellentLearnSystem::OnClickAutoSyudyBtn() {
    AutoStudy().Forget();
}

Engine::Task<> ExcellentLearnSystem::AutoStudy() {
    // Taken before the first wait, because the coroutine holds its own token and can ask it after
    // the delay even when the system itself is gone.
    const Engine::CancellationToken life = _life.Token();
    if (!_model) co_return;
    if (!MartialServices::IsHaveMonthCard()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes18_Index));
        co_return;
    }
    if (!StaticHelper::checkNetCan()) co_return;
    // The button is a toggle: a press during a run only lowers the flag, and the running loop ends
    // when it next looks at it.
    if (_model->IsAutoStudyHaveOpen) {
        _model->IsAutoStudyHaveOpen = false;
        co_return;
    }
    _model->IsAutoStudyHaveOpen = true;
    // Tests the first price before the loop starts. A tier without a row passes this test and is
    // refused inside GainJueXue instead, which also ends the run.
    if (const cfg::ExcellentLearnGainCfg* gain = GetGainCfg(_model->CurStudyHeroIndex);
        gain && !Affordable(gain->ConsumRes)) {
        Toast(ShortOf(gain->ConsumRes.Id));
        _model->IsAutoStudyHaveOpen = false;
        co_return;
    }
    while (true) {
        if (!StaticHelper::checkNetCan()) {
            _model->IsAutoStudyHaveOpen = false;
            co_return;
        }
        if (static_cast<int32_t>(_model->GetGainBookList().size()) >= StudyLimit()) {
            RefereshStudy(Text(cfg::CodeI18NCfg::JXToastDes2_Index));
            co_return;
        }
        // A pass that studied nothing would study nothing again: its refusal, if any, was shown.
        if (!GainJueXue(_model->CurStudyHeroIndex, true)) {
            _model->IsAutoStudyHaveOpen = false;
            SendEvent(RefreshExcellenLearnUIEvent{});
            co_return;
        }
        // The study has just moved the tier, so this is the price of the next pass. Testing it now
        // ends the run at once, without waiting out a delay that could lead to nothing.
        const cfg::ExcellentLearnGainCfg* next = GetGainCfg(_model->CurStudyHeroIndex);
        if (next && !Affordable(next->ConsumRes)) {
            RefereshStudy(ShortOf(next->ConsumRes.Id));
            co_return;
        }
        co_await Engine::Delay(kAutoStudyInterval, Engine::DelayType::Scaled, life);
        // The token has to be asked first: after a cancel `this` may be destroyed, and the short
        // circuit keeps _model from being read.
        if (life.IsCancellationRequested() || !_model->IsAutoStudyHaveOpen) co_return;
        // Tested a second time because the player can spend the resource elsewhere during the
        // delay.
        if (next && !Affordable(next->ConsumRes)) {
            RefereshStudy(ShortOf(next->ConsumRes.Id));
            co_return;
        }
    }
}

void ExcellentLearnSystem::SetAutoIsBreak() {
    // The loop is not interrupted at this moment: it notices the lowered flag after its current
    // delay, and a study already made stays.
    if (_model) _model->IsAutoStudyHaveOpen = false;
}

void ExcellentLearnSystem::RefereshStudy(const std::string& text) {
    // The common end of an automatic run. The flag goes down before the event, so that views
    // redrawn by it find the run already stopped.
    Toast(text);
    if (_model) _model->IsAutoStudyHaveOpen = false;
    SendEvent(RefreshExcellenLearnUIEvent{});
}

// Credits what the new level's daily count adds over the last level seen, so a rise of several
// levels at once counts in full.
void ExcellentLearnSystem::CheckTeQuanLevelChange() {
    if (!_model) return;
    const int32_t level = MartialServices::TeQuanLevel().value_or(0);
    const int32_t old = _lastTeQuanLevel;
    // Stored ahead of the early returns, so the next change is measured from this level even when
    // nothing is credited now.
    _lastTeQuanLevel = level;
    const int32_t unlock = _model->UnlockTeQuanLevel;
    if (level < unlock) return;
    // Crossing the unlock level sets the whole daily count, since nothing was credited before it.
    // Above it only the difference is added: if the old level grants 2 jumps and the new one 5, a
    // player with 1 left ends with 4, and jumps already used stay used.
    if (old < unlock) {
        _model->UseGuoHeroRemainCount = JumpCount(level);
    } else {
        const int32_t d = JumpCount(level) - JumpCount(old);
        if (d < 1) return;
        _model->UseGuoHeroRemainCount += d;
    }
    _model->Save();
}

void ExcellentLearnSystem::RefreshPlayNum() {
    // Called on each update but passes on only when more than kDailyPollInterval of game time has
    // gone by. Whether a new day has begun is left to the model's refresh.
    const double now = Engine::Time::GameTime();
    if (!_model || now - _lastTime <= kDailyPollInterval) return;
    _model->RefreshUseGuoHeroRemainCount();
    _lastTime = now;
}

// ---- slots and level-up -------------------------------------------------------------------------

void ExcellentLearnSystem::OnClickCareerSelect(int32_t careerId) {
    if (!_model) return;
    _model->SetCurOnClickCareerId(careerId);
    SendEvent(RefreshExcellenLearnEquipSlotUIEvent{});
}

int32_t ExcellentLearnSystem::GetUnlockSlotCount() const {
    const cfg::Tables* t = T();
    if (!t || !t->ExcellentLearnColumnUnLock) return 0;
    // Without the chapter model the progress counts as chapter 0, so only slots that ask for no
    // more than that are open.
    return t->ExcellentLearnColumnUnLock->OpenSlots(
        _eliteChapterModel ? _eliteChapterModel->GetPassHighestChapter() : 0);
}

int32_t ExcellentLearnSystem::GetSlotUnlockChapter(int32_t index) {
    const cfg::ExcellentLearnColumnUnLockCfg* row = SlotRow(index);
    return row ? row->UnLockJYChapter : 0;
}

// The first slot is never locked, whatever its row says. IsSummaryRowLocked makes no such
// exception, so the two can differ for index 0.
bool ExcellentLearnSystem::IsSlotLocked(int32_t index) const {
    return index > 0 && IsSummaryRowLocked(index);
}

bool ExcellentLearnSystem::IsSummaryRowLocked(int32_t index) const {
    const int32_t passed = _eliteChapterModel ? _eliteChapterModel->GetPassHighestChapter() : 0;
    // A chapter equal to the required one unlocks: for a row that asks for chapter 5, a player who
    // passed 4 is locked out and one who passed 5 is not.
    return passed < GetSlotUnlockChapter(index);
}

void ExcellentLearnSystem::OnClickGridItem(const JueXueItem& jueXueItem, ElEquipType elEquipType) {
    if (!_model) return;
    // Must be set before ShowItem, because ShowJueXueInfo reads it to decide which list the id
    // belongs to. What is passed as id is the book's instance id, not its item id.
    _model->ElEquipType = elEquipType;
    const ItemCfg* item = ItemHelper::GetItemCfg(jueXueItem.Id);
    ItemHelper::ShowItem(jueXueItem.OnlyId, item ? item->Type : kBookItemType, 1);
}

void ExcellentLearnSystem::OnClickOtherBtn(ElEquipType elEquipType, const JueXueItem& jueXueItem) {
    if (!_model) return;
    // One button serves three actions: it collects a book from the study list, and for other books
    // it takes off a worn one or puts on one that is not worn.
    if (elEquipType == ElEquipType::Study) {
        AquireJueXue(jueXueItem);
        return;
    }
    if (_model->IsContainTargetInSlots(jueXueItem.OnlyId))
        DisboardJueXue(jueXueItem);
    else
        EquipJueXue(jueXueItem);
}

void ExcellentLearnSystem::EquipJueXue(const JueXueItem& jueXueItem) {
    if (!_model) return;
    // The target is the career last chosen through OnClickCareerSelect, not something the book
    // carries, so that selection has to come first.
    const int32_t careerId = _model->CurOnClickCareerId;
    if (static_cast<int32_t>(_model->GetEquipSlots(careerId).size()) >= GetUnlockSlotCount()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes8_Index));
        return;
    }
    const cfg::ExcellentLearnCfg* row = ExcellentLearnModel::GetExcellentLearnCfg(jueXueItem.Id);
    if (!row || _model->IsContainTargetInSlots(row->Type)) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes7_Index));
        return;
    }
    const JueXueItem* held = _model->GetPackageOnlyId(jueXueItem.OnlyId);
    if (!held) return; // worn or decomposed meanwhile
    // Copied because `held` points into the package, from which the book is removed two lines
    // below. The book enters the slot with its level and instance id unchanged.
    const JueXueItem book = *held;
    _model->AddEquipSlots(careerId, book);
    _model->RemovePackageItemToSlot(book);
    ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    _model->Save();
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

void ExcellentLearnSystem::DisboardJueXue(const JueXueItem& jueXueItem) {
    if (!_model) return;
    const JueXueItem* worn = _model->GetEquipSlotOnlyId(jueXueItem.OnlyId);
    if (!worn) return;
    const JueXueItem book = *worn;
    // The package limit is not asked, so a book can always be taken off. The package may thereby
    // exceed its limit, and AquireJueXue then refuses new books until it has shrunk below it.
    _model->AddItemPackage(book);
    _model->RemoveEquipSlots(_model->CurOnClickCareerId, book, false);
    ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    _model->Save();
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

std::vector<JueXueItem> ExcellentLearnSystem::GetOneKeyCanAddItems() const {
    if (!_model) return {};
    const std::vector<JueXueItem>& package = _model->GetPackage();
    std::vector<JueXueItem> out;
    // Keeps the order of the package, which matters because OnClickOneKeyEquipBtn takes the first
    // candidate. Books without a row, or of a type already found in the slots, are left out.
    for (const JueXueItem& book : package) {
        const cfg::ExcellentLearnCfg* row = ExcellentLearnModel::GetExcellentLearnCfg(book.Id);
        if (row && !_model->IsContainTargetInSlots(row->Type)) out.push_back(book);
    }
    return out;
}

void ExcellentLearnSystem::OnClickOneKeyEquipBtn() {
    if (!_model) return;
    const int32_t careerId = _model->CurOnClickCareerId;
    std::vector<JueXueItem> candidates = GetOneKeyCanAddItems();
    int32_t free = GetUnlockSlotCount() - static_cast<int32_t>(_model->GetEquipSlots(careerId).size());
    if (candidates.empty()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes13_Index));
        return;
    }
    // The candidates are rebuilt after each book, because the one just put on rules out others of
    // its type. With three free slots and candidates of types A, A and B, the first pass takes A,
    // the second B, and the third finds none, shows the message and stops with two books worn.
    while (free > 0) {
        if (candidates.empty()) {
            Toast(Text(cfg::CodeI18NCfg::JXToastDes14_Index));
            break;
        }
        // A copy, as `candidates` is replaced before the pass ends.
        const JueXueItem book = candidates.front();
        _model->AddEquipSlots(careerId, book);
        _model->RemovePackageItemToSlot(book);
        ExcellentLearnModel::SortJueXueList(_model->GetPackage());
        candidates = GetOneKeyCanAddItems();
        --free;
    }
    _model->Save();
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

void ExcellentLearnSystem::OnClickOneKeyDemountBtn() {
    if (!_model) return;
    const int32_t careerId = _model->CurOnClickCareerId;
    // The books are copied to the package while the slots still hold them; emptying the slots
    // first would lose them. The package limit is not asked here either.
    for (const JueXueItem& book : _model->GetEquipSlots(careerId))
        _model->AddItemPackage(book);
    _model->ReSetEquipSlotst(careerId);
    ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    _model->Save();
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

void ExcellentLearnSystem::OnClickUpGradeBtn(const JueXueItem& jueXueItem) {
    if (!_model) return;
    // The live book: the popup's copy may be stale.
    const bool worn = _model->IsContainTargetInSlots(jueXueItem.OnlyId);
    // Points at the book inside the model, so raising its level below changes the archive directly
    // and not a copy.
    JueXueItem* book =
        worn ? _model->GetEquipSlotOnlyId(jueXueItem.OnlyId) : _model->GetPackageOnlyId(jueXueItem.OnlyId);
    if (!book) return;
    if (IsFullLevel(book->Level)) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes11_Index));
        return;
    }
    // The price comes from the row of the level to be reached. The tests run from left to right,
    // so nothing is paid without a price row, and all three failures share one message.
    const cfg::item::Simple* cost = GetConsumSimple(book->Id, book->Level, true);
    if (!cost || !Affordable(*cost) || !Pay(*cost)) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes10_Index));
        return;
    }
    // The level must go up before the sort below: sorting moves the books within the vector, after
    // which `book` could point to a different one.
    book->Level = static_cast<int16_t>(book->Level + 1);
    if (worn) {
        SendEvent(RefreshExcellenLearnEquipSlotUIEvent{});
    } else {
        ExcellentLearnModel::SortJueXueList(_model->GetPackage());
        SendEvent(RefreshExcellenLearnEquipPackageUIEvent{});
    }
    _model->Save();
    SendEvent(RefreshTipsEvent{});
    Toast(Text(cfg::CodeI18NCfg::JXToastDes9_Index));
}

// Without the table no level counts as full, but an upgrade still stops, as GetConsumSimple then
// finds no price.
bool ExcellentLearnSystem::IsFullLevel(int32_t level) {
    const cfg::Tables* t = T();
    return t && t->ExcellentLearnUpLevel && level >= t->ExcellentLearnUpLevel->MaxLevel();
}

// With isGetNext the row of the following level is read: a book of level 3 gives row 4 for the
// price of an upgrade, and row 3 otherwise, as the refund needs it. The result points into the
// table and is null when the table, the item's quality or the row is absent, so callers have to
// test it.
const cfg::item::Simple* ExcellentLearnSystem::GetConsumSimple(int32_t jueXueId, int32_t jueXueLevel,
                                                               bool isGetNext) {
    const cfg::Tables* t = T();
    const std::optional<cfg::TypeQuality> quality = BookQuality(jueXueId);
    if (!t || !t->ExcellentLearnUpLevel || !quality) return nullptr;
    const cfg::ExcellentLearnUpLevelCfg* row =
        t->ExcellentLearnUpLevel->GetOrDefault(isGetNext ? jueXueLevel + 1 : jueXueLevel);
    return row ? row->CostFor(*quality) : nullptr;
}

std::string ExcellentLearnSystem::GetAttrDes(const cfg::ExcellentLearnTypeDesCfg& desCfg,
                                             const cfg::ExcellentLearnCfg& cfg, const JueXueItem& jueXueItem,
                                             bool isNext) {
    // At the top level the preview shows the current value and not a level beyond the table. With
    // a maximum of 10, level 9 previews 10 and level 10 stays at 10.
    const int32_t level = jueXueItem.Level + (isNext && !IsFullLevel(jueXueItem.Level) ? 1 : 0);
    return desCfg.Describe(cfg.ValueAt(level));
}

// ---- decomposition and store --------------------------------------------------------------------

void ExcellentLearnSystem::AddSimple(std::vector<cfg::item::Simple>& simples,
                                     const cfg::item::Simple* simple) {
    // Null is accepted so that callers can pass the result of GetConsumSimple straight on. Equal
    // ids are merged: 10 and then 20 of the same item become one entry of 30, at the place where
    // the item first appeared.
    if (!simple) return;
    auto same = std::find_if(simples.begin(), simples.end(),
                             [&](const cfg::item::Simple& s) { return s.Id == simple->Id; });
    if (same != simples.end())
        same->Num += simple->Num;
    else
        simples.emplace_back(simple->Id, simple->Num);
}

// Levelling from L to L + 1 pays row L + 1, so a book of level L gives back rows 2 to L: the
// level-1 row was never paid.
std::vector<cfg::item::Simple> ExcellentLearnSystem::GetDecompositionItems(const JueXueItem& jueXueItem) {
    std::vector<cfg::item::Simple> out;
    const cfg::Tables* t = T();
    if (t && t->ExcellentLearnUpLevel)
        for (const cfg::ExcellentLearnUpLevelCfg* row : t->ExcellentLearnUpLevel->DataList()) {
            // Ending the loop here relies on the rows being in rising order of level. A level-3
            // book collects rows 2 and 3, while a level-1 book collects none and returns only the
            // ExpSimple of its quality, added below.
            if (row->Level > jueXueItem.Level) break;
            if (row->Level > 1) AddSimple(out, GetConsumSimple(jueXueItem.Id, row->Level, false));
        }
    if (const std::optional<cfg::TypeQuality> quality = BookQuality(jueXueItem.Id))
        if (const cfg::ExcellentLearnGainCfg* gain = GetGainCfg(static_cast<int32_t>(*quality)))
            AddSimple(out, &gain->ExpSimple);
    return out;
}

// The book is found again by its instance id: a stale popup's second press finds nothing and
// neither refunds nor frees the id a second time.
bool ExcellentLearnSystem::DecompositionEquip(ElEquipType elEquipType, const JueXueItem& jueXueItem,
                                              bool IsDecMulti) {
    if (!_model) return false;
    std::optional<JueXueItem> book;
    bool fromPackage = false;
    // Study looks in the study list alone; other kinds look among the worn books first and then in
    // the package. The book is copied before its removal, because the refund and the ledger still
    // need its data.
    if (elEquipType == ElEquipType::Study) {
        if (const JueXueItem* held = _model->GetGainBookListOnlyId(jueXueItem.OnlyId)) {
            book = *held;
            _model->RemoveGainBookList(*book, true);
        }
    } else if (_model->IsContainTargetInSlots(jueXueItem.OnlyId)) {
        book = *_model->GetEquipSlotOnlyId(jueXueItem.OnlyId);
        _model->RemoveEquipSlots(_model->CurOnClickCareerId, *book, true);
    } else if (const JueXueItem* held = _model->GetPackageOnlyId(jueXueItem.OnlyId)) {
        book = *held;
        fromPackage = true;
        _model->RemovePackage(*book, true);
    }
    if (!book) {
        Engine::Log::Info("martial studies: book instance " + std::to_string(jueXueItem.OnlyId) +
                          " is no longer there; nothing is decomposed");
        return false;
    }
    ItemHelper::BookKept(book->Id, -1);
    // In a batch the caller grants the refund, saves, sorts and sends the events once for all
    // books, so only the removal and its ledger entry happen here.
    if (IsDecMulti) return true;
    std::vector<ItemExtend> granted;
    // Declared ahead of the grant and kept alive by its name until the method ends, so it is in
    // place while AddItems runs.
    Ledger::Cause cause(LedgerCause::Decomposition, "book " + std::to_string(book->OnlyId));
    ItemHelper::AddItems(GetDecompositionItems(*book), &granted);
    _model->Save();
    if (elEquipType == ElEquipType::Study)
        SendEvent(RefreshExcellenLearnUIEvent{});
    else
        SendEvent(RefreshExcellenLearnEquipUIEvent{});
    if (fromPackage) ExcellentLearnModel::SortJueXueList(_model->GetPackage());
    OpenRewards(granted);
    return true;
}

void ExcellentLearnSystem::OpenRewards(const std::vector<ItemExtend>& itemExtends) {
    MartialServices::Screens().OpenRewards(itemExtends);
}

bool ExcellentLearnSystem::GetCheckStatusByQuality(int32_t quality) const {
    return _model && _model->GetCheckStatusByQuality(quality);
}

void ExcellentLearnSystem::SetQualityStatus(int32_t quality) {
    if (_model) _model->SetQualityStatus(quality);
}

std::string ExcellentLearnSystem::GetColorAndDesByQuality(int32_t quality) {
    size_t colour = 0;
    switch (static_cast<cfg::TypeQuality>(quality)) {
    case cfg::TypeQuality::N:
        colour = cfg::CodeI18NCfg::Green_Index;
        break;
    case cfg::TypeQuality::R:
        colour = cfg::CodeI18NCfg::Blue_Index;
        break;
    case cfg::TypeQuality::SR:
        colour = cfg::CodeI18NCfg::Purple_Index;
        break;
    case cfg::TypeQuality::SSR:
        colour = cfg::CodeI18NCfg::Orange_Index;
        break;
    case cfg::TypeQuality::UR:
        colour = cfg::CodeI18NCfg::Red_Index;
        break;
    // An unlisted quality returns an empty text before the lookup below, so the starting value of
    // `colour` is never used as an index.
    default:
        return {};
    }
    return Text(colour) + Text(cfg::CodeI18NCfg::JX_Index);
}

bool ExcellentLearnSystem::CurrHasSelectQuality() const {
    if (!_model) return false;
    for (const auto& [quality, on] : _model->GetCheckStatus())
        if (on) return true;
    return false;
}

void ExcellentLearnSystem::OnRapidDecomposition() {
    RapidDecomposition(ElEquipType::JueXue);
}

void ExcellentLearnSystem::OnRapidDecompositionStudy() {
    RapidDecomposition(ElEquipType::Study);
}

// Both lists share one set of quality ticks, so a quality ticked for the package also counts for
// the study list. Without a tick nothing is touched.
void ExcellentLearnSystem::RapidDecomposition(ElEquipType elEquipType) {
    if (!CurrHasSelectQuality()) {
        Toast(Text(cfg::CodeI18NCfg::CommonToastDes3_Index));
        return;
    }
    DecompositionEquipByQuality(elEquipType);
}

void ExcellentLearnSystem::DecompositionEquipByQuality(ElEquipType elEquipType) {
    if (!_model) return;
    const bool study = elEquipType == ElEquipType::Study;
    // The books are copied out first, since DecompositionEquip removes them from the very vectors
    // this loop walks through. Worn books are not picked: only the study list or the package is
    // read.
    std::vector<JueXueItem> picked;
    for (const auto& [quality, on] : _model->GetCheckStatus()) {
        if (!on) continue;
        for (const JueXueItem& book : study ? _model->GetGainBookList() : _model->GetPackage()) {
            // A book whose item row is gone has no quality, so it matches no tick and stays where
            // it is.
            const std::optional<cfg::TypeQuality> q = BookQuality(book.Id);
            if (q && static_cast<int32_t>(*q) == quality) picked.push_back(book);
        }
    }
    if (picked.empty()) {
        Toast(Text(cfg::CodeI18NCfg::JXToastDes12_Index));
        return;
    }
    std::vector<cfg::item::Simple> total;
    for (const JueXueItem& book : picked) {
        // Only a book that was really removed adds to the refund. The refunds are merged into one
        // total, so the player gets a single grant and a single reward view for the whole batch.
        if (!DecompositionEquip(elEquipType, book, true)) continue;
        for (const cfg::item::Simple& s : GetDecompositionItems(book))
            AddSimple(total, &s);
    }
    if (study) {
        SendEvent(RefreshExcellenLearnUIEvent{});
    } else {
        ExcellentLearnModel::SortJueXueList(_model->GetPackage());
        SendEvent(RefreshExcellenLearnEquipUIEvent{});
    }
    _model->Save();
    std::vector<ItemExtend> granted;
    Ledger::Cause cause(LedgerCause::Decomposition, "books");
    ItemHelper::AddItems(total, &granted);
    OpenRewards(granted);
}

void ExcellentLearnSystem::StoreClickBuy(const cfg::ExcellentLearnStoreCfg& cfg) {
    if (!Affordable(cfg.Consum)) {
        Toast(ShortOf(cfg.Consum.Id));
        return;
    }
    // Nothing is granted unless the payment went through. A bought book then arrives through the
    // AddJueXue hook at level 1, and the package limit does not hold it back.
    if (!Pay(cfg.Consum)) return;
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(cfg.ItmeId, 1, &granted, true);
    OpenRewards(granted);
    SendEvent(RefreshExcellenLearnStoreUIEvent{});
    SendEvent(RefreshExcellenLearnEquipUIEvent{});
}

// A good that is no book has no book popup: its item tips show instead.
void ExcellentLearnSystem::OnClickStoreTips(const cfg::ExcellentLearnStoreCfg& cfg) {
    const cfg::ExcellentLearnCfg* row = GetJueXueId(cfg.ItmeId);
    if (!row || !_model) {
        ItemHelper::ShowTips(cfg.ItmeId);
        return;
    }
    // Set before ShowItem so that ShowJueXueInfo reads the id as the book's own Id and shows a
    // level-1 sample instead of searching for an owned book.
    _model->ElEquipType = ElEquipType::Store;
    const ItemCfg* item = ItemHelper::GetItemCfg(cfg.ItmeId);
    ItemHelper::ShowItem(row->Id, item ? item->Type : kBookItemType, 1);
}

} // namespace Game::Runtime
