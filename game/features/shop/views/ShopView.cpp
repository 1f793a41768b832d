/*
 * Runs the shop's frame: the tabs, the privilege header and the mask, with each page opened as a
 * child view inside the Content node. Preloading holds the view back until the box skeletons and
 * the atlas have reported in, and OnDestroy releases them. Choosing a tab turns its toggle on, the
 * toggle's listener calls OpenViewByType, and that opens the page. OnShow goes through the toggle
 * where it can and opens the page directly where the toggle would not fire. Events refresh the
 * header, move the mask and bring the tabs back after the privilege view closes.
 */
#include "game/features/shop/views/ShopView.h"

#include <memory>
#include <string>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/views/CardView.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/ShopResView.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;
using ViewKit::Text;

} // namespace

// The single mapping from page to toggle. The result is null when the prefab has no such toggle or
// the value is outside the enum, so callers must test it.
Engine::Toggle* ShopViewController::ToggleOf(PageType page) const {
    switch (page) {
    case PageType::ChouKa:
        return ChouKaToggle.Get();
    case PageType::YueKa:
        return YueKaToggle.Get();
    case PageType::FreeAd:
        return FreeAdToggle.Get();
    case PageType::Res:
        return ResToggle.Get();
    }
    return nullptr;
}

// Starts the four loads together, then gives up a frame at a time until _needCount falls below 1.
// Each finished load lowers it by one, so an asset added here needs the counter's starting value
// raised to match.
Engine::Task<> ShopView::OnPreload() {
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // One generic lambda serves both asset types and ignores the pointer it gets. The weak
    // reference lets a load finish after the view has gone.
    auto loaded = [weak](auto*) {
        if (auto v = std::dynamic_pointer_cast<ShopView>(weak.lock())) --v->_needCount;
    };
    for (const std::string* key : {&_equipBoxAssetName, &_heroBoxAssetName, &_cheatsBoxAssetName})
        ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
            *key, std::function<void(Engine::SkeletonDataAsset*)>(loaded));
    ResManager::LoadSpriteAtlasAsync(_atlaName, std::function<void(Engine::SpriteAtlas*)>(loaded));
    // Set as soon as the loads have started, not when they end, so OnDestroy also unloads if the
    // view goes away during the wait.
    _preloaded = true;
    while (_needCount >= 1) {
        co_await Engine::NextFrame();
    }
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void ShopView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ShopView>(weak.lock()); };
    ShopViewController& c = *_controller;
    if (Engine::Toggle* tog = c.TeQuanTog.Get()) {
        tog->onValueChanged.RemoveAllListeners();
        // Acts on switching on alone. The privilege view takes the place of the tabs and the
        // content, and the toggle is locked so it cannot be pressed again until
        // TeQuanViewCloseEvent restores all three.
        tog->onValueChanged.AddListener(Engine::Action<bool>([self](bool isOn) {
            auto v = self();
            if (!v || !isOn) return;
            if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<TeQuanView>().Forget();
            ViewKit::SetActive(v->_controller->Tags, false);
            ViewKit::SetActive(v->_controller->Content, false);
            if (auto* t = v->_controller->TeQuanTog.Get()) t->SetInteractable(false);
        }));
    }
    for (PageType page : {PageType::ChouKa, PageType::YueKa, PageType::FreeAd, PageType::Res}) {
        Engine::Toggle* toggle = c.ToggleOf(page);
        if (!toggle) continue;
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(Engine::Action<bool>([self, page](bool isOn) {
            // A tab change also reports the toggle being switched off; the isOn test lets just the
            // newly chosen one open its page.
            if (auto v = self(); v && isOn) v->OpenViewByType(page);
        }));
    }
    Engine::SceneObject* owner = c.GetSceneObject();
    // Generic in the event type, so one handler serves three events whose contents do not matter
    // here.
    const auto refresh = [self](const auto&) {
        if (auto v = self()) v->RefreshTeQuan();
    };
    ViewKit::Listen<ShopTimeChangeEvent>(owner, refresh);
    ViewKit::Listen<RefreshTeQuanEvent>(owner, refresh);
    ViewKit::Listen<VipExpChangeEvent>(owner, refresh);
    ViewKit::Listen<OpenMaskEvent>(owner, [self](const OpenMaskEvent&) {
        if (auto v = self()) v->OpenMask();
    });
    ViewKit::Listen<CloseMaskEvent>(owner, [self](const CloseMaskEvent&) {
        if (auto v = self()) v->OnCloseMask();
    });
    ViewKit::Listen<TeQuanViewCloseEvent>(owner, [self](const TeQuanViewCloseEvent&) {
        auto v = self();
        if (!v) return;
        ViewKit::SetActive(v->_controller->Tags, true);
        ViewKit::SetActive(v->_controller->Content, true);
        if (auto* t = v->_controller->TeQuanTog.Get()) {
            // Switched off without notifying, so resetting the toggle does not run its listener.
            t->SetIsOnWithoutNotify(false);
            t->SetInteractable(true);
        }
    });
}

