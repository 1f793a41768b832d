/*
 * Lets the player reorder a team by dragging, using events to carry a drag from the scene handlers
 * to the view. Beginning a drag picks the source place and shows a clone of its hero, moving it
 * drags the clone, entering a place records the target, and ending it hides the clone and swaps
 * the two entries. Place numbers run from 1 on the widgets and from 0 in the events and lists.
 * OnCreate must build the places before OnShow fills the working list and draws it. Saving sends
 * that list out as an event.
 */
#include "game/features/prepare/views/CombatPrepareTeamView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Camera.h"
#include "engine/ui/EventData.h"
#include "framework/ui/UIManager.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "game/features/prepare/views/RunViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

// ---- drag and drop -----------------------------------------------------------------------------

void My_DargComponent::OnBeginDrag(Engine::PointerEventData&) {
    // The widget goes first among its siblings for the length of the drag; OnEndDrag puts it last
    // again, so both calls belong together.
    GetTransform()->SetAsFirstSibling();
    // Events carry indices from 0: the widget with Position 3 sends 2, which indexes both places_
    // and CombatPrepareHeroList directly.
    ViewKit::Send(RefreshDragingPointHeroCfgEvent{Position - 1});
}

// Turns the pointer position into a world point for the clone. The 100 is the depth handed to the
// camera. With no UI manager or UI camera the screen point is passed on unconverted.
void My_DargComponent::OnDrag(Engine::PointerEventData& eventData) {
    auto* ui = Lumo::UI::UIManager::Instance();
    Engine::Vector3 screen(eventData.position.x, eventData.position.y, 100);
    Engine::Vector3 world = ui && ui->UICamera ? ui->UICamera->ScreenToWorldPoint(screen) : screen;
    ViewKit::Send(HeroPositionOnDratEvent{world});
}

void My_DargComponent::OnEndDrag(Engine::PointerEventData&) {
    GetTransform()->SetAsLastSibling();
    ViewKit::Send(HeroPositionExChangeEvent{});
}

// Only records the place under the pointer. The swap waits for the end of the drag, so crossing
// several places leaves the last one entered as the target.
void My_DargEnd::OnPointerEnter(Engine::PointerEventData&) {
    ViewKit::Send(RefreshPointStayHeroCfgEvent{Position - 1});
}

// ---- one place ---------------------------------------------------------------------------------

void TeamItemController::Awake() {
    // Remembers where the hero widget rests in its place before anything is drawn, because Show
    // puts it back to this position. The drag handler is looked up on the same widget, so without
    // an item there is none.
    if (item) {
        _dargComponent = item->GetSceneObject()->GetComponent<My_DargComponent>();
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(item->GetTransform()))
            anchoredPosition = rect->AnchoredPosition();
    }
}

// Redraws the place from one hero entry; position counts from 1. An entry whose ID is below 1 is
// an empty place and gets its drag and drop components disabled.
void TeamItemController::Show(int32_t position, const CombatPrepareHero& cfg) {
    // Odd places face one way and even ones the other: place 1 gives 1, place 2 gives -1.
    const float side = position % 2 == 1 ? 1.0f : -1.0f;
    auto mirror = [side](Engine::Transform* t) {
        if (!t) return;
        Engine::Vector3 s = t->LocalScale();
        s.x = side;
        t->SetLocalScale(s);
    };
    // The same sign goes to the root, the hero widget and the label. For a child directly under a
    // flipped root the signs cancel, -1 times -1 being 1, so it is not drawn mirrored.
    mirror(GetTransform());
    if (item) mirror(item->GetTransform());
    if (PoisiotnNeme) mirror(PoisiotnNeme->GetTransform());
    const bool filled = cfg.ID >= 1;
    if (_dargEnd) {
        _dargEnd->SetEnabled(filled);
        _dargEnd->Position = position;
    }
    if (_dargComponent) {
        _dargComponent->SetEnabled(filled);
        _dargComponent->Position = position;
    }
    if (item) {
        // RefreshShow gets a local copy, so the entry passed in by reference is not the object it
        // works on.
        CombatPrepareHero shown = cfg;
        item->RefreshShow(shown);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(item->GetTransform()))
            rect->SetAnchoredPosition(anchoredPosition);
    }
    ViewKit::SetText(PoisiotnNeme, std::to_string(position) + ViewKit::Text(CodeI18NCfg::PositionDesc_Index));
}

// ---- view --------------------------------------------------------------------------------------

