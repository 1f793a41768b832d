/*
 * Keeps generations of button, key and pointer state: feeding calls write `fed`, an Initialization
 * hook shifts it to `frame` and the old `frame` to `prev`, and the getters compare those two.
 * Scroll and touches also wait for that hook, but a named axis is readable as soon as it is fed.
 * All of it lives in one service of the current world.
 */
#include "engine/core/Input.h"

#include <array>
#include <map>

#include "engine/core/World.h"

namespace Engine {

namespace {

// Sizes the key array from the last enumerator, so Mouse2 has to stay last in KeyCode; K() indexes
// without a range check.
constexpr int kKeys = static_cast<int>(KeyCode::Mouse2) + 1;

struct State {
    std::array<bool, 3> mouse{};
    std::array<bool, kKeys> keys{};
    Vector2 mousePos;
};

class InputState final : public WorldService {
public:
    InputState() {
        World::Get().AddHook(FramePhase::Initialization, -2000, [this] { Snapshot(); });
    }
    void Snapshot() {
        // `prev` must take the old `frame` before `fed` replaces it. `fed` is copied, not cleared,
        // so a held key stays down until it is fed as up.
        prev = frame;
        frame = fed;
        scroll = pendingScroll;
        pendingScroll = {};
        // Copied before the pruning below, so an ended touch is still visible for this frame. A
        // touch not fed again turns Stationary with no motion in the next one.
        frameTouches = touches;
        // Touches that ended are reported once.
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (auto& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
    }
    State fed, frame, prev;
    Vector2 pendingScroll, scroll;
    std::map<std::string, float, std::less<>> axes;
    std::vector<Touch> touches, frameTouches;
};

InputState& S() {
    return World::Get().Service<InputState>();
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
int K(KeyCode k) {
    return static_cast<int>(k);
}

} // namespace

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().frame.mouse[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().frame.mouse[b] && !S().prev.mouse[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && !S().frame.mouse[b] && S().prev.mouse[b];
}
Vector3 Input::MousePosition() {
    return S().frame.mousePos;
}
Vector2 Input::MouseScrollDelta() {
    return S().scroll;
}
bool Input::GetKey(KeyCode k) {
    return S().frame.keys[K(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return S().frame.keys[K(k)] && !S().prev.keys[K(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return !S().frame.keys[K(k)] && S().prev.keys[K(k)];
}

float Input::GetAxis(std::string_view name) {
    auto& s = S();
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second;
    auto key = [&](KeyCode k) { return s.frame.keys[K(k)] ? 1.0f : 0.0f; };
    // D and RightArrow together still give 1, not 2; D with A gives 0.
    if (name == "Horizontal")
        return std::max(key(KeyCode::D), key(KeyCode::RightArrow)) -
               std::max(key(KeyCode::A), key(KeyCode::LeftArrow));
    if (name == "Vertical")
        return std::max(key(KeyCode::W), key(KeyCode::UpArrow)) -
               std::max(key(KeyCode::S), key(KeyCode::DownArrow));
    // Moving from x 100 to 130 between two snapshots gives 3.
    if (name == "Mouse X") return (s.frame.mousePos.x - s.prev.mousePos.x) * 0.1f;
    if (name == "Mouse Y") return (s.frame.mousePos.y - s.prev.mousePos.y) * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll.y;
    return 0;
}

int Input::TouchCount() {
    return static_cast<int>(S().frameTouches.size());
}
Touch Input::GetTouch(int i) {
    auto& t = S().frameTouches;
    // An index out of range gives a default Touch, whose phase reads Began.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
bool Input::TouchSupported() {
    return false;
}

void Input::SetMouseButton(int b, bool down) {
    if (ValidButton(b)) S().fed.mouse[b] = down;
    if (b == 0) S().fed.keys[K(KeyCode::Mouse0)] = down;
}
void Input::SetMousePosition(Vector2 p) {
    S().fed.mousePos = p;
}
void Input::AddScroll(Vector2 d) {
    S().pendingScroll += d;
}
void Input::SetKey(KeyCode k, bool down) {
    S().fed.keys[K(k)] = down;
}
void Input::SetAxis(std::string name, float value) {
    S().axes[std::move(name)] = value;
}
void Input::ClearAxis(const std::string& name) {
    S().axes.erase(name);
}
void Input::SetTouches(std::vector<Touch> touches) {
    S().touches = std::move(touches);
}

} // namespace Engine
