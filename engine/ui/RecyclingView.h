#pragma once
// A scrolling list (or grid) over a ScrollRect that keeps cells only for the items in view, plus
// `bufferLines` lines beyond each edge. Cells are made from an item template, bound to their item
// one at a time as they come into view, and reused for other items as the content scrolls.
//
// It is an adapter base: a subclass says how a cell is made (CreateViewsHolder, by default a
// plain holder around a clone of the template) and how it shows its item (UpdateViewsHolder);
// the item count is set with ResetItems / InsertItems / RemoveItems. The content rect is expected
// to be a child of the viewport; the view sets the content's anchors and size from the items.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectTransform;
class ScrollRect;
class SceneObject;

// One cell: its object and the item it shows.
class ItemViewsHolder {
public:
    virtual ~ItemViewsHolder() = default;

    SceneObject* Object() const { return object_.Get(); }
    RectTransform* Root() const;
    // The item shown; -1 while the cell is pooled.
    int ItemIndex = -1;

    // Takes the cell's object; CollectViews runs once, right after.
    void Init(SceneObject& cellObject, int itemIndex);

protected:
    // Finds the cell's parts (by child path) once, when the cell is made.
    virtual void CollectViews() {}

private:
    Ref<SceneObject> object_;
};

class RecyclingView : public UIBehaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("itemTemplate", itemTemplate_, &RecyclingView::SetItemTemplate);
        v.Ref("scrollRect", scrollRect_, &RecyclingView::SetScrollRect);
        v("padding", padding);
        v("spacing", spacing);
        v("bufferLines", bufferLines);
        v("keepVelocityOnCountChange", keepVelocityOnCountChange);
        v("cellSize", cellSize);
    }
    ~RecyclingView() override;

    // Cloned for every new cell (usually an inactive child of the view's template).
    SceneObject* ItemTemplate() const { return itemTemplate_.Get(); }
    void SetItemTemplate(SceneObject* t);
    // The scroll rect driving the view: the one set, else the one on this object.
    ScrollRect* GetScrollRect() const;
    void SetScrollRect(ScrollRect* s);

    RectOffset padding;
    float spacing = 0;   // canvas units between lines
    int bufferLines = 1; // lines kept beyond each edge of the viewport
    bool keepVelocityOnCountChange = false;
    // Cell size in canvas units; a zero component takes the template's.
    Vector2 cellSize{0, 0};

    bool IsInitialized() const { return initialized_; }
    // Takes the scroll rect and lays out the content; done at start or by the first ResetItems.
    // False (and an error log) without a scroll rect with a content rect, or without a template.
    bool Init();

    int GetItemsCount() const { return itemsCount_; }
    // A new item count: every cell in view is bound again. Changes of padding, spacing or cell
    // size take effect here or at Refresh.
    void ResetItems(int count);
    // Items inserted before `index` / removed from it: the cells in view are bound again.
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    // Lays the cells out again and binds every cell in view again.
    void Refresh();
    // Destroys every cell (in view and pooled); new ones are made as items come into view.
    void ClearVisibleItems();
    // Scrolls so that the point `itemPivot` (0 start .. 1 end of the item, along the scroll axis)
    // of the item sits `viewportOffset` (0 start .. 1 end of the viewport) into the viewport,
    // as far as the content allows. The start is the top of a vertical view, the left of a
    // horizontal one.
    void ScrollTo(int itemIndex, float viewportOffset = 0, float itemPivot = 0);

    // Cells bound to items, by increasing item index.
    std::vector<ItemViewsHolder*> VisibleItems() const;
    int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
    ItemViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
    // The cell size in use (from cellSize or the template).
    Vector2 CellSize() const;

protected:
    RecyclingView() = default;

    // The adapter. A new cell for an item; the default clones the template into a plain holder.
    virtual std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex);
    // Shows holder.ItemIndex's item in the cell.
    virtual void UpdateViewsHolder(ItemViewsHolder& /*holder*/) {}
    // Before a cell leaves view (newItemIndex -1) or is reused for another item.
    virtual void OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& /*holder*/, int /*newItemIndex*/) {}
    // Before a cell's object is destroyed.
    virtual void OnDestroyViewsHolder(ItemViewsHolder& /*holder*/) {}
    // A clone of the template under the content, active.
    SceneObject* InstantiateItemTemplate();

    // Geometry of the kind of view.
    virtual int ScrollAxis() const = 0;   // 0 horizontal, 1 vertical
    virtual int ItemsPerLine() const = 0; // at least 1
    // Places a cell across the scroll axis (its place along it is set already).
    virtual void PlaceAcross(RectTransform& cell, int indexInLine) const = 0;

    RectTransform* ContentRect() const;
    // The content's size across the scroll axis.
    float ContentCrossSize() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Window {
        int first = 0, last = -1; // item indices, inclusive
        bool operator==(const Window&) const = default;
    };
    int LineCount() const;
    float LineLength() const;
    float ContentLength() const;
    void LayoutContent();
    Window ComputeWindow() const;
    // Brings the cells in line with the window; `rebindAll` binds the kept ones again too.
    void UpdateVisible(bool relayout);
    void PlaceCell(ItemViewsHolder& h) const;
    void OnScrolled(Vector2 normalizedPosition);
    void CountChanged();
    void DestroyHolder(std::unique_ptr<ItemViewsHolder>& h);

    Ref<SceneObject> itemTemplate_;
    Ref<ScrollRect> scrollRect_;
    Ref<ScrollRect> listening_;
    int itemsCount_ = 0;
    bool initialized_ = false;
    bool updating_ = false, again_ = false, againRelayout_ = false;
    Window shown_;
    std::vector<std::unique_ptr<ItemViewsHolder>> visible_; // by increasing item index
    std::vector<std::unique_ptr<ItemViewsHolder>> pool_;
};

} // namespace Engine
