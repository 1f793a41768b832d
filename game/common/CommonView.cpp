/*
 * Runs the bottom tab bar and the view that carries it. One table ties each tab to its icons,
 * screen and caption, and the rest of the code looks tabs up there by type. A press goes through
 * ChangeView, which moves the highlight, closes the old tab's screen and then starts the coroutine
 * that opens the new one. CurrViewType records the highlighted tab, while isOpeningView_ blocks
 * presses until that coroutine ends. CommonView sets the bar up on creation and rewrites the
 * captions whenever it is shown.
 */
#include "game/common/CommonView.h"

#include <exception>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

// The shop's gacha page, where the shop tab always opens it.
constexpr int32_t kShopPageChouKa = 0;

struct TabInfo {
    ViewType type;
    const char* selectedIcon;
    const char* icon;
    const char* screen;
    const char* captionPath;
    size_t caption;
};

// Lookup is by type, so the row order need not follow the enum; it only sets the order in which
// captions are written and logged. The Main tab's button and caption node are named Star.
constexpr TabInfo kTabs[] = {
    {ViewType::XiaKe, "Tab_Icon_Xiake_h", "Tab_Icon_Xiake_n", "RoleView", "CommenButtom/XiaKe/Text (Legacy)",
     cfg::CodeI18NCfg::Hero_Index},
    {ViewType::Equip, "Tab_Icon_Zhuangbei_h", "Tab_Icon_Zhuangbei_n", "EquipView",
     "CommenButtom/Equip/Text (Legacy)", cfg::CodeI18NCfg::Equip_Index},
    {ViewType::Challenge, "Tab_Icon_Tiaozhan_h", "Tab_Icon_Tiaozhan_n", "MainDungeonView",
     "CommenButtom/Challenge/Text (Legacy)", cfg::CodeI18NCfg::CommonVDesc2_Index},
    {ViewType::Shop, "Tab_Icon_Shangcheng_h", "Tab_Icon_Shangcheng_n", "ShopView",
     "CommenButtom/Shop/Text (Legacy)", cfg::CodeI18NCfg::Shop_Index},
    {ViewType::Main, "Tab_Icon_Chuangguan_h", "Tab_Icon_Chuangguan_n", "MainView", "CommenButtom/Star/Text",
     cfg::CodeI18NCfg::CommonVDesc1_Index},
};

const TabInfo* Tab(ViewType type) {
    for (const TabInfo& t : kTabs)
        if (t.type == type) return &t;
    return nullptr;
}

} // namespace

// The result views a string literal and stays valid; a type without a row gives an empty name.
std::string_view CommenButtomView::ScreenOf(ViewType type) {
    const TabInfo* t = Tab(type);
    return t ? t->screen : "";
}

void CommenButtomView::Setup() {
    if (setUp_) return;
    setUp_ = true;
    // The architecture has to be set before the first Setup: without it the bar gets no events,
    // and setUp_ prevents a second attempt.
    if (auto* arch = CommonServices::Architecture()) {
        registrations_.push_back(
            arch->RegisterEvent<RefreshMainViewChapterEvent>(Lumo::Action<const RefreshMainViewChapterEvent&>(
                [this](const RefreshMainViewChapterEvent&) { UnlockTabs(); })));
        // Moves the highlight and closes the previous tab's screen, but opens nothing; that is
        // left to the sender.
        registrations_.push_back(
            arch->RegisterEvent<JumpToTargetViewEvent>(Lumo::Action<const JumpToTargetViewEvent&>(
                [this](const JumpToTargetViewEvent& e) { ChangeButtomIconStatus(e.Type); })));
    }
    auto bind = [this](const Engine::Ref<CanShadowed>& button, ViewType type) {
        if (!button) return;
        // Clears earlier listeners so that one press leads to one ChangeView.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, type] { ChangeView(type); });
    };
    bind(XiaKe, ViewType::XiaKe);
    bind(Shop, ViewType::Shop);
    bind(Equip, ViewType::Equip);
    bind(Star, ViewType::Main);
    bind(Challenge, ViewType::Challenge);
    UnlockTabs();
    // Only records the tab; no icon is repainted here. A press on Main is therefore ignored until
    // another tab has been selected.
    CurrViewType = ViewType::Main;
    SelectColor = Engine::ColorUtility::TryParseHtmlString("#FFFFFF").value_or(Engine::Color::White());
    NotSelectColor = Engine::ColorUtility::TryParseHtmlString("#DAC892").value_or(Engine::Color::White());
}

// Star is left out because the home tab has no lock to ask about here.
void CommenButtomView::UnlockTabs() {
    for (auto* b : {XiaKe.Get(), Shop.Get(), Equip.Get(), Challenge.Get()})
        if (b) b->DoUnlock();
}

// The event handlers capture a raw this, so they must be unregistered before the bar is gone.
void CommenButtomView::OnDestroy() {
    for (auto& r : registrations_)
        if (r) r->Unregister();
    registrations_.clear();
}

