#pragma once
// The gacha page of the shop (three boxes, each with a free or paid single draw, a multi-draw of
// the chosen size, costs coloured by what the player owns and a rate button; a multi-draw plays
// the box reveal before its rewards) and the rate table of the boxes' card pools.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/shop/ShopTables.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

class ShopModel;
class ShopSystem;
struct SuccessMultipleLotteryEvent;

// The references of one box, in the template's order of roles.
struct ChouKaBoxRefs {
    Engine::Ref<Engine::SceneObject> TenLotteryDesc, HundredLotteryDesc, ThousandLotteryDesc;
    Engine::Ref<Engine::Button> FreeLotteryBtn, SingleLotteryBtn;
    Engine::Ref<Engine::Image> SingleResIcon;
    Engine::Ref<Engine::Text> SingleResNum;
    Engine::Ref<Engine::Button> MultipleLotteryBtn;
    Engine::Ref<Engine::Text> MultipleDesc;
    Engine::Ref<Engine::Image> MultipleResIcon;
    Engine::Ref<Engine::Text> MultipleResNum;
    Engine::Ref<Engine::Button> BoxRateBtn;
    Engine::Ref<Engine::SkeletonGraphic> BoxSpine;

    template <class V> void Fields(V& v, const std::string& box) {
        const auto name = [&box](const char* role) { return box + role; };
        v.Ref(name("TenLotteryDesc").c_str(), TenLotteryDesc);
        v.Ref(name("HundredLotteryDesc").c_str(), HundredLotteryDesc);
        v.Ref(name("ThousandLotteryDesc").c_str(), ThousandLotteryDesc);
        v.Ref(name("FreeLotteryBtn").c_str(), FreeLotteryBtn);
        v.Ref(name("SingleLotteryBtn").c_str(), SingleLotteryBtn);
        v.Ref(name("SingleResIcon").c_str(), SingleResIcon);
        v.Ref(name("SingleResNum").c_str(), SingleResNum);
        v.Ref(name("MultipleLotteryBtn").c_str(), MultipleLotteryBtn);
        v.Ref(name("MultipleDesc").c_str(), MultipleDesc);
        v.Ref(name("MultipleResIcon").c_str(), MultipleResIcon);
        v.Ref(name("MultipleResNum").c_str(), MultipleResNum);
        v.Ref(name("BoxRateBtn").c_str(), BoxRateBtn);
        v.Ref(name("BoxSpine").c_str(), BoxSpine);
    }
};

class ChouKaViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ChouKaViewController";
    const char* TypeName() const override { return ClassName; }
    // Index 0 = 10 draws, 1 = 100, 2 = 1000.
    Engine::Ref<Engine::Toggle> ToggleCardPoolType[3];
    Engine::Ref<Engine::SceneObject> ThousandLotteryToggleTrans;
    ChouKaBoxRefs Equip, Hero, Cheats;
    // The full-screen reveal; its parent object is the reveal layer.
    Engine::Ref<Engine::SkeletonGraphic> BoxSpine;

    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ToggleCardPoolType0", ToggleCardPoolType[0]);
        v.Ref("ToggleCardPoolType1", ToggleCardPoolType[1]);
        v.Ref("ToggleCardPoolType2", ToggleCardPoolType[2]);
        v.Ref("ThousandLotteryToggleTrans", ThousandLotteryToggleTrans);
        Equip.Fields(v, "Equip");
        Hero.Fields(v, "Hero");
        Cheats.Fields(v, "Cheats");
        v.Ref("BoxSpine", BoxSpine);
    }
    ChouKaBoxRefs* Box(cfg::CardPoolType type);
};

