#pragma once
// The live player profile: display name, head portrait, chosen skin, the owned skins (the saved
// record's own list) with their summed experience and the skin-collection level it gives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/features/home/profile/PlayerModelData.h"

namespace cfg::Individuation {
struct SkinLevelCfg;
}

namespace Game::Runtime::GameLogic::Player {

class PlayerModel : public Lumo::Architecture::AbstractModel {
public:
    int32_t HeadPortraitId = 0;
    std::string UserName;
    int32_t SkinId = 0;
    bool IsInitlized = false;
    bool IsGetAddDeskReward = false;
    int32_t SkinLevel = 0; // derived from Exp, never saved

    const std::vector<int32_t>& GetHaveSkins() const { return playerModelData->HaveSkins; }
    int32_t Exp() const { return exp_; }
    bool IsHaveNewSkin() const { return isHaveNewSkin_; }
    // Sends NewSKinStatusChangeEvent every time, changed or not.
    void SetIsHaveNewSkin(bool value);
    // The skin-level row of SkinLevel, or null.
    const cfg::Individuation::SkinLevelCfg* CurrLevelCfg() const;
    bool GetIsHasShowStory() const { return playerModelData->IsHasShowStory; }
    void SetIsHasShowStory(bool value);
    const PlayerModelData& Data() const { return *playerModelData; }

    // Copies the live values into the saved record and asks for a save.
    void SaveData(bool uploadNow);
    // A skin the player does not own yet joins the collection; unknown or owned ones change nothing.
    void AddSkin(int32_t id, bool isCalculateLevel);
    void CalculateSkinLevel();
    void Renanme(const std::string& name);

protected:
    void OnInit() override;

private:
    void UseData();

    std::shared_ptr<PlayerModelData> own_ = std::make_shared<PlayerModelData>();
    PlayerModelData* playerModelData = own_.get();
    int32_t exp_ = 0;
    bool isHaveNewSkin_ = false;
};

} // namespace Game::Runtime::GameLogic::Player
