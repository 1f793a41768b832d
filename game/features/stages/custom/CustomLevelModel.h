#pragma once
// Whether a new player's two scripted battles were played, saved as
// "Game.Runtime.GameLogic.CustomLevel.CustomLevelModelData".
#include <memory>
#include <string_view>

#include "framework/architecture/Architecture.h"

namespace Game::Runtime {

struct CustomLevelModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.GameLogic.CustomLevel.CustomLevelModelData";

    bool IsCompleteCustomLevel = false;

    template <class V> void Fields(V& v) { v("IsCompleteCustomLevel", IsCompleteCustomLevel); }
};

class CustomLevelModel : public Lumo::Architecture::AbstractModel {
public:
    bool IsCompleteCustomLevel = false;

    void LoadData();
    void SaveData();
    // Sets the flag in the model and its saved form; the next save writes it.
    void SetCompleteCustomLevel(bool value);

protected:
    void OnInit() override { LoadData(); }

private:
    std::shared_ptr<CustomLevelModelData> _ownData = std::make_shared<CustomLevelModelData>();
    CustomLevelModelData* _data = _ownData.get();
};

} // namespace Game::Runtime
