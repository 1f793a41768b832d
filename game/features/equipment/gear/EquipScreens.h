#pragma once
// What the equipment opens outside its logic: its tips popup, the awakening picker and result view
// (each the registered view of that name), the get-more dialog of a missing item, and the
// privilege row that sizes the bag and lifts promotion. Tests put their own screens in place.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/features/equipment/gear/EquipModelData.h"
#include "game/features/equipment/gear/views/EquipViewParams.h"

namespace cfg::Shop {
struct TeQuanLevelCfg;
}

namespace Game::Runtime {

class IEquipScreens {
public:
    virtual ~IEquipScreens() = default;
    // Opened without waiting.
    virtual void OpenEquipTipsView(EquipTipsViewParam param) = 0;
    // The awakening material picker for that piece, opened without waiting.
    virtual void OpenEquipAwakeSelectView(EquipPtr equip) = 0;
    // Completes once the result view has been shown.
    virtual Engine::Task<> OpenEquipAwakeSuccessView(EquipPtr equip) = 0;
    // The get-more dialog of an item the player is short of.
    virtual void OpenResouceAchived(int32_t itemId) = 0;
};

class RegisteredEquipScreens : public IEquipScreens {
public:
    void OpenEquipTipsView(EquipTipsViewParam param) override;
    void OpenEquipAwakeSelectView(EquipPtr equip) override;
    Engine::Task<> OpenEquipAwakeSuccessView(EquipPtr equip) override;
    void OpenResouceAchived(int32_t itemId) override;
};

struct EquipScreens {
    static IEquipScreens& Get();
    // Null restores the registered views.
    static void Set(std::shared_ptr<IEquipScreens> screens);
};

// The privilege row of the player's level; none without one.
class IEquipPrivilege {
public:
    virtual ~IEquipPrivilege() = default;
    virtual const cfg::Shop::TeQuanLevelCfg* Row() const = 0;
};

} // namespace Game::Runtime
