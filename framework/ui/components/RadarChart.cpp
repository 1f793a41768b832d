/*
 * Builds the chart's mesh from the side count, radius, line settings and values. The setters only
 * store a value and mark the vertices dirty; OnPopulateMesh then works out the corner points, lets
 * DrawRadar and DrawData append to the shared vertex and triangle buffers, and hands these over.
 * SetData either replaces the values at once or starts a routine that blends them step by step.
 */
#include "framework/ui/components/RadarChart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color32.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"

namespace Lumo::Core::UI::Components {

using Engine::Vector2;

namespace {
// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector2 Normalised(Vector2 p) {
    float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 1e-5f ? Vector2{p.x / length, p.y / length} : Vector2{0, 0};
}
} // namespace

void RadarChart::Awake() {
    MaskableGraphic::Awake();
    _values.assign(static_cast<size_t>(std::max(_sideCount, 0)), 0.0f);
}

void RadarChart::SetSideCount(int32_t value) {
    if (value != _sideCount) {
        _sideCount = value;
        _values.resize(static_cast<size_t>(std::max(value, 0)), 0.0f);
    }
    SetVerticesDirty();
}
void RadarChart::SetSplitCount(int32_t value) {
    _splitCount = value;
    SetVerticesDirty();
}
void RadarChart::SetRadius(float value) {
    _radius = value;
    SetVerticesDirty();
}
void RadarChart::SetLineColor(Engine::Color value) {
    _lineColor = value;
    SetVerticesDirty();
}
void RadarChart::SetLineWidth(float value) {
    _lineWidth = value;
    SetVerticesDirty();
}

// The unit vector a quarter turn clockwise from dir: (0, 1) gives (1, 0). A vector of almost no
// length gives zero.
Vector2 RadarChart::GetHorizontalDir(Vector2 dir) {
    float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    return length > 1e-5f ? Vector2{dir.y / length, -dir.x / length} : Vector2{0, 0};
}

void RadarChart::AddVertex(Vector2 p, Engine::Color32 color) {
    Engine::UIVertex v{};
    v.position = Engine::Vector3{p.x, p.y, 0};
    v.color = color;
    v.uv0 = Vector2{0, 0};
    _vertices.push_back(v);
}

void RadarChart::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    std::vector<Vector2> bounds(static_cast<size_t>(std::max(_sideCount, 0)));
    const float step = 6.2831855f / static_cast<float>(_sideCount);
    for (int32_t k = 0; k < _sideCount; ++k) {
        float a = step * static_cast<float>(k);
        // Sine for x and cosine for y put corner 0 straight up and run clockwise. With 6 sides and
        // radius 50, corner 0 is (0, 50) and corner 1 about (43.3, 25).
        bounds[static_cast<size_t>(k)] = Vector2{std::sin(a) * _radius, std::cos(a) * _radius};
    }
    // DrawRadar must come first: its ring indices count from vertex 0, so it needs empty buffers.
    // DrawData starts from the current vertex count instead.
    DrawRadar(bounds);
    DrawData(bounds);
    vh.AddUIVertexStream(_vertices, _triangles);
    // Emptied after the hand-over so that the next rebuild starts again at index 0.
    _vertices.clear();
    _triangles.clear();
}

