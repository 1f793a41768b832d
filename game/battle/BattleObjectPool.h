#pragma once
// Recyclable plain battle objects (skill deploys, buffs) in first-in-first-out queues by key, for
// the whole process. Keys in use: "SkillDeploy" and "SkillBuff" followed by the row id.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace Game::Battle {

class IDispose {
public:
    virtual ~IDispose() = default;
    virtual void Dispose() = 0;
};

class BattleObjectPool {
public:
    // The oldest object of the key's queue; null when the key has no queue or it is empty.
    static std::shared_ptr<IDispose> GetObject(const std::string& key);
    // Appends the object to the key's queue. An object already queued there is not queued again:
    // two later users would share one deploy or buff.
    static void RecycleObject(const std::string& key, std::shared_ptr<IDispose> object);
    // Empties the key's queue; the objects are dropped, not disposed.
    static void ClearPool(const std::string& key);
    static size_t Count(const std::string& key);

private:
    static std::unordered_map<std::string, std::deque<std::shared_ptr<IDispose>>>& Pools();
};

} // namespace Game::Battle
