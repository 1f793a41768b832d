#pragma once
// A material: the shader a graphic or renderer is drawn with and the values it is set to. Nothing
// is drawn here, so it is what the content names and what game code swaps (a grey material over
// an icon that is not owned). Loaded by key from a file such as
//   {"shader": "UI/Grey", "floats": {"_Amount": 1}, "colors": {"_Tint": [0.5, 0.5, 0.5, 1]}}
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace Engine {

class AssetSource;

class Material final : public Asset {
public:
    Material() = default;
    Material(std::string materialName, std::string shaderName) : shader(std::move(shaderName)) {
        name = std::move(materialName);
    }
    const char* TypeName() const override { return "Material"; }

    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    float GetFloat(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const {
        return floats.count(property) || colors.count(property);
    }

    // What UI graphics are drawn with unless given another.
    static Material* DefaultUIMaterial();

    static std::unique_ptr<Material> Load(const AssetSource& src);
};

} // namespace Engine
