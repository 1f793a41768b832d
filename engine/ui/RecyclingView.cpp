/*
 * Keeps a small set of cells placed and bound over a long run of items. Init pins the content to
 * its start edge, LayoutContent gives it the length of all lines, ComputeWindow turns the
 * viewport's place over the content into a range of item indices, and UpdateVisible matches the
 * cells to that range through the pool. Scrolling and LateUpdate bind only cells that change item;
 * count changes and Refresh lay out first, then bind every cell in view again.
 */
#include "engine/ui/RecyclingView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

RectTransform* ItemViewsHolder::Root() const {
    SceneObject* o = object_.Get();
    return o ? o->GetRectTransform() : nullptr;
}

void ItemViewsHolder::Init(SceneObject& cellObject, int itemIndex) {
    object_ = &cellObject;
    ItemIndex = itemIndex;
    cellObject.EnsureRectTransform();
    CollectViews();
}

RecyclingView::~RecyclingView() = default;

void RecyclingView::SetItemTemplate(SceneObject* t) {
    itemTemplate_ = t;
}

void RecyclingView::SetScrollRect(ScrollRect* s) {
    scrollRect_ = s;
}

ScrollRect* RecyclingView::GetScrollRect() const {
    if (ScrollRect* s = scrollRect_.Get()) return s;
    return GetSceneObject()->GetComponent<ScrollRect>();
}

RectTransform* RecyclingView::ContentRect() const {
    ScrollRect* s = GetScrollRect();
    return s ? s->Content() : nullptr;
}

float RecyclingView::ContentCrossSize() const {
    RectTransform* c = ContentRect();
    return c ? c->GetRect().size()[1 - ScrollAxis()] : 0;
}

// Each component falls back on its own: cellSize {0, 80} with a 200 x 100 template gives 200 x 80.
Vector2 RecyclingView::CellSize() const {
    Vector2 size = cellSize;
    if (size.x > 0 && size.y > 0) return size;
    Vector2 t;
    if (SceneObject* tpl = itemTemplate_.Get())
        if (RectTransform* rt = tpl->GetRectTransform()) t = rt->GetRect().size();
    if (size.x <= 0) size.x = t.x;
    if (size.y <= 0) size.y = t.y;
    return size;
}

float RecyclingView::LineLength() const {
    return CellSize()[ScrollAxis()];
}

// Rounds up so that a part-filled last line counts: 7 items at 3 per line give (7 + 2) / 3 = 3,
// and no items give 0.
int RecyclingView::LineCount() const {
    int per = std::max(1, ItemsPerLine());
    return (itemsCount_ + per - 1) / per;
}

float RecyclingView::ContentLength() const {
    int lines = LineCount();
    float pad = ScrollAxis() == 1 ? padding.Vertical() : padding.Horizontal();
    if (lines == 0) return pad;
    return pad + lines * LineLength() + (lines - 1) * spacing;
}

// Repeat calls return at once. A failed check leaves initialized_ false, so a later call tries
// again.
bool RecyclingView::Init() {
    if (initialized_) return true;
    ScrollRect* s = GetScrollRect();
    RectTransform* content = s ? s->Content() : nullptr;
    std::string name = GetSceneObject()->name;
    if (!content) {
        Log::Error("Recycling view '" + name + "' needs a scroll rect with a content rect");
        return false;
    }
    if (!itemTemplate_.Get()) {
        Log::Error("Recycling view '" + name + "' has no item template");
        return false;
    }
    if (LineLength() <= 0) {
        Log::Error("Recycling view '" + name + "' has cells of no size along its scroll axis");
        return false;
    }
    int axis = ScrollAxis();
    Vector2 ap = content->AnchoredPosition();
    // Anchors and pivot sit on the start edge, so a new length grows the content away from its
    // start, and the anchored position along the axis is the distance scrolled, which ScrollTo
    // relies on.
    if (axis == 1) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        ap.x = 0;
    } else {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        ap.y = 0;
    }
    content->SetAnchoredPosition(ap);
    initialized_ = true;
    LayoutContent();
    // OnEnable does nothing before initialisation, so the first subscription is made here, or by
    // the next OnEnable if the view is inactive now. The test of listening_ prevents a second
    // listener.
    if (IsActiveAndEnabled() && listening_.IsNull()) {
        s->onValueChanged.AddListener(Action<Vector2>(this, &RecyclingView::OnScrolled));
        listening_ = s;
    }
    return true;
}