void CommenButtomView::ChangeView(ViewType selectView) {
    if (selectView == CurrViewType || isOpeningView_) return;
    if (selectView == ViewType::Challenge && Challenge && !Challenge->Check()) {
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::FuncLockDesc_Index));
        return;
    }
    // Must be set before OpeningView starts: the coroutine can finish without suspending, for
    // example when the screen is not registered, and a flag set afterwards would stay true and
    // block later presses.
    isOpeningView_ = true;
    ChangeButtomIconStatus(selectView);
    OpeningView(selectView).Forget();
}

// The old tab is switched off while CurrViewType still names it, which also closes its screen. The
// early return keeps a jump to the current tab from closing that tab's own screen.
void CommenButtomView::ChangeButtomIconStatus(ViewType selectView) {
    if (selectView == CurrViewType) return;
    SetViewSelectStatus(CurrViewType, false);
    CurrViewType = selectView;
    SetViewSelectStatus(selectView, true);
}

void CommenButtomView::SetViewSelectStatus(ViewType type, bool isSelect) {
    const TabInfo* tab = Tab(type);
    if (!tab) return;
    Engine::RectTransform* rect = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* title = nullptr;
    switch (type) {
    case ViewType::XiaKe:
        rect = XiaKeTrans.Get(), icon = XiaKeIcon.Get(), title = XiaKeTitle.Get();
        break;
    case ViewType::Equip:
        rect = EquipTrans.Get(), icon = EquipIcon.Get(), title = EquipTitle.Get();
        break;
    case ViewType::Challenge:
        rect = ChallengeTrans.Get(), icon = ChallengeIcon.Get(), title = ChallengeTitle.Get();
        break;
    case ViewType::Shop:
        rect = ShopTrans.Get(), icon = ShopIcon.Get(), title = ShopTitle.Get();
        break;
    case ViewType::Main:
        rect = MainTrans.Get(), icon = MainIcon.Get(), title = MainTitle.Get();
        break;
    }
    if (rect) {
        // Keeps the x position and changes only the height: a selected tab sits at 109.5, 13.5
        // units above the resting 96.
        pos_ = Engine::Vector2{rect->AnchoredPosition().x, isSelect ? 109.5f : 96.0f};
        rect->SetAnchoredPosition(pos_);
    }
    StaticHelper::SetImageSpriteByRes(icon, "Icon", isSelect ? tab->selectedIcon : tab->icon);
    if (title) title->SetColor(isSelect ? SelectColor : NotSelectColor);
    // Deselecting a tab is what closes its screen; a screen that is not registered is skipped.
    if (!isSelect)
        if (const auto* entry = Lumo::UI::UIViewRegistry::FindByName(tab->screen))
            if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView(entry->type);
}

Engine::Task<> CommenButtomView::OpeningView(ViewType view) {
    // The bar may be destroyed while the screen is still opening, so this reference is tested
    // before the flag is written at the end.
    Engine::Ref<CommenButtomView> self(this);
    const std::string screen(ScreenOf(view));
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(screen);
    auto* ui = Lumo::UI::UIManager::Instance();
    // By now the highlight has moved and the old screen has been closed, so the new tab stays
    // selected with nothing opened.
    if (!entry || !ui) {
        Engine::Log::Warning("Tab " + std::to_string(static_cast<int>(view)) + ": " + screen +
                             " is not part of this build yet; nothing opens");
    } else {
        try {
            std::shared_ptr<Lumo::UI::UIViewParam> param;
            // Only the shop gets a param; if its hook is empty, param stays null like that of the
            // other tabs.
            if (view == ViewType::Shop)
                if (auto& make = CommonServices::MakeShopViewParam()) param = make(kShopPageChouKa);
            auto open = ui->OpenView(entry->type, std::move(param));
            co_await open;
        } catch (const std::exception& e) {
            // A failed opening must not leave the bar locked for good.
            Engine::Log::Error("Opening " + screen + " from the tab bar failed: " + e.what());
        }
    }
    // Reached after success, a missing screen and a caught exception alike, so each of them
    // unlocks the bar.
    if (!self.IsNull()) self->isOpeningView_ = false;
}

void CommenButtomView::OnClickChallengeBtn() {
    if (Challenge && !Challenge->Check()) {
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::FuncLockDesc_Index));
        return;
    }
    if (CurrViewType == ViewType::Challenge) return;
    ChangeView(ViewType::Challenge);
    if (const auto* entry = Lumo::UI::UIViewRegistry::FindByName("MainDungeonView"))
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView(entry->type).Forget();
}

void CommonView::OnCreate() {
    UIViewOf::OnCreate();
    if (CommenButtomView* bar = _controller->CommenButtom.Get()) bar->Setup();
}

void CommonView::OnShow() {
    UIViewOf::OnShow();
    SetTemplateText();
    std::string captions;
    for (const TabInfo& t : kTabs) {
        if (!captions.empty()) captions += " | ";
        captions += StaticHelper::Text(t.caption);
    }
    Engine::Log::Info("CommonView: tab bar [" + captions + "]");
}

// Captions are found by path under the controller, so a renamed node in the layout needs its path
// changed in kTabs.
void CommonView::SetTemplateText() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    for (const TabInfo& t : kTabs)
        LanguageManager::SafeSetText(owner, t.captionPath, StaticHelper::Text(t.caption));
}

} // namespace Game::Runtime
