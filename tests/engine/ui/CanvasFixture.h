#pragma once
// The toolkit's UI scene (an event system and a screen-covering overlay canvas with a raycaster)
// with a recorder of the pointer events its objects get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/fixtures/ui/UIScene.h"

namespace UITest {

using namespace Engine;

using TestSupport::Place;
using TestSupport::Stretch;

// Writes every pointer event it gets to a shared log as "<event> <object>".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}

    void OnPointerEnter(PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Add("exit", d); }
    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Add("init", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begin", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("end", d); }
    void OnScroll(PointerEventData& d) override { Add("scroll", d); }

    // Copies of what the handler saw, in order.
    std::vector<PointerEventData> seen;

private:
    void Add(const char* what, PointerEventData& d) {
        log_->push_back(std::string(what) + " " + GetSceneObject()->name);
        seen.push_back(d);
    }
    std::vector<std::string>* log_;
};

class CanvasScene : public ::testing::Test {
protected:
    Recorder* Record(SceneObject* o) { return o->AddComponent<Recorder>(&log); }
    Transform* RootTransform() const { return ui.Root(); }

    TestSupport::UIScene ui;
    EventSystem* eventSystem = ui.events;
    Canvas* root = ui.canvas;
    std::vector<std::string> log;
};

} // namespace UITest
