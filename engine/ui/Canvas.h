#pragma once
// A canvas draws the graphics below it. A root canvas covers the screen (its rect transform is
// sized to the screen divided by the scale factor); a nested one draws inside its parent's order
// unless it overrides the sorting.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class TemplateContext;

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline constexpr EnumMember<RenderMode> kRenderModeNames[] = {
    {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
    {RenderMode::WorldSpace, "WorldSpace"}};
constexpr std::span<const EnumMember<RenderMode>> EnumMembers(RenderMode) {
    return kRenderModeNames;
}

class Canvas : public UIBehaviour {
public:
    template <class V> void Fields(V& v) {
        v("renderMode", renderMode_, &Canvas::SetRenderMode);
        v("overrideSorting", overrideSorting_, &Canvas::SetOverrideSorting);
        v("sortingLayerID", sortingLayerId_, &Canvas::SetSortingLayerID);
        // The layer by name instead of by id; an unknown name fails.
        v.Custom("sortingLayerName", &Canvas::ReadSortingLayerName);
        v("sortingOrder", sortingOrder_, &Canvas::SetSortingOrder);
        v("planeDistance", planeDistance_, &Canvas::SetPlaneDistance);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
        v.Copied(worldCamera_);
    }
    static void ReadSortingLayerName(Canvas& canvas, const nlohmann::json& fields, TemplateContext& ctx);
    Canvas() : UIBehaviour(Kind::Canvas) {}

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    // Camera of screen-space-camera and world canvases; screen-space-camera without one acts as
    // an overlay.
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* c);
    // Distance in front of the camera at which a screen-space-camera canvas is placed.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);

    // A nested canvas uses its parent's sorting unless it overrides it; a root always has its own.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v);
    int SortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name); // unknown names give Default
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Canvas units per screen pixel of a root canvas (the canvas scaler sets it).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    float referencePixelsPerUnit = 100;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The nearest canvas above this one (null for a root).
    Canvas* ParentCanvas() const;
    // The canvas whose sorting layer and order this one draws with.
    const Canvas* SortingCanvas() const;
    // Enabled, active, and every canvas above enabled too.
    bool IsDrawn() const;
    // The camera screen points go through; null for overlay (screen pixels are canvas world units).
    Camera* EventCamera() const;

    // Places a root canvas over the screen: size, position and scale from the screen, the render
    // mode and the camera. Done every frame by the canvas update; call it after changing the screen
    // in the middle of a frame.
    void UpdateRootPlacement();

    // Runs the canvas update now (placement, layout, graphics).
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    bool overrideSorting_ = false;
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

} // namespace Engine
