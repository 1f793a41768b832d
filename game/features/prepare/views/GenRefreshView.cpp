/*
 * Shows the gen offers pending in the run and replaces them for a price. The run's TempGenList is
 * the single source: drawing changes that list, and GenShow then hands it to the list adapter,
 * which fills the cards. The toggle selects the currency, which decides the icon, the displayed
 * price and whether the view listens for price changes. A refresh raises an animation flag on the
 * cards first, so that the following redraw plays it. Picking a card only sends an event with the
 * chosen row.
 */
#include "game/features/prepare/views/GenRefreshView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/prepare/views/PrepareViewEvents.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

// The price comes from the config at each call and falls back to 0 when the tables or the Vertical
// entry are not there.
int32_t CopperCost() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? t->Vertical->Data().GenRefreshCopperCost : 0;
}

} // namespace

// ---- offer card --------------------------------------------------------------------------------

void ItemGenShowInRefreshView::Awake() {
    // Only raises the flag; the animation starts in the next Show, when the card already has its
    // new content to draw.
    ViewKit::Listen<GenRefreshEvent>(GetSceneObject(), [this](const GenRefreshEvent&) { isShowAnim = true; });
}

// Fills the card from a config row, or hides its content when the row is null. The early return
// leaves a raised animation flag in place until the card gets a real row.
void ItemGenShowInRefreshView::Show(const cfg::GenItemCfg* cfg, int index) {
    if (!cfg) {
        ViewKit::SetActive(View, false);
        return;
    }
    GetSceneObject()->name = "Gen" + std::to_string(index);
    if (isShowAnim) {
        StaticHelper::SkeletonGraphicPlayAnimationByName(RefreshAnim1.Get(), "UI_Shuaxin03", false);
        StaticHelper::SkeletonGraphicPlayAnimationByName(RefreshAnim2.Get(), "UI_Shuaxin01", false);
        // Cleared once played, so a redraw without a new refresh, such as reopening the view, does
        // not repeat the effect.
        isShowAnim = false;
    }
    ViewKit::SetActive(View, true);
    ViewKit::SetText(Name, cfg->Name);
    if (Name) Name->SetColor(StaticHelper::GetColorByQuality(cfg->Quality));
    StaticHelper::SetImageSpriteByRes(Icon.Get(), "IconGen", cfg->Res);
    ViewKit::SetText(Dec, StaticHelper::GenDescContentNormalFormatHelper(*cfg));
    // The click sends the row pointer itself, not the index, so it names the gen shown on the card
    // even if the list has changed since. The row has to outlive the binding.
    ViewKit::Bind(Btn.Get(), [cfg] { ViewKit::Send(GetGenEvent{cfg}); });
    const bool sr = cfg->Quality == cfg::TypeQuality::SR, ssr = cfg->Quality == cfg::TypeQuality::SSR;
    // Both effects are switched on every draw, because a card can show an SSR gen now and a lower
    // quality next time.
    ViewKit::SetActive(ZiAnim, sr);
    ViewKit::SetActive(SuperAnim1, ssr);
    ViewKit::SetActive(SuperAnim2, ssr);
    if (sr) StaticHelper::SkeletonGraphicPlayAnimationByIndex(ZiAnim.Get(), 0, true);
    if (ssr) {
        StaticHelper::SkeletonGraphicPlayAnimationByIndex(SuperAnim1.Get(), 0, true);
        StaticHelper::SkeletonGraphicPlayAnimationByIndex(SuperAnim2.Get(), 0, true);
    }
    // A quality without a resource row keeps the background sprite the card had before.
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(cfg->Quality))
        StaticHelper::SetImageSpriteByRes(Quality.Get(), "IconHeroRecruit", res->HeroBuKey);
}

// ---- view --------------------------------------------------------------------------------------

GenRefreshView::~GenRefreshView() {
    // Covers a view that goes away without OnDestroy; releasing twice does no harm.
    ReleaseJHLListener();
}

void GenRefreshView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<GenRefreshView>(weak.lock()); };
    ViewKit::BindMember(_controller->RefreshBtn.Get(), self, &GenRefreshView::RefreshGen);
    // Lets the guide put its own offers into the run and have them displayed without a draw or a
    // payment.
    ViewKit::Listen<GuideGenRefreshEvent>(_controller->GetSceneObject(), [self](const GuideGenRefreshEvent&) {
        if (auto v = self()) v->GenShow();
    });
    if (Engine::Toggle* toggle = _controller->IsUseJHLTog.Get()) {
        // Clearing first leaves one handler on the toggle, so a change is not handled twice.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto v = self()) v->OnToggle(on);
        });
        // Sets the starting state silently, so OnToggle does not run while the view is still being
        // created.
        toggle->SetIsOnWithoutNotify(false);
    }
    // The offer list is clipped above the bottom bar.
    if (_controller->Mask2D && _controller->ButtomRect)
        _controller->Mask2D->padding.bottom = _controller->ButtomRect->GetRect().height;
}

