#pragma once
// What every route of the scripted player uses: finding an open screen and its controller, pressing
// a button as a finger would, waiting some frames or for a screen, and saying a step in the log.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/LogText.h"
#include "engine/core/Application.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIView.h"

namespace cfg::Heros {
struct HeroCfg;
}
namespace cfg::Role {
enum class AttrType : int32_t;
}
namespace Engine {
class Transform;
}
namespace Game::Runtime {
class CommenButtomView;
}

namespace App::Play {

// The singleton view V once it is open and initialised, else null.
template <class V> V* Open() {
    Lumo::UI::UIManager* ui = Lumo::UI::UIManager::Instance();
    V* v = ui ? ui->GetSingletonView<V>() : nullptr;
    return v && v->IsInitialized ? v : nullptr;
}

template <class C> C* ControllerOf(Lumo::UI::UIView* view) {
    return view ? dynamic_cast<C*>(view->Controller.Get()) : nullptr;
}

// The first screen, by name: its header clashes with the chapter progress's.
bool CommonViewOpen();
// The bottom tab bar of the first screen, or null.
Game::Runtime::CommenButtomView* TabBar();
// A tap on a shown, interactable button; false when a finger could not press it.
bool Press(Engine::Button* button);
std::string HeroName(const cfg::Heros::HeroCfg* hero);
// An item as the item table names it, its id when no row has it.
std::string ItemLabel(int32_t id);
// An attribute as the attribute table names it (攻击, 挂机收益 ...); its code when no row has it.
std::string AttrName(cfg::Role::AttrType type);
int64_t Coppers();
using App::PlainText;
// One line of the log, "player: ...", as a player would read it.
void Say(const std::string& line);
// The newest toast on the screen, or empty.
std::string LastToast();
std::string TextOfChild(Lumo::UI::UIView* view, const char* path);
// The safe area's child at a slash path (where the tutorial's targets live).
Engine::Transform* ViewPath(const std::string& path);

Engine::Task<> WaitFrames(int frames);
Engine::Task<> SettleFrames(int frames);
// Frames until `open` holds (and two more for its show), at most `frames`; whether it holds.
Engine::Task<bool> WaitForOpen(std::function<bool()> open, int frames = 90);

// The rewards popup (RewardItemView) a claim or a purchase opens, waited for up to `frames` and
// tapped away, then `settle` frames for the screen under it.
Engine::Task<> TapRewardsAway(int frames, int settle);

// Frames until the singleton view V is open and shown; null when it does not open in time.
// A few frames more once it is there, for its show and its first sprites.
template <class V> Engine::Task<V*> WaitForScreen(int frames = 120) {
    for (int frame = 0; frame < frames && !Open<V>() && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto settle = WaitFrames(3);
    co_await settle;
    co_return Open<V>();
}

// Frames until `done` holds, at most `bound`.
template <class F> Engine::Task<> FramesUntil(F done, int bound) {
    for (int frame = 0; frame < bound && !done() && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

} // namespace App::Play
