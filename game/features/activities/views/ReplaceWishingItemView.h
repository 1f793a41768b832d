#pragma once
// The choice of the wishing box's target: every SSR hero (hero box) or SSR manual (manual box),
// owned or not. A cell opens the tips of its hero or manual, whose select button makes it the
// target; the view stays open and moves its current-target mark on the change.
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/activities/views/ActivityCells.h"

namespace Game::Runtime {

struct ReplaceWishingItemViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ReplaceWishingItemViewParam";
    // The hall sets one list and leaves the other unset.
    std::optional<std::vector<Hero*>> Heros = std::vector<Hero*>{};
    std::optional<std::vector<std::shared_ptr<CheatsAtr>>> CheatsAttrs =
        std::vector<std::shared_ptr<CheatsAtr>>{};
};

class ReplaceWishingItemViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ReplaceWishingItemViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<::Game::Runtime::WishingHeroGridAdapter> HeroGrid;
    Engine::Ref<::Game::Runtime::WishingCheatsGridAdapter> CheatsGrid;
    Engine::Ref<Engine::Button> BackBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Title", Title);
        v.Ref("HeroGrid", HeroGrid);
        v.Ref("CheatsGrid", CheatsGrid);
        v.Ref("BackBtn", BackBtn);
    }
};

class ReplaceWishingItemView final
    : public Lumo::UI::UIViewOf<ReplaceWishingItemViewController, ReplaceWishingItemViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ReplaceWishingItemView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshGrids();
};

} // namespace Game::Runtime
