#pragma once
// The red-dot tree: counters addressed by slash-separated paths. Features set leaves with
// ChangeValue; badges listen to a path. Inner nodes hold the sum of their children, recomputed by
// a pass once per frame, so a change climbs one level of the tree per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/base/Action.h"
#include "framework/reddot/RedDotTreeNode.h"
#include "framework/singleton/MonoSingleton.h"

namespace Lumo::RedDot {

class RedDotMananger : public Singleton::MonoSingleton<RedDotMananger> {
public:
    static constexpr std::string_view ClassName = "RedDotMananger";

    void OnSingletonInit() override;

    // An empty callback returns null and touches nothing.
    std::shared_ptr<RedDotTreeNode> AddListener(std::string_view path, Action<int32_t> callback);
    void RemoveListener(std::string_view path, const Action<int32_t>& callback);
    void RemoveAllListener(std::string_view path);
    void ChangeValue(std::string_view path, int32_t newValue);
    int32_t GetValue(std::string_view path);
    // Gets or creates the node. A malformed path raises ArgumentError after creating the nodes
    // of the segments before the fault.
    std::shared_ptr<RedDotTreeNode> GetTreeNode(std::string_view path);
    // Only a path looked up by exactly this text is known here.
    bool RemoveTreeNode(std::string_view path);
    void RemoveAllTreeNode();
    void MarkDirtyNode(const std::shared_ptr<RedDotTreeNode>& node);

    // Inspection hooks; nothing in the game sets them.
    Action<> onNodeNumChangedCallback;
    Action<RedDotTreeNode*, int32_t> onNodeValueChangedCallback;

    char Separator() const { return _separator; }
    const std::shared_ptr<RedDotTreeNode>& Root() const { return _root; }

protected:
    // The per-frame pass.
    void Update() override;

private:
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, std::shared_ptr<RedDotTreeNode>, PathHash, std::equal_to<>> _allNodes;
    // A set in insertion order: a node queued several times in a frame is recomputed once.
    std::vector<std::shared_ptr<RedDotTreeNode>> _dirtyNodes;
    std::unordered_set<const RedDotTreeNode*> _dirtyIndex;
    std::vector<std::shared_ptr<RedDotTreeNode>> _tempDirtyNodes;
    char _separator = '/';
    std::shared_ptr<RedDotTreeNode> _root;
};

} // namespace Lumo::RedDot
