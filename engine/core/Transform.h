/*
 * Stores placement relative to the parent and derives world values from the parent chain at each
 * read, so nothing needs refreshing when an ancestor moves, but a read costs more the deeper the
 * node. The parent pointer and the child list are two sides of one link and own nothing; SetParent
 * keeps both in step, along with the scene's root list.
 */
#pragma once
// Placement of a scene object and its place among its siblings.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

namespace detail {
struct TreeAccess;
}

class Transform : public Component {
public:
    Transform() = default;
    const char* TypeName() const override { return "Transform"; }

    // Virtual so that a subclass can work out the position from its own data; the world-space code
    // calls this pair and does not touch the field.
    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    // Derived from the quaternion, so a different triple for the same rotation may come back than
    // was set.
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Matrix4x4 LocalToWorldMatrix() const;
    // Inverted anew at each call; a zero scale anywhere up the chain leaves no true inverse.
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    // Rotation only: at (5, 0, 0) with scale 2 and no rotation, direction (1, 0, 0) is unchanged
    // while TransformPoint gives (7, 0, 0).
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }

    enum class Space { Self, World };
    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* Parent() const { return parent_; }
    Transform* Root() const;
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The live list, which SetParent and SetSiblingIndex change; copy it before a loop that may do
    // either.
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a slash path of child names ("a/b/c").
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

protected:
    // Copies placement but no links: the copy starts with no parent and no children, since the
    // original's children still point to the original.
    Transform(const Transform& o)
        : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}
    // Called after the parent changed (rect transforms re-derive their placement).
    virtual void OnParentChanged() {}
    // Sends OnRectTransformDimensionsChange / OnTransformParentChanged to the components of this
    // object and its descendants.
    void NotifyDimensionsChanged();
    void NotifyParentChanged();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

private:
    friend class SceneObject;
    friend class World;
    friend struct detail::TreeAccess;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace Engine
