/*
 * Builds materials from JSON and looks up their property values. Load is strict: a wrong type, an
 * unknown member or a missing shader throws an AssetLoadError that names the material's key.
 * Lookups are lenient and give a zero value for a property that was never set.
 */
#include "engine/assets/Material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"

namespace Engine {

float Material::GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    // An unset colour is transparent black, the same as one set to zeros; HasProperty tells the
    // two apart.
    return it == colors.end() ? Color{0, 0, 0, 0} : it->second;
}

Material* Material::DefaultUIMaterial() {
    // Built on the first call and shared by all callers, who must not delete it. A change made
    // through the pointer shows wherever it is used.
    static Material m("Default UI Material", "UI/Default");
    return &m;
}

std::unique_ptr<Material> Material::Load(const AssetSource& src) {
    const nlohmann::json& j = src.ReadJson();
    // Only builds the exception; each caller throws it.
    auto bad = [&](const std::string& what) {
        return AssetLoadError("Material '" + src.Key() + "': " + what);
    };
    if (!j.is_object()) throw bad("a material file is a JSON object");
    auto m = std::make_unique<Material>(src.Key(), "");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = it.value();
        if (k == "shader") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                throw bad("\"shader\" must name a shader");
            m->shader = v.get<std::string>();
        } else if (k == "floats") {
            if (!v.is_object()) throw bad("\"floats\" must map property names to numbers");
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (!f->is_number()) throw bad("float \"" + f.key() + "\" must be a number");
                m->floats[f.key()] = f->get<float>();
            }
        } else if (k == "colors") {
            if (!v.is_object()) throw bad("\"colors\" must map property names to colours");
            for (auto c = v.begin(); c != v.end(); ++c) {
                const nlohmann::json& a = *c;
                if (!a.is_array() || (a.size() != 3 && a.size() != 4) ||
                    !std::all_of(a.begin(), a.end(), [](const nlohmann::json& x) { return x.is_number(); }))
                    throw bad("colour \"" + c.key() + "\" must be [r, g, b] or [r, g, b, a]");
                // Alpha defaults to opaque: [0.5, 0.5, 0.5] is stored with alpha 1.
                m->colors[c.key()] = Color{a[0].get<float>(), a[1].get<float>(), a[2].get<float>(),
                                           a.size() == 4 ? a[3].get<float>() : 1.0f};
            }
        } else {
            // Refusing unknown members makes a misspelling such as "color" fail the load instead
            // of being silently ignored.
            throw bad("unknown member \"" + k + "\"");
        }
    }
    // Checked after the loop, since the member may be absent altogether.
    if (m->shader.empty()) throw bad("a material needs a \"shader\"");
    return m;
}

} // namespace Engine
