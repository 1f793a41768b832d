// Opening and closing views through the view manager: a cached view reopened from the close cache,
// and an uncached one whose template is loaded, instantiated and destroyed every time. Each
// iteration is one view opened (until shown) and closed, with the frames that takes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Register.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "tests/support/TempDir.h"

namespace {

using Lumo::UI::UIManager;

// The name in ViewInfo is also the catalog key and the template's name, so all three have to
// change together.
class BenchCachedView : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"BenchCachedView"};
};
class BenchUncachedView : public Lumo::UI::UIView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"BenchUncachedView"};
    BenchUncachedView() { SetIsSingleton(false); }
};

// A screen of a panel with a title, ten rows of an icon, a label and a button.
std::string ViewTemplate(const std::string& name, const std::string& settings) {
    std::string rows;
    for (int i = 0; i < 10; ++i) {
        // The separator goes before every row but the first, as JSON allows no trailing comma.
        if (i) rows += ",";
        // Rows are 110 apart, from y = 500 for row 0 down to 500 - 110 * 9 = -490 for row 9. Being
        // 120 high, neighbours overlap by 10.
        rows += R"({"name": "Row)" + std::to_string(i) +
                R"(", "rectTransform": {"sizeDelta": [900, 120], "anchoredPosition": [0, )" +
                std::to_string(500 - 110 * i) + R"(]},
          "children": [
            {"name": "Icon", "rectTransform": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}]},
            {"name": "Label", "rectTransform": {"sizeDelta": [500, 100]}, "components": [{"type": "Text", "text": "row"}]},
            {"name": "Btn", "rectTransform": {"sizeDelta": [160, 90]}, "components": [{"type": "Image"}, {"type": "Button"}]}
          ]})";
    }
    // The settings text is pasted as it is behind the controller's type and a comma, so it has to
    // hold at least one complete JSON member and no outer braces. The rows follow the title's
    // comma in the same way and must not be empty.
    return R"({"name": ")" + name +
           R"(", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "UIController", )" +
           settings + R"(}],
      "children": [{"name": "Panel", "rectTransform": {"sizeDelta": [1000, 1600]}, "components": [{"type": "Image"}],
                    "children": [{"name": "Title", "rectTransform": {"sizeDelta": [800, 100]}, "components": [{"type": "Text"}]}, )" +
           rows + "]}]}";
}

// Owns the folder the views are loaded from. The uncached view reads its template on every open,
// so this object has to live until the last view is closed.
struct Content {
    TestSupport::TempDir dir{"bench-views"};
    Content() {
        // The two templates differ only in name and in this controller setting: one view is kept
        // when closed, the other is destroyed without delay.
        dir.Write("BenchCachedView.json", ViewTemplate("BenchCachedView", R"("cacheWhenClosed": true)"));
        dir.Write("BenchUncachedView.json", ViewTemplate("BenchUncachedView", R"("destroyDelay": 0)"));
        dir.Write("catalog.json", R"({"id": "main", "version": "1", "entries": [
            {"key": "BenchCachedView", "type": "Template", "file": "BenchCachedView.json"},
            {"key": "BenchUncachedView", "type": "Template", "file": "BenchUncachedView.json"}]})");
    }
};

// Types and views are registered after the world is reset and before the manager is fetched, so
// both are known by the first open. The content is only borrowed and its folder must outlast the
// manager's use of it.
UIManager* Start(const Content& content) {
    Engine::MainThread::BindToCurrentThread();
    Engine::World::Reset();
    Engine::RegisterUI();
    Lumo::UI::RegisterUIFramework();
    Lumo::UI::UIViewRegistry::Register<BenchCachedView>();
    Lumo::UI::UIViewRegistry::Register<BenchUncachedView>();
    Engine::Application::SetContentPath(content.dir.Path());
    Engine::Screen::SetResolution(1080, 2160);
    return UIManager::Instance();
}

template <class V> void OpenAndClose(UIManager* manager, benchmark::State& state) {
    auto open = manager->OpenView<V>();
    // Opening is asynchronous and moves on only as frames run, so this loop drives it. An open
    // that is already complete costs no frame here.
    while (!open.IsCompleted())
        Engine::TestLoop::Frames(1);
    V* view = open.Result();
    if (!view) {
        state.SkipWithError("the view did not open");
        return;
    }
    view->Close();
    // One frame after Close lets the closing take effect, so its cost falls in this iteration and
    // the next open starts from a closed view.
    Engine::TestLoop::Frames(1);
}

// The first open runs before the measured loop, which keeps the template load out of the figure.
void BM_OpenCloseCachedView(benchmark::State& state) {
    Content content;
    UIManager* manager = Start(content);
    OpenAndClose<BenchCachedView>(manager, state); // the one load; every later open reuses it
    for (auto _ : state)
        OpenAndClose<BenchCachedView>(manager, state);
    state.SetItemsProcessed(state.iterations());
    // The world is emptied while the content folder still exists, since the local is destroyed
    // only when the function returns.
    Engine::World::Reset();
}
BENCHMARK(BM_OpenCloseCachedView)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// No warm-up open is needed here, because each iteration pays for its own load and the first is
// like the rest.
void BM_OpenCloseUncachedView(benchmark::State& state) {
    Content content;
    UIManager* manager = Start(content);
    for (auto _ : state)
        OpenAndClose<BenchUncachedView>(manager, state);
    state.SetItemsProcessed(state.iterations());
    Engine::World::Reset();
}
BENCHMARK(BM_OpenCloseUncachedView)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
