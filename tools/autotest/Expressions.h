#pragma once
// The tester's actions, one class per table type name: clicks on named objects of the bound screen,
// waits, random stops and test grants. One instance per type name serves every row of that type,
// parsed again from the row just before each use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/timers/Timer.h"
#include "framework/singleton/Singleton.h"

namespace cfg::Auto {
struct ExpressionDefine;
}

namespace Game::Runtime::AutoTest {

class IExpression {
public:
    virtual ~IExpression() = default;
};

struct ExpressionInput {
    const cfg::Auto::ExpressionDefine* Cfg = nullptr;
};

class Expression : public IExpression {
public:
    bool IsFinish() const { return _isFinish; }
    bool IsRunNext() const { return _isRunNext; }

    virtual void Init(Engine::Transform* trans);
    virtual void ParseCfg(const ExpressionInput& input);
    virtual void InterPret(std::function<void()> finishCallBack);
    virtual void Interrupt();
    virtual void ExeInterPret() {}
    virtual void Dispose();

protected:
    bool _isFinish = false;
    Engine::Ref<Engine::Transform> _trans;
    bool _isRunNext = true;
};

class ClickUIItemExpression : public Expression {
public:
    void ParseCfg(const ExpressionInput& input) override;
    void ExeInterPret() override;
    virtual void DoClick(const std::string& objName);

protected:
    // The bound screen's root, when it is set and its own active flag is on.
    Engine::Transform* ActiveRoot() const;
    std::string _path;
};

class RandomClickUIItemExpression final : public ClickUIItemExpression {
public:
    void ParseCfg(const ExpressionInput& input) override;
};

class RandomClickUIChildItemExpression final : public ClickUIItemExpression {
public:
    void ExeInterPret() override;
};

class RandomClickUICompChildItemExpression final : public ClickUIItemExpression {
public:
    void ExeInterPret() override;
};

class ClickUIPanelExpression final : public Expression {
public:
    void ExeInterPret() override;
};

class DelayExpression final : public Expression {
public:
    void ParseCfg(const ExpressionInput& input) override;
    void InterPret(std::function<void()> finishCallBack) override;
    void Dispose() override;

private:
    int32_t _delayMs = 0;
    std::function<void()> _callback;
    Engine::TimerHandle _timer;
};

class RandomDoNextExpression final : public Expression {
public:
    void ParseCfg(const ExpressionInput& input) override;
    void ExeInterPret() override;

private:
    int32_t _chance = 0;
};

class RepetitionExpression final : public Expression {
public:
    void ExeInterPret() override;
    int32_t _loopCount = 0;
    std::shared_ptr<Expression> _loopBodySequence;
};

class SequenceExpression final : public Expression {
public:
    void ExeInterPret() override;
    std::vector<std::shared_ptr<Expression>> _expressions;
};

class GivePowerExpression final : public Expression {
public:
    void ExeInterPret() override;
};

class RandomGiveHeroExpression final : public Expression {
public:
    void ExeInterPret() override;
};

class RandomGiveDiamondExpression final : public Expression {
public:
    void ExeInterPret() override;
};

class ExpressionManager final : public Lumo::Singleton::Singleton<ExpressionManager> {
    friend class Lumo::Singleton::SingletonCreator;
    ExpressionManager();

public:
    static constexpr std::string_view ClassName = "ExpressionManager";
    // The action for a row, parsed from it; none for an unknown id or type name.
    std::shared_ptr<Expression> GetExpressionByCfgID(int32_t id);
    // The type names with a class.
    std::vector<std::string> TypeNames() const;

    ExpressionInput ExpressionInput_;

private:
    std::map<std::string, std::shared_ptr<Expression>> _allExpressionDict;
    std::map<std::string, std::function<std::shared_ptr<Expression>()>> _allExpressionDictType;
};

// Dispatches a click to the object's own click handlers only: no press, no parents.
bool ClickObject(Engine::SceneObject* target);

} // namespace Game::Runtime::AutoTest
