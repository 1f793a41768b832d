#pragma once
// The everyday gift's state: the child packs bought on the current offer day, which a new local
// calendar day empties. Saved as "Game.Runtime.GameLogic.EverydayGift.EverydyGiftModelData".
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/architecture/Architecture.h"

namespace cfg {
struct EverydayGiftCfg;
}

namespace Game::Runtime {

struct EverydyGiftModelData {
    static constexpr std::string_view StorageType =
        "Game.Runtime.GameLogic.EverydayGift.EverydyGiftModelData";
    double LastLoginTime = 0; // Unix seconds of the start or reset that began the offer day
    std::vector<int32_t> AlreadyBuyChildGift;
    template <class V> void Fields(V& v) {
        v("LastLoginTime", LastLoginTime);
        v("AlreadyBuyChildGift", AlreadyBuyChildGift);
    }
};

// The bought list was reset for a new day (architecture bus).
struct EverydayGiftRefreshEvent {};
// A child pack or the all-in-one package was bought and granted (architecture bus).
struct SuccessBuyEverydayGiftEvent {};

class EverydayGiftModel : public Lumo::Architecture::AbstractModel {
public:
    double LastLoginTime = 0;
    int32_t CurrGiftId = 0;
    const cfg::EverydayGiftCfg* GiftCfg = nullptr;

    std::vector<int32_t>& AlreadyBuyChildGift() { return _modelData->AlreadyBuyChildGift; }
    const std::vector<int32_t>& AlreadyBuyChildGift() const { return _modelData->AlreadyBuyChildGift; }
    bool IsBought(int32_t childId) const;
    // Fewer children bought today than the gift has.
    bool HasChildLeft() const;

    static double GetNowTime();
    // The daily reset: on a new local day the list empties, is saved and the refresh is sent.
    void NotSameDay();
    void SaveData();

protected:
    void OnInit() override;

private:
    void UseData();

    std::unique_ptr<EverydyGiftModelData> _own = std::make_unique<EverydyGiftModelData>();
    EverydyGiftModelData* _modelData = _own.get();
};

} // namespace Game::Runtime
