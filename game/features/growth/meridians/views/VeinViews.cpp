/*
 * Shows the meridian state and turns clicks into calls on VeinSystem. The main view's punch and
 * claim buttons do not redraw anything themselves: the system changes the model and sends
 * RefreshVeinUIEvent, and the listener set up in OnCreate calls Refresh. The side screens share
 * one template that only binds a back button.
 */
#include "game/features/growth/meridians/views/VeinViews.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/meridians/VeinModel.h"
#include "game/features/growth/meridians/VeinSystem.h"

namespace Game::Runtime {

namespace {

// Opens a side screen without waiting for it; without a UI manager nothing is opened or logged.
template <class V> void OpenSide() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) {
        Engine::Log::Info(std::string("VeinMainView opens ") + V::ViewInfo.Name);
        ui->OpenView<V>().Forget();
    }
}

VeinSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<VeinSystem>() : nullptr;
}
VeinModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<VeinModel>() : nullptr;
}

} // namespace

void VeinMainView::OnCreate() {
    UIViewOf::OnCreate();
    _veinSystem = System();
    _veinModel = Model();
    VeinMainViewController& c = *_controller;
    // The handler captures nothing and looks the system up on each click, so it does not depend on
    // the view's lifetime.
    ViewKit::Bind(c.CurGetVeinItemBtn.Get(), [] {
        if (auto* veins = System()) veins->OnClickCurVeinItem();
    });
    ViewKit::Bind(c.PunchHoleBtn.Get(), [] {
        if (auto* veins = System()) veins->OnClickPunChHoleBtn();
    });
    ViewKit::Bind(c.EveryDayGiftBtn.Get(), [] { OpenSide<VeinEverydayGiftView>(); });
    ViewKit::Bind(c.AutoPunchHoleBtn.Get(), [] { OpenSide<VeinAutoPunchHoleView>(); });
    ViewKit::Bind(c.PubicRegionBtn.Get(), [] { OpenSide<VeinPubicRegionView>(); });
    ViewKit::BindClose(c.BackBtn.Get(), weak_from_this());
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The weak reference lets the event arrive after the view is gone; the lock then fails and
    // nothing is redrawn.
    ViewKit::Listen<RefreshVeinUIEvent>(c.GetSceneObject(), [weak](const RefreshVeinUIEvent&) {
        if (auto v = std::dynamic_pointer_cast<VeinMainView>(weak.lock())) v->Refresh();
    });
}

void VeinMainView::OnShow() {
    UIViewOf::OnShow();
    // The event only covers changes from now on, so the present state is drawn here.
    Refresh();
}

void VeinMainView::Refresh() {
    if (!_controller || !_veinSystem || !_veinModel) return;
    const cfg::Tables* t = ConfigManager::Tables();
    const int32_t level = _veinSystem->CalVeinLevel();
    const cfg::VeinLevelCfg* row =
        t && t->VeinLevel ? t->VeinLevel->GetOrDefault(static_cast<int16_t>(level)) : nullptr;
    // Without a row for the level the whole redraw is skipped, and the widgets keep what they
    // showed before.
    if (!row) return;
    VeinMainViewController& c = *_controller;
    const int32_t exp = _veinModel->TotalVeinExp();
    ViewKit::SetText(c.VeinLevel, ViewKit::FormatIndexed("经脉等级：{0}", {std::to_string(level)}));
    ViewKit::SetText(c.ProcessNum, ViewKit::FormatIndexed(
                                       "{0}/{1}", {std::to_string(exp), std::to_string(row->NeedExpValue)}));
    // Experience 30 of 120 fills a quarter of the bar; a requirement of 0 shows it full, which
    // also avoids dividing by zero.
    if (Engine::Image* bar = c.ProcessIcon.Get())
        bar->SetFillAmount(
            row->NeedExpValue != 0 ? static_cast<float>(exp) / static_cast<float>(row->NeedExpValue) : 1.0f);
    ViewKit::SetActive(c.CurGetVeinItem, _veinModel->CurVeinItem().has_value());
    for (size_t i = 0; i < kVeinTypeCount; ++i) {
        Engine::SceneObject* marker = c.VeinItems[i].Get();
        // Kinds are numbered from 1 while the markers are indexed from 0, so marker 0 stands for
        // kind 1. The order of VeinItems has to follow the enum.
        const bool held = _veinModel->IsContainVeinType(static_cast<VeinType>(i + 1)) != nullptr;
        ViewKit::SetActive(ViewKit::Child(marker, "Equip"), held);
        ViewKit::SetActive(ViewKit::Child(marker, "NotEquip"), !held);
    }
}

// Members of the base are reached through this-> because the base depends on the template
// parameter.
template <class Ctrl> void VeinBackOnlyView<Ctrl>::OnCreate() {
    Lumo::UI::UIViewOf<Ctrl>::OnCreate();
    _veinSystem = System();
    _veinModel = Model();
    ViewKit::BindClose(this->_controller->BackBtn.Get(), this->weak_from_this());
}

// The template body lives in this source file, so each controller type needs its own instantiation
// here; a new back-only screen without one would fail to link.
template class VeinBackOnlyView<VeinEverydayGiftViewController>;
template class VeinBackOnlyView<VeinAutoPunchHoleViewController>;
template class VeinBackOnlyView<VeinPubicRegionViewController>;

} // namespace Game::Runtime
