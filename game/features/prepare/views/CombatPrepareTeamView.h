/*
 * Declares the drag components, the place widget and the view that ties them together. The
 * components know only their place number and report through events, while the view keeps the
 * working order and the source and target of the current drag. The controller holds the scene
 * references from which the view builds its places.
 */
#pragma once
// The run's team order: drag a hero onto another place and the two places swap. The view edits a
// copy of the places; the team changes only when the player saves.
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/battle/BattleEvents.h"
#include "game/features/prepare/TeamList.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

namespace Game::Runtime {

// The drag handler on a place's hero widget.
class My_DargComponent final : public Engine::Behaviour,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler {
public:
    const char* TypeName() const override { return "My_DargComponent"; }
    int32_t Position = 0; // the place number from 1
    template <class V> void Fields(V& v) { v("Position", Position); }
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
};

// The drop target of a place.
class My_DargEnd final : public Engine::Behaviour, public Engine::IPointerEnterHandler {
public:
    const char* TypeName() const override { return "My_DargEnd"; }
    int32_t Position = 0; // the place number from 1
    template <class V> void Fields(V& v) { v("Position", Position); }
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
};

// One place of the formation.
class TeamItemController final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TeamItemController"; }
    Engine::Ref<ItemTeamHeroShow> item;
    Engine::Ref<Engine::Text> PoisiotnNeme;
    Engine::Ref<My_DargEnd> _dargEnd;
    // Passes each scene reference to the visitor under its name. _dargComponent is absent because
    // Awake finds it on the item.
    template <class V> void Fields(V& v) {
        v.Ref("item", item);
        v.Ref("PoisiotnNeme", PoisiotnNeme);
        v.Ref("_dargEnd", _dargEnd);
    }
    void Show(int32_t position, const CombatPrepareHero& cfg);
    // Null until Awake has run, and afterwards too if the item is unset or has no such component.
    My_DargComponent* DragHandler() const { return _dargComponent; }

protected:
    void Awake() override;

private:
    My_DargComponent* _dargComponent = nullptr;
    // Resting position of the item inside its place, read in Awake and restored by each Show.
    Engine::Vector2 anchoredPosition;
};

struct CombatPrepareTeamViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "CombatPrepareTeamViewParam";
    // Copied unchanged into the save event, so the opener must set it when the team belongs to a
    // level type other than Normal.
    Game::Battle::LevelType HeroRecruitLevelType = Game::Battle::LevelType::Normal;
};

class CombatPrepareTeamViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "CombatPrepareTeamViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Transform> TeamList;
    // Template for a place; OnCreate makes kTeamPlaces instances of it under TeamList.
    Engine::Ref<Engine::SceneObject> TeamItem;
    // The hero picture that follows the pointer. It is active only during a drag, and the place's
    // own widget is not moved along.
    Engine::Ref<ItemTeamHeroShow> item_Clone;
    Engine::Ref<Engine::Button> SaveBtn, CloseBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("TeamList", TeamList);
        v.Ref("TeamItem", TeamItem);
        v.Ref("item_Clone", item_Clone);
        v.Ref("SaveBtn", SaveBtn);
        v.Ref("CloseBtn", CloseBtn);
    }
};

class CombatPrepareTeamView final
    : public Lumo::UI::UIViewOf<CombatPrepareTeamViewController, CombatPrepareTeamViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"CombatPrepareTeamView"};

    void RefreshList();
    // Swaps the entries at TarGetHero and DragingHero, then redraws; it takes no arguments, so
    // both must have been set by the drag events before.
    void ExchangeHeroPosition();
    void MoveItemClone(Engine::Vector3 point);
    void SaveTeam();
    // The order as edited so far, which can differ from the run's team until it is saved.
    const std::vector<CombatPrepareHero>& WorkingCopy() const { return CombatPrepareHeroList; }
    const std::vector<TeamItemController*>& Places() const { return places_; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Plain pointers to components on the instantiated scene objects; the view does not delete
    // them.
    std::vector<TeamItemController*> places_;
    std::vector<CombatPrepareHero> CombatPrepareHeroList;
    // Both are indices from 0 and keep their value after a drag ends. At the initial 0 and 0 an
    // exchange changes nothing.
    int32_t TarGetHero = 0;
    int32_t DragingHero = 0;
};

} // namespace Game::Runtime
