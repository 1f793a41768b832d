/*
 * Carries out the profile commands on PlayerModel and uploads the profile to the server. Portrait
 * and skin choices wait in TempHeadPortraitId and TempSkinId until a confirm moves them into the
 * model, which marks the profile as changed. Both kinds of upload, the first one and those asked
 * for later, run through the coroutine Upload, guarded by CanUpload, uploading_ and alive_. The
 * system also hooks into ItemHelper, so that skin items join the collection, and supplies the
 * profile shown in battle. OnInit sets these links up and the destructor takes them down.
 */
#include "game/features/home/profile/PlayerSystem.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/team/HeroTeamSources.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/ProfileViewParams.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/ChapterModle.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/Loader.h"

namespace Game::Runtime::GameLogic::Player {

namespace Protocol = Lumo::Service::Protocol;

namespace {

const cfg::Tables* T() {
    return Game::Runtime::ConfigManager::Tables();
}

} // namespace

// Uploads may still be suspended here. They hold their own reference to the alive_ flag, so
// setting it to false tells them to stop before they touch this object again.
PlayerSystem::~PlayerSystem() {
    *alive_ = false;
    // The source captures `this`, so it must not outlive the system; profileShown_ keeps a system
    // that never installed it from clearing it.
    if (profileShown_) Game::Battle::IHeroTeamSources::ProfileSource() = nullptr;
    if (!hooked_) return;
    // The actions are built from the same object and method as in OnInit, so that they name the
    // same registrations.
    ItemHelper::UnRegisterItemTypeAddAction(kSkinItemType,
                                            ItemHelper::AddAction(this, &PlayerSystem::AddSkin));
    ItemHelper::UnRegisterItemTypeShowAction(kSkinItemType,
                                             ItemHelper::ShowAction(this, &PlayerSystem::ShowSkinTips));
}

void PlayerSystem::OnInit() {
    model_ = GetModel<PlayerModel>();
    // The temporary choices start equal to the model's, so a confirm without a pre-select changes
    // nothing.
    if (model_) {
        TempHeadPortraitId = model_->HeadPortraitId;
        TempSkinId = model_->SkinId;
    }
    // The player's team in battle shows this profile.
    Game::Battle::IHeroTeamSources::ProfileSource() =
        [this]() -> std::optional<Game::Battle::IHeroTeamSources::PlayerProfile> {
        // The model is read at each call, so a rename or a new skin shows in battle without
        // installing the source again.
        if (!model_) return std::nullopt;
        return Game::Battle::IHeroTeamSources::PlayerProfile{model_->UserName, model_->HeadPortraitId,
                                                             model_->SkinId};
    };
    profileShown_ = true;
    // Needs model_, set above. The first upload is tried now and again at each
    // ChapterMaxChangeEvent, because CanUpload skips it until the player is far enough; once
    // IsInitlized is set these calls return at once.
    FirstUpLoadPlayerData();
    chapterListener_ = RegisterEvent<ChapterMaxChangeEvent>(Lumo::Action<const ChapterMaxChangeEvent&>(
        [this](const ChapterMaxChangeEvent&) { FirstUpLoadPlayerData(); }));
    // Guards against registering the item actions twice if OnInit runs again.
    if (!hooked_) {
        ItemHelper::RegisterItemTypeShowAction(kSkinItemType,
                                               ItemHelper::ShowAction(this, &PlayerSystem::ShowSkinTips));
        ItemHelper::RegisterItemTypeAddAction(kSkinItemType,
                                              ItemHelper::AddAction(this, &PlayerSystem::AddSkin));
        hooked_ = true;
    }
}

void PlayerSystem::Rename(const std::string& name) {
    if (!model_) return;
    model_->Renanme(name);
    IsChangedUserInfo = true;
}

// Changes the temporary choice alone, so the model and the save keep the old portrait until the
// confirm. Choosing the same id again sends no event.
void PlayerSystem::PreSelectHeadPortrait(int32_t id) {
    if (id == TempHeadPortraitId) return;
    TempHeadPortraitId = id;
    SendEvent(SuccessPreSelectHeadPortraitEvent{});
}

void PlayerSystem::ConfirmSelectHeadPortrait() {
    // Confirming the portrait already in use must not mark the profile as changed, or leaving the
    // hub would upload it for nothing.
    if (!model_ || TempHeadPortraitId == model_->HeadPortraitId) return;
    model_->HeadPortraitId = TempHeadPortraitId;
    IsChangedUserInfo = true;
    model_->SaveData(false);
    // Sent last, so listeners read the new portrait from a model that is already updated and
    // saved.
    SendEvent(SuccessSelectHeadPortraitEvent{});
}

void PlayerSystem::PreSelectSkin(int32_t id) {
    if (id == TempSkinId) return;
    TempSkinId = id;
    SendEvent(SuccessPreSelectSkinEvent{});
}

void PlayerSystem::ConfirmSelectSkin() {
    if (!model_ || TempSkinId == model_->SkinId) return;
    model_->SkinId = TempSkinId;
    IsChangedUserInfo = true;
    model_->SaveData(false);
    SendEvent(SuccessSelectSkinEvent{});
}

// Drops an unconfirmed choice by copying the model's value back. No event is sent, so a view that
// shows the temporary choice has to redraw by itself.
void PlayerSystem::ResetTeampHeadPortrait() {
    if (model_) TempHeadPortraitId = model_->HeadPortraitId;
}

void PlayerSystem::ResetTeampSkin() {
    if (model_) TempSkinId = model_->SkinId;
}

bool PlayerSystem::IsHaveSkikn(int32_t id) const {
    if (!model_) return false;
    const auto& owned = model_->GetHaveSkins();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool PlayerSystem::IsLevelUplimit() const {
    const cfg::Tables* t = T();
    if (!model_ || !t || !t->SkinLevel) return false;
    // Levels are compared as counted from 0: with five rows the limit is reached at level 4. An
    // empty table gives -1, so the limit then counts as reached.
    return model_->SkinLevel >= static_cast<int32_t>(t->SkinLevel->DataList().size()) - 1;
}

// The bonus comes from the row of the current skin level. A missing row, or an attribute type
// other than these three, gives 0.
int64_t PlayerSystem::GetAttrValueByType(cfg::Role::AttrType type) const {
    const auto* row = model_ ? model_->CurrLevelCfg() : nullptr;
    if (!row) return 0;
    switch (type) {
    case cfg::Role::AttrType::AttackP:
        return row->Attack;
    case cfg::Role::AttrType::HPP:
        return row->Hp;
    case cfg::Role::AttrType::DefP:
        return row->Def;
    default:
        return 0;
    }
}

bool PlayerSystem::IsPortraitItem(int32_t id) {
    const cfg::Tables* t = T();
    if (!t || !t->Hero || !ItemHelper::GetItemCfg(id)) return false;
    // A portrait is a hero's item: the heroes the portrait grid offers.
    const auto& heroes = t->Hero->DataList();
    return std::any_of(heroes.begin(), heroes.end(),
                       [id](const auto* hero) { return hero && hero->ItemID == id; });
}

// Decides whether an upload may start. Skip ends it quietly, while the two Bad results let Upload
// log the reason and, for a requested upload, tell the player. The network is checked last, so a
// bad portrait or skin is reported even without a connection.
PlayerSystem::Gate PlayerSystem::CanUpload() const {
    const cfg::Tables* t = T();
    auto* chapters = GetModel<ChapterModle>();
    if (!model_ || !t || !t->Vertical || !chapters) return Gate::Skip;
    // One is taken off the highest chapter before comparing: with an unlock chapter of 3, a
    // highest chapter of 3 gives 2 and is skipped, while 4 gives 3 and passes.
    if (chapters->HighestChapter() - 1 < t->Vertical->Data().KungFuCompetitionUnlockChapter)
        return Gate::Skip;
    if (!IsPortraitItem(model_->HeadPortraitId)) return Gate::BadPortrait;
    if (!t->Skin || !t->Skin->GetOrDefault(model_->SkinId)) return Gate::BadSkin;
    if (!StaticHelper::checkNetCan()) return Gate::Skip;
    return Gate::Go;
}

// The result is true when the server accepted the profile and false in all other cases, including
// when the system was destroyed on the way. `first` marks the automatic upload of a new profile.
Engine::Task<bool> PlayerSystem::Upload(bool first) {
    // Copied into the coroutine before any wait, so the flag can still be read when the system
    // itself is gone.
    std::shared_ptr<bool> alive = alive_;
    if (uploading_) {
        // The wait also ends when the system is destroyed; *alive is tested first so that
        // uploading_ is not read from a dead object.
        auto idle = Engine::WaitUntil([alive, this] { return !*alive || !uploading_; });
        co_await idle;
        if (!*alive) co_return false;
    }
    // Checked after the wait, because the upload waited for may have set IsInitlized and made this
    // one needless.
    if (first && (!model_ || model_->IsInitlized)) co_return false;
    const Gate gate = CanUpload();
    if (gate == Gate::BadPortrait || gate == Gate::BadSkin) {
        const bool portrait = gate == Gate::BadPortrait;
        Engine::Log::Info(std::string("profile: not uploaded, the ") + (portrait ? "portrait " : "skin ") +
                          std::to_string(portrait ? model_->HeadPortraitId : model_->SkinId) +
                          (portrait ? " is no hero's item" : " has no skin row"));
        // Asked for by the player (the competition's entry): say why it cannot go on.
        if (!first) StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::PlayerToastDes1_Index));
    }
    if (gate != Gate::Go) co_return false;
    uploading_ = true;
    const auto login = Lumo::Game::Loader::TryInfo();
    auto call = UpdatePlayerInfo(login ? login->userId : 0, model_->UserName,
                                 std::to_string(model_->HeadPortraitId), model_->SkinId, true);
    Protocol::ResponseBase answer = co_await call;
    // Must come before any use of a member: the system may have been destroyed while the call was
    // running.
    if (!*alive) co_return false;
    uploading_ = false;
    // IsInitlized and IsChangedUserInfo keep their values on a failure, so a later chapter change
    // or leaving the hub tries again.
    if (!answer.IsSuccess()) {
        Engine::Log::Info("profile: the upload was refused (" +
                          std::to_string(static_cast<int>(answer.errorCode)) + " " + answer.errorMessage +
                          ")");
        ShowNetError();
        co_return false;
    }
    model_->IsInitlized = true;
    // The first upload leaves the flag alone, so a change the player has made is still uploaded on
    // leaving the hub.
    if (!first) IsChangedUserInfo = false;
    model_->SaveData(false);
    Engine::Log::Info("profile: uploaded (" + model_->UserName + ", portrait " +
                      std::to_string(model_->HeadPortraitId) + ", skin " + std::to_string(model_->SkinId) +
                      ")");
    co_return true;
}

