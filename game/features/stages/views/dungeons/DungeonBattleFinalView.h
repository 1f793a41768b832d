#pragma once
// The end of a dungeon battle: the win panel with the granted rewards, or the lose panel with its
// hints; the damage statistics of the battle; and OK, which runs the flow's leave action and
// closes the view. A win is told by the presence of a reward list.
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/ItemHelper.h"

namespace Engine {
class TrackEntry;
}

namespace Game::Runtime {

struct DungeonBattleFinalViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "DungeonBattleFinalViewParam";
    std::optional<std::vector<ItemExtend>> RewardList; // none for a loss
    std::function<void()> FinalOkAction;
};

class DungeonBattleFinalViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonBattleFinalViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommonItemGridAdapter> CommonItemGridAdapterRef;
    Engine::Ref<Engine::SkeletonGraphic> HeroSkeleton;
    Engine::Ref<Engine::Button> OKBtn;
    Engine::Ref<Engine::SceneObject> Win, Lose;
    Engine::Ref<Engine::Button> BatOutcomeBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CommonItemGridAdapter", CommonItemGridAdapterRef);
        v.Ref("HeroSkeleton", HeroSkeleton);
        v.Ref("OKBtn", OKBtn);
        v.Ref("Win", Win);
        v.Ref("Lose", Lose);
        v.Ref("BatOutcomeBtn", BatOutcomeBtn);
    }
};

class DungeonBattleFinalView final
    : public Lumo::UI::UIViewOf<DungeonBattleFinalViewController, DungeonBattleFinalViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonBattleFinalView"};
    Engine::SkeletonGraphic* CurSkeletonGraphic() const { return _curSkeletonGraphic.Get(); }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void StopListening();

    Engine::Ref<Engine::SkeletonGraphic> _curSkeletonGraphic;
    Engine::Action<Engine::TrackEntry*> completeListener_{this, &DungeonBattleFinalView::OnAnimationComplete};
};

} // namespace Game::Runtime
