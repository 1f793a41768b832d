// Hit-testing a tap among 2,000 UI objects: a screen of views, each a panel of nested rows of
// images and labels, some under canvas groups, a few in canvases of their own.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/fixtures/ui/UIScene.h"

namespace {

using namespace Engine;

struct Clicks : Behaviour, IPointerClickHandler {
    int count = 0;
    void OnPointerClick(PointerEventData&) override { ++count; }
};

// 10 views x 20 rows x 10 objects (5 images, 5 labels) = 2,000 UI objects, rows overlapping
// across views so a tap has many candidates.
Clicks* BuildScene() {
    World::Reset();
    TestSupport::UIScene ui;
    Clicks* target = nullptr;
    for (int v = 0; v < 10; ++v) {
        SceneObject* view = ui.Box("View", {0, 0, 1080, 2160});
        if (v % 3 == 0) {
            auto* c = view->AddComponent<Canvas>();
            c->SetOverrideSorting(true);
            c->SetSortingOrder(v);
        }
        auto* group = view->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(v != 9); // the top view is a toast that lets taps through
        for (int r = 0; r < 20; ++r) {
            SceneObject* row = ui.Box("Row", {0, 100.0f * r, 1080, 100}, view->GetTransform());
            for (int k = 0; k < 10; ++k) {
                SceneObject* cell = ui.Box("Cell", {100.0f * k + v, 0, 90, 90}, row->GetTransform());
                if (k % 2 == 0) {
                    cell->AddComponent<Image>()->SetRaycastTarget(v < 8 || k != 4);
                    if (v == 6 && r == 5 && k == 4) target = cell->AddComponent<Clicks>();
                } else {
                    cell->AddComponent<Text>()->SetText("Label");
                }
            }
        }
    }
    TestLoop::Frames(1);
    return target;
}

void BM_RaycastAll(benchmark::State& state) {
    BuildScene();
    EventSystem* es = EventSystem::Current();
    Vector2 tap{445, 545};
    size_t hits = 0;
    for (auto _ : state) {
        auto r = es->RaycastAll(tap);
        hits = r.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["hits"] = static_cast<double>(hits);
    World::Reset();
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

// A whole tap (down and up) delivered through the frame loop.
void BM_TapThroughFrames(benchmark::State& state) {
    Clicks* target = BuildScene();
    EventSystem* es = EventSystem::Current();
    Vector2 tap{445, 545};
    for (auto _ : state) {
        es->InjectPointerDown(0, tap);
        es->InjectPointerUp(0, tap);
        TestLoop::Frames(1);
    }
    if (target->count != static_cast<int>(state.iterations()))
        state.SkipWithError("the tap missed its target");
    World::Reset();
}
BENCHMARK(BM_TapThroughFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