void GenRefreshView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Middle/ProbabilityShow/Text N",
                                 ViewKit::Text(CodeI18NCfg::GenRefreshN_Index));
    LanguageManager::SafeSetText(self, "BattlePreRefreshComponent/RefreshBtn/Text (Legacy) (1)",
                                 ViewKit::Text(CodeI18NCfg::RefreshBtn_Index));
    LanguageManager::SafeSetText(self, "BattlePreRefreshComponent/InstantToggle/Label",
                                 ViewKit::Text(CodeI18NCfg::UseDesc_Index));
    LanguageManager::SafeSetText(self, "BattlePreRefreshComponent/InstantToggle/Label (1)",
                                 ViewKit::Text(CodeI18NCfg::GenRefreshDesc_Index));
    // Each showing starts with payment in Coppers. The price is written separately on the next
    // line, so it is right even when the toggle was already off and reports no change.
    if (Engine::Toggle* toggle = _controller->IsUseJHLTog.Get()) toggle->SetIsOn(false);
    ViewKit::SetText(_controller->RefreshCost, std::to_string(CopperCost()));
    // The offers drawn for this level (or restored with the run, or set by the guide) are shown
    // as they are: showing the view again must not draw anew for free.
    if (CombatPrepareModle* run = ViewKit::Modle()) {
        // One real entry is enough to count as pending: a list of null, a gen and null is kept,
        // while an empty list or one of nulls leads to a draw of 3.
        const bool pending = std::any_of(run->TempGenList.begin(), run->TempGenList.end(),
                                         [](const cfg::GenItemCfg* g) { return g != nullptr; });
        if (!pending) run->GetRandomGen(3);
    }
    GenShow();
    ViewKit::Send(GenRefreshViewOpenCompleteEvent{});
}

// Copies nothing back to the run; it hands the current offers to the adapter and does nothing
// without a run or adapter.
void GenRefreshView::GenShow() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (run && _controller && _controller->ListAdapter) _controller->ListAdapter->SetItems(run->TempGenList);
}

// Pays for new offers in the currency the toggle selects. The balance is checked before anything
// changes, so a player who is short keeps the old offers and gets a toast.
void GenRefreshView::RefreshGen() {
    CombatPrepareSystem* prepare = ViewKit::System();
    if (!prepare || !_controller) return;
    const bool jhl = _controller->IsUseJHLTog && _controller->IsUseJHLTog->IsOn();
    const std::string_view flag = jhl ? ItemFlag::JiangHuLing : ItemFlag::Coppers;
    // The price is read once, before the refresh. The amount checked is therefore the amount used
    // up below, even if refreshing changes the next JiangHuLing price.
    const int32_t cost = jhl ? prepare->GetGenJHLCost() : CopperCost();
    if (ItemHelper::IsEnough(flag, cost)) {
        prepare->RefreshGen(jhl);
        // Must come before GenShow: the cards raise their animation flag on this event and play it
        // when GenShow redraws them.
        ViewKit::Send(GenRefreshEvent{});
        GenShow();
        ItemHelper::UseItem(flag, cost);
        return;
    }
    // Only a shortage of JiangHuLing opens the view for obtaining the item, and only if its config
    // row is found; a shortage of Coppers ends with the toast.
    if (jhl)
        if (const ItemCfg* row = ItemHelper::GetItemCfgByFlag(ItemFlag::JiangHuLing))
            OpenCommonResouceAchivedOf(row->ID);
    StaticHelper::ShowToast(
        ViewKit::Text(jhl ? CodeI18NCfg::NoEnoughJiangHuLing_Index : CodeI18NCfg::NoEnoughCoppers_Index));
}

void GenRefreshView::OnToggle(bool on) {
    CombatPrepareSystem* prepare = ViewKit::System();
    ViewKit::SetActive(_controller->RefreshJHLIcon, on);
    ViewKit::SetActive(_controller->RefreshTbIcon, !on);
    // Drops the old registration before deciding on a new one, so at most one is held and none
    // while Coppers are selected.
    ReleaseJHLListener();
    if (!on) {
        ViewKit::SetText(_controller->RefreshCost, std::to_string(CopperCost()));
        return;
    }
    // Without the prepare system the price reads 0 and there is nothing to register with, hence
    // the return after it.
    ViewKit::SetText(_controller->RefreshCost, std::to_string(prepare ? prepare->GetGenJHLCost() : 0));
    if (!prepare) return;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The price can change while the toggle stays on, so the callback asks the system again
    // instead of keeping a number. It locks the view weakly and does nothing once the view is
    // gone.
    jhlListener_ = prepare->RefreshJHLNumChangeAction->Register(Lumo::Action<>([weak] {
        auto v = std::dynamic_pointer_cast<GenRefreshView>(weak.lock());
        CombatPrepareSystem* p = ViewKit::System();
        if (v && p) ViewKit::SetText(v->_controller->RefreshCost, std::to_string(p->GetGenJHLCost()));
    }));
}

void GenRefreshView::ReleaseJHLListener() {
    if (jhlListener_) jhlListener_->Unregister();
    // Resetting the handle makes a second call a no-op, which the toggle, OnDestroy and the
    // destructor rely on.
    jhlListener_.reset();
}

void GenRefreshView::OnClose() {
    UIViewOf::OnClose();
    ViewKit::Send(GenRefreshViewCloseCompleteEvent{});
}

void GenRefreshView::OnDestroy() {
    // Unregisters before the base class tears the view down.
    ReleaseJHLListener();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
