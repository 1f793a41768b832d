/*
 * Ties the shop screen's scene references to the state of the view that drives it. The controller
 * holds references to widgets and nodes and can map a page to its toggle. The view keeps the
 * opening parameter, the model pointer and the preload state, and overrides the lifecycle steps
 * from preload to destroy.
 */
#pragma once
// The shop screen: the privilege header, the privilege button and four tabs whose pages (gacha,
// cards, ad-free, resources) open as child views in the screen's content node; it preloads the
// gacha boxes' animation data and the shop's atlas and releases them when destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class ShopModel;

// The values are explicit, so inserting a page in the middle must not renumber the existing ones.
enum class PageType : int32_t { ChouKa = 0, YueKa = 1, FreeAd = 2, Res = 3 };

struct ShopViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ShopViewParam";
    // Without an argument the first page is ChouKa; explicit stops a bare PageType from turning
    // into a parameter object by accident.
    explicit ShopViewParam(PageType firstOpenPage = PageType::ChouKa) : FirstOpenPage(firstOpenPage) {}
    PageType FirstOpenPage;
};

class ShopViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ShopViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Toggle> TeQuanTog;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Slider> Progress;
    Engine::Ref<Engine::Text> Exp;
    Engine::Ref<Engine::Toggle> ChouKaToggle, YueKaToggle, FreeAdToggle, ResToggle;
    Engine::Ref<Engine::SceneObject> Mask;
    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Transform> Tags;
    // The base class's fields are visited first, then each reference is handed over with its name
    // as a string. A reference added to the class but not here stays unknown to the visitor.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TeQuanTog", TeQuanTog);
        v.Ref("Level", Level);
        v.Ref("Progress", Progress);
        v.Ref("Exp", Exp);
        v.Ref("ChouKaToggle", ChouKaToggle);
        v.Ref("YueKaToggle", YueKaToggle);
        v.Ref("FreeAdToggle", FreeAdToggle);
        v.Ref("ResToggle", ResToggle);
        v.Ref("Mask", Mask);
        v.Ref("Content", Content);
        v.Ref("Tags", Tags);
    }
    Engine::Toggle* ToggleOf(PageType page) const;
};

class ShopView final : public Lumo::UI::UIViewOf<ShopViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ShopView"};
    static constexpr const char* kFreeAdView = "FreeAdView";

    void OpenViewByType(PageType page);
    void OpenToggleByType(PageType page);
    void RefreshTeQuan();
    void OpenMask();
    void OnCloseMask();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ShopViewParam> _param;
    // A plain pointer, null until set; the view doesn't own the model through it.
    ShopModel* _model = nullptr;
    // These asset names are const members, so they stay fixed for the life of the view.
    const std::string _equipBoxAssetName = "PGFX_601_SkeletonData";
    const std::string _heroBoxAssetName = "PGFX_602_SkeletonData";
    const std::string _cheatsBoxAssetName = "PGFX_603_SkeletonData";
    const std::string _atlaName = "IconShop";
    bool _isFirstEnterThisView = true;
    int32_t _needCount = 4;
    bool _preloaded = false;
};

} // namespace Game::Runtime
