/*
 * Turns engine value types into JSON objects with a fixed key order, and class references into
 * name strings and back. Each exporter first makes sure the registered flag is set, then fills a
 * fresh ordered object, mostly through the WriteProperty overloads. The flag is the only shared
 * state, and no exporter reads anything else from the registration. Reading a class name back
 * searches the modules of the global type registry.
 */
#include "startup/storage/JsonTypeRegister.h"

#include <nlohmann/json.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Color32.h"
#include "engine/core/Math.h"
#include "engine/ui/RectOffset.h"
#include "framework/base/Exceptions.h"
#include "framework/reflection/TypeRegistry.h"

namespace Lumo::Json {
namespace {

bool g_registered = false;

// The first use registers, once per process.
void Require() {
    // Exporting or importing anything therefore turns IsRegistered true; WriteProperty alone does
    // not.
    if (!g_registered) JsonTypeRegister::Register();
}

nlohmann::ordered_json& Writer(nlohmann::ordered_json* writer) {
    // Checked before the key is touched, so a null writer raises and nothing is written.
    if (!writer) throw ArgumentError("writer");
    return *writer;
}

} // namespace

void JsonWriterExtension::WriteProperty(nlohmann::ordered_json* writer, std::string_view name,
                                        int64_t value) {
    // Indexing by key turns a null JSON value into an object, replaces the value of an existing
    // key in place and appends a new key at the end. An array or a plain value as the writer makes
    // the library throw.
    Writer(writer)[std::string(name)] = value;
}
void JsonWriterExtension::WriteProperty(nlohmann::ordered_json* writer, std::string_view name,
                                        const std::string& value) {
    // The value has to be a std::string already: a bare literal converts to bool more readily, so
    // passing "v" would pick the bool overload and store true.
    Writer(writer)[std::string(name)] = value;
}
void JsonWriterExtension::WriteProperty(nlohmann::ordered_json* writer, std::string_view name, bool value) {
    Writer(writer)[std::string(name)] = value;
}
void JsonWriterExtension::WriteProperty(nlohmann::ordered_json* writer, std::string_view name, double value) {
    Writer(writer)[std::string(name)] = value;
}

void JsonTypeRegister::Register() {
    // Setting the flag is the whole registration, so repeated calls are harmless.
    g_registered = true;
}
bool JsonTypeRegister::IsRegistered() {
    return g_registered;
}

nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Vector2& v) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The order of these calls is the order of the keys in the output. Widening keeps the float's
    // exact value, so a float 0.1 prints as 0.10000000149011612.
    JsonWriterExtension::WriteProperty(&j, "x", double(v.x));
    JsonWriterExtension::WriteProperty(&j, "y", double(v.y));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Vector3& v) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonWriterExtension::WriteProperty(&j, "x", double(v.x));
    JsonWriterExtension::WriteProperty(&j, "y", double(v.y));
    JsonWriterExtension::WriteProperty(&j, "z", double(v.z));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Quaternion& q) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonWriterExtension::WriteProperty(&j, "x", double(q.x));
    JsonWriterExtension::WriteProperty(&j, "y", double(q.y));
    JsonWriterExtension::WriteProperty(&j, "z", double(q.z));
    JsonWriterExtension::WriteProperty(&j, "w", double(q.w));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Color& c) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonWriterExtension::WriteProperty(&j, "r", double(c.r));
    JsonWriterExtension::WriteProperty(&j, "g", double(c.g));
    JsonWriterExtension::WriteProperty(&j, "b", double(c.b));
    JsonWriterExtension::WriteProperty(&j, "a", double(c.a));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Color32& c) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The cast selects the integer overload; an int or a narrower type would fit int64_t, bool and
    // double equally well and not compile.
    JsonWriterExtension::WriteProperty(&j, "r", int64_t(c.r));
    JsonWriterExtension::WriteProperty(&j, "g", int64_t(c.g));
    JsonWriterExtension::WriteProperty(&j, "b", int64_t(c.b));
    JsonWriterExtension::WriteProperty(&j, "a", int64_t(c.a));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Bounds& b) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Nested objects are assigned directly, as no WriteProperty overload takes one.
    j["center"] = Export(b.center);
    j["size"] = Export(b.Size());
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::Rect& r) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonWriterExtension::WriteProperty(&j, "x", double(r.x));
    JsonWriterExtension::WriteProperty(&j, "y", double(r.y));
    JsonWriterExtension::WriteProperty(&j, "width", double(r.width));
    JsonWriterExtension::WriteProperty(&j, "height", double(r.height));
    return j;
}
nlohmann::ordered_json JsonTypeRegister::Export(const Engine::RectOffset& r) {
    Require();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonWriterExtension::WriteProperty(&j, "top", int64_t(r.top));
    JsonWriterExtension::WriteProperty(&j, "left", int64_t(r.left));
    JsonWriterExtension::WriteProperty(&j, "bottom", int64_t(r.bottom));
    JsonWriterExtension::WriteProperty(&j, "right", int64_t(r.right));
    return j;
}

nlohmann::ordered_json JsonTypeRegister::ExportType(const Reflection::TypeInfo& type) {
    Require();
    // The result is a bare JSON string, not an object.
    return type.FullName();
}

const Reflection::TypeInfo* JsonTypeRegister::ImportType(const nlohmann::json& value) {
    Require();
    // Null, numbers and objects give null instead of the exception that get would throw.
    if (!value.is_string()) return nullptr;
    const auto name = value.get<std::string>();
    // Modules are searched in registry order and the first match wins, so a name found in two
    // modules resolves to the earlier one.
    for (const auto& module : Reflection::TypeRegistry::Global().Modules())
        if (const auto* t = module->FindType(name)) return t;
    return nullptr;
}

} // namespace Lumo::Json
