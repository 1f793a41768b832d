#pragma once
// The generic check of declared component fields: for every registered type with a Fields list,
// each declared field is given a value other than its default in template form, read, written
// back unchanged, and kept by a copy of the tree (references point at the copy's own objects).
// A module's tests call it after registering the module.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace TestSupport {

namespace detail {

class CheckContext final : public Engine::TemplateContext {
public:
    explicit CheckContext(Engine::SceneObject& root) : root_(root) {}
    const std::string& TemplateKey() const override { return key_; }
    Engine::SceneObject& Self() const override { return root_; }
    Engine::SceneObject& FindObject(std::string_view path) const override {
        if (path == ".") return root_;
        Engine::Transform* t = root_.GetTransform()->Find(path);
        if (!t) Fail("no object at path '" + std::string(path) + "'");
        return *t->GetSceneObject();
    }
    [[noreturn]] void Fail(std::string_view message) const override {
        throw Engine::TemplateError(std::string(message));
    }

private:
    Engine::SceneObject& root_;
    std::string key_ = "FieldCheck";
};

// Another value of the same template form: flipped, halved, one more, longer.
inline nlohmann::json Other(const nlohmann::json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    if (v.is_number_integer()) return v.get<int>() + 1;
    if (v.is_number()) return v.get<double>() == 0 ? 0.5 : v.get<double>() * 0.5;
    if (v.is_string()) return v.get<std::string>() + "x";
    nlohmann::json out = v;
    if (v.is_array())
        for (auto& e : out)
            e = Other(e);
    if (v.is_object())
        for (auto& [k, e] : out.items())
            e = Other(e);
    return out;
}

inline Engine::Component* SameTypeOn(const Engine::SceneObject& o, const std::type_info& type) {
    for (auto& c : o.Components())
        if (typeid(*c) == type) return c.get();
    return nullptr;
}

} // namespace detail

// `dependent` lists "Type.field" whose value other fields limit (checked by their own tests).
inline void CheckEveryDeclaredField(const std::set<std::string>& dependent = {}) {
    using namespace Engine;
    using nlohmann::json;
    int checked = 0;
    for (const ComponentRegistry::Entry& e : ComponentRegistry::All()) {
        if (!e.describeFields) continue;
        SCOPED_TRACE(e.name);
        SceneObject* root = SceneObject::Create("Root");
        root->SetActive(false); // nothing wakes while the fields are read, as in a template
        root->EnsureRectTransform();
        Component* c = root->AttachComponent(e.create());
        std::vector<FieldInfo> fields = e.describeFields(*c);
        json defaults;
        e.writeFields(*c, defaults);

        json sample = json::object();
        for (const FieldInfo& f : fields) {
            switch (f.kind) {
            case FieldInfo::Kind::Value:
                sample[f.name] = detail::Other(defaults.at(f.name));
                break;
            case FieldInfo::Kind::Enum: {
                ASSERT_GE(f.enumNames.size(), 1u) << f.name;
                std::string current = defaults.at(f.name).get<std::string>();
                EXPECT_FALSE(current.empty()) << f.name << ": the default value has no name";
                for (auto n : f.enumNames)
                    if (n != current) {
                        sample[f.name] = std::string(n);
                        break;
                    }
                if (!sample.contains(f.name)) sample[f.name] = current;
                break;
            }
            case FieldInfo::Kind::Ref: {
                SceneObject* target = SceneObject::Create("Target_" + f.name, root->GetTransform());
                target->EnsureRectTransform();
                bool found = f.refersToObject;
                for (const ComponentRegistry::Entry& r : ComponentRegistry::All()) {
                    if (found) break;
                    auto candidate = r.create();
                    if (!f.accepts(*candidate)) continue;
                    target->AttachComponent(std::move(candidate));
                    found = true;
                }
                ASSERT_TRUE(found) << f.name << ": no registered type can be referred to";
                sample[f.name] = "Target_" + f.name;
                break;
            }
            case FieldInfo::Kind::Custom:
                break; // forms of their own, tested with their type
            }
        }

        detail::CheckContext ctx(*root);
        ASSERT_NO_THROW(e.readFields(*c, sample, ctx)) << sample.dump();
        json read;
        e.writeFields(*c, read);
        for (auto& [name, value] : sample.items()) {
            if (dependent.count(e.name + "." + name)) continue;
            EXPECT_EQ(read.at(name), value) << "\"" << name << "\" was not read as given";
        }

        SceneObject* copy = SceneObject::Instantiate(root);
        ASSERT_NE(copy, nullptr);
        Component* cc = detail::SameTypeOn(*copy, typeid(*c));
        ASSERT_NE(cc, nullptr);
        json copied;
        e.writeFields(*cc, copied);
        EXPECT_EQ(copied, read) << "a copy lost or changed a declared field";
        Object::DestroyImmediate(copy);
        Object::DestroyImmediate(root);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no registered type declares fields";
}

} // namespace TestSupport
