#pragma once
// JSON shapes of engine value types and class references, for writers that want them as plain
// objects. Nothing in the game uses them (the archive does not): the first use registers, once per
// process, and so does an explicit Register. Floating members are written as doubles, integer
// ones as 64-bit integers, keys in the order below.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {
struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;
struct Color32;
struct Bounds;
struct Rect;
struct RectOffset;
} // namespace Engine

namespace Lumo::Reflection {
class TypeInfo;
}

namespace Lumo::Json {

class JsonWriterExtension {
public:
    JsonWriterExtension() = delete;
    // Writes `name` and then `value` into the object `writer`; a null writer raises ArgumentError.
    static void WriteProperty(nlohmann::ordered_json* writer, std::string_view name, int64_t value);
    static void WriteProperty(nlohmann::ordered_json* writer, std::string_view name,
                              const std::string& value);
    static void WriteProperty(nlohmann::ordered_json* writer, std::string_view name, bool value);
    static void WriteProperty(nlohmann::ordered_json* writer, std::string_view name, double value);
};

class JsonTypeRegister {
public:
    JsonTypeRegister() = delete;
    // Registers the class-reference exporter and importer and the value exporters; later calls
    // change nothing.
    static void Register();
    static bool IsRegistered();

    static nlohmann::ordered_json Export(const Engine::Vector2& v);    // {"x","y"}
    static nlohmann::ordered_json Export(const Engine::Vector3& v);    // {"x","y","z"}
    static nlohmann::ordered_json Export(const Engine::Quaternion& q); // {"x","y","z","w"}
    static nlohmann::ordered_json Export(const Engine::Color& c);      // {"r","g","b","a"}
    static nlohmann::ordered_json Export(const Engine::Color32& c);    // {"r","g","b","a"} 0..255
    static nlohmann::ordered_json Export(const Engine::Bounds& b);     // {"center","size"}
    static nlohmann::ordered_json Export(const Engine::Rect& r);       // {"x","y","width","height"}
    static nlohmann::ordered_json Export(const Engine::RectOffset& r); // {"top","left","bottom","right"}
    // A class reference is its full name; read back only among the registered classes (null when
    // unknown), so a text can never make a class.
    static nlohmann::ordered_json ExportType(const Reflection::TypeInfo& type);
    static const Reflection::TypeInfo* ImportType(const nlohmann::json& value);
};

} // namespace Lumo::Json