void ShopView::OnShow() {
    UIViewOf::OnShow();
    // A missing parameter, or one of another type, is replaced by a default one, so _param is
    // never null below.
    auto param = std::dynamic_pointer_cast<ShopViewParam>(Param);
    _param = param ? param : std::make_shared<ShopViewParam>();
    if (!_controller) return;
    const Engine::Ref<const Engine::Component> ref(_controller);
    using L = LanguageManager;
    const std::string shelf = "GoodsShelf/";
    for (const char* path : {"TeQuanToggle/Text (Legacy) (1)", "TeQuanToggle/Common/Text (Legacy) (1)"})
        L::SafeSetText(ref, shelf + path, Text(CodeI18NCfg::ShopVDesc1_Index));
    // Each tab has two labels with the same text, so the loops write eight labels from four
    // entries.
    const struct {
        const char* tab;
        size_t text;
    } tabs[] = {{"ChouKaToggle", CodeI18NCfg::ShopVDesc2_Index},
                {"YueKaToggle", CodeI18NCfg::CardVDesc3_Index},
                {"FreeAdToggle", CodeI18NCfg::ShopVDesc3_Index},
                {"ResToggle", CodeI18NCfg::ShopVDesc4_Index}};
    for (const auto& t : tabs)
        for (const char* label : {"/Common/Text (Legacy) (1)", "/Common/Text (Legacy) (2)"})
            L::SafeSetText(ref, shelf + "Tags/" + t.tab + label, Text(t.text));
    RefreshTeQuan();

    const PageType page = _param->FirstOpenPage;
    Engine::Toggle* toggle = _controller->ToggleOf(page);
    // On the first show, ChouKa, or a page without a toggle, opens directly through the ChouKa
    // page; another page goes through its toggle. On later shows a toggle that is already on would
    // report no change, so its page is opened directly.
    if (_isFirstEnterThisView) {
        if (page != PageType::ChouKa && toggle)
            OpenToggleByType(page);
        else
            OpenViewByType(PageType::ChouKa);
        _isFirstEnterThisView = false;
    } else if (toggle && toggle->IsOn()) {
        OpenViewByType(page);
    } else {
        OpenToggleByType(page);
    }
    // These two tabs exist for the player only while payment is possible.
    ViewKit::SetActive(_controller->YueKaToggle, StaticHelper::IsCanPay);
    ViewKit::SetActive(_controller->FreeAdToggle, StaticHelper::IsCanPay);
    // Hiding tabs changes the row's layout, so it is rebuilt at once instead of in a later layout
    // pass. This has to come after the two calls above.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(_controller->Tags.Get()))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Opens no page itself; the toggle's listener does that when the value changes.
void ShopView::OpenToggleByType(PageType page) {
    if (Engine::Toggle* toggle = _controller ? _controller->ToggleOf(page) : nullptr) toggle->SetIsOn(true);
}

void ShopView::OpenViewByType(PageType page) {
    if (!_controller) {
        Close();
        return;
    }
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    // Makes this view the parent and Content the place where the page is put.
    const Lumo::UI::ParentViewInfo parent{this, _controller->Content.Get()};
    switch (page) {
    case PageType::ChouKa:
        ui->OpenView<ChouKaView>(nullptr, parent).Forget();
        break;
    case PageType::YueKa:
        ui->OpenView<CardView>(nullptr, parent).Forget();
        break;
    // Found by its registered name and opened through the type in the entry, so this code does not
    // depend on the class itself.
    case PageType::FreeAd:
        // The ad-free page belongs to the payments; it opens once it is part of the build.
        if (const auto* entry = Lumo::UI::UIViewRegistry::FindByName(kFreeAdView))
            ui->OpenView(entry->type, nullptr, parent).Forget();
        else
            Engine::Log::Info("ShopView: FreeAdView is not part of this build yet; nothing opens");
        break;
    case PageType::Res:
        ui->OpenView<ShopResView>(nullptr, parent).Forget();
        break;
    }
}

void ShopView::RefreshTeQuan() {
    if (!_controller || !_model) return;
    ShopViewController& c = *_controller;
    ViewKit::SetText(c.Level, std::to_string(_model->TeQuanLevel));
    // No next level means the highest one is reached: the label shows a fixed text and the bar is
    // full.
    if (const cfg::Shop::TeQuanLevelCfg* next = _model->NextLevelCfg()) {
        // With 150 experience and a next level at 600 the label reads "150/600" and the bar stands
        // at 0.25. A requirement of 0 gives a full bar instead of a division by zero.
        ViewKit::SetText(c.Exp, std::to_string(_model->VipExp) + "/" + std::to_string(next->Exp));
        if (c.Progress)
            c.Progress->SetValue(
                next->Exp > 0 ? static_cast<float>(static_cast<double>(_model->VipExp) / next->Exp) : 1.0f);
    } else {
        ViewKit::SetText(c.Exp, Text(CodeI18NCfg::HasManJi_Index));
        if (c.Progress) c.Progress->SetValue(1);
    }
}

void ShopView::OpenMask() {
    if (_controller) ViewKit::SetActive(_controller->Mask, true);
}

void ShopView::OnCloseMask() {
    if (_controller) ViewKit::SetActive(_controller->Mask, false);
}

void ShopView::OnClose() {
    // The exit command goes out before the base class closes the view.
    if (auto* a = ViewKit::Architecture()) a->SendCommand<ExitShopCommand>();
    UIViewOf::OnClose();
}

void ShopView::OnDestroy() {
    UIViewOf::OnDestroy();
    // Without a preload there is nothing to release, and clearing the flag keeps a second call
    // from unloading the same keys twice.
    if (!_preloaded) return;
    _preloaded = false;
    for (const std::string* key : {&_equipBoxAssetName, &_heroBoxAssetName, &_cheatsBoxAssetName, &_atlaName})
        ResManager::Unload(*key);
}

} // namespace Game::Runtime