Engine::Task<bool> PlayerSystem::UpLoadPlayerData() {
    return Upload(false);
}

void PlayerSystem::FirstUpLoadPlayerData() {
    // Upload makes the same test, but checking here avoids starting a coroutine at each chapter
    // change once the profile is uploaded.
    if (!model_ || model_->IsInitlized) return;
    Upload(true).Forget();
}

// The strings are taken by value because this is a coroutine: they live in its frame, where
// references to the caller's temporaries could dangle across a wait.
Engine::Task<Protocol::ResponseBase> PlayerSystem::UpdatePlayerInfo(int32_t userId, std::string name,
                                                                    std::string icon, int32_t skinId,
                                                                    bool isKungFu) {
    Game::Service::Protocol::UpdatePlayerDataReq req;
    req.userId = userId;
    req.name = std::move(name);
    req.icon = std::move(icon);
    req.skinId = skinId;
    req.isKungFu = isKungFu;
    auto call = Lumo::Service::TapTapService::CallFunc<Protocol::ResponseBase>(kUploadFunction,
                                                                               Protocol::ToJson(req));
    co_return co_await call;
}

// The add action for skin items. For a skin already owned the model changes nothing, but the save
// and the itemExtends entry still follow, so the caller can list the item. Num goes into that
// entry and does not affect experience.
void PlayerSystem::AddSkin(int32_t id, int64_t Num, bool isSave, std::vector<ItemExtend>* itemExtends) {
    if (!model_) return;
    model_->AddSkin(id, true);
    if (isSave) model_->SaveData(true);
    if (itemExtends) itemExtends->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), Num});
}

