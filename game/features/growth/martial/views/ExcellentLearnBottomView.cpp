/*
 * Runs the frame's tab bar: a tab press deselects the old tab, which closes its page, then raises
 * the new tab and opens its page. CurrViewType holds the selected tab, and _isOpeningView makes
 * ChangeView ignore presses until OpeningView ends, whether the page opened or failed. Setup opens
 * the study page when the frame is created, and ShowAgain goes back to it on later shows.
 */
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"

#include <exception>
#include <string>

#include "config/text/CodeI18N.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

std::type_index ELBottomController::PageOf(ELViewType type) {
    switch (type) {
    case ELViewType::JueXue:
        return typeid(ExcellentLearnEquipView);
    case ELViewType::Shop:
        return typeid(ExcellentLearnStoreView);
    // Study shares the return below with values outside the enum, so there is always a page type
    // to give back.
    case ELViewType::Study:
        break;
    }
    return typeid(ExcellentLearnView);
}

void ELBottomController::Setup() {
    // A second run would bind each button again and open the study page twice.
    if (_setUp) return;
    _setUp = true;
    ViewKit::Bind(JueXue.Get(), [this] { ChangeView(ELViewType::JueXue); });
    ViewKit::Bind(Shop.Get(), [this] { ChangeView(ELViewType::Shop); });
    ViewKit::Bind(Study.Get(), [this] { ChangeView(ELViewType::Study); });
    CurrViewType = ELViewType::Study;
    OpeningView(ELViewType::Study).Forget();
    SelectColor = Engine::ColorUtility::TryParseHtmlString("#FFFFFF").value_or(Engine::Color::White());
    NotSelectColor = Engine::ColorUtility::TryParseHtmlString("#DAC892").value_or(Engine::Color::White());
    ViewKit::SetText(StydyTitle, ViewKit::Text(CodeI18NCfg::JXStudy_Index));
    ViewKit::SetText(JueXueTitle, ViewKit::Text(CodeI18NCfg::JX_Index));
    ViewKit::SetText(ShopTitle, ViewKit::Text(CodeI18NCfg::ExchangeShop_Index));
}

void ELBottomController::ShowAgain() {
    if (!_setUp) return;
    // Must come before CurrViewType changes, as it names the page to close. With Shop selected,
    // the shop tab drops to 96 and its page closes, then the study tab rises to 109.5 and its page
    // opens.
    SetViewSelectStatus(CurrViewType, false);
    CurrViewType = ELViewType::Study;
    SetViewSelectStatus(ELViewType::Study, true);
    _isOpeningView = true;
    OpeningView(ELViewType::Study).Forget();
}

void ELBottomController::ChangeView(ELViewType selectView) {
    // Pressing the selected tab does nothing; otherwise its page would be closed and opened again.
    if (selectView == CurrViewType || _isOpeningView) return;
    // Set before OpeningView is called, because an opening that ends at once clears the flag
    // inside that call, and setting it afterwards would lock the bar.
    _isOpeningView = true;
    SetViewSelectStatus(CurrViewType, false);
    CurrViewType = selectView;
    SetViewSelectStatus(selectView, true);
    OpeningView(selectView).Forget();
}

void ELBottomController::ChangeButtomIconStatus(ELViewType selectView) {
    // The old page still closes here, since deselecting does that; _isOpeningView is neither read
    // nor set.
    SetViewSelectStatus(CurrViewType, false);
    CurrViewType = selectView;
    SetViewSelectStatus(selectView, true);
}

void ELBottomController::BackClose() {
    SetViewSelectStatus(CurrViewType, false);
}

void ELBottomController::SetViewSelectStatus(ELViewType type, bool isSelect) {
    Engine::RectTransform* rect = nullptr;
    Engine::SceneObject *up = nullptr, *down = nullptr;
    Engine::Text* title = nullptr;
    switch (type) {
    case ELViewType::Study:
        rect = StudyTrans.Get(), up = StudyUpIcon.Get(), down = StudyDownIcon.Get(), title = StydyTitle.Get();
        break;
    case ELViewType::JueXue:
        rect = JueXueTrans.Get(), up = JueXueUpIcon.Get(), down = JueXueDownIcon.Get(),
        title = JueXueTitle.Get();
        break;
    case ELViewType::Shop:
        rect = ShopTrans.Get(), up = ShopUpIcon.Get(), down = ShopDownIcon.Get(), title = ShopTitle.Get();
        break;
    default:
        return;
    }
    // x is kept, so the tab moves only in height: 109.5 when selected and 96 otherwise, a lift of
    // 13.5.
    _pos = Engine::Vector2{rect ? rect->AnchoredPosition().x : 0.0f, isSelect ? 109.5f : 96.0f};
    if (rect) rect->SetAnchoredPosition(_pos);
    ViewKit::SetActive(up, isSelect);
    ViewKit::SetActive(down, !isSelect);
    if (title) title->SetColor(isSelect ? SelectColor : NotSelectColor);
    // Selecting changes only the tab's look; the page itself is opened by OpeningView.
    if (!isSelect)
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView(PageOf(type));
}

Engine::Task<> ELBottomController::OpeningView(ELViewType view) {
    // The bar can be destroyed while the page is still opening, so the member is written after the
    // wait only if this reference is still alive.
    Engine::Ref<ELBottomController> self(this);
    if (auto* ui = Lumo::UI::UIManager::Instance()) {
        try {
            auto open = ui->OpenView(PageOf(view));
            co_await open;
        } catch (const std::exception& e) {
            // A failed opening must not leave the bar locked for good.
            Engine::Log::Error("martial studies: opening tab " + std::to_string(static_cast<int>(view)) +
                               " failed: " + e.what());
        }
    }
    if (!self.IsNull()) self->_isOpeningView = false;
}

Engine::Task<> ExcellentLearnBottomView::OnPreload() {
    auto atlas = ResManager::LoadSpriteAtlasAsync(_selfResKeyName);
    co_await atlas;
    // Set only after the load has finished, so OnDestroy unloads the atlas only when this view did
    // load it.
    _atlasLoaded = true;
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void ExcellentLearnBottomView::OnCreate() {
    UIViewOf::OnCreate();
    // The click handler holds the view weakly, so the button does not keep it alive; once the view
    // is gone the lock gives null.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ExcellentLearnBottomView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackCloseBtn.Get(), self, &ExcellentLearnBottomView::OnClickBackBtn);
    if (ELBottomController* bar = _controller->ELBottomController.Get()) bar->Setup();
}

void ExcellentLearnBottomView::OnShow() {
    UIViewOf::OnShow();
    // On the first show Setup has already opened the study page from OnCreate, so ShowAgain runs
    // from the second show on.
    if (_shown)
        if (ELBottomController* bar = _controller->ELBottomController.Get()) bar->ShowAgain();
    _shown = true;
}

void ExcellentLearnBottomView::OnClickBackBtn() {
    // The page is a view of its own, so it is closed here by deselecting its tab before the frame
    // closes.
    if (ELBottomController* bar = _controller->ELBottomController.Get())
        bar->SetViewSelectStatus(bar->CurrViewType, false);
    Close();
}

void ExcellentLearnBottomView::OnDestroy() {
    if (_atlasLoaded) ResManager::Unload(_selfResKeyName);
    _atlasLoaded = false;
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
