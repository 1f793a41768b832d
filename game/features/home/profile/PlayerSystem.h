#pragma once
// The player profile's rules: the temporary head-portrait and skin choices of the selection views,
// their confirmation, the rename, the skin items (granted through the item bag's hook of their
// type), the skin bonuses of every hero, the add-to-desktop reward and the profile's upload to the
// backend, which other players see in the competition. One upload runs at a time; a later one
// waits for it and then sends what is current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/Role.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/ItemHelper.h"
#include "startup/backend/SharedRecords.h"

namespace Game::Runtime::GameLogic::Player {

class PlayerModel;

class PlayerSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr int32_t kSkinItemType = 6;
    static constexpr const char* kUploadFunction = "UpdatePlayerInfo";

    PlayerSystem() = default;
    ~PlayerSystem() override;

    int32_t TempHeadPortraitId = 0;
    int32_t TempSkinId = 0;
    bool IsChangedUserInfo = false;

    PlayerModel* Model() const { return model_; }

    void Rename(const std::string& name);
    void PreSelectHeadPortrait(int32_t id);
    void ConfirmSelectHeadPortrait();
    void PreSelectSkin(int32_t id);
    void ConfirmSelectSkin();
    void ResetTeampHeadPortrait();
    void ResetTeampSkin();
    void ResetChangeInfoStatus() { IsChangedUserInfo = false; }

    bool IsHaveSkikn(int32_t id) const;
    bool IsLevelUplimit() const;
    // The skin-collection bonus in percent: AttackP, HPP and DefP; 0 for any other type.
    int64_t GetAttrValueByType(cfg::Role::AttrType type) const;

    // False when skipped (competition locked, a missing row, no network) or refused.
    Engine::Task<bool> UpLoadPlayerData();
    void FirstUpLoadPlayerData();
    bool IsUploading() const { return uploading_; }
    static Engine::Task<Lumo::Service::Protocol::ResponseBase>
    UpdatePlayerInfo(int32_t userId, std::string name, std::string icon, int32_t skinId, bool isKungFu);

    // The skin items' hooks.
    void AddSkin(int32_t id, int64_t Num, bool isSave, std::vector<ItemExtend>* itemExtends);
    void ShowSkinTips(int32_t id, int64_t num);

    // Grants Vertical.AddDeskReward once; refused when it was taken already.
    bool GetAddDeskReward();
    static void ShowNetError();

protected:
    void OnInit() override;

private:
    enum class Gate { Go, Skip, BadPortrait, BadSkin };
    // Steps 1 to 3 of an upload: the competition's unlock, the rows, the network.
    Gate CanUpload() const;
    // True for an item a head portrait may be: the item of a hero.
    static bool IsPortraitItem(int32_t id);
    // Waits for a running upload, then sends the profile; none when skipped or gone.
    Engine::Task<bool> Upload(bool first);

    PlayerModel* model_ = nullptr;
    bool hooked_ = false;
    bool profileShown_ = false;
    bool uploading_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Lumo::Event::UnregisterPtr chapterListener_;
};

} // namespace Game::Runtime::GameLogic::Player
