/*
 * Supplies what the layout groups share: choosing the children, storing the group's own sizes,
 * aligning and placing. A rebuild first calls CalculateLayoutInputHorizontal, which fills
 * rectChildren_ for the later passes, and ends with RememberChildren. LateUpdate compares the
 * children with that record and queues another rebuild when they differ.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutGroup::SetPadding(RectOffset p) {
    SetProperty(padding_, p);
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> out;
    RectTransform* self = GetRectTransform();
    if (!self) return out;
    for (Transform* t : self->Children()) {
        if (!t->IsAlive()) continue;
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->GetSceneObject()->ActiveInHierarchy()) continue;
        // One enabled ignorer is enough to leave the child out; a disabled one has no say.
        bool ignored = false;
        for (auto& c : rt->GetSceneObject()->Components()) {
            if (!c->IsAlive()) continue;
            auto* ig = dynamic_cast<const ILayoutIgnorer*>(c.get());
            if (!ig) continue;
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
            if (ig->IgnoreLayout()) ignored = true;
        }
        if (!ignored) out.push_back(rt);
    }
    return out;
}

// The list is gathered in this first pass only, so an override that skips this would work on the
// children of an earlier rebuild.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_ = CollectChildren();
}

void LayoutGroup::RememberChildren() {
    laidOut_.clear();
    for (RectTransform* rt : rectChildren_)
        if (rt->IsAlive()) laidOut_.push_back({Ref<RectTransform>(rt), rt->SizeDelta()});
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

// Width 100, padding 10 on both sides and content 50 leave a surplus of 30; centred, the content
// starts at 10 + 15 = 25. Content too large makes the surplus negative, and centred it spills over
// both sides equally.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    RectTransform* self = GetRectTransform();
    float available = self ? self->GetRect().size()[axis] : 0;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// With both anchors on the top-left corner, SizeDelta is the size itself and the position is that
// of the pivot. Y points up, hence the minus: pos 10, size 40 and pivot 0.5 give 30 across and -30
// down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    Vector2 sd = child.SizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    Vector2 ap = child.AnchoredPosition();
    ap[axis] = axis == 0 ? pos + size * child.Pivot()[axis] : -pos - size * (1 - child.Pivot()[axis]);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    float size = child.SizeDelta()[axis];
    Vector2 ap = child.AnchoredPosition();
    ap[axis] = axis == 0 ? pos + size * child.Pivot()[axis] : -pos - size * (1 - child.Pivot()[axis]);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::EnsureInstalled();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The parent's layout may have used this group's sizes; the children stay where they are.
    LayoutRebuilder::MarkLayoutForRebuild(*this, true);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A rebuild under way reaches a group nested in another group itself; a group at the top of
    // its own chain is rebuilt in the next pass.
    if (LayoutRebuilder::IsRebuilding()) {
        // An enabled group on the parent ends the call without a mark; with none there, it falls
        // through to SetDirty.
        auto* parent = GetRectTransform() ? GetRectTransform()->Parent() : nullptr;
        if (parent)
            for (ILayoutGroup* g : parent->GetSceneObject()->GetComponents<ILayoutGroup>())
                if (auto* b = dynamic_cast<Behaviour*>(g); !b || b->IsActiveAndEnabled()) return;
    }
    SetDirty();
}

void LayoutGroup::LateUpdate() {
    auto now = CollectChildren();
    // The count is compared first, which keeps the index into laidOut_ in range. Order and size
    // matter, position does not: a child that is merely moved queues no rebuild.
    bool changed = now.size() != laidOut_.size();
    for (size_t i = 0; !changed && i < now.size(); ++i)
        changed = laidOut_[i].rect.Get() != now[i] || laidOut_[i].size != now[i]->SizeDelta();
    if (changed) SetDirty();
}

} // namespace Engine
