#pragma once
// Shader values set on one renderer over its material's own ("_Black" on a role's skeleton),
// by property name.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value) { colors_.insert_or_assign(std::string(name), value); }
    void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    // A property that is not set reads as transparent black, or 0.
    Color GetColor(std::string_view name) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? Color::Clear() : it->second;
    }
    float GetFloat(std::string_view name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool IsEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
    }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

} // namespace Engine
