/*
 * Keeps the live profile in step with its saved record. On init UseData picks the record to work
 * on, then either loads it or fills in a new profile from the configuration and the login. The
 * simple values exist twice, live and in the record, and SaveData copies them over; the list of
 * owned skins exists in the record alone. A new skin goes through AddSkin to CalculateSkinLevel,
 * which derives experience and level from that list and the tables.
 */
#include "game/features/home/profile/PlayerModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "startup/loader/Loader.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime::GameLogic::Player {

using Lumo::Game::Storage::StorageManager;

namespace {

const cfg::Tables* T() {
    return Game::Runtime::ConfigManager::Tables();
}
const cfg::Individuation::SkinCfg* SkinRow(int32_t id) {
    const cfg::Tables* t = T();
    return t && t->Skin ? t->Skin->GetOrDefault(id) : nullptr;
}
int32_t DefaultSkinId() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? t->Vertical->Data().DefaultSkinId : 0;
}

} // namespace

void PlayerModel::OnInit() {
    UseData();
}

void PlayerModel::UseData() {
    // Without a stored record the pointer stays on own_, so playerModelData is never null and the
    // rest of the class uses it unchecked.
    if (StorageManager::IsStarted())
        if (auto* stored = StorageManager::GetStorageModel<PlayerModelData>()) playerModelData = stored;
    PlayerModelData& d = *playerModelData;
    if (d.HeadPortraitId != 0) {
        HeadPortraitId = d.HeadPortraitId;
        UserName = d.UserName.value_or("");
        SkinId = d.SkinId;
        IsInitlized = d.IsInitlized;
        exp_ = d.Exp;
        IsGetAddDeskReward = d.IsGetAddDeskReward;
        bool replaced = false;
        // A saved skin id without a table row falls back to the default skin; `replaced` gets the
        // swap saved on the path that would otherwise return without a save.
        if (!SkinRow(SkinId)) {
            SkinId = DefaultSkinId();
            replaced = true;
        }
        if (!d.HaveSkins.empty()) {
            // Must come before CalculateSkinLevel: that may call SaveData, which copies
            // isHaveNewSkin_ into the record and would overwrite a stored true with the initial
            // false.
            SetIsHaveNewSkin(d.IsHaveNewSkin);
            CalculateSkinLevel();
            if (replaced) SaveData(false);
            return;
        }
        AddSkin(DefaultSkinId(), false);
        d.IsHaveNewSkin = false;
        // AddSkin has just raised the flag, but the default skin is no news to the player, so it
        // is lowered again before the save.
        SetIsHaveNewSkin(false);
        CalculateSkinLevel();
        SaveData(false);
        return;
    }
    const cfg::Tables* t = T();
    HeadPortraitId = t && t->Vertical ? t->Vertical->Data().DefaultHeadPortraitId : 0;
    const auto login = Lumo::Game::Loader::TryInfo();
    UserName = std::to_string(login ? login->userId : 0);
    SkinId = DefaultSkinId();
    // The default skin is owned from the start; its experience is not counted.
    d.HaveSkins.push_back(SkinId);
    IsInitlized = false;
    exp_ = 0;
    IsGetAddDeskReward = false;
    isHaveNewSkin_ = false;
    CalculateSkinLevel();
    SaveData(false);
}

void PlayerModel::SetIsHaveNewSkin(bool value) {
    isHaveNewSkin_ = value;
    SendEvent(NewSKinStatusChangeEvent{});
}

const cfg::Individuation::SkinLevelCfg* PlayerModel::CurrLevelCfg() const {
    const cfg::Tables* t = T();
    return t && t->SkinLevel ? t->SkinLevel->GetOrDefault(SkinLevel) : nullptr;
}

void PlayerModel::SetIsHasShowStory(bool value) {
    playerModelData->IsHasShowStory = value;
    StorageManager::SaveData(false);
}

void PlayerModel::SaveData(bool uploadNow) {
    PlayerModelData& d = *playerModelData;
    d.HeadPortraitId = HeadPortraitId;
    d.UserName = UserName;
    d.SkinId = SkinId;
    d.Exp = exp_;
    d.IsInitlized = IsInitlized;
    d.IsGetAddDeskReward = IsGetAddDeskReward;
    d.IsHaveNewSkin = isHaveNewSkin_;
    if (StorageManager::IsStarted()) StorageManager::SaveData(uploadNow);
}

void PlayerModel::AddSkin(int32_t id, bool isCalculateLevel) {
    auto& owned = playerModelData->HaveSkins;
    const auto* row = SkinRow(id);
    if (!row || std::find(owned.begin(), owned.end(), id) != owned.end()) return;
    owned.push_back(id);
    exp_ += row->Exp;
    if (isCalculateLevel) CalculateSkinLevel();
    SetIsHaveNewSkin(true);
}

void PlayerModel::CalculateSkinLevel() {
    const auto& owned = playerModelData->HaveSkins;
    // With two or more skins the sum over the list replaces exp_, so the amount AddSkin has just
    // added is not counted twice. With fewer, exp_ stands as it is: a new profile owns the default
    // skin and stays at 0.
    if (owned.size() >= 2) {
        int32_t sum = 0;
        for (int32_t id : owned)
            if (const auto* row = SkinRow(id)) sum += row->Exp;
        exp_ = sum;
        SaveData(true);
    }
    const cfg::Tables* t = T();
    SkinLevel = t && t->SkinLevel ? t->SkinLevel->LevelFor(exp_) : 0;
}

void PlayerModel::Renanme(const std::string& name) {
    UserName = name;
    SaveData(false);
    // Sent after the save, so a listener finds the new name both in the model and in the record.
    SendEvent(SuccessRenameEvent{});
}

} // namespace Game::Runtime::GameLogic::Player
