#pragma once
// The obtain-resource rules: what one rewarded ad gives of silver, YuanBao, JiangHuLing or stamina
// and how many such ads are left today, the dialog that offers it (or the silver-shortage gift
// first, or the stamina purchase popup when no stamina ad is left), and the pay-out of a watched
// ad. It keeps no state: the counters are the shop's and the stores'.
#include <cstdint>
#include <functional>
#include <utility>

#include "framework/architecture/Architecture.h"
#include "game/common/CommonServices.h"

namespace Game::Runtime {

class ShopModel;
class StoreModel;
class MainViewModel;
class ShopSystem;

// The gift packs' trigger kind of a silver shortage.
inline constexpr int32_t kGiftTouchSilverNotEnough = 2;

struct CommonResouceAchivedNeighbours {
    // Whether the gift of that trigger kind was shown to the player, set while the gift packs'
    // system lives; without it the silver gift counts as shown, so a silver shortage opens the
    // dialog.
    std::function<bool(int32_t giftTouch)> IsEquipOrSliverGiftShow;
    // Opens the stamina purchase popup; the default opens "ShopTiLiView" by name when the build
    // has it.
    std::function<void()> OpenShopTiLiView;
    // Opens the dialog; the default opens CommonResouceAchivedView.
    std::function<void(int32_t itemId, int64_t num, int32_t times)> OpenDialog;
    static CommonResouceAchivedNeighbours& Get();
    static void Reset();
};

class CommonResouceAchivedSystem : public Lumo::Architecture::AbstractSystem, public IResourceAds {
public:
    // A shortage reported by a purchase or an upgrade.
    void OpenResouceAchived(int32_t itemId);
    // The dialog of that item, or the stamina purchase popup, or nothing.
    void OpenCommonResouceAchived(int32_t itemId);
    // (amount per ad, ads left today); (0, 0) for an item of another kind.
    std::pair<int64_t, int32_t> GetNumAndTimes(int32_t itemId) override;
    // Pays one ad: counted, granted, shown; the dialog closes. The count is read again here, so
    // an ad that completes after the last one was used grants nothing.
    void WatchAdSuccess(int32_t itemId, int64_t num, int32_t times) override;

protected:
    void OnInit() override;

private:
    ShopModel* _shopModel = nullptr;
    StoreModel* _storeModel = nullptr;
    MainViewModel* _mainViewModel = nullptr;
};

// The dialog rules of the game's architecture for an item the player lacks (the stamina of a
// chapter entry, the JiangHuLing of a refresh); logged and nothing opens before they are registered.
void OpenCommonResouceAchivedOf(int32_t itemId);
// The same for a shortage reported by a purchase or an upgrade (the silver gift first).
void OpenResouceAchivedOf(int32_t itemId);

} // namespace Game::Runtime
