/*
 * Fills one reward cell of a pass row and wires its tap. A setter looks up the cell's saved state
 * and, for a paid cell, whether its track is bought; PassCellLook::Of turns these into four
 * switches, and Draw applies picture, switches and click handler together. Cell 0 of a row is free
 * and paid cells count from 1, while the track tables count from 0. A setter that finds its model
 * or track missing returns early and leaves the cell as it was.
 */
#include "game/features/payment/views/GrowthUpItemHelper.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "config/tables/passes/PassTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/IOrderData.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/OrderSystem.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

namespace {

// Null while there is no architecture, so callers test the result before using it.
template <class T> T* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<T>() : nullptr;
}
template <class T> T* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<T>() : nullptr;
}

// The paid track at `position` of a track table, counted from 0; null past its end.
template <class Table> auto TrackAt(const Table* table, int32_t position) -> decltype(table->Primary()) {
    if (!table || position < 0) return nullptr;
    const auto& rows = table->DataList();
    return static_cast<size_t>(position) < rows.size() ? rows[static_cast<size_t>(position)] : nullptr;
}

// An unknown id or an index outside the row's cells gives a default cell of type None, so a level
// without saved state can still be drawn. The result is a copy.
OrderItem CellOf(const OrderContentData::CellMap& cells, int32_t id, int32_t index) {
    auto it = cells.find(id);
    if (it == cells.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return OrderItem(false, GuItemType::None);
    return it->second[static_cast<size_t>(index)];
}

} // namespace

// The two levels must differ. With passed 7, from 5 and to 10 the fill is 2 / 5 = 0.4. The result
// is not clamped: passed 12 would give 1.4.
float PassProgress::CalProcess(int32_t passed, int32_t from, int32_t to) {
    return static_cast<float>(passed - from) / static_cast<float>(to - from);
}

int32_t PassProgress::GetMiddleValue(int32_t min, int32_t max) {
    const int32_t d = max - min;
    // Integer division truncates toward zero, so a negative difference is rounded by hand: min 5
    // and max 2 give d = -3, -((3 + 1) / 2) = -2, and the result 3 rather than 4.
    return min + (d >= 0 ? d / 2 : -((-d + 1) / 2));
}

// A free cell counts as bought and never shows the padlock.
PassCellLook PassCellLook::Of(bool paid, bool reached, bool bought, bool claimed) {
    // The mask is the exact opposite of the glow. A paid cell that is reached but not bought has
    // open false, so it shows mask and padlock without glow; once bought it glows until claimed,
    // then shows the mask and the acquired mark.
    const bool open = reached && (!paid || bought);
    return PassCellLook{open && !claimed, !open || claimed, paid && !bought, claimed};
}

void GrowthUpItemHelper::SetChOrderNoPayItem(const cfg::ChallengeOrderCfg& row, bool reached) {
    auto* model = Model<DungeonModel>();
    if (!model) return;
    _baseItem = CellOf(model->GetOrderItemDic(), row.Id, 0);
    // The handler keeps the row's address, so the config row must outlive the binding. The system
    // is looked up again at each tap.
    const cfg::ChallengeOrderCfg* shown = &row;
    Draw(&row.FreeItem, PassCellLook::Of(false, reached, true, _baseItem.isGet), [shown] {
        if (auto* s = System<DungeonSystem>()) s->OnClickItem(*shown, 0);
    });
}

void GrowthUpItemHelper::SetChOrderPayItem(const cfg::ChallengeOrderCfg& row, bool reached, int32_t index) {
    auto* model = Model<DungeonModel>();
    auto* flow = System<DungeonSystem>();
    const cfg::Tables* t = ConfigManager::Tables();
    // Paid cell 1 belongs to the track at position 0 and cell 2 to position 1. Index 0 becomes
    // position -1, which TrackAt answers with null, so the free cell cannot be drawn through here.
    const auto* track = TrackAt(t ? t->ChallengeOrderLevel : nullptr, index - 1);
    if (!model || !flow || !track) return;
    _baseItem = CellOf(model->GetOrderItemDic(), row.Id, index);
    const bool bought = model->GetUnLockDicValue(track->Id);
    const cfg::ChallengeOrderCfg* shown = &row;
    Draw(flow->GetSimple(row.Id, index), PassCellLook::Of(true, reached, bought, _baseItem.isGet),
         [shown, index] {
             if (auto* s = System<DungeonSystem>()) s->OnClickItem(*shown, index);
         });
}

