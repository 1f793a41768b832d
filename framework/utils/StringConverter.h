#pragma once
// Typed text parsers found by value type, so any text can be read as a registered type with one
// generic call: `StringConverterExtension::TryConvert(text, rect)`.
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Math.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Utils::StringConvert {

template <class T> class StringConverterOf;

// The untyped base of every converter and the registry of them: a 2D rectangle, text and bool.
class StringConverter {
public:
    virtual ~StringConverter() = default;
    // The converter registered for T, or null when T has none.
    template <class T> static const StringConverterOf<T>* Get();

protected:
    StringConverter() = default;

private:
    static const StringConverter* Find(std::type_index type);
};

template <class T> class StringConverterOf : public StringConverter {
public:
    virtual std::string ConvertToString(const T& t) const = 0;
    // True and the value, or false; never raises.
    virtual bool TryConvert(std::string_view self, T& result) const = 0;
};

// "x,y,width,height"; pieces after the fourth are ignored. On failure the result is all zero.
class RectStringConverter final : public StringConverterOf<Engine::Rect> {
public:
    std::string ConvertToString(const Engine::Rect& t) const override;
    bool TryConvert(std::string_view self, Engine::Rect& result) const override;
};

class StringStringConverter final : public StringConverterOf<std::string> {
public:
    std::string ConvertToString(const std::string& t) const override { return t; }
    bool TryConvert(std::string_view self, std::string& result) const override {
        result = std::string(self);
        return true;
    }
};

// "True" or "False" in any letter case, white space around ignored.
class BooleanStringConverter final : public StringConverterOf<bool> {
public:
    std::string ConvertToString(const bool& t) const override { return t ? "True" : "False"; }
    bool TryConvert(std::string_view self, bool& result) const override;
};

class StringConverterExtension {
public:
    StringConverterExtension() = delete;
    // Reads `self` with the converter registered for T; raises Lumo::NullReferenceError when T
    // has none.
    template <class T> static bool TryConvert(std::string_view self, T& result) {
        const StringConverterOf<T>* converter = StringConverter::Get<T>();
        if (!converter)
            throw NullReferenceError(std::string("no string converter is registered for the type ") +
                                     typeid(T).name());
        return converter->TryConvert(self, result);
    }
};

template <class T> const StringConverterOf<T>* StringConverter::Get() {
    return static_cast<const StringConverterOf<T>*>(Find(std::type_index(typeid(T))));
}

} // namespace Lumo::Utils::StringConvert
