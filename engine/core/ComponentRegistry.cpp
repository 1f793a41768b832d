#include "engine/core/ComponentRegistry.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {

namespace {
std::vector<ComponentRegistry::Entry>& Entries() {
    static std::vector<ComponentRegistry::Entry> e;
    return e;
}
} // namespace

void ComponentRegistry::Add(Entry e) {
    for (auto& x : Entries())
        if (x.name == e.name || x.type == e.type) {
            x = std::move(e);
            return;
        }
    Entries().push_back(std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    for (auto& x : Entries())
        if (x.name == name) return &x;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    for (auto& x : Entries())
        if (x.type == type) return &x;
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    const Entry* e = Find(typeid(c));
    if (!e || !e->clone) return nullptr;
    return e->clone(c);
}

// ---- field values -------------------------------------------------------------------------

namespace TemplateFields {

namespace {
using nlohmann::json;

float Number(const json& j, const char* what) {
    if (!j.is_number())
        throw TemplateError(std::string("expected a number for ") + what + ", got " + j.dump());
    return j.get<float>();
}

// Components of an array or of an object's named members; missing members stay 0.
template <size_t N>
std::array<float, N> Components(const json& j, const char* what, const std::array<const char*, N>& names,
                                size_t minCount) {
    std::array<float, N> out{};
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > N)
            throw TemplateError(std::string("expected ") + what + " with " + std::to_string(minCount) +
                                (minCount == N ? "" : " to " + std::to_string(N)) + " numbers, got " +
                                j.dump());
        for (size_t i = 0; i < j.size(); ++i)
            out[i] = Number(j[i], what);
        return out;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < N; ++i)
            if (auto it = j.find(names[i]); it != j.end()) out[i] = Number(*it, what);
        return out;
    }
    throw TemplateError(std::string("expected ") + what + " as an array or an object, got " + j.dump());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Vector2 ToVector2(const json& j) {
    auto c = Components<2>(j, "a vector2", {"x", "y"}, 2);
    return {c[0], c[1]};
}

Vector3 ToVector3(const json& j) {
    auto c = Components<3>(j, "a vector3", {"x", "y", "z"}, 2);
    return {c[0], c[1], c[2]};
}

Color ToColor(const json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9)
            throw TemplateError("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got " + s);
        if (s[0] != '#') throw TemplateError("a colour text starts with '#', got " + s);
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw TemplateError("not a hexadecimal colour: " + s);
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (j.is_object()) {
        auto c = Components<4>(j, "a colour", {"r", "g", "b", "a"}, 3);
        if (!j.contains("a")) c[3] = 1;
        return {c[0], c[1], c[2], c[3]};
    }
    auto c = Components<4>(j, "a colour", {"r", "g", "b", "a"}, 3);
    if (j.size() == 3) c[3] = 1;
    return {c[0], c[1], c[2], c[3]};
}

Rect ToRect(const json& j) {
    auto c = Components<4>(j, "a rect", {"x", "y", "width", "height"}, 4);
    return {c[0], c[1], c[2], c[3]};
}

namespace {
template <class T, class Is> bool ReadAs(const json& j, const char* member, T& out, Is is, const char* kind) {
    auto it = j.find(member);
    if (it == j.end()) return false;
    if (!is(*it))
        throw TemplateError(std::string("\"") + member + "\" must be " + kind + ", got " + it->dump());
    out = it->get<T>();
    return true;
}
} // namespace

bool Read(const json& j, const char* member, bool& out) {
    return ReadAs(
        j, member, out, [](const json& v) { return v.is_boolean(); }, "true or false");
}
bool Read(const json& j, const char* member, int& out) {
    return ReadAs(
        j, member, out, [](const json& v) { return v.is_number_integer(); }, "a whole number");
}
bool Read(const json& j, const char* member, float& out) {
    return ReadAs(
        j, member, out, [](const json& v) { return v.is_number(); }, "a number");
}
bool Read(const json& j, const char* member, std::string& out) {
    return ReadAs(
        j, member, out, [](const json& v) { return v.is_string(); }, "a string");
}

bool ReadEnumIndex(const json& j, const char* member, std::span<const char* const> names, int& index) {
    auto it = j.find(member);
    if (it == j.end()) return false;
    if (it->is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (it->get_ref<const std::string&>() == names[i]) {
                index = static_cast<int>(i);
                return true;
            }
    std::string allowed;
    for (size_t i = 0; i < names.size(); ++i)
        allowed += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    throw TemplateError(std::string("\"") + member + "\" must be one of " + allowed + ", got " + it->dump());
}

} // namespace TemplateFields

} // namespace Engine
