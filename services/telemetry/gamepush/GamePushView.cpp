/*
 * Fills a self-scrolling column with one cell per promoted entry. The view pulls the provider's
 * data while preloading, then rebuilds the cells on each show; a cell takes its icon from the
 * entry or downloads it in the background. A tap sends an event on the global bus, which makes the
 * scroll rest again, and then asks the provider to navigate. The icon belongs to the entry, not
 * the cell, so the view holds on to the list it is showing.
 */
#include "services/telemetry/gamepush/GamePushView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/web/WebRequest.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/events/UnregisterOnDestroyTrigger.h"
#include "framework/resources/Texture2D.h"
#include "framework/ui/UIViewRegistry.h"

namespace Lumo::Game::GamePush {
namespace {

// True for an empty string too. The parameter is unsigned because isspace is undefined for
// negative char values, which UTF-8 bytes can be.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

// ---- AutoScrollRect ---------------------------------------------------------------------------

void AutoScrollRect::OnEnter() {
    _autoMove = false;
    _curRunTime = 0;
}

void AutoScrollRect::OnLeave() {
    Restart();
}

void AutoScrollRect::Restart() {
    _autoMove = true;
    _curRunTime = 0;
}

void AutoScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    OnEnter();
}

void AutoScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    Restart();
}

void AutoScrollRect::Update() {
    if (!_autoMove) return;
    const float dt = Engine::Time::DeltaTime();
    // The rest counts frame time; the frame that completes it does not move yet, the next one
    // does.
    if (_curRunTime < _delay) {
        _curRunTime += dt;
        return;
    }
    const float position = VerticalNormalizedPosition();
    // At an end the timer is cleared and the direction turned, yet this frame still takes its
    // step: from 1, with speed 0.15 and a 0.02 s frame, to 1 - 0.02 * 0.15 = 0.997. That is
    // outside the end zone, and the rest follows from the next frame.
    if (position > 0.999f) {
        _curRunTime = 0;
        _curValue = -1;
    } else if (position < 0.001f) {
        _curRunTime = 0;
        _curValue = 1;
    }
    // The speed is a share of the whole range, so at 0.15 a full pass takes about 6.7 seconds
    // however long the list is.
    SetVerticalNormalizedPosition(position + dt * _curValue *
                                                 static_cast<float>(GamePushSetting::Instance().scrollSpeed));
}

// ---- GamePushItem -----------------------------------------------------------------------------

void GamePushItem::Start() {
    if (!_button) return;
    _button->onClick.RemoveAllListeners();
    Engine::Ref<GamePushItem> self(this);
    _button->onClick.AddListener([self] {
        // Sent before navigating; the cell is checked afterwards, in case a listener has removed
        // it.
        Lumo::Event::TypeEventSystem::Global().Send(GamePushItemClickedEvent{});
        if (!self.IsNull() && self->_navigationData)
            IGamePush::Current().NavigateToMiniProgram(*self->_navigationData);
    });
}

void GamePushItem::SetData(const std::shared_ptr<GamePushData>& data) {
    if (!data) return;
    if (data->texture) {
        if (_icon) _icon->SetTexture(data->texture.get());
    } else {
        // Not awaited: the cell is usable at once and the icon appears when it arrives. The task
        // holds its own share of the entry.
        DownloadIcon(data).Forget();
    }
    if (!_navigationData) _navigationData = std::make_unique<NavigationData>();
    _navigationData->appid = data->appid;
    _navigationData->path = data->page;
}

