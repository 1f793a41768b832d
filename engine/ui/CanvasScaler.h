#pragma once
// Sets the scale factor of the root canvas on its object from the screen size.
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    // How width and height are weighed when the screen's aspect differs from the reference.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    const char* TypeName() const override { return "CanvasScaler"; }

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
