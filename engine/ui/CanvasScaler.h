#pragma once
// Sets the scale factor of the root canvas on its object from the screen size.
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    template <class V> void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("screenMatchMode", screenMatchMode);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("scaleFactor", scaleFactor);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
        v("physicalUnitDpi", physicalUnitDpi);
        v("fallbackScreenDpi", fallbackScreenDpi);
    }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    static constexpr EnumMember<ScaleMode> kScaleModeNames[] = {
        {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
        {ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"}};
    friend constexpr std::span<const EnumMember<ScaleMode>> EnumMembers(ScaleMode) { return kScaleModeNames; }
    // How width and height are weighed when the screen's aspect differs from the reference.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    static constexpr EnumMember<ScreenMatchMode> kScreenMatchModeNames[] = {
        {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {ScreenMatchMode::Expand, "Expand"},
        {ScreenMatchMode::Shrink, "Shrink"}};
    friend constexpr std::span<const EnumMember<ScreenMatchMode>> EnumMembers(ScreenMatchMode) {
        return kScreenMatchModeNames;
    }

    CanvasScaler() = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080, 2160}; // canvas units the screen is matched against
    float matchWidthOrHeight = 0;            // 0 width .. 1 height, for MatchWidthOrHeight
    float scaleFactor = 1;                   // for ConstantPixelSize
    float referencePixelsPerUnit = 100;
    float physicalUnitDpi = 96; // for ConstantPhysicalSize: canvas units per inch
    float fallbackScreenDpi = 96;

    // The scale factor for a screen of that many pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the scale factor to the canvas and resizes the root rect (the canvas update does it
    // every frame; call it after changing the settings in the middle of a frame).
    void Handle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Engine