void CombatPrepareTeamView::OnCreate() {
    UIViewOf::OnCreate();
    // The list has its full length of default entries from the start, so later code can index it
    // before a team has been loaded.
    CombatPrepareHeroList.assign(kTeamPlaces, CombatPrepareHero());
    places_.clear();
    // The instances are made in order, so the entry at index i is drawn by place i + 1, which is
    // also the number in its object name.
    if (_controller->TeamItem && _controller->TeamList)
        for (int i = 0; i < kTeamPlaces; ++i) {
            Engine::SceneObject* o =
                Engine::SceneObject::Instantiate(_controller->TeamItem.Get(), _controller->TeamList.Get());
            o->name = "Place" + std::to_string(i + 1);
            o->SetActive(true);
            if (auto* place = o->GetComponent<TeamItemController>()) places_.push_back(place);
        }
    // The handlers hold a weak pointer and lock it when called. A strong one stored in the view's
    // own widgets would keep the view alive through them.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<CombatPrepareTeamView>(weak.lock()); };
    ViewKit::BindMember(_controller->SaveBtn.Get(), self, &CombatPrepareTeamView::SaveTeam);
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    // The index is stored unchecked here; ExchangeHeroPosition checks its range before using it.
    ViewKit::Listen<RefreshPointStayHeroCfgEvent>(owner, [self](const RefreshPointStayHeroCfgEvent& e) {
        if (auto v = self()) v->TarGetHero = e.position;
    });
    ViewKit::Listen<RefreshDragingPointHeroCfgEvent>(owner, [self](const RefreshDragingPointHeroCfgEvent& e) {
        auto v = self();
        // An index outside places_ is dropped before any state changes, so the previous source
        // stays and the clone is not shown.
        if (!v || e.position < 0 || e.position >= static_cast<int32_t>(v->places_.size())) return;
        v->DragingHero = e.position;
        ItemTeamHeroShow* clone = v->_controller->item_Clone.Get();
        TeamItemController* from = v->places_[static_cast<size_t>(e.position)];
        if (!clone) return;
        ViewKit::SetActive(clone->GetSceneObject(), true);
        // The clone starts exactly over the dragged widget, so it does not jump in from where the
        // last drag left it.
        if (from->item) clone->GetTransform()->SetPosition(from->item->GetTransform()->Position());
        CombatPrepareHero shown = v->CombatPrepareHeroList[static_cast<size_t>(e.position)];
        clone->RefreshShow(shown);
    });
    ViewKit::Listen<HeroPositionOnDratEvent>(owner, [self](const HeroPositionOnDratEvent& e) {
        if (auto v = self()) v->MoveItemClone(e.Pdelta);
    });
    ViewKit::Listen<HeroPositionExChangeEvent>(owner, [self](const HeroPositionExChangeEvent&) {
        auto v = self();
        if (!v) return;
        // The clone is hidden first, then the swap redraws the places underneath.
        if (v->_controller->item_Clone)
            ViewKit::SetActive(v->_controller->item_Clone->GetSceneObject(), false);
        v->ExchangeHeroPosition();
    });
}

void CombatPrepareTeamView::OnShow() {
    UIViewOf::OnShow();
    if (CombatPrepareModle* run = ViewKit::Modle()) {
        const std::vector<CombatPrepareHero>& live = run->GetTeamListNow(-1);
        // Refills the whole working list on showing, which drops edits that were not saved. Places
        // beyond the end of the run's team become empty: with 3 live heroes, index 3 onwards gets
        // default entries. Without a run the list is left as it was.
        for (size_t i = 0; i < CombatPrepareHeroList.size(); ++i) {
            CombatPrepareHero copy;
            if (i < live.size()) copy.Set(live[i]);
            CombatPrepareHeroList[i] = copy;
        }
    }
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Title", ViewKit::Text(CodeI18NCfg::CombatPrepareTeamTitle_Index));
    LanguageManager::SafeSetText(self, "SaveBtn/text",
                                 ViewKit::Text(CodeI18NCfg::CombatPrepareTeamSave_Index));
    LanguageManager::SafeSetText(self, "text", ViewKit::Text(CodeI18NCfg::CombatPrepareTeamDesc_Index));
    if (_controller->item_Clone) ViewKit::SetActive(_controller->item_Clone->GetSceneObject(), false);
    RefreshList();
}

void CombatPrepareTeamView::RefreshList() {
    // Stops at the shorter of the two lists, so a missing place widget or entry cannot cause a
    // read past the end.
    for (size_t i = 0; i < places_.size() && i < CombatPrepareHeroList.size(); ++i)
        places_[i]->Show(static_cast<int32_t>(i) + 1, CombatPrepareHeroList[i]);
}

void CombatPrepareTeamView::ExchangeHeroPosition() {
    const auto n = static_cast<int32_t>(CombatPrepareHeroList.size());
    // Both indices must lie within the list, otherwise nothing is swapped. With source 0 and
    // target 2, the heroes of places 1 and 3 trade; equal indices leave the order as it is.
    if (TarGetHero >= 0 && TarGetHero < n && DragingHero >= 0 && DragingHero < n)
        std::swap(CombatPrepareHeroList[static_cast<size_t>(TarGetHero)],
                  CombatPrepareHeroList[static_cast<size_t>(DragingHero)]);
    // Redraws even when nothing was swapped, because Show also returns the hero widgets to their
    // resting positions.
    RefreshList();
}

void CombatPrepareTeamView::MoveItemClone(Engine::Vector3 point) {
    if (_controller->item_Clone) _controller->item_Clone->GetTransform()->SetPosition(point);
}

// Packs the working order with the level type the view was opened for. The view does not write to
// the run itself; that is left to whoever handles the event.
void CombatPrepareTeamView::SaveTeam() {
    SaveTeamEvent e;
    e.LevelType = _param->HeroRecruitLevelType;
    e.CombatPrepareHero = CombatPrepareHeroList;
    ViewKit::Send(e);
    StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::CommonToastDes6_Index));
}

} // namespace Game::Runtime