class ChouKaView final : public Lumo::UI::UIViewOf<ChouKaViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ChouKaView"};
    static constexpr const char* kAffordable = "#543D1A";
    static constexpr const char* kUnaffordable = "#AA472F";

    void OnShowEquipLotteryRate() { ShowBoxLotteryRate(cfg::CardPoolType::EquipPool); }
    void OnShowHeroLotteryRate() { ShowBoxLotteryRate(cfg::CardPoolType::HeroPool); }
    void OnShowCheatsLotteryRate() { ShowBoxLotteryRate(cfg::CardPoolType::CheatsPool); }
    void OnEquipSingleLottery();
    void OnHeroSingleLottery() { SingleLotteryByType(cfg::CardPoolType::HeroPool); }
    void OnCheatsSingleLottery() { SingleLotteryByType(cfg::CardPoolType::CheatsPool); }
    void OnEquipMultipleLottery();
    void OnHeroMultipleLottery() { MultipleLotteryByType(cfg::CardPoolType::HeroPool); }
    void OnCheatsMultipleLottery() { MultipleLotteryByType(cfg::CardPoolType::CheatsPool); }
    void OnLotteryTypeChange();

    void RefreshChouKa();
    void SetThousandLotteryUnlockStatus();
    void ShowBoxLotteryRate(cfg::CardPoolType type);
    void SingleLotteryByType(cfg::CardPoolType type);
    void MultipleLotteryByType(cfg::CardPoolType type);
    void OpenMask();
    void CloseMask();
    void OnYuanBaoValueChange(int64_t);
    void OnSuccessMultipleLottery(const SuccessMultipleLotteryEvent& e);

    // The reveal's scale for a screen of that many pixels, laid out for 1080 x 2160.
    static Engine::Vector3 RevealScale(int width, int height);
    // The skeleton data and reveal animation of a box.
    static std::pair<std::string, std::string> RevealOf(cfg::CardPoolType type);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // True, with the full-bag toast, when the bag has no room for that many pieces.
    bool IsEquipBagFull(int64_t pieces) const;
    void ShowRewards(std::vector<ItemExtend> rewards);
    void SetFixedTexts();

    ShopModel* _model = nullptr;
    ShopSystem* _system = nullptr;
    ItemHasEvent::Callback _yuanBaoChanged;
    const std::string _equipBoxAssetName = "PGFX_601_SkeletonData";
    const std::string _heroBoxAssetName = "PGFX_602_SkeletonData";
    const std::string _cheatsBoxAssetName = "PGFX_603_SkeletonData";
    const std::string _equipBoxAniName = "PGFX_601";
    const std::string _heroBoxAniName = "PGFX_602";
    const std::string _cheatsBoxAniName = "PGFX_603";
    // Raised for every reveal; a reveal whose number is no longer current shows nothing.
    int32_t _revealGeneration = 0;
};

// ---- the rate table ----------------------------------------------------------------------------

struct ShopLotteryViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ShopLotteryViewParam";
    // Privilege level -> card pool id, in display order.
    std::vector<std::pair<int32_t, int32_t>> CardPools;
    std::string Title;
};

// "={0}%" of a bucket's weight: weight x 100 rounded to two decimals, ties to even, printed as a
// single-precision number in its shortest form.
std::string LotteryRateText(float weight);

class ShopLotteryRateGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Ref<Engine::Text> VipLevel;
    Engine::Ref<Engine::SceneObject> CurrSelect;
    Engine::Ref<Engine::Text> NRate, RRate, SRRate, SSRRate;
    void UpdateRateInfo(const std::pair<int32_t, int32_t>& levelAndPool);

protected:
    void CollectViews() override;
};

class ShopLotteryRateGridAdapter final
    : public Engine::RecyclingAdapter<std::pair<int32_t, int32_t>, ShopLotteryRateGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "ShopLotteryRateGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ShopLotteryRateGridItemViewsHolder& holder,
                  const std::pair<int32_t, int32_t>& item) override {
        holder.UpdateRateInfo(item);
    }
};

class ShopLotteryRateViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ShopLotteryRateViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<ShopLotteryRateGridAdapter> Grid;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Button> ConfirmBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ShopLotteryRateGridAdapter", Grid);
        v.Ref("Title", Title);
        v.Ref("ConfirmBtn", ConfirmBtn);
    }
};

class ShopLotteryRateView final
    : public Lumo::UI::UIViewOf<ShopLotteryRateViewController, ShopLotteryViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ShopLotteryRateView"};
    // Opens the table of a box's pools (also from the activity hall).
    static void Open(cfg::CardPoolType type);

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
