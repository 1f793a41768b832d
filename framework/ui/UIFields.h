#pragma once
// Reading a UI component's template fields from its one `Fields(V&)` list:
//
//     template <class V> void Fields(V& v) {
//         UIController::Fields(v);               // a derived controller lists its base first
//         v.Ref("btnClose", btnClose);           // Engine::Ref<T>: a reference by slash path
//         v("destroyDelay", destroyDelay);       // a setting by name
//         v("mask", mask);                       // an enumeration by member name (EnumTable)
//     }
//
// A member the template leaves out keeps its default. A reference to a missing child, a value of
// the wrong kind or an unknown enumeration name fails the instantiation with the template, the
// object and the member in the message. RegisterUIComponent<T>(name) registers T with this reader.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Lumo::UI {

class TemplateFieldReader {
public:
    TemplateFieldReader(const nlohmann::json& j, Engine::TemplateContext& ctx) : j_(j), ctx_(ctx) {}

    void operator()(const char* name, bool& out);
    void operator()(const char* name, int& out);
    void operator()(const char* name, float& out);
    void operator()(const char* name, std::string& out);
    void operator()(const char* name, Engine::Vector2& out);
    void operator()(const char* name, Engine::Color& out);

    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& out) {
        std::string text;
        if (!ReadName(name, text)) return;
        out = Lookup<E>(name, text);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, std::vector<E>& out) {
        std::vector<std::string> texts;
        if (!ReadNames(name, texts)) return;
        out.clear();
        for (const std::string& t : texts)
            out.push_back(Lookup<E>(name, t));
    }

    // A reference to another object of the template (or one of its components), by slash path.
    template <class T> void Ref(const char* name, Engine::Ref<T>& out) {
        std::string path;
        if (!ReadPath(name, path)) return;
        Engine::SceneObject& o = ctx_.FindObject(path);
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            out = &o;
        } else if constexpr (std::is_same_v<T, Engine::Transform>) {
            out = o.GetTransform();
        } else if constexpr (std::is_same_v<T, Engine::RectTransform>) {
            Engine::RectTransform* rt = o.GetRectTransform();
            if (!rt) ctx_.Fail(std::string(name) + ": the object at '" + path + "' has no RectTransform");
            out = rt;
        } else {
            T* c = o.template GetComponent<T>();
            if (!c)
                ctx_.Fail(std::string(name) + ": the object at '" + path + "' has no component of that type");
            out = c;
        }
    }

    // A nested object whose members T lists in its own Fields (created when the template has it).
    template <class T>
    requires requires(T& t, TemplateFieldReader& r) { t.Fields(r); }
    void operator()(const char* name, std::optional<T>& out) {
        const nlohmann::json* member = NestedObject(name);
        if (!member) return;
        if (!out) out.emplace();
        TemplateFieldReader nested(*member, ctx_);
        out->Fields(nested);
    }

private:
    // The member when it is an object; null when absent; fails for another kind.
    const nlohmann::json* NestedObject(const char* name);
    bool ReadName(const char* name, std::string& out);
    bool ReadNames(const char* name, std::vector<std::string>& out);
    // The path of a reference; false when the member is absent, null or empty.
    bool ReadPath(const char* name, std::string& out);
    [[noreturn]] void UnknownName(const char* name, const std::string& text);

    template <class E> E Lookup(const char* name, const std::string& text) {
        for (const auto& entry : EnumTable(E{}))
            if (text == entry.name) return entry.value;
        UnknownName(name, text);
    }

    const nlohmann::json& j_;
    Engine::TemplateContext& ctx_;
};

// Registers T for templates under `name`, its fields read from T::Fields.
template <class T> void RegisterUIComponent(std::string name) {
    Engine::ComponentRegistry::Register<T>(std::move(name),
                                           [](T& c, const nlohmann::json& j, Engine::TemplateContext& ctx) {
                                               TemplateFieldReader reader(j, ctx);
                                               c.Fields(reader);
                                           });
}

} // namespace Lumo::UI
