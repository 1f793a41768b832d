#include "framework/reddot/RedDotMananger.h"

#include "framework/base/Exceptions.h"

namespace Lumo::RedDot {

void RedDotMananger::OnSingletonInit() {
    MonoSingleton::OnSingletonInit();
    _allNodes.clear();
    _dirtyNodes.clear();
    _dirtyIndex.clear();
    _tempDirtyNodes.clear();
    _separator = '/';
    _root = std::make_shared<RedDotTreeNode>("Root");
    _root->_manager = Engine::Ref<RedDotMananger>(this);
    _root->_treeRoot = _root.get();
}

std::shared_ptr<RedDotTreeNode> RedDotMananger::AddListener(std::string_view path, Action<int32_t> callback) {
    if (!callback) return nullptr;
    auto node = GetTreeNode(path);
    node->AddListener(std::move(callback));
    return node;
}

void RedDotMananger::RemoveListener(std::string_view path, const Action<int32_t>& callback) {
    if (!callback) return;
    GetTreeNode(path)->RemoveListener(callback);
}

void RedDotMananger::RemoveAllListener(std::string_view path) {
    GetTreeNode(path)->RemoveAllListener();
}

void RedDotMananger::ChangeValue(std::string_view path, int32_t newValue) {
    GetTreeNode(path)->ChangeValue(newValue);
}

int32_t RedDotMananger::GetValue(std::string_view path) {
    return GetTreeNode(path)->Value();
}

std::shared_ptr<RedDotTreeNode> RedDotMananger::GetTreeNode(std::string_view path) {
    if (path.empty()) throw ArgumentError("路径不合法，不能为空");
    if (auto it = _allNodes.find(path); it != _allNodes.end()) return it->second;
    if (!_root)
        throw InvalidOperationError(
            "RedDotMananger has no tree yet: reach it through RedDotMananger::Instance()");

    const auto length = static_cast<int32_t>(path.size());
    std::shared_ptr<RedDotTreeNode> current = _root;
    int32_t start = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (path[static_cast<size_t>(i)] != _separator) continue;
        if (i == length - 1) throw ArgumentError("路径不合法，不能以路径分隔符结尾：" + std::string(path));
        if (i <= start)
            throw ArgumentError("路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：" +
                                std::string(path));
        current = current->GetOrAddChild(RangeString(path, start, i - 1));
        start = i + 1;
    }
    current = current->GetOrAddChild(RangeString(path, start, length - 1));
    _allNodes.emplace(std::string(path), current);
    return current;
}

bool RedDotMananger::RemoveTreeNode(std::string_view path) {
    auto it = _allNodes.find(path);
    if (it == _allNodes.end()) return false;
    std::shared_ptr<RedDotTreeNode> node = it->second;
    _allNodes.erase(it);
    // Cache entries of the node's descendants go too: otherwise a later change on such a path
    // would update a detached node that no longer counts toward any sum.
    std::erase_if(_allNodes, [&](const auto& entry) {
        for (auto p = entry.second->Parent(); p; p = p->Parent())
            if (p == node) return true;
        return false;
    });
    auto parent = node->Parent();
    if (!parent) return false;
    const std::string& name = node->Name();
    return parent->RemoveChild(RangeString(name, 0, static_cast<int32_t>(name.size()) - 1));
}

void RedDotMananger::RemoveAllTreeNode() {
    if (_root) _root->RemoveAllChild();
    _allNodes.clear();
}

void RedDotMananger::MarkDirtyNode(const std::shared_ptr<RedDotTreeNode>& node) {
    if (!node || !_root) return;
    if (node->Name() == _root->Name()) return;
    if (_dirtyIndex.insert(node.get()).second) _dirtyNodes.push_back(node);
}

void RedDotMananger::Update() {
    if (_dirtyNodes.empty()) return;
    _tempDirtyNodes.clear();
    _tempDirtyNodes.swap(_dirtyNodes);
    _dirtyIndex.clear();
    // Recomputing queues the parents into the emptied set: they are handled by the next pass.
    for (auto& node : _tempDirtyNodes)
        node->ChangeValue();
}

} // namespace Lumo::RedDot