void RecyclingView::LayoutContent() {
    RectTransform* content = ContentRect();
    if (!content) return;
    Vector2 sd = content->SizeDelta();
    int axis = ScrollAxis();
    sd[axis] = ContentLength();
    sd[1 - axis] = 0;
    content->SetSizeDelta(sd);
}

RecyclingView::Window RecyclingView::ComputeWindow() const {
    Window w;
    ScrollRect* s = GetScrollRect();
    RectTransform* content = ContentRect();
    if (!initialized_ || itemsCount_ == 0 || !s || !content || !s->ViewRect()) return w;
    int axis = ScrollAxis();
    auto corners = s->ViewRect()->GetWorldCorners();
    Matrix4x4 toContent = content->WorldToLocalMatrix();
    float lo = INFINITY, hi = -INFINITY;
    for (auto& c : corners) {
        float v = toContent.MultiplyPoint(c)[axis];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    Rect cr = content->GetRect();
    // Distances from the content's start: its top (vertical) or its left (horizontal).
    float from, to;
    if (axis == 1) {
        from = cr.yMax() - hi;
        to = cr.yMax() - lo;
    } else {
        from = lo - cr.xMin();
        to = hi - cr.xMin();
    }
    float padStart = axis == 1 ? padding.top : padding.left;
    float len = LineLength(), stride = len + spacing;
    int lines = LineCount();
    int firstLine = 0, lastLine = lines - 1;
    if (stride > 0) {
        // A line is in view when it overlaps [from, to).
        firstLine = static_cast<int>(std::floor((from - padStart - len) / stride)) + 1;
        lastLine = static_cast<int>(std::ceil((to - padStart) / stride)) - 1;
    }
    // The buffer is added before the limits, so it cannot reach past the existing lines: 2 to 4
    // becomes 1 to 5, or 1 to 4 when there are five lines.
    firstLine = std::max(0, firstLine - bufferLines);
    lastLine = std::min(lines - 1, lastLine + bufferLines);
    if (firstLine > lastLine) return w;
    int per = std::max(1, ItemsPerLine());
    w.first = firstLine * per;
    w.last = std::min(itemsCount_ - 1, (lastLine + 1) * per - 1);
    return w;
}

void RecyclingView::PlaceCell(ItemViewsHolder& h) const {
    RectTransform* rt = h.Root();
    if (!rt) return;
    int axis = ScrollAxis();
    int per = std::max(1, ItemsPerLine());
    int line = h.ItemIndex / per;
    float padStart = axis == 1 ? padding.top : padding.left;
    float len = LineLength();
    float pos = padStart + line * (len + spacing);
    rt->SetInsetAndSizeFromParentEdge(axis == 1 ? RectTransform::Edge::Top : RectTransform::Edge::Left, pos,
                                      len);
    PlaceAcross(*rt, h.ItemIndex % per);
}

SceneObject* RecyclingView::InstantiateItemTemplate() {
    SceneObject* tpl = itemTemplate_.Get();
    RectTransform* content = ContentRect();
    if (!tpl || !content) return nullptr;
    SceneObject* o = SceneObject::Instantiate(tpl, content);
    o->SetActive(true);
    return o;
}

std::unique_ptr<ItemViewsHolder> RecyclingView::CreateViewsHolder(int itemIndex) {
    SceneObject* o = InstantiateItemTemplate();
    if (!o) return nullptr;
    auto h = std::make_unique<ItemViewsHolder>();
    h->Init(*o, itemIndex);
    return h;
}

// Hooks and binds may call back into the view or destroy it. A nested call only sets flags,
// because visible_ is half rebuilt at that point, and the loop then makes another pass. After each
// hook or bind self is tested, so that a destroyed view returns without touching its members.
void RecyclingView::UpdateVisible(bool relayout) {
    if (updating_) {
        // A bind asked for another update (it scrolled or changed the items): run it after.
        again_ = true;
        againRelayout_ = againRelayout_ || relayout;
        return;
    }
    updating_ = true;
    Ref<RecyclingView> self(this);
    do {
        again_ = false;
        bool rebind = relayout || againRelayout_;
        againRelayout_ = false;
        relayout = false;
        // Cells whose object went elsewhere are dropped.
        std::erase_if(visible_, [](auto& h) { return !h->Object(); });
        std::erase_if(pool_, [](auto& h) { return !h->Object(); });
        Window w = ComputeWindow();
        if (!rebind && w == shown_) break;
        shown_ = w;

        std::vector<std::unique_ptr<ItemViewsHolder>> kept;
        for (auto& h : visible_) {
            // Cells still in the window keep their item. The index -1 set by RemoveItems lies
            // below any window, so those cells go to the pool.
            if (h->ItemIndex >= w.first && h->ItemIndex <= w.last) {
                kept.push_back(std::move(h));
                continue;
            }
            OnBeforeRecycleOrDisableViewsHolder(*h, -1);
            if (self.IsNull()) return;
            h->ItemIndex = -1;
            if (SceneObject* o = h->Object()) o->SetActive(false);
            pool_.push_back(std::move(h));
        }
        visible_.clear();
        // The loop below compares only the front of kept, so the indices must ascend.
        std::sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a->ItemIndex < b->ItemIndex; });

        size_t k = 0;
        for (int i = w.first; i <= w.last; ++i) {
            std::unique_ptr<ItemViewsHolder> h;
            bool bind = rebind;
            if (k < kept.size() && kept[k]->ItemIndex == i) {
                h = std::move(kept[k++]);
            } else if (!pool_.empty()) {
                // A pooled cell still shows its former item, so it is bound even when the caller
                // asked for no rebind.
                h = std::move(pool_.back());
                pool_.pop_back();
                OnBeforeRecycleOrDisableViewsHolder(*h, i);
                if (self.IsNull()) return;
                bind = true;
            } else {
                h = CreateViewsHolder(i);
                if (self.IsNull()) return;
                if (!h || !h->Object()) {
                    Log::Error("Recycling view '" + GetSceneObject()->name + "' got no cell for item " +
                               std::to_string(i));
                    break;
                }
                bind = true;
            }
            h->ItemIndex = i;
            PlaceCell(*h);
            if (SceneObject* o = h->Object()) o->SetActive(true);
            // Moving the unique_ptr leaves the holder where it is, so the reference still holds.
            // The cell joins visible_ before its bind, so a lookup by index during the bind finds
            // it.
            ItemViewsHolder& ref = *h;
            visible_.push_back(std::move(h));
            if (bind) {
                UpdateViewsHolder(ref);
                if (self.IsNull()) return;
            }
        }
    } while (again_);
    updating_ = false;
}

