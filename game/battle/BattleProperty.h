#pragma once
// A value with an owner and change callbacks; writing the value it already holds calls nothing.
#include <utility>

#include "framework/base/Action.h"

namespace Game::Battle {

template <class TValue, class TOwner> class BattleProperty {
public:
    using Callback = Lumo::Action<TValue, TOwner*>;

    BattleProperty(TValue value, TOwner* owner) : _value(std::move(value)), _owner(owner) {}
    virtual ~BattleProperty() = default;

    TValue Value() const { return GetValue(); }
    // The property write: an equal value calls nothing, a new one calls every callback in order.
    void Value(TValue v) {
        if (v == _value) return;
        SetValue(v);
        _onValueChanged.Invoke(v, _owner);
    }
    void SetValueWithoutEvent(TValue v) { _value = std::move(v); }
    void SetValueWithoutEvent(TValue v, TOwner* owner) {
        _value = std::move(v);
        _owner = owner;
    }

    void Register(Callback fn) { _onValueChanged.Add(std::move(fn)); }
    // Calls the callback once at once with the current value, then appends it.
    void RegisterWithInitValue(Callback fn) {
        fn(_value, _owner);
        _onValueChanged.Add(std::move(fn));
    }
    void Unregister(const Callback& fn) { _onValueChanged.Remove(fn); }

    // Drops every callback and the owner; the value stays (a reused property must be given its
    // value again).
    void Recycle() {
        _onValueChanged.Clear();
        _owner = nullptr;
    }
    void Dispose() { Recycle(); }

    TOwner* Owner() const { return _owner; }

protected:
    virtual void SetValue(TValue v) { _value = std::move(v); }
    virtual TValue GetValue() const { return _value; }

private:
    TValue _value;
    TOwner* _owner;
    Engine::ActionList<TValue, TOwner*> _onValueChanged;
};

} // namespace Game::Battle
