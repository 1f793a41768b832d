#pragma once
// The end of a competition battle: win or loss with its animation (the first one once, then the
// second looping), the old and new rank and score coloured better or worse, the rewards granted,
// the damage statistics, and OK, which runs the flow's continuation and closes the view. A result
// that did not count shows the old values again, uncoloured, with its "not counted" note.
#include <cstdint>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/common/CommonItemGrid.h"
#include "game/features/competition/CompetitionScreens.h"

namespace Engine {
class TrackEntry;
}

namespace Game::Runtime {

class KungFuBattleFinalViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuBattleFinalViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<CommonItemGridAdapter> CommonItemGridAdapterRef;
    Engine::Ref<Engine::Button> OKBtn, BatOutcomeBtn;
    Engine::Ref<Engine::SceneObject> Win, Lose, NotCounted;
    Engine::Ref<Engine::Text> LastRankText, CurRankText, LastGradeText, CurGradeText;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CommonItemGridAdapter", CommonItemGridAdapterRef);
        v.Ref("OKBtn", OKBtn);
        v.Ref("BatOutcomeBtn", BatOutcomeBtn);
        v.Ref("Win", Win);
        v.Ref("Lose", Lose);
        v.Ref("NotCounted", NotCounted);
        v.Ref("LastRankText", LastRankText);
        v.Ref("CurRankText", CurRankText);
        v.Ref("LastGradeText", LastGradeText);
        v.Ref("CurGradeText", CurGradeText);
    }
};

class KungFuBattleFinalView final
    : public Lumo::UI::UIViewOf<KungFuBattleFinalViewController, KungFuBattleFinalViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuBattleFinalView"};
    static constexpr const char* kColorNameWin = "#52FF8B";
    static constexpr const char* kColorNameLose = "#FF4242";
    static constexpr const char* kColorNameNormal = "#FFFFFF";

    // The colour of a new value against the old one; a smaller rank number is the better place.
    static const char* RankColor(int32_t oldRank, int32_t curRank);
    static const char* ScoreColor(int32_t oldScore, int32_t curScore);
    Engine::SkeletonGraphic* CurSkeletonGraphic() const { return _curSkeletonGraphic.Get(); }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void StopListening();

    Engine::Ref<Engine::SkeletonGraphic> _curSkeletonGraphic;
    Engine::Action<Engine::TrackEntry*> completeListener_{this, &KungFuBattleFinalView::OnAnimationComplete};
};

} // namespace Game::Runtime