void GrowthUpItemHelper::SetZodEzuNoPayItem(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, bool reached,
                                            IOrderData& orderData) {
    auto* model = Model<KungFuCompetitionModel>();
    if (!model) return;
    _baseItem = CellOf(model->OrderContentData.GetOrderItemDic(), row.Id, 0);
    // The handler holds the order data by address, so that object must live as long as the button
    // can be tapped; the row itself is reduced to its id.
    IOrderData* order = &orderData;
    const int32_t id = row.Id;
    Draw(&row.FreeItem, PassCellLook::Of(false, reached, true, _baseItem.isGet),
         [order, id] { order->OnClickItem(id, 0); });
}

void GrowthUpItemHelper::SetZodEzuPayItem(const cfg::KungFuCompetition::ZodEzuOrderCfg& row, bool reached,
                                          IOrderData& orderData, int32_t index, ArtifactSelectType type) {
    auto* model = Model<KungFuCompetitionModel>();
    const cfg::Tables* t = ConfigManager::Tables();
    const auto* track = TrackAt(t ? t->ZodEzuOrderBuy : nullptr, index - 1);
    if (!model || !track) return;
    _baseItem = CellOf(model->OrderContentData.GetOrderItemDic(), row.Id, index);
    const bool bought = model->OrderContentData.GetUnLockDicValue(track->Id);
    IOrderData* order = &orderData;
    const cfg::KungFuCompetition::ZodEzuOrderCfg* shown = &row;
    // Fixed at draw time: a track bought or a level reached afterwards affects the tap only once
    // the cell is drawn again.
    const bool open = reached && bought;
    Draw(orderData.GetSimple(row.Id, index), PassCellLook::Of(true, reached, bought, _baseItem.isGet),
         [order, shown, index, type, open] {
             const cfg::item::Simple& column =
                 type == ArtifactSelectType::Low ? shown->PayItemOne : shown->PayItemTwo;
             // A column with a real item goes through the ordinary click path whether or not the
             // cell is open. Id 0 means the player chooses the artifact, so the tap opens the
             // selection when the cell is open and otherwise shows a toast.
             if (column.Id != 0) {
                 order->OnClickItem(shown->Id, index);
             } else if (open) {
                 if (auto* s = System<OrderSystem>()) s->EnterArtifactSelect(*shown, type);
             } else {
                 StaticHelper::ShowToast(ViewKit::Text(cfg::CodeI18NCfg::GrowthUpToastDes1_Index));
             }
         });
}

void GrowthUpItemHelper::Draw(const cfg::item::Simple* entry, const PassCellLook& look,
                              std::function<void()> onClick) {
    // A null entry leaves picture, frame and count untouched; the look and the tap are still
    // replaced.
    if (entry) SetInfo(*entry);
    SetGlow(look.glow);
    ViewKit::SetActive(MaskIcon, look.mask);
    ViewKit::SetActive(LockIcon, look.lock);
    ViewKit::SetActive(AcquireIcon, look.acquired);
    ViewKit::Bind(ButtonTip.Get(), std::move(onClick));
}

// Item id 0 stands for an artifact the player picks later: an SSR frame and a placeholder.
void GrowthUpItemHelper::SetInfo(const cfg::item::Simple& entry) {
    ViewKit::SetActive(NumText, entry.Id != 0);
    if (entry.Id != 0) {
        // An id without an item row keeps the previous icon and frame, though the count below is
        // still written.
        if (const ItemCfg* item = ItemHelper::GetItemCfg(entry.Id)) {
            StaticHelper::SetImageSpriteByRes(ItemIcon.Get(), item->AltasName, item->Icon);
            StaticHelper::SetQualityImage(QualityIcon.Get(), item->Quality, "Icon");
        }
        ViewKit::SetText(NumText, std::to_string(entry.Num));
    } else {
        StaticHelper::SetQualityImage(QualityIcon.Get(), cfg::TypeQuality::SSR, "Icon");
        StaticHelper::SetImageSpriteByRes(ItemIcon.Get(), "Icon", "Shenbing_Di_1");
    }
    if (ItemIcon) ItemIcon->SetNativeSize();
}

void RegisterGrowthUpItemHelper() {
    Engine::ComponentRegistry::Register<GrowthUpItemHelper>("GrowthUpItemHelper");
}

void GrowthUpItemHelper::SetGlow(bool on) {
    ViewKit::SetActive(Glow, on);
    // Started after the object is activated, and again on each draw that has the glow on.
    if (on) StaticHelper::SkeletonGraphicPlayAnimationByName(Glow.Get(), "animation", true);
}

} // namespace Game::Runtime