void RecyclingView::CountChanged() {
    // The layout must precede the callers' UpdateVisible, because the window is measured against
    // the content's new rect.
    LayoutContent();
    if (!keepVelocityOnCountChange)
        if (ScrollRect* s = GetScrollRect()) s->StopMovement();
}

void RecyclingView::ResetItems(int count) {
    if (count < 0) {
        Log::Error("Recycling view '" + GetSceneObject()->name + "': item count " + std::to_string(count) +
                   " is negative");
        return;
    }
    if (!Init()) return;
    itemsCount_ = count;
    CountChanged();
    UpdateVisible(true);
}

void RecyclingView::InsertItems(int index, int count) {
    if (index < 0 || index > itemsCount_ || count < 0) {
        Log::Error("Recycling view '" + GetSceneObject()->name + "': cannot insert " + std::to_string(count) +
                   " items at " + std::to_string(index) + " of " + std::to_string(itemsCount_));
        return;
    }
    if (!Init()) return;
    // Cells follow their items: inserting 2 at 3 turns the cell of item 4 into that of item 6 and
    // leaves item 2 alone.
    for (auto& h : visible_)
        if (h->ItemIndex >= index) h->ItemIndex += count;
    itemsCount_ += count;
    CountChanged();
    UpdateVisible(true);
}

void RecyclingView::RemoveItems(int index, int count) {
    if (index < 0 || count < 0 || index + count > itemsCount_) {
        Log::Error("Recycling view '" + GetSceneObject()->name + "': cannot remove " + std::to_string(count) +
                   " items from " + std::to_string(index) + " of " + std::to_string(itemsCount_));
        return;
    }
    if (!Init()) return;
    // Removing 2 from 3 renumbers item 5 to 3 and marks 3 and 4 as gone.
    for (auto& h : visible_) {
        if (h->ItemIndex >= index + count)
            h->ItemIndex -= count;
        else if (h->ItemIndex >= index)
            h->ItemIndex = -1; // gone: recycled by the update
    }
    itemsCount_ -= count;
    CountChanged();
    UpdateVisible(true);
}

