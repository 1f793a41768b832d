/*
 * Binds the sweep challenge screen to its scene widgets and declares the list that shows its
 * first-pass rewards. The controller's Fields pairs each stored name with a widget reference, and
 * the view reaches the widgets through that controller. Config rows travel as pointers: the
 * adapter receives them as items and its BindItem hands each row to a holder, which fills in its
 * own widgets. The view keeps its system, model and tier count as state between its private Show
 * methods.
 */
#pragma once
// The sweep challenge's entry: one toggle per tier (the passed ones and the next are open), the
// day's plays, the selected tier's recommended chapter and first-pass rewards with their claim
// buttons, the run button and the sweep of a passed tier.
#include <cstdint>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct SweepFirstPassRewardsCfg;
}

namespace Game::Runtime {

// Forward declarations are enough here, because the view stores only pointers to these two
// classes.
class SweepChallengeModel;
class SweepChallengeSystem;

// One first-pass reward row.
class SweepRewardItem final : public Engine::ItemViewsHolder {
public:
    // Plain pointers that start null and own nothing; the widgets belong to the row's scene
    // object.
    Engine::Text* NumText = nullptr;
    Engine::SceneObject* ItemPre = nullptr;
    Engine::Transform* Content = nullptr;
    Engine::Button* GetRewardBtn = nullptr;
    Engine::Image* GetRewardBtnIcon = nullptr;
    Engine::Text* GetRewardBtnText = nullptr;
    Engine::Text* FocusBtnText1 = nullptr;
    Engine::SceneObject* CheckIcon = nullptr;
    Engine::Text* FocusText1 = nullptr;

    // Public because the adapter calls it from BindItem for the row it is binding.
    void UpdateTaskStatus(const cfg::SweepFirstPassRewardsCfg& row);

protected:
    void CollectViews() override;
};

// Items are pointers to config rows, not copies, so the rows must outlive the list that shows
// them.
class SweepRewardListAdapter final
    : public Engine::RecyclingAdapter<const cfg::SweepFirstPassRewardsCfg*, SweepRewardItem,
                                      Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "SweepRewardListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    // A null entry is skipped and the holder is left as it was.
    void BindItem(SweepRewardItem& holder, const cfg::SweepFirstPassRewardsCfg* const& item) override {
        if (item) holder.UpdateTaskStatus(*item);
    }
};

class SweepChallengeViewcController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "SweepChallengeViewcController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> RemainLevelGetNumText;
    Engine::Ref<Engine::Button> LevelGetBtn, BackBtn;
    Engine::Ref<Engine::Transform> AllDifToggles; // its children are the tiers' toggles, in table order
    Engine::Ref<Engine::Button> ChallengeBtn;
    Engine::Ref<Engine::Text> ChallengeBtnText;
    // The member bears the same name as its type, so the type is written fully qualified; inside
    // this class the bare name means the member.
    Engine::Ref<::Game::Runtime::SweepRewardListAdapter> SweepRewardListAdapter;
    Engine::Ref<Engine::Button> HelpBtn;
    Engine::Ref<Engine::Text> RemainPlayNumText, ChapterNumText;
    // The base class's fields go first. A new widget reference needs a line here too, or the
    // visitor never reaches it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("RemainLevelGetNumText", RemainLevelGetNumText);
        v.Ref("LevelGetBtn", LevelGetBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("AllDifToggles", AllDifToggles);
        v.Ref("ChallengeBtn", ChallengeBtn);
        v.Ref("ChallengeBtnText", ChallengeBtnText);
        v.Ref("SweepRewardListAdapter", SweepRewardListAdapter);
        v.Ref("HelpBtn", HelpBtn);
        v.Ref("RemainPlayNumText", RemainPlayNumText);
        v.Ref("ChapterNumText", ChapterNumText);
    }
    // Returned by value: a separate vector of non-owning pointers for each call.
    std::vector<Engine::Toggle*> Toggles() const;
};

class SweepChallengeView final : public Lumo::UI::UIViewOf<SweepChallengeViewcController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SweepChallengeView"};

    int32_t DifCount() const { return _difCount; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void ShowStep();
    void ShowLevelGetBtn();
    void ShowToggles();
    void ShowList();
    void ShowChapterNum();
    void OnToggleChanged();

    // Both are non-owning and null until assigned.
    SweepChallengeSystem* _system = nullptr;
    SweepChallengeModel* _model = nullptr;
    // Stays 0 until the view sets it; DifCount gives outside code read access only.
    int32_t _difCount = 0;
};

} // namespace Game::Runtime
