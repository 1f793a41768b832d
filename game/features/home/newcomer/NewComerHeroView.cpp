/*
 * Runs the popup and its countdown. OnPreload finds the picture row and loads the sprite, OnCreate
 * binds the confirm button, and OnShow starts the countdown and fills in title and picture. The
 * helper's Update then counts down on its own and clears IsShowTime, the flag the view's confirm
 * handler checks. OnDestroy gives back the sprite taken in OnPreload, with the row pointer as the
 * sign that one was asked for.
 */
#include "game/features/home/newcomer/NewComerHeroView.h"

#include <memory>

#include "config/text/CodeI18N.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "framework/resources/ResManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/newcomer/NewComerHeroModel.h"
#include "game/features/home/newcomer/NewComerHeroSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

// ---- countdown ---------------------------------------------------------------------------------

void NewComerTimeHelper::SetButtonLook(const char* sprite) {
    Engine::Image* image = ComfirmBtn ? ComfirmBtn->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
    StaticHelper::SetImageSpriteByRes(image, "Icon", sprite);
}

void NewComerTimeHelper::Init() {
    auto* a = ViewKit::Architecture();
    auto* model = a ? a->GetModel<NewComerHeroModel>() : nullptr;
    if (!model) return;
    const Lumo::Utils::DateTime unlock = model->GetOnClickTime();
    // A moment already reached leaves IsShowTime as it is, false by default, so the button works
    // at once.
    if ((unlock - Lumo::Utils::TimeUtil::LocalNow()).TotalSeconds() <= 0) return;
    IsShowTime = true;
    // A copy, so a later SetOnClickTime does not move a running countdown.
    OnClickTime = unlock;
    ViewKit::SetActive(AwaitTextGo, true);
    ViewKit::SetActive(ConfirmTextGo, false);
    SetButtonLook("Common_Btn_1_2_n");
}

void NewComerTimeHelper::Update() {
    if (!IsShowTime) return;
    interval = OnClickTime - Lumo::Utils::TimeUtil::LocalNow();
    const double left = interval.TotalSeconds();
    // The cast drops the fraction: 2.9 seconds left shows 2, and the last second shows 0.
    ViewKit::SetText(AwaitText, ViewKit::Text(CodeI18NCfg::NewComerDes2_Index) + "（" +
                                    std::to_string(static_cast<int64_t>(left)) + "）");
    // Unlocks on the first frame past the moment; exactly 0 still counts as locked.
    if (left >= 0) return;
    ViewKit::SetActive(AwaitTextGo, false);
    ViewKit::SetActive(ConfirmTextGo, true);
    IsShowTime = false;
    SetButtonLook("Common_Btn_1_1_n");
}

// ---- popup -------------------------------------------------------------------------------------

Engine::Task<> NewComerHeroView::OnPreload() {
    auto* param = dynamic_cast<NewComerHeroViewParam*>(Param.get());
    _newComerIconPathCfg = param ? NewComerHeroSystem::GetNewComerIconPathCfg(param->comerType) : nullptr;
    // With no row nothing is loaded, and OnShow hides the picture.
    if (_newComerIconPathCfg) {
        auto icon = ResManager::LoadAssetAsync<Engine::Sprite>(_newComerIconPathCfg->Icon);
        (void)co_await icon;
    }
    auto base = UIView::OnPreload();
    co_await base;
}

void NewComerHeroView::OnCreate() {
    UIViewOf::OnCreate();
    NewComerTimeHelper* helper = _controller->newComerTimeHelper.Get();
    Engine::Button* confirm = helper ? helper->ComfirmBtn.Get() : nullptr;
    // A weak pointer, so that the button's handler does not keep the view alive.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindMember(
        confirm, [weak] { return std::dynamic_pointer_cast<NewComerHeroView>(weak.lock()); },
        &NewComerHeroView::OnCickComfirmBtn);
}

void NewComerHeroView::OnShow() {
    UIViewOf::OnShow();
    if (NewComerTimeHelper* helper = _controller->newComerTimeHelper.Get()) helper->Init();
    ViewKit::SetText(_controller->TitleText, ViewKit::Text(CodeI18NCfg::NewComerDes1_Index) + _param->Title);
    if (_newComerIconPathCfg)
        StaticHelper::SetImageSpriteByRes(_controller->Icon.Get(), _newComerIconPathCfg->Icon,
                                          [](Engine::Image* image) { image->SetNativeSize(); });
    ViewKit::SetActive(_controller->Icon, _newComerIconPathCfg != nullptr);
    ViewKit::SetActive(_controller->Root, true);
}

void NewComerHeroView::OnCickComfirmBtn() {
    NewComerTimeHelper* helper = _controller->newComerTimeHelper.Get();
    // The lock is this check; the helper changes only the button's sprite and the texts.
    if (helper && helper->IsShowTime) return;
    // Read before Close, so the call below no longer needs the view's param.
    const cfg::ComerType type = _param ? _param->comerType : cfg::ComerType::ComerHero;
    Close();
    auto* a = ViewKit::Architecture();
    if (auto* system = a ? a->GetSystem<NewComerHeroSystem>() : nullptr) system->SetEnterChallenge(type);
}

void NewComerHeroView::OnDestroy() {
    // The key comes from the row, so the unload has to happen before the pointer is cleared.
    if (_newComerIconPathCfg) ResManager::Unload(_newComerIconPathCfg->Icon);
    _newComerIconPathCfg = nullptr;
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
