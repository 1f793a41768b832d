#pragma once
// The automated UI tester: once a second (real time) it looks for run states whose bound screen
// is shown, and the eligible state of highest priority runs its list of actions. A developer aid:
// only a developer build starts it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/timers/Timer.h"
#include "framework/singleton/Singleton.h"
#include "tools/autotest/Expressions.h"

namespace cfg::Auto {
struct GameRunStateDefine;
}

namespace Game::Runtime::AutoTest {

class IGameRunState {
public:
    virtual ~IGameRunState() = default;
};

class GameRunState : public IGameRunState {
public:
    const cfg::Auto::GameRunStateDefine* Cfg() const { return _cfg; }
    bool IsOver() const { return _isOver; }

    virtual void Init(const cfg::Auto::GameRunStateDefine* cfg) { _cfg = cfg; }
    virtual bool Check() { return false; }
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Run() {}
    virtual void Stop() {}
    virtual void Resume() {}

protected:
    const cfg::Auto::GameRunStateDefine* _cfg = nullptr;
    int32_t _runExpressionIndex = 0;
    Engine::Ref<Engine::Transform> _trans;
    bool _isOver = false;
};

class NormalGameRunState : public GameRunState {
public:
    bool Check() override;
    void Enter() override;
    void Leave() override;
    void Run() override;
    virtual const std::vector<int32_t>* GetExpressionIDs() const;

    std::shared_ptr<Expression> curExpression;

protected:
    void RunExpression();
    void RunNextExpression();

private:
    // A looping list starts again on the next frame, so a list without a wait still hands the
    // frame back to the engine.
    Engine::TimerHandle _restart;
};

class RandomBranchRunState final : public NormalGameRunState {
public:
    void Enter() override;
    const std::vector<int32_t>* GetExpressionIDs() const override { return _curSelectExpressionIDs; }

private:
    const std::vector<int32_t>* _curSelectExpressionIDs = nullptr;
};

class GameRunStateManager final : public Lumo::Singleton::Singleton<GameRunStateManager> {
    friend class Lumo::Singleton::SingletonCreator;
    GameRunStateManager();

public:
    static constexpr std::string_view ClassName = "GameRunStateManager";
    // The state kept for the row, else a new one of the named class; none for an unknown name.
    std::shared_ptr<GameRunState> GetOrAddGameRunState(int32_t id, const std::string& typeName);

private:
    std::map<int32_t, std::shared_ptr<GameRunState>> _allGameRunStateDict;
    std::map<std::string, std::function<std::shared_ptr<GameRunState>()>> _allGameRunStateDictType;
};

class AutoTestUtil {
public:
    void Run();
    void Stop();
    void Resume();
    // The once-a-second look for an eligible state.
    void Check();

    const GameRunState* Current() const { return _curGameRunState.get(); }
    const std::vector<std::shared_ptr<GameRunState>>& States() const { return _gameRunStates; }
    // Where "Auto Test Enter: <screen>" goes; the log unless set.
    std::function<void(const std::string&)> debugOutput;

private:
    void TakeOver(const std::shared_ptr<GameRunState>& state);

    std::vector<std::shared_ptr<GameRunState>> _gameRunStates;
    std::shared_ptr<GameRunState> _curGameRunState;
    bool _isInit = false;
    std::vector<Engine::TimerHandle> _checks;
};

} // namespace Game::Runtime::AutoTest
