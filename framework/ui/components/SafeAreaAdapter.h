#pragma once
// Turns the screen's safe area (the part no notch, rounded corner or system bar covers) into the
// anchors of a UI rectangle, edge by edge. The rectangle is expected to have zero offsets, so the
// anchors alone place it. Refreshes after every frame, but applies only on a change (safe area,
// screen size, orientation, autoPadding) or when SetSafeArea forces it.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"

namespace Lumo::Core::UI::Components {

// On: the edge follows the safe area; Off: it goes to the screen border.
enum class EdgeEvaluationMode : int32_t { On = 0, Off = 1 };
constexpr Engine::EnumMember<EdgeEvaluationMode> kEdgeEvaluationModeNames[] = {
    {EdgeEvaluationMode::On, "On"}, {EdgeEvaluationMode::Off, "Off"}};
constexpr std::span<const Engine::EnumMember<EdgeEvaluationMode>> EnumMembers(EdgeEvaluationMode) {
    return kEdgeEvaluationModeNames;
}

template <class T> struct PerEdgeValues {
    T left{};
    T bottom{};
    T top{};
    T right{};
    template <class V> void Fields(V& v) {
        v("left", left);
        v("bottom", bottom);
        v("top", top);
        v("right", right);
    }
};
struct PerEdgeEvaluationModes : PerEdgeValues<EdgeEvaluationMode> {};

class SafeAreaAdapter : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "SafeAreaAdapter";
    const char* TypeName() const override { return ClassName; }

    std::optional<PerEdgeEvaluationModes> paddings; // all edges On when the template has none
    bool autoPadding = false;                       // the edge modes follow the device orientation

    template <class V> void Fields(V& v) {
        v("paddings", paddings);
        v("autoPadding", autoPadding);
    }

    // Stores `rect` (screen pixels from the bottom-left) as the one safe area of the process and
    // applies it to this adapter at once; the others follow after the frame.
    void SetSafeArea(Engine::Rect rect);
    void SetSafeArea(float x, float y, float width, float height) {
        SetSafeArea(Engine::Rect{x, y, width, height});
    }
    // The shared safe area; empty until the first adapter is created.
    static Engine::Rect SafeArea();

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(false); }

private:
    void Refresh(bool force);
    void ApplySafeArea(Engine::Rect rect);

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Rect _lastSafeArea{};
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
    std::optional<Engine::ScreenOrientation> _lastOrientation; // none: auto-rotation, which no screen reports
    bool _lastAutoPadding = false;
};

} // namespace Lumo::Core::UI::Components