void PlayerSystem::ShowSkinTips(int32_t id, int64_t) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // The popup is looked up by name, and a build that does not register it gets a log line
    // instead.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("SkinItemTipsView");
    if (!ui || !entry) {
        Engine::Log::Info("profile: the tips of skin item " + std::to_string(id) +
                          " have no popup in this build");
        return;
    }
    auto param = std::make_shared<SkinItemTipsViewParam>();
    param->itemCfg = ItemHelper::GetItemCfg(id);
    ui->OpenView(entry->type, param).Forget();
}

bool PlayerSystem::GetAddDeskReward() {
    const cfg::Tables* t = T();
    // Taken once: a bridge that keeps reporting the shortcut must not pay again.
    if (!model_ || model_->IsGetAddDeskReward) {
        Engine::Log::Info("profile: the add-to-desktop reward was taken already");
        // Sent on this path too, so that the button disappears even when the reward was taken
        // before.
        SendEvent(IsShowAddDeskEvent{false});
        return false;
    }
    std::vector<ItemExtend> granted;
    if (t && t->Vertical) ItemHelper::AddItems(t->Vertical->Data().AddDeskReward, &granted);
    // Set and saved before the popup opens, so the reward counts as taken whether or not the popup
    // can be shown.
    model_->IsGetAddDeskReward = true;
    model_->SaveData(false);
    SendEvent(IsShowAddDeskEvent{false});
    auto* ui = Lumo::UI::UIManager::Instance();
    if (ui && Lumo::UI::UIViewRegistry::Find(typeid(RewardItemView))) {
        auto param = std::make_shared<RewardItemViewParam>();
        // `granted` was filled by AddItems, so the popup lists what was handed out and not the
        // configured list.
        param->Rewards = granted;
        ui->OpenView<RewardItemView>(param).Forget();
    }
    return true;
}

void PlayerSystem::ShowNetError() {
    StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::NetworkExceptionDesc_Index));
}

} // namespace Game::Runtime::GameLogic::Player
