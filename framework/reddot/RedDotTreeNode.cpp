#include "framework/reddot/RedDotTreeNode.h"

#include "framework/base/Exceptions.h"
#include "framework/reddot/RedDotMananger.h"

namespace Lumo::RedDot {

RedDotTreeNode::RedDotTreeNode(std::string name, const std::shared_ptr<RedDotTreeNode>& parent)
    : _name(std::move(name)), _parent(parent) {
    if (parent) {
        _manager = parent->_manager;
        _treeRoot = parent->_treeRoot;
    }
}

const std::string& RedDotTreeNode::FullPath() const {
    if (_fullPath.empty()) {
        auto parent = Parent();
        if (!parent || parent.get() == _treeRoot)
            _fullPath = _name;
        else
            _fullPath = parent->FullPath() + '/' + _name;
    }
    return _fullPath;
}

int32_t RedDotTreeNode::ChildCount() const {
    if (!_children) return 0;
    int32_t count = static_cast<int32_t>(_children->size());
    for (auto& [key, child] : *_children)
        count += child->ChildCount();
    return count;
}

void RedDotTreeNode::ChangeValue(int32_t newValue) {
    if (_children && !_children->empty())
        throw InvalidOperationError("不允许直接改变非叶子节点的值：" + FullPath());
    InternalChangeValue(newValue);
}

void RedDotTreeNode::ChangeValue() {
    uint32_t sum = 0; // wraps like 32-bit integer arithmetic
    if (_children)
        for (auto& [key, child] : *_children)
            sum += static_cast<uint32_t>(child->Value());
    InternalChangeValue(static_cast<int32_t>(sum));
}

void RedDotTreeNode::InternalChangeValue(int32_t newValue) {
    if (newValue == _value) return;
    _value = newValue;
    _onChangedCallback.Invoke(newValue);
    if (RedDotMananger* manager = Manager()) {
        if (manager->onNodeValueChangedCallback) manager->onNodeValueChangedCallback(this, newValue);
        manager->MarkDirtyNode(Parent());
    }
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::GetChild(const RangeString& key) const {
    if (!_children) return nullptr;
    auto it = _children->find(key);
    return it == _children->end() ? nullptr : it->second;
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::AddChild(const RangeString& key) {
    if (_children && _children->contains(key))
        throw InvalidOperationError("子节点添加失败，不允许重复添加：" + FullPath());
    if (!_children) _children = std::make_unique<ChildMap>();
    auto child = std::make_shared<RedDotTreeNode>(key.ToString(), shared_from_this());
    const std::string& name = child->Name();
    _children->emplace(RangeString(name, 0, static_cast<int32_t>(name.size()) - 1), child);
    // The parent is not queued: it keeps its old value until a child changes or goes.
    if (RedDotMananger* manager = Manager(); manager && manager->onNodeNumChangedCallback)
        manager->onNodeNumChangedCallback();
    return child;
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::GetOrAddChild(const RangeString& key) {
    if (auto child = GetChild(key)) return child;
    return AddChild(key);
}

bool RedDotTreeNode::RemoveChild(const RangeString& key) {
    if (!_children) return false;
    auto it = _children->find(key);
    if (it == _children->end()) return false;
    RedDotMananger* manager = Manager();
    if (manager) manager->MarkDirtyNode(shared_from_this());
    // The key views the child's name: keep the child alive until the entry is gone.
    auto child = std::move(it->second);
    _children->erase(it);
    if (manager && manager->onNodeNumChangedCallback) manager->onNodeNumChangedCallback();
    return true;
}

void RedDotTreeNode::RemoveAllChild() {
    if (!_children || _children->empty()) return;
    auto removed = std::move(*_children);
    _children->clear();
    if (RedDotMananger* manager = Manager()) {
        manager->MarkDirtyNode(shared_from_this());
        if (manager->onNodeNumChangedCallback) manager->onNodeNumChangedCallback();
    }
}

} // namespace Lumo::RedDot
