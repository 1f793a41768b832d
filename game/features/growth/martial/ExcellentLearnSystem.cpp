#include "game/features/growth/martial/ExcellentLearnSystem.h"

#include <memory>
#include <optional>
#include <string>

#include "config/ConfigManager.h"
#include "config/records/Enums.h"
#include "config/tables/studies/StudyTables.h"
#include "engine/core/Log.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/MartialServices.h"

namespace Game::Runtime {
namespace {

constexpr int32_t kBookItemType = static_cast<int32_t>(cfg::ItemType::ExtremeLearn);

} // namespace

ExcellentLearnSystem::~ExcellentLearnSystem() {
    if (!hooked_) return;
    ItemHelper::UnRegisterItemTypeAddAction(kBookItemType,
                                            ItemHelper::AddAction(this, &ExcellentLearnSystem::AddJueXue));
    if (_model)
        ItemHelper::UnRegisterItemTypeSaveAction(kBookItemType,
                                                 ItemHelper::SaveAction(_model, &ExcellentLearnModel::Save));
    ItemHelper::UnRegisterItemTypeShowAction(
        kBookItemType, ItemHelper::ShowAction(this, &ExcellentLearnSystem::ShowJueXueInfo));
}

void ExcellentLearnSystem::OnInit() {
    _model = GetModel<ExcellentLearnModel>();
    if (hooked_ || !_model) return;
    ItemHelper::RegisterItemTypeAddAction(kBookItemType,
                                          ItemHelper::AddAction(this, &ExcellentLearnSystem::AddJueXue));
    ItemHelper::RegisterItemTypeSaveAction(kBookItemType,
                                           ItemHelper::SaveAction(_model, &ExcellentLearnModel::Save));
    ItemHelper::RegisterItemTypeShowAction(
        kBookItemType, ItemHelper::ShowAction(this, &ExcellentLearnSystem::ShowJueXueInfo));
    hooked_ = true;
}

const cfg::ExcellentLearnCfg* ExcellentLearnSystem::GetJueXueId(int32_t itemId) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->ExcellentLearn ? t->ExcellentLearn->ForItem(itemId) : nullptr;
}

// Granted and bought books always enter the package, whatever its limit.
void ExcellentLearnSystem::AddJueXue(int32_t itemId, int64_t count, bool isSave,
                                     std::vector<ItemExtend>* itemExtendList) {
    const cfg::ExcellentLearnCfg* row = GetJueXueId(itemId);
    if (!row || !_model) return;
    const ItemCfg* item = ItemHelper::GetItemCfg(itemId);
    for (int64_t i = 0; i < count; ++i) {
        _model->AddItemPackage(JueXueItem{row->Id, _model->RandomOnlyId(), 1});
        if (itemExtendList) itemExtendList->push_back(ItemExtend{itemId, item, 1, false});
    }
    if (isSave) {
        ExcellentLearnModel::SortJueXueList(_model->GetPackage());
        _model->Save();
    }
}

void ExcellentLearnSystem::ShowJueXueInfo(int32_t id, int64_t) {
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

} // namespace Game::Runtime
