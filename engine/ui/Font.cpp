/*
 * Builds a Font from a JSON asset, throwing AssetLoadError when the root is not an object or its
 * name is not a string.
 */
#include "engine/ui/Font.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"

namespace Engine {

std::unique_ptr<Font> Font::Load(const AssetSource& src) {
    const nlohmann::json& j = src.ReadJson();
    if (!j.is_object()) throw AssetLoadError(src.Path().string() + ": a font is a JSON object");
    // Starts with the file stem: title.json without a "name" becomes "title".
    auto f = std::make_unique<Font>(src.Path().stem().string());
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throw AssetLoadError(src.Path().string() + ": \"name\" is a string");
        f->name = it->get<std::string>();
    }
    return f;
}

} // namespace Engine
