#pragma once
// A radar (spider) chart drawn as one mesh: concentric polygon rings with spokes in the line
// colour, and a filled data polygon in the graphic's colour whose corners sit on the axes at the
// data values (minValue at the centre, maxValue at the outer corner, not clamped). New data shows
// at once or animates from the old values in 50 steps of at least 0.01 s of game time.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Routines.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

namespace Lumo::Core::UI::Components {

class RadarChart : public Engine::MaskableGraphic {
public:
    static constexpr const char* ClassName = "RadarChart";
    const char* TypeName() const override { return ClassName; }

    template <class V> void Fields(V& v) {
        MaskableGraphic::Fields(v);
        v("_sideCount", _sideCount);
        v("_splitCount", _splitCount);
        v("_radius", _radius);
        v("_lineColor", _lineColor);
        v("_lineWidth", _lineWidth);
        v("_minValue", _minValue);
        v("_maxValue", _maxValue);
    }

    int32_t SideCount() const { return _sideCount; }
    // A new count resizes the values (the first ones kept, the rest 0); always rebuilds.
    void SetSideCount(int32_t value);
    int32_t SplitCount() const { return _splitCount; }
    void SetSplitCount(int32_t value);
    float Radius() const { return _radius; }
    void SetRadius(float value);
    Engine::Color LineColor() const { return _lineColor; }
    void SetLineColor(Engine::Color value);
    float LineWidth() const { return _lineWidth; }
    void SetLineWidth(float value);
    const std::vector<float>& Values() const { return _values; }

    // A length other than SideCount logs an error and the chart takes the new length.
    void SetData(std::vector<float> values, bool useAnim = false);

protected:
    void Awake() override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    void DrawRadar(const std::vector<Engine::Vector2>& bounds);
    void DrawData(const std::vector<Engine::Vector2>& bounds);
    Engine::Task<> StartAnim(std::vector<float> start, std::vector<float> end);
    static Engine::Vector2 GetHorizontalDir(Engine::Vector2 dir);
    void AddVertex(Engine::Vector2 p, Engine::Color32 color);

    int32_t _sideCount = 6;
    int32_t _splitCount = 3;
    float _radius = 50;
    Engine::Color _lineColor{1, 0, 0, 1};
    float _lineWidth = 1;
    float _minValue = -0.33333f;
    float _maxValue = 1;
    std::vector<float> _values;
    std::vector<Engine::UIVertex> _vertices;
    std::vector<int> _triangles;
    Engine::RoutineHandle _animRoutine;
};

} // namespace Lumo::Core::UI::Components
