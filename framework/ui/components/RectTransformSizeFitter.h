#pragma once
// Sizes a UI rectangle like a target rectangle (Fullscreen), or stretches a bar along one screen
// edge and lengthens it by that edge's unsafe inset, so that bars reach under the notch. Fits once,
// two frames after its start; later changes of the safe area or the target are not followed.
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Lumo::Core::UI::Components {

enum class StretchMode : int32_t { Fullscreen = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
constexpr Engine::EnumMember<StretchMode> kStretchModeNames[] = {
    {StretchMode::Fullscreen, "Fullscreen"}, {StretchMode::Top, "Top"},
    {StretchMode::Bottom, "Bottom"},         {StretchMode::Left, "Left"},
    {StretchMode::Right, "Right"},
};
constexpr std::span<const Engine::EnumMember<StretchMode>> EnumMembers(StretchMode) {
    return kStretchModeNames;
}

class RectTransformSizeFitter : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "RectTransformSizeFitter";
    const char* TypeName() const override { return ClassName; }

    Engine::Ref<Engine::RectTransform> target; // empty: the first rectangle of the hierarchy
    StretchMode stretchMode = StretchMode::Fullscreen;

    template <class V> void Fields(V& v) {
        v.Ref("target", target);
        v("stretchMode", stretchMode);
    }

protected:
    void Start() override;

private:
    void Fit();
    Engine::RectTransform* _rt = nullptr;
};

} // namespace Lumo::Core::UI::Components
