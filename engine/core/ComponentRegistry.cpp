/*
 * Holds the process-wide table of component types and turns JSON values into field values and
 * back. Lookups, registration and cloning go through one replaceable registry. Scalar readers
 * throw WrongForm, which says only what was expected, and the caller that knows the member's name
 * turns it into a TemplateError; vector, colour and rect readers throw TemplateError directly. The
 * writers produce forms that the readers accept, and references are written as slash paths from
 * the tree's root.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ProcessReset.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {

namespace {
std::unique_ptr<NamedRegistry<ComponentRegistry::Entry>>& Slot() {
    // Built on first use, so a registration made during static initialisation still finds a
    // registry.
    static auto e = std::make_unique<NamedRegistry<ComponentRegistry::Entry>>("component type");
    return e;
}
NamedRegistry<ComponentRegistry::Entry>& Entries() {
    return *Slot();
}
// Each case registers its modules again.
const ProcessReset kReset([] {
    // Assigning a new registry destroys the old one, so an Entry pointer obtained earlier must not
    // be kept across a reset.
    Slot() = std::make_unique<NamedRegistry<ComponentRegistry::Entry>>("component type");
});
} // namespace

void ComponentRegistry::Add(Entry e) {
    Entries().Add(std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    return Entries().Find(name);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    return Entries().Find(type);
}

const std::deque<ComponentRegistry::Entry>& ComponentRegistry::All() {
    return Entries().All();
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    // Looks up the dynamic type, so a base reference still clones as its real class. The result is
    // null for an unregistered type or an entry without a cloner.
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
    // The count limits apply to arrays only. For a two-part vector, [1] is refused while {"x": 1}
    // gives 1 and 0.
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
    // The minimum of 2 lets [1, 2] stand for a vector whose z is 0.
    auto c = Components<3>(j, "a vector3", {"x", "y", "z"}, 2);
    return {c[0], c[1], c[2]};
}

Color ToColor(const json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Both lengths include the "#". They also guarantee whole digit pairs for the loop below.
        if (s.size() != 7 && s.size() != 9)
            throw TemplateError("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got " + s);
        if (s[0] != '#') throw TemplateError("a colour text starts with '#', got " + s);
        float ch[4] = {0, 0, 0, 1};
        // i steps over pairs and i / 2 is the channel: in "#FF8000", i = 2 reads "80", so channel
        // 1 becomes 128 / 255, about 0.5. Alpha keeps its 1 when there is no fourth pair.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw TemplateError("not a hexadecimal colour: " + s);
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (j.is_object()) {
        auto c = Components<4>(j, "a colour", {"r", "g", "b", "a"}, 3);
        // Components leaves a missing member at 0, which would make the colour fully transparent,
        // so alpha is set to 1 here.
        if (!j.contains("a")) c[3] = 1;
        return {c[0], c[1], c[2], c[3]};
    }
    // Anything that is neither an array nor an object throws here, so the size test below only
    // sees arrays of 3 or 4.
    auto c = Components<4>(j, "a colour", {"r", "g", "b", "a"}, 3);
    if (j.size() == 3) c[3] = 1;
    return {c[0], c[1], c[2], c[3]};
}

Rect ToRect(const json& j) {
    auto c = Components<4>(j, "a rect", {"x", "y", "width", "height"}, 4);
    return {c[0], c[1], c[2], c[3]};
}

void ReadValue(const json& j, bool& out) {
    if (!j.is_boolean()) throw WrongForm{"true or false"};
    out = j.get<bool>();
}
void ReadValue(const json& j, int& out) {
    // Tests the JSON number's kind, not its value: 3 passes, 3.0 does not. The float reader takes
    // both.
    if (!j.is_number_integer()) throw WrongForm{"a whole number"};
    out = j.get<int>();
}
void ReadValue(const json& j, float& out) {
    if (!j.is_number()) throw WrongForm{"a number"};
    out = j.get<float>();
}
void ReadValue(const json& j, std::string& out) {
    if (!j.is_string()) throw WrongForm{"a string"};
    out = j.get<std::string>();
}
void ReadValue(const json& j, Vector2& out) {
    out = ToVector2(j);
}
void ReadValue(const json& j, Vector3& out) {
    out = ToVector3(j);
}
void ReadValue(const json& j, Color& out) {
    out = ToColor(j);
}
void ReadValue(const json& j, Rect& out) {
    out = ToRect(j);
}

void WriteValue(json& j, bool v) {
    j = v;
}
void WriteValue(json& j, int v) {
    j = v;
}
void WriteValue(json& j, float v) {
    j = v;
}
void WriteValue(json& j, const std::string& v) {
    j = v;
}
void WriteValue(json& j, Vector2 v) {
    j = json::array({v.x, v.y});
}
void WriteValue(json& j, Vector3 v) {
    j = json::array({v.x, v.y, v.z});
}
void WriteValue(json& j, Color v) {
    // Writes alpha every time and keeps the float channels, so reading it back involves no
    // rounding to 8 bits.
    j = json::array({v.r, v.g, v.b, v.a});
}
void WriteValue(json& j, Rect v) {
    j = json::array({v.x, v.y, v.width, v.height});
}

namespace {
template <class T> bool ReadMember(const json& j, const char* member, T& out) {
    auto it = j.find(member);
    // An absent member leaves out untouched, so a caller can preload its default.
    if (it == j.end()) return false;
    try {
        ReadValue(*it, out);
    } catch (const WrongForm& e) {
        detail::FailField(member, *it, e.expected);
    }
    return true;
}
} // namespace

bool Read(const json& j, const char* member, bool& out) {
    return ReadMember(j, member, out);
}
bool Read(const json& j, const char* member, int& out) {
    return ReadMember(j, member, out);
}
bool Read(const json& j, const char* member, float& out) {
    return ReadMember(j, member, out);
}
bool Read(const json& j, const char* member, std::string& out) {
    return ReadMember(j, member, out);
}

std::string OneOf(const std::vector<std::string_view>& names) {
    std::string allowed = "one of ";
    for (size_t i = 0; i < names.size(); ++i)
        allowed += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    return allowed;
}

std::string ListOf(const std::string& elementExpected) {
    // Matches the exact texts thrown by the string and float readers; rewording those means
    // changing these too. Other texts nest, as in "a list whose items are a list of numbers".
    if (elementExpected == "a string") return "a list of texts";
    if (elementExpected == "a number") return "a list of numbers";
    return "a list whose items are " + elementExpected;
}

} // namespace TemplateFields

namespace detail {

nlohmann::json PathFromRoot(const SceneObject* from, const SceneObject* target) {
    // Becomes JSON null, which the reference reader takes as referring to nothing.
    if (!target) return nullptr;
    auto rootOf = [](const SceneObject* o) {
        while (Transform* p = o->GetTransform()->Parent())
            o = p->GetSceneObject();
        return o;
    };
    // Without a starting object, the target's own tree supplies the root, so the path is always
    // found.
    const SceneObject* root = from ? rootOf(from) : rootOf(target);
    if (target == root) return ".";
    std::string path;
    // Climbs from the target and puts each name in front: "BtnClose", then "Panel/BtnClose". The
    // root's own name is left out, as paths start below it.
    for (const SceneObject* o = target; o != root;) {
        path = path.empty() ? o->name : o->name + "/" + path;
        Transform* p = o->GetTransform()->Parent();
        if (!p) return nullptr; // in another tree
        o = p->GetSceneObject();
    }
    return path;
}

void FailField(const char* name, const nlohmann::json& value, const std::string& expected) {
    // Gives messages such as "minValue" must be a number, got true.
    throw TemplateError(std::string("\"") + name + "\" must be " + expected + ", got " + value.dump());
}

void FailField(const char* name, const std::exception& e) {
    // Keeps the inner message behind the member's name, so failures in nested structs read from
    // the outer member to the inner one.
    throw TemplateError(std::string("\"") + name + "\": " + e.what());
}

} // namespace detail

} // namespace Engine