void RadarChart::DrawRadar(const std::vector<Vector2>& bounds) {
    const int n = static_cast<int>(bounds.size());
    const float w = _lineWidth;
    const Engine::Color32 color = Engine::Color32::FromColor(_lineColor);
    std::vector<Vector2> ring(static_cast<size_t>(n), Vector2{0, 0});
    for (int i = 0; i < _splitCount; ++i) {
        for (int k = 0; k < _sideCount && k < n; ++k) {
            Vector2 b = bounds[static_cast<size_t>(k)];
            float split = static_cast<float>(_splitCount);
            // Ring i lies at (i + 1) / _splitCount of the radius: with 3 splits and radius 50, at
            // about 16.7, 33.3 and 50.
            ring[static_cast<size_t>(k)] =
                Vector2{b.x / split * static_cast<float>(i + 1), b.y / split * static_cast<float>(i + 1)};
        }
        for (int k = 0; k < n; ++k) {
            Vector2 r = ring[static_cast<size_t>(k)];
            Vector2 d = Normalised(r);
            // Each corner gives an inner and an outer vertex, _lineWidth to either side along its
            // axis, so even indices are inside and odd ones outside.
            AddVertex(Vector2{r.x - d.x * w, r.y - d.y * w}, color);
            AddVertex(Vector2{r.x + d.x * w, r.y + d.y * w}, color);
        }
        for (int k = 0; k < n; ++k) {
            // The modulo joins the last corner to the first within the same ring. For n = 6, i =
            // 1, k = 5: b = 12, a = 22, c = 12, e = 13.
            int b = i * 2 * n, a = b + 2 * k, c = b + (2 * k + 2) % (2 * n), e = b + (2 * k + 3) % (2 * n);
            _triangles.insert(_triangles.end(), {a, a + 1, c, c, a + 1, e});
        }
    }
    // The spokes use the corners left in `ring` by the last pass, which is the outermost ring.
    const int base = static_cast<int>(_vertices.size());
    for (int k = 0; k < n; ++k) {
        Vector2 r = ring[static_cast<size_t>(k)];
        Vector2 prev = ring[static_cast<size_t>((k + n - 1) % n)];
        // Each spoke has three vertices: a point near the centre, halfway between this axis and
        // the previous one, and two at the outer corner. The next spoke's centre point completes
        // its second triangle.
        Vector2 m = Normalised(Vector2{r.x + prev.x, r.y + prev.y});
        Vector2 s = GetHorizontalDir(r);
        AddVertex(Vector2{m.x * w, m.y * w}, color);
        AddVertex(Vector2{r.x - s.x * w, r.y - s.y * w}, color);
        AddVertex(Vector2{r.x + s.x * w, r.y + s.y * w}, color);
        int first = base + 3 * k;
        int next = k == n - 1 ? base : first + 3;
        _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, next});
    }
}

void RadarChart::DrawData(const std::vector<Vector2>& bounds) {
    // The loop below indexes _values by corner, so the data polygon is left out while the lengths
    // differ.
    if (static_cast<size_t>(std::max(_sideCount, 0)) != _values.size()) return;
    const Engine::Color32 color = Engine::Color32::FromColor(GetColor());
    const int s = static_cast<int>(_vertices.size());
    AddVertex(Vector2{0, 0}, color);
    for (size_t k = 0; k < bounds.size(); ++k) {
        // The share of the axis is (value - min) / (max - min). With the default range, 0 lands at
        // a quarter of the radius and 1 on the outer corner.
        float f = _values[k] - _minValue;
        AddVertex(
            Vector2{bounds[k].x * f / (_maxValue - _minValue), bounds[k].y * f / (_maxValue - _minValue)},
            color);
    }
    for (int k = 0; k < _sideCount; ++k) {
        // The last triangle returns to the first corner, s + 1: with 6 sides, k = 5 gives 7 > 6.
        int t = k + 2 > _sideCount ? s + 1 : s + k + 2;
        _triangles.insert(_triangles.end(), {s, s + k + 1, t});
    }
}

void RadarChart::SetData(std::vector<float> values, bool useAnim) {
    if (static_cast<size_t>(std::max(_sideCount, 0)) != values.size())
        Engine::Log::Error("数据应尽量和雷达图边数保持一致");
    // Resizes _values first, so the animation's start and end lists have the same length.
    SetSideCount(static_cast<int32_t>(values.size()));
    if (!useAnim) {
        _values = std::move(values);
        SetVerticesDirty();
        return;
    }
    // An earlier animation must end here, or two routines would write _values in turn.
    _animRoutine.Stop();
    std::vector<float> start = _values;
    _animRoutine = Engine::Routines::Start(this, [this, start, values]() -> Engine::Task<> {
        auto anim = StartAnim(start, values);
        co_await anim;
    });
}

// Both lists are taken by value, so the coroutine owns them across its waits.
Engine::Task<> RadarChart::StartAnim(std::vector<float> start, std::vector<float> end) {
    _values = start;
    // One wait of 0.01 s of game time, reused by every step.
    const Engine::FrameWait wait = Engine::Delay(0.01, Engine::DelayType::Scaled);
    co_await wait;
    for (int i = 1; i <= 50; ++i) {
        float t = std::clamp(static_cast<float>(i) / 50.0f, 0.0f, 1.0f);
        // _values is checked on every step because SetSideCount can resize it during a wait.
        for (size_t k = 0; k < _values.size() && k < start.size() && k < end.size(); ++k)
            _values[k] = start[k] + t * (end[k] - start[k]);
        SetVerticesDirty();
        // No wait follows step 50, where t is 1 and the end values are reached.
        if (i < 50) co_await wait;
    }
}

} // namespace Lumo::Core::UI::Components
