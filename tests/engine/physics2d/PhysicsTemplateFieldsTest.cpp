#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Register.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace Engine;

namespace {

// Enough of a template for fields that refer to nothing else.
class SelfOnly : public TemplateContext {
public:
    explicit SelfOnly(SceneObject& o) : o_(o) {}
    const std::string& TemplateKey() const override { return key_; }
    SceneObject& Self() const override { return o_; }
    SceneObject& FindObject(std::string_view) const override { return o_; }
    [[noreturn]] void Fail(std::string_view m) const override { throw TemplateError(std::string(m)); }

private:
    SceneObject& o_;
    std::string key_ = "test";
};

Component* Read(SceneObject& o, const char* type, const nlohmann::json& fields) {
    const auto* e = ComponentRegistry::Find(type);
    EXPECT_NE(e, nullptr);
    Component* c = o.AttachComponent(e->create());
    SelfOnly ctx(o);
    e->readFields(*c, fields, ctx);
    return c;
}

TEST(PhysicsTemplateFields, CollidersAndBodiesReadTheirFields) {
    RegisterPhysics2D();
    auto* o = SceneObject::Create("enemy");
    auto* box = static_cast<BoxCollider2D*>(
        Read(*o, "BoxCollider2D", {{"size", {2, 3}}, {"offset", {0, 1}}, {"isTrigger", true}}));
    EXPECT_EQ(box->Size(), (Vector2{2, 3}));
    EXPECT_EQ(box->Offset(), (Vector2{0, 1}));
    EXPECT_TRUE(box->IsTrigger());
    auto* rb =
        static_cast<Rigidbody2D*>(Read(*o, "Rigidbody2D", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}));
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->GravityScale(), 0.0f);
    auto* circle = static_cast<CircleCollider2D*>(Read(*o, "CircleCollider2D", {{"radius", 0.75}}));
    EXPECT_FLOAT_EQ(circle->Radius(), 0.75f);
}

TEST(PhysicsTemplateFields, BadFieldsFailTheTemplate) {
    RegisterPhysics2D();
    auto* o = SceneObject::Create("enemy");
    EXPECT_THROW(Read(*o, "Rigidbody2D", {{"bodyType", "Floaty"}}), TemplateError);
    EXPECT_THROW(Read(*o, "CircleCollider2D", {{"radius", "big"}}), TemplateError);
}

} // namespace
