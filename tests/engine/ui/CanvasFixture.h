#pragma once
// A screen-covering overlay canvas with a raycaster and an event system. Widgets are placed by
// their lower-left corner and size in canvas units, which are screen pixels at scale 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace UITest {

using namespace Engine;

inline RectTransform* Place(SceneObject* o, Rect r) {
    RectTransform* rt = o->EnsureRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return rt;
}

inline void Stretch(SceneObject* o) {
    RectTransform* rt = o->EnsureRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

inline SceneObject* MakeRect(const std::string& name, Transform* parent, Rect r) {
    SceneObject* o = SceneObject::Create(name, parent);
    Place(o, r);
    return o;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Rect r) {
    return MakeRect(name, parent, r)->AddComponent<Image>();
}

// A canvas over its whole parent (a root one covers the screen).
inline Canvas* MakeCanvas(const std::string& name, Transform* parent = nullptr, bool raycaster = true) {
    SceneObject* o = SceneObject::Create(name, parent);
    if (parent) Stretch(o);
    auto* c = o->AddComponent<Canvas>();
    if (raycaster) o->AddComponent<GraphicRaycaster>();
    return c;
}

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
    void SetUp() override {
        eventSystem = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        root = MakeCanvas("Canvas");
    }

    Recorder* Record(SceneObject* o) { return o->AddComponent<Recorder>(&log); }
    Transform* RootTransform() const { return root->GetTransform(); }

    EventSystem* eventSystem = nullptr;
    Canvas* root = nullptr;
    std::vector<std::string> log;
};

} // namespace UITest
