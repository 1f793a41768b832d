/*
 * Declares the item, the controller with the scene references, and the view that joins them. The
 * view copies the controller's item template into the list and starts each copy through Init; from
 * then on an item handles its own presses and reaches the view only through the callback it was
 * given.
 */
#pragma once
// The build recommendations screen of the recruit phase: one collapsible item per recommendation
// row with its heroes and gems. Expanding an item the first time marks its recommendation seen.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct GenreRecommendCfg;
}

namespace Game::Runtime {

class GenreRecommendModel;

// One recommendation: its header (icon, name, arrow, red dot) and, when expanded, its description
// with its heroes and gems.
class GenreItem final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "GenreItem"; }
    Engine::Ref<Engine::Image> TopBg;
    Engine::Ref<Engine::Button> ExpandBtn;
    Engine::Ref<Engine::Image> GenreIcon;
    Engine::Ref<Engine::Text> GenreName;
    Engine::Ref<Engine::RectTransform> Arrow;
    Engine::Ref<Engine::Text> GenreDesc;
    Engine::Ref<Engine::Transform> HeroTrans, GemTrans;
    // One template serves both the hero entries and the gem entries.
    Engine::Ref<Engine::SceneObject> Item;
    // The foldable part, active only while the item is expanded.
    Engine::Ref<Engine::RectTransform> Buttom;
    Engine::Ref<Engine::SceneObject> RedDot;
    Engine::Ref<Engine::Text> GenreDes1, GenreDes2, GenreDes3;
    // Ties each reference to a name for the visitor. The strings are the keys it receives, so
    // renaming a member must not change its string.
    template <class V> void Fields(V& v) {
        v.Ref("TopBg", TopBg);
        v.Ref("ExpandBtn", ExpandBtn);
        v.Ref("GenreIcon", GenreIcon);
        v.Ref("GenreName", GenreName);
        v.Ref("Arrow", Arrow);
        v.Ref("GenreDesc", GenreDesc);
        v.Ref("HeroTrans", HeroTrans);
        v.Ref("GemTrans", GemTrans);
        v.Ref("Item", Item);
        v.Ref("Buttom", Buttom);
        v.Ref("RedDot", RedDot);
        v.Ref("GenreDes1", GenreDes1);
        v.Ref("GenreDes2", GenreDes2);
        v.Ref("GenreDes3", GenreDes3);
    }

    // Has to come before the other calls, which need the row. It also folds the item shut, so
    // filling the list again closes what was open.
    void Init(const cfg::GenreRecommendCfg& cfg, std::function<void()> expendAction);
    void SetGenreInfo();
    void RefreshExpendStatus();
    // Marks the row seen, redraws the dot and sends the event; does nothing if the row is already
    // seen.
    void RefreshRedDot();
    // Draws the dot from the model without changing any flag.
    void SetRedDotInfo();
    // The expand button's press.
    void OnClickExpand();
    bool IsExpand() const { return _isExpand; }
    const cfg::GenreRecommendCfg* Cfg() const { return _cfg; }

    static const char* const ExpendColor;    // "#35593D"
    static const char* const NotExpendColor; // "#7F848A"

protected:
    void Awake() override;

private:
    void FillHeroes();
    void FillGems();

    // Null until SetGenreInfo looks it up, so users of it check first.
    GenreRecommendModel* _genreRecommendViewModel = nullptr;
    bool _isExpand = false;
    // Borrowed from the config table and null before Init; the row has to outlive the item's use
    // of it.
    const cfg::GenreRecommendCfg* _cfg = nullptr;
    // Run after every refresh of the fold state, and may be empty.
    std::function<void()> _expendAction;
    Engine::Vector3 _arrowRot{};
};

class GenreRecommendViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "GenreRecommendViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::RectTransform> GenreRect;
    Engine::Ref<Engine::SceneObject> GenreItemRef;
    Engine::Ref<Engine::Button> CloseBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        // The base fields are visited first. The template's key is "GenreItem", while the member
        // is called GenreItemRef because GenreItem is already a type.
        v.Ref("GenreRect", GenreRect);
        v.Ref("GenreItem", GenreItemRef);
        v.Ref("CloseBtn", CloseBtn);
    }
};

class GenreRecommendView final : public Lumo::UI::UIViewOf<GenreRecommendViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"GenreRecommendView"};
    // Loading and unloading both use this key, so they have to name the same atlas.
    static constexpr const char* AtlasKey = "IconGenreRecommend";

    void RefreshGenres();
    void RefreshRect();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // True from the end of the atlas load until OnDestroy has unloaded it.
    bool _atlasLoaded = false;
};

} // namespace Game::Runtime