void RecyclingView::Refresh() {
    if (!Init()) return;
    LayoutContent();
    UpdateVisible(true);
}

// The hook may destroy the object itself, so the object is fetched again after it.
void RecyclingView::DestroyHolder(std::unique_ptr<ItemViewsHolder>& h) {
    SceneObject* o = h->Object();
    if (!o) return;
    OnDestroyViewsHolder(*h);
    if (SceneObject* still = h->Object()) {
        still->SetActive(false);
        Object::Destroy(still);
    }
}

void RecyclingView::ClearVisibleItems() {
    // Both lists are emptied before the hooks run, so a hook that queries the view finds no cells.
    // With shown_ reset, the next update sees a changed window and makes cells again.
    auto cells = std::move(visible_);
    auto pooled = std::move(pool_);
    visible_.clear();
    pool_.clear();
    shown_ = {};
    Ref<RecyclingView> self(this);
    for (auto& h : cells) {
        DestroyHolder(h);
        if (self.IsNull()) return;
    }
    for (auto& h : pooled) {
        DestroyHolder(h);
        if (self.IsNull()) return;
    }
}

void RecyclingView::ScrollTo(int itemIndex, float viewportOffset, float itemPivot) {
    if (!Init() || itemsCount_ == 0) return;
    ScrollRect* s = GetScrollRect();
    RectTransform* content = ContentRect();
    if (!s || !content || !s->ViewRect()) return;
    itemIndex = std::clamp(itemIndex, 0, itemsCount_ - 1);
    int axis = ScrollAxis();
    int per = std::max(1, ItemsPerLine());
    float padStart = axis == 1 ? padding.top : padding.left;
    float len = LineLength();
    float viewLen = s->ViewRect()->GetRect().size()[axis];
    // Distance from the content's start to the viewport's. Item 5 of a list with length 100,
    // spacing 10, no padding, both fractions 0.5 and a viewport of 300 gives 550 + 50 - 150 = 450.
    float d = padStart + (itemIndex / per) * (len + spacing) + itemPivot * len - viewportOffset * viewLen;
    // The inner max handles content shorter than the viewport, where the upper limit would
    // otherwise be negative.
    d = std::clamp(d, 0.0f, std::max(0.0f, ContentLength() - viewLen));
    s->StopMovement();
    Vector2 ap = content->AnchoredPosition();
    if (axis == 1)
        ap.y = d;
    else
        ap.x = -d;
    content->SetAnchoredPosition(ap);
    UpdateVisible(false);
}

std::vector<ItemViewsHolder*> RecyclingView::VisibleItems() const {
    std::vector<ItemViewsHolder*> out;
    for (auto& h : visible_)
        if (h->Object()) out.push_back(h.get());
    return out;
}

ItemViewsHolder* RecyclingView::GetItemViewsHolderIfVisible(int itemIndex) const {
    for (auto& h : visible_)
        if (h->ItemIndex == itemIndex && h->Object()) return h.get();
    return nullptr;
}

void RecyclingView::OnScrolled(Vector2) {
    UpdateVisible(false);
}

void RecyclingView::Start() {
    if (!initialized_) Init();
}

void RecyclingView::OnEnable() {
    if (!initialized_) return;
    if (ScrollRect* s = GetScrollRect(); s && listening_.IsNull()) {
        s->onValueChanged.AddListener(Action<Vector2>(this, &RecyclingView::OnScrolled));
        listening_ = s;
    }
}

// Uses the scroll rect subscribed to, which may differ from what GetScrollRect returns now. The
// reset lets OnEnable subscribe again.
void RecyclingView::OnDisable() {
    if (ScrollRect* s = listening_.Get())
        s->onValueChanged.RemoveListener(Action<Vector2>(this, &RecyclingView::OnScrolled));
    listening_.Reset();
}

// Runs the hooks and drops the holders but, unlike ClearVisibleItems, does not destroy the cell
// objects.
void RecyclingView::OnDestroy() {
    for (auto& h : visible_)
        if (h->Object()) OnDestroyViewsHolder(*h);
    for (auto& h : pool_)
        if (h->Object()) OnDestroyViewsHolder(*h);
    visible_.clear();
    pool_.clear();
}

// Catches changes that come without a scroll event, such as a resized viewport; an unchanged
// window ends the update early.
void RecyclingView::LateUpdate() {
    if (initialized_) UpdateVisible(false);
}

} // namespace Engine
