#pragma once
// A value with a change notification: writing a different value stores it and calls the
// listeners with it; writing an equal value does nothing.
#include <cmath>
#include <concepts>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "framework/events/EasyEvent.h"

namespace Lumo::DataBind {

using Event::UnregisterPtr;

template <class T> class IReadonlyBindableProperty {
public:
    virtual ~IReadonlyBindableProperty() = default;
    virtual T Value() const = 0;
    virtual UnregisterPtr RegisterWithInitValue(Action<T> onValueChanged) = 0;
    virtual UnregisterPtr Register(Action<T> onValueChanged) = 0;
    virtual void Unregister(const Action<T>& onValueChanged) = 0;
};

template <class T> class IBindableProperty : public IReadonlyBindableProperty<T> {
public:
    using IReadonlyBindableProperty<T>::Value;
    // Writing the value; the setter shares the getter's name because SetValue is the storage hook.
    virtual void Value(T newValue) = 0;
    virtual void SetValueWithoutEvent(T newValue) = 0;
};

template <class T> class BindableProperty;

template <class T> class BindablePropertyUnregister final : public Event::IUnregister {
public:
    BindablePropertyUnregister() = default;
    BindablePropertyUnregister(DataBind::BindableProperty<T>* property, Action<T> onValueChanged,
                               std::weak_ptr<const void> propertyAlive)
        : BindableProperty(property), OnValueChanged(std::move(onValueChanged)),
          _propertyAlive(std::move(propertyAlive)) {}

    DataBind::BindableProperty<T>* BindableProperty = nullptr;
    Action<T> OnValueChanged;

    // Acts once. A property that no longer exists has nothing left to remove.
    void Unregister() override {
        if (BindableProperty && !_propertyAlive.expired()) BindableProperty->Unregister(OnValueChanged);
        BindableProperty = nullptr;
        OnValueChanged = Action<T>();
    }

private:
    std::weak_ptr<const void> _propertyAlive;
};

template <class T> class BindableProperty : public IBindableProperty<T> {
    static_assert(std::equality_comparable<T>, "a bindable value needs an equality");

public:
    explicit BindableProperty(T defaultValue = T{}) : _value(std::move(defaultValue)) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;
    ~BindableProperty() override = default;

    T Value() const override { return GetValue(); }
    void Value(T newValue) override {
        if (Equal(newValue, _value)) return;
        SetValue(newValue);
        // Listeners get the value as written, even when a listener writes again meanwhile.
        _onValueChanged.Trigger(newValue);
    }
    void SetValueWithoutEvent(T newValue) override { _value = std::move(newValue); }

    operator T() const { return Value(); }

    UnregisterPtr RegisterWithInitValue(Action<T> onValueChanged) override {
        onValueChanged(_value);
        return Register(std::move(onValueChanged));
    }
    UnregisterPtr Register(Action<T> onValueChanged) override {
        _onValueChanged.Register(onValueChanged);
        return std::make_shared<BindablePropertyUnregister<T>>(this, std::move(onValueChanged), _alive);
    }
    template <class A>
    requires Event::detail::OtherAction<A, Action<T>> UnregisterPtr Register(const A&) {
        static_assert(Event::detail::alwaysFalse<A>, "the listener must take exactly the property's type");
        return nullptr;
    }
    void Unregister(const Action<T>& onValueChanged) override { _onValueChanged.Unregister(onValueChanged); }

    // The text form of the value; a missing value reads as empty.
    std::string ToString() const {
        std::ostringstream out;
        Write(out, Value());
        return out.str();
    }

protected:
    virtual void SetValue(T newValue) { _value = std::move(newValue); }
    virtual T GetValue() const { return _value; }

private:
    static bool Equal(const T& a, const T& b) {
        // Equality as the value's own: a NaN equals a NaN, so writing NaN twice is no change.
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(a) && std::isnan(b)) return true;
        return a == b;
    }
    template <class V> static void Write(std::ostream& out, const V& v) {
        if constexpr (requires {
                          v.has_value();
                          *v;
                      }) {
            if (v.has_value()) Write(out, *v);
        } else if constexpr (std::is_same_v<V, bool>) {
            out << (v ? "True" : "False");
        } else if constexpr (requires { out << v; }) {
            out << v;
        }
    }

    T _value;
    Event::EasyEvent<T> _onValueChanged;
    std::shared_ptr<const void> _alive = std::make_shared<char>(0);
};

} // namespace Lumo::DataBind
