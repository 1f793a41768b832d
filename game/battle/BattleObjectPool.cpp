/*
 * Keeps idle objects in one process-wide map of queues; taking one hands the pool's reference to
 * the caller, and it can be reused only after being recycled again.
 */
#include "game/battle/BattleObjectPool.h"

#include <algorithm>

#include "game/battle/BattleHelper.h"

namespace Game::Battle {

std::unordered_map<std::string, std::deque<std::shared_ptr<IDispose>>>& BattleObjectPool::Pools() {
    // Built on the first call, so it exists even for a caller running during static
    // initialization.
    static std::unordered_map<std::string, std::deque<std::shared_ptr<IDispose>>> pools;
    return pools;
}

std::shared_ptr<IDispose> BattleObjectPool::GetObject(const std::string& key) {
    auto it = Pools().find(key);
    if (it == Pools().end() || it->second.empty()) return nullptr;
    // The move leaves a null pointer at the front, so the pop must follow.
    std::shared_ptr<IDispose> o = std::move(it->second.front());
    it->second.pop_front();
    return o;
}

void BattleObjectPool::RecycleObject(const std::string& key, std::shared_ptr<IDispose> object) {
    if (!object) return;
    auto& queue = Pools()[key];
    // Compares pointers within this key's queue only: recycling A, B, A leaves A, B.
    if (std::find(queue.begin(), queue.end(), object) != queue.end()) {
        BattleHelper::DebugLog("BattleObjectPool: object recycled twice under " + key);
        return;
    }
    queue.push_back(std::move(object));
}

void BattleObjectPool::ClearPool(const std::string& key) {
    auto it = Pools().find(key);
    // The key stays with an empty queue, which is why GetObject tests for empty too.
    if (it != Pools().end()) it->second.clear();
}

size_t BattleObjectPool::Count(const std::string& key) {
    auto it = Pools().find(key);
    return it == Pools().end() ? 0 : it->second.size();
}

} // namespace Game::Battle