Engine::Task<> GamePushItem::DownloadIcon(std::shared_ptr<GamePushData> data) {
    // A new show destroys the old cells while their icons load: after the wait the cell is
    // reached only through a reference that knows whether it is still there.
    const Engine::Ref<GamePushItem> self(this);
    // Tested before the scheme, so an entry without an icon, such as the default provider's, ends
    // here without a warning.
    if (IsBlank(data->resUrl)) co_return;
    // Icons come from the promotion service only, over a protected channel.
    if (!data->resUrl.starts_with("https://")) {
        Engine::Log::Warning("GamePushItem: an icon address that is not https is not loaded");
        co_return;
    }
    Engine::WebRequestDef def;
    def.url = data->resUrl;
    def.maxResponseBytes = kMaxIconBytes;
    auto request = Engine::WebRequest::Send(std::move(def));
    const Engine::WebResponse& r = co_await *request;
    // An exchange can succeed and still carry an error status such as 404, so both are tested.
    if (!r.Succeeded() || r.responseCode >= 400) {
        Engine::Log::Warning("GamePushItem: the icon download failed: " +
                             (r.error.empty() ? "status " + std::to_string(r.responseCode) : r.error));
        co_return;
    }
    std::unique_ptr<Lumo::Manager::Texture2D> decoded = Lumo::Manager::Texture2D::Decode(r.body);
    if (!decoded) {
        Engine::Log::Warning("GamePushItem: the icon is not a PNG or JPEG image");
        co_return;
    }
    // Stored before the cell is checked: even if the cell is gone, a later cell for the same entry
    // finds the icon and skips the download.
    data->texture = std::shared_ptr<Engine::Texture>(std::move(decoded));
    if (self.IsNull()) co_return;
    if (self->_icon) self->_icon->SetTexture(data->texture.get());
}

// ---- GamePushView -----------------------------------------------------------------------------

Engine::Task<> GamePushView::OnPreload() {
    auto base = UIView::OnPreload();
    co_await base;
    // Awaited here because OnShow reads the list without waiting.
    auto pull = IGamePush::Current().PullData();
    co_await pull;
}

void GamePushView::OnCreate() {
    UIView::OnCreate();
    // Stays null if the controller is of another type; OnShow tests it again and then shows no
    // cells.
    _controller = dynamic_cast<GamePushViewController*>(Controller.Get());
    if (!_controller) {
        Engine::Log::Error("Could not found GamePushViewController");
        return;
    }
    // The button's listener holds the view weakly, so it does not keep the view alive.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (_controller->btnClose) {
        _controller->btnClose->onClick.RemoveAllListeners();
        _controller->btnClose->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
    Engine::Ref<AutoScrollRect> scroll = _controller->scrollRect;
    auto registration = Lumo::Event::TypeEventSystem::Global().Register<GamePushItemClickedEvent>(
        Lumo::Action<const GamePushItemClickedEvent&>([scroll](const GamePushItemClickedEvent&) {
            if (!scroll.IsNull()) scroll->Restart();
        }));
    // Ties the listener to the controller's object, so it leaves the bus when that object is
    // destroyed.
    Lumo::Event::UnregisterExtension::UnregisterWhenObjectDestroyed(registration,
                                                                    _controller->GetSceneObject());
}

void GamePushView::OnShow() {
    UIView::OnShow();
    if (!_controller || !_controller->content || !_controller->item) return;
    auto list = IGamePush::Current().GetData();
    if (!list) return;
    _list = list; // the cells show the entries' icons
    // A view kept for reuse shows each entry once, not once per show.
    Engine::Transform* content = _controller->content.Get();
    // Backwards, so that removing a child does not shift the indexes still to be visited.
    for (int i = content->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(content->GetChild(i)->GetSceneObject());
    for (const auto& entry : *list) {
        Engine::SceneObject* cell = Engine::SceneObject::Instantiate(_controller->item.Get(), content);
        cell->GetTransform()->SetLocalPosition({0, 0, 0});
        cell->GetTransform()->SetLocalScale({1, 1, 1});
        // The copy is shown whatever active state the template was left in.
        cell->SetActive(true);
        if (auto* item = cell->GetComponent<GamePushItem>()) item->SetData(entry);
    }
    // 1 is the top; from there the automatic scroll heads down.
    if (_controller->scrollRect) _controller->scrollRect->SetVerticalNormalizedPosition(1);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(content))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void GamePushView::OnDestroy() {
    // Goes to the provider in use now, which need not be the one that supplied the list.
    IGamePush::Current().ClearRes();
    UIView::OnDestroy();
}

void RegisterGamePush() {
    Engine::ComponentRegistry::Register<AutoScrollRect>(AutoScrollRect::ClassName);
    Engine::ComponentRegistry::Register<GamePushItem>(GamePushItem::ClassName);
    Lumo::UI::RegisterView<GamePushView, GamePushViewController>();
}

} // namespace Lumo::Game::GamePush
