/*
 * Shows what one rewarded ad gives for an item and has it paid out when the ad succeeds. OnCreate
 * wires what lasts as long as the view: the close button, the close event and the button label.
 * OnShow fills in the amounts and wires the ad button anew at each show. WatchAD asks the resource
 * service for current numbers, runs the ad and reports success to the same service.
 */
#include "game/common/CommonResouceAchivedView.h"

#include <memory>
#include <string>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

// Puts the value in place of each token and searches on behind it, so a value that contains the
// token is not replaced again: "{}" in "{} left" with 3 gives "3 left". The token must not be
// empty, as an empty one matches at every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

} // namespace

void CommonResouceAchivedView::OnCreate() {
    UIViewOf::OnCreate();
    // The listeners hold the view weakly: they neither keep it alive nor touch it once it is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (Engine::Button* close = _controller->closeBtn.Get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
    if (auto* arch = CommonServices::Architecture()) {
        auto registration = arch->RegisterEvent<CloseCommonResouceAchivedViewEvent>(
            Lumo::Action<const CloseCommonResouceAchivedViewEvent&>(
                [weak](const CloseCommonResouceAchivedViewEvent&) {
                    if (auto v = weak.lock()) v->Close();
                }));
        // Ties the registration to the controller's object, so that it ends when that object is
        // destroyed.
        Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(registration,
                                                                        _controller->GetSceneObject());
    }
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller),
                                 "CommonBtn/Text (Legacy) (1)",
                                 StaticHelper::Text(cfg::CodeI18NCfg::FreeGet_Index));
}

void CommonResouceAchivedView::OnShow() {
    UIViewOf::OnShow();
    if (const ItemCfg* row = ItemHelper::GetItemCfg(_param->itemID))
        ShowContent(*row);
    else
        Engine::Log::Warning("CommonResouceAchivedView: no item row " + std::to_string(_param->itemID));
    if (Engine::Button* ad = _controller->ADbtn.Get()) {
        ad->onClick.RemoveAllListeners();
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        ad->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonResouceAchivedView>(weak.lock())) v->WatchAD();
        });
    }
}

void CommonResouceAchivedView::ShowContent(const ItemCfg& row) {
    if (Engine::Text* t = _controller->Title.Get())
        t->SetText(row.Name + StaticHelper::Text(cfg::CodeI18NCfg::AquireDes_Index));
    if (Engine::Text* t = _controller->Times.Get())
        t->SetText(ReplaceAll(StaticHelper::Text(cfg::CodeI18NCfg::ComReAdDes_Index), "{}",
                              std::to_string(_param->times)));
    if (Engine::Text* t = _controller->NumText.Get()) t->SetText(StaticHelper::LongFormat(_param->num));
    StaticHelper::SetQualityImage(_controller->ItemBg.Get(), row.Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(_controller->ItemIcon.Get(), row.AltasName, row.Icon);
}

void CommonResouceAchivedView::WatchAD() {
    const int32_t itemId = _param->itemID;
    // Asked again rather than read from _param, whose numbers date from the opening of the popup.
    const auto [num, times] = CommonServices::ResourceAds().GetNumAndTimes(itemId);
    if (times < 1) {
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::ComResAchToastDes1_Index));
        Close();
        return;
    }
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    StaticHelper::WatchRewardAd([weak, itemId, num = num, times = times](bool success) {
        if (!success) return; // the popup stays open
        // Paid before the view is looked up, so the reward arrives even if the popup was closed
        // during the ad.
        CommonServices::ResourceAds().WatchAdSuccess(itemId, num, times);
        if (auto v = weak.lock()) v->Close();
    }).Forget();
}

} // namespace Game::Runtime
