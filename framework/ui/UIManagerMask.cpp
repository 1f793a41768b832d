// The view manager's masks and toasts.
#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISetting.h"
#include "framework/ui/components/RectTransformSizeFitter.h"
#include "framework/utils/PositionConverter.h"

namespace Lumo::UI {

namespace {
// The result can be negative when there is no such layer; both callers test for >= 0 and otherwise
// leave the layers as they are.
int UILayerIndex() {
    return Engine::LayerMask::NameToLayer("UI");
}
} // namespace

// Needs SafeAreaRT to exist already, since the root is created under it. Until this has run, a
// toast whose template finishes loading is dropped.
void UIManager::SetUpToastRoot() {
    _uiToastRoot = Engine::SceneObject::Create("UIToast", SafeAreaRT);
    Engine::RectTransform* rt = _uiToastRoot->EnsureRectTransform();
    rt->SetLocalPosition(Engine::Vector3{});
    rt->SetLocalScale(Engine::Vector3{1, 1, 1});
    if (int layer = UILayerIndex(); layer >= 0)
        Extension::SceneObjectExtension::SetLayerRecursively(_uiToastRoot, layer);
    // PlayToast converts screen points into this rect's local space, so the root spans its whole
    // parent.
    Extension::SceneObjectExtension::ToStretchParent(_uiToastRoot);
}

// ---- masks --------------------------------------------------------------------------------------

Engine::Task<> UIManager::ShowMask(UIView* view) {
    // Init calls this after storing the controller and awaits it before OnCreate, so the mask
    // exists by the time the view's own code runs.
    if (!view || view->Controller.IsNull()) co_return;
    // Holds the view across the load, during which others may release it.
    std::shared_ptr<UIView> keep = view->shared_from_this();
    auto load = Manager::ResManager::LoadAssetAsync<Engine::ObjectTemplate>("UIMask");
    Engine::ObjectTemplate* tmpl = co_await load;
    if (!tmpl) throw NullReferenceError("The template 'UIMask' could not be loaded");
    // Read only after the wait: a close during the load destroys the instance, and then there is
    // nothing to put a mask on.
    Engine::SceneObject* owner = keep->ViewObject.Get();
    UIController* c = keep->Controller.Get();
    if (!owner || !c) co_return;
    Engine::SceneObject* mask = tmpl->Instantiate(owner->GetTransform());
    if (!mask) throw NullReferenceError("The template 'UIMask' could not be instantiated");
    // First among the siblings, so the mask lies behind the view's content.
    mask->GetTransform()->SetAsFirstSibling();
    // UIView finds masks by this name prefix and leaves them out of its scale animations; another
    // name would make the mask shrink and grow with the content.
    mask->name = "UIMask";

    auto* fitter = mask->GetOrAddComponent<Core::UI::Components::RectTransformSizeFitter>();
    // The target is the whole UI root, not the view, which lives under the safe-area rect.
    fitter->target = UIRoot ? UIRoot->GetRectTransform() : nullptr;

    auto* button = mask->GetOrAddComponent<Engine::Button>();
    button->onClick.RemoveAllListeners();
    // Weak, because the button belongs to the view's own instance; a strong pointer here would let
    // the view keep itself alive.
    std::weak_ptr<UIView> weak = keep;
    button->onClick.AddListener([weak] {
        if (auto v = weak.lock()) v->OnClickMaskArea();
    });
    // Clicking and tint are decided separately: Custom is tinted but ignores clicks,
    // TransparencyInteractable takes clicks but is invisible, CustomInteractable does both, and
    // other modes do neither.
    const UIMask mode = c->mask;
    const bool interactable = mode == UIMask::TransparencyInteractable || mode == UIMask::CustomInteractable;
    const bool tinted = mode == UIMask::Custom || mode == UIMask::CustomInteractable;
    button->SetInteractable(interactable);
    if (auto* image = mask->GetComponent<Engine::Image>())
        image->SetColor(tinted ? UISetting::Instance()->maskColor : Engine::Color{0, 0, 0, 0});
}

// ---- toasts -------------------------------------------------------------------------------------

void UIManager::ShowToast(std::string content) {
    UIToastParam param;
    param.content = std::move(content);
    ShowToast(std::move(param));
}

// Reuses the oldest idle toast of the same template, or loads and instantiates a new one. Playing
// toasts are not in the pool, so two calls in a row on an empty pool give two instances.
void UIManager::ShowToast(UIToastParam param) {
    auto& pool = _poolToast[param.assetName];
    // Pooled toasts may have been destroyed meanwhile; dead references are dropped until a live
    // one turns up.
    while (!pool.empty()) {
        Engine::Ref<Engine::CanvasGroup> toast = pool.front();
        pool.pop_front();
        if (!toast.IsNull()) {
            SetToast(toast.Get(), param);
            return;
        }
    }
    // The load can finish after the manager is gone, so the callback goes through a Ref and checks
    // it.
    Engine::Ref<UIManager> self(this);
    const std::string key = param.assetName;
    Manager::ResManager::LoadAssetAsync<Engine::ObjectTemplate>(
        key, [self, param](Engine::ObjectTemplate* tmpl) {
            UIManager* manager = self.Get();
            if (!manager || !manager->_uiToastRoot) return;
            if (!tmpl) {
                Engine::Log::Error("The toast template '" + param.assetName + "' could not be loaded");
                return;
            }
            Engine::SceneObject* toast = tmpl->Instantiate(manager->_uiToastRoot->GetTransform());
            if (!toast) return;
            auto* group = toast->GetOrAddComponent<Engine::CanvasGroup>();
            // A toast only informs: it takes no input and lets clicks through to the views below.
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
            if (int layer = UILayerIndex(); layer >= 0 && toast->Layer() != layer)
                Extension::SceneObjectExtension::SetLayerRecursively(toast, layer);
            manager->SetToast(group, param);
        });
}

// Sets up everything that varies by param, for new and pooled toasts alike, then plays it. When
// the animation ends, the toast goes into the pool under its template key.
void UIManager::SetToast(Engine::CanvasGroup* toast, const UIToastParam& param) {
    Engine::SceneObject* obj = toast->GetSceneObject();
    auto* canvas = obj->GetOrAddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerID(static_cast<int>(param.sortingLayer));
    _toastOrder += 1;
    // The growing counter puts a later toast above an earlier one of equal sortingOrder: with
    // sortingOrder 0 the first two toasts get 1 and 2. A param with a higher sortingOrder shifts
    // its toast up by that amount.
    canvas->SetSortingOrder(param.sortingOrder + _toastOrder);
    if (auto* text = obj->GetComponentInChildren<Engine::Text>(true)) {
        text->SetText(param.content);
        text->SetColor(param.color);
    }
    if (auto* image = obj->GetComponentInChildren<Engine::Image>(true)) {
        image->SetEnabled(param.bgShow);
        image->SetColor(param.bgColor);
        if (Engine::Sprite* sprite = param.bgSprite.Get()) image->SetSprite(sprite);
    }
    // Starts invisible, because the fade-in tweens alpha from its current value up to 1.
    toast->SetAlpha(0);
    obj->GetTransform()->SetAsLastSibling();
    Engine::Ref<UIManager> self(this);
    Engine::Ref<Engine::CanvasGroup> ref(toast);
    const std::string key = param.assetName;
    PlayToast(toast, param, [self, ref, key] {
        if (UIManager* m = self.Get())
            if (!ref.IsNull()) m->_poolToast[key].push_back(ref);
    });
}

void UIManager::PlayToast(Engine::CanvasGroup* toast, const UIToastParam& param,
                          std::function<void()> onDone) {
    Engine::Transform* t = toast->GetTransform();
    auto* parent = dynamic_cast<Engine::RectTransform*>(t->Parent());
    Engine::Vector2 p =
        Utils::Converter::PositionConverter::ScreenToUILocalPoint(UICamera, parent, param.screenPoint);
    t->SetLocalPosition(Engine::Vector3{p.x, p.y, 0});
    auto alpha = [toast](float end, float duration) {
        return Engine::Tweens::To<float>(
            toast, [toast] { return toast->Alpha(); }, [toast](float a) { toast->SetAlpha(a); }, end,
            duration);
    };
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    // Both offsets count from the start height p.y, not from where the previous step ended. Join
    // runs the fade alongside the move appended just before it.
    seq.Append(Engine::Tweens::LocalMoveY(t, p.y + param.fadeinOffset, param.fadeinDuration));
    seq.Join(alpha(1, param.fadeinDuration));
    seq.AppendInterval(param.stay);
    seq.Append(Engine::Tweens::LocalMoveY(t, p.y + param.fadeoutOffset, param.fadeoutDuration));
    seq.Join(alpha(0, param.fadeoutDuration));
    // A zero-length move puts the toast back at its start height before onDone hands it to the
    // pool.
    seq.Append(Engine::Tweens::LocalMoveY(t, p.y, 0));
    if (onDone) seq.AppendCallback(std::move(onDone));
    seq.SetUnscaledTime();
}

// Counts live toasts only; destroyed ones stay queued until ShowToast skips them. Uses find, so
// asking about an unknown key adds no pool.
int32_t UIManager::PooledToastCount(const std::string& assetName) const {
    auto it = _poolToast.find(assetName);
    if (it == _poolToast.end()) return 0;
    return static_cast<int32_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return !r.IsNull(); }));
}

} // namespace Lumo::UI
