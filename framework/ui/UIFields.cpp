/*
 * Reads single members of a template's JSON object into component fields, for the templates in the
 * header to build on. An absent member leaves its field alone, and a value of the wrong kind ends
 * in ctx_.Fail.
 */
#include "framework/ui/UIFields.h"

#include <nlohmann/json.hpp>

namespace Lumo::UI {

using Engine::TemplateFields::Read;

void TemplateFieldReader::operator()(const char* name, bool& out) {
    Read(j_, name, out);
}
void TemplateFieldReader::operator()(const char* name, int& out) {
    Read(j_, name, out);
}
void TemplateFieldReader::operator()(const char* name, float& out) {
    Read(j_, name, out);
}
void TemplateFieldReader::operator()(const char* name, std::string& out) {
    Read(j_, name, out);
}
// Only an absent member keeps the default here; a null one still goes to the conversion.
void TemplateFieldReader::operator()(const char* name, Engine::Vector2& out) {
    if (auto it = j_.find(name); it != j_.end()) out = Engine::TemplateFields::ToVector2(*it);
}
void TemplateFieldReader::operator()(const char* name, Engine::Color& out) {
    if (auto it = j_.find(name); it != j_.end()) out = Engine::TemplateFields::ToColor(*it);
}

// The result points into the JSON held by j_, so it must not outlive that document. Null counts as
// absent.
const nlohmann::json* TemplateFieldReader::NestedObject(const char* name) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return nullptr;
    if (!it->is_object()) ctx_.Fail(std::string(name) + ": expected an object");
    return &*it;
}

bool TemplateFieldReader::ReadName(const char* name, std::string& out) {
    return Read(j_, name, out);
}

// Names are appended to out. An empty array returns true, so the caller clears its list, while an
// absent or null member returns false and keeps the default.
bool TemplateFieldReader::ReadNames(const char* name, std::vector<std::string>& out) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return false;
    if (!it->is_array()) ctx_.Fail(std::string(name) + ": expected an array of names");
    for (const auto& e : *it) {
        if (!e.is_string()) ctx_.Fail(std::string(name) + ": expected an array of names");
        out.push_back(e.get<std::string>());
    }
    return true;
}

bool TemplateFieldReader::ReadPath(const char* name, std::string& out) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return false;
    if (!it->is_string()) ctx_.Fail(std::string(name) + ": a reference is a slash path");
    out = it->get<std::string>();
    // An empty path counts as no reference, so Ref returns before it looks for an object.
    return !out.empty();
}

void TemplateFieldReader::UnknownName(const char* name, const std::string& text) {
    std::string message = std::string(name) + ": unknown value '" + text + "'";
    ctx_.Fail(message);
    throw Engine::TemplateError(message); // Fail never returns
}

} // namespace Lumo::UI
