#pragma once
// A node of the red-dot tree: a leaf holds the value a feature sets, an inner node the sum of its
// children, recomputed by the manager's per-frame pass. Nodes live in shared_ptrs: a removed
// node is detached, not destroyed, and whoever holds it keeps working with it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "framework/base/Action.h"
#include "framework/reddot/RangeString.h"

namespace Lumo::RedDot {

class RedDotMananger;

class RedDotTreeNode : public std::enable_shared_from_this<RedDotTreeNode> {
public:
    // Keys view the child's own Name, so they stay valid as long as the child.
    using ChildMap = std::unordered_map<RangeString, std::shared_ptr<RedDotTreeNode>, RangeStringHash>;

    // A node made with a parent belongs to the parent's tree; make it with std::make_shared.
    explicit RedDotTreeNode(std::string name, const std::shared_ptr<RedDotTreeNode>& parent = nullptr);
    RedDotTreeNode(const RedDotTreeNode&) = delete;
    RedDotTreeNode& operator=(const RedDotTreeNode&) = delete;

    const std::string& Name() const { return _name; }
    int32_t Value() const { return _value; }
    std::shared_ptr<RedDotTreeNode> Parent() const { return _parent.lock(); }
    // The root's own name is never part of a path.
    const std::string& FullPath() const;
    // Null when no child was ever added.
    const ChildMap* ChildNodes() const { return _children.get(); }
    // All descendants, not only the direct children.
    int32_t ChildCount() const;

    void AddListener(Action<int32_t> callback) { _onChangedCallback.Add(std::move(callback)); }
    void RemoveListener(const Action<int32_t>& callback) { _onChangedCallback.Remove(callback); }
    void RemoveAllListener() { _onChangedCallback.Clear(); }

    // Sets a leaf; a node with children refuses.
    void ChangeValue(int32_t newValue);
    // Recomputes an inner node from its children.
    void ChangeValue();

    std::shared_ptr<RedDotTreeNode> GetChild(const RangeString& key) const;
    std::shared_ptr<RedDotTreeNode> AddChild(const RangeString& key);
    std::shared_ptr<RedDotTreeNode> GetOrAddChild(const RangeString& key);
    bool RemoveChild(const RangeString& key);
    void RemoveAllChild();

    std::string ToString() const { return FullPath(); }

private:
    friend class RedDotMananger;
    void InternalChangeValue(int32_t newValue);
    RedDotMananger* Manager() const { return _manager.Get(); }

    std::unique_ptr<ChildMap> _children;
    ActionList<int32_t> _onChangedCallback;
    mutable std::string _fullPath;
    const std::string _name;
    int32_t _value = 0;
    std::weak_ptr<RedDotTreeNode> _parent;
    // The manager whose tree this is (none for a node made on its own) and its root, compared by
    // identity only.
    Engine::Ref<RedDotMananger> _manager;
    const RedDotTreeNode* _treeRoot = nullptr;
};

} // namespace Lumo::RedDot
